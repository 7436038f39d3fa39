/*
 * Checks text lookup by tag against XML held in memory, and once against the shipped assets. The
 * fixture installs the memory reader and fills in the resource before a test body runs, while its
 * lookup object reads nothing until the first Text call. A test can therefore still swap the file
 * or the reader first. Read counts and captured log lines show what a returned string alone
 * cannot.
 */
#include "util/Language.h"

#include <gtest/gtest.h>

#include "MemoryAssets.h"
#include "platform/Log.h"

namespace {

using util::Language;

constexpr const char* kPath = "text/Language_en.xml";

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.reader->files[kPath] = R"(<?xml version="1.0"?>
<Language>
  <greeting>Hello [1], meet [2]</greeting>
  <empty></empty>
  <menu><deep>Found deep</deep></menu>
  <deep>Found later</deep>
  <chain>[1]</chain>
  <mixed>a<b>b</b><![CDATA[<c>]]></mixed>
</Language>)";
    }

    ScopedMemoryAssets assets;
    // A lookup as a world holds it: nothing read yet.
    Language language;
};

struct GetTextCase {
    const char* tag;
    std::optional<std::vector<std::string>> values;  // none: no values given
    std::string expected;
};

TEST_F(LanguageTest, FindsTheTagAndFillsPlaceholders) {
    using V = std::vector<std::string>;
    // Values go in one placeholder after another: "[2]" and "Bob" give "Hello [2], meet [2]", then
    // "Hello Bob, meet Bob". Text just put in is not searched again for the same number, so
    // "[1][1]" stays as it is. The nested deep element wins because it comes first in the
    // document, and an element without text yields its tag.
    const GetTextCase cases[] = {
        {"greeting", std::nullopt, "Hello [1], meet [2]"},
        {"greeting", V{"Ann"}, "Hello Ann, meet [2]"},
        {"greeting", V{"Ann", "Bob"}, "Hello Ann, meet Bob"},
        {"greeting", V{"[2]", "Bob"}, "Hello Bob, meet Bob"},
        {"greeting", V{"", ""}, "Hello , meet "},
        {"chain", V{"[1][1]"}, "[1][1]"},
        {"deep", std::nullopt, "Found deep"},
        {"mixed", std::nullopt, "ab<c>"},
        {"empty", V{"x"}, "empty"},
        {"", V{"x"}, ""},
    };
    platform::LogCapture log;
    for (const GetTextCase& c : cases) {
        const std::vector<std::string>* values = c.values ? &*c.values : nullptr;
        EXPECT_EQ(language.Text(c.tag, values), c.expected) << c.tag;
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(assets.reader->reads, 1);
}

TEST_F(LanguageTest, RepeatsMultiplePlaceholderOccurrences) {
    // This replaces the fixture's text in time only because no lookup has happened yet.
    assets.reader->files[kPath] = "<?xml version=\"1.0\"?><r><t>[1]+[1]=[2]</t></r>";
    const std::vector<std::string> values{"1", "2"};
    EXPECT_EQ(language.Text("t", &values), "1+1=2");
}

TEST_F(LanguageTest, UnknownTagIsLoggedAndShown) {
    platform::LogCapture log;
    EXPECT_EQ(language.Text("nothing", nullptr), "nothing");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("Language.getText Text Error : nothing - ", 0), 0u)
        << log.lines()[0].text;
}

TEST_F(LanguageTest, BrokenResourceIsReadOnceAndTagsAreShown) {
    for (const char* text : {"", "<r><t>x</r>"}) {
        // A lookup remembers its load, even a failed one, so each broken text needs a new object.
        Language broken;
        assets.reader->reads = 0;
        assets.reader->files[kPath] = text;
        platform::LogCapture log;
        EXPECT_EQ(broken.Text("t", nullptr), "t");
        EXPECT_EQ(broken.Text("t", nullptr), "t");
        EXPECT_EQ(assets.reader->reads, 1);
        // The resource's own error once, then the lookup's line for each tag asked.
        ASSERT_EQ(log.lines().size(), 3u) << text;
        EXPECT_NE(log.lines()[0].text.find(kPath), std::string::npos);
        EXPECT_EQ(log.Count("Language.getText Text Error : t - the text resource '" +
                            std::string(kPath) + "' could not be loaded"),
                  2);
    }
}

TEST_F(LanguageTest, ShippedTagsAreAllPresent) {
    // Replaces the fixture's memory reader before the first lookup, so the real file is read.
    platform::Assets::SetReader(
        std::make_shared<platform::FileAssetReader>(FOURFALL_SOURCE_ASSETS));
    platform::LogCapture log;
    const std::vector<std::string> version{"1.0"};
    EXPECT_EQ(language.Text("gameTitle", nullptr), "Fourfall");
    EXPECT_EQ(language.Text("version", &version), "Version 1.0");
    EXPECT_EQ(language.Text("backLabel", nullptr), "Back");
    for (const char* tag : {"projectManagerName", "artName", "programmingName"}) {
        // A missing tag comes back as itself, so any other text means it was found.
        EXPECT_NE(language.Text(tag, nullptr), tag);
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
