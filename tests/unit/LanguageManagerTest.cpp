/*
 * Checks how LanguageManager turns a key into a text: from an XML resource, for one selected
 * language, with a message built from the key when there is no text. Most tests serve the resource
 * from memory and then look keys up, and parseCount shows when the store really read it. A read
 * happens at the first lookup or at a change of language, and its result is kept until the next
 * change, even when the read failed. So the resource has to be served before the first lookup or
 * Select. Two parameterized suites cover the contents of a key and broken resources, and the
 * shipped texts are checked near the end.
 */
#include "manager/LanguageManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MemoryAssets.h"
#include "TestWorld.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {

using manager::LanguageManager;

// The memory reader finds the resource under this path, and the error for a broken resource has to
// contain it.
constexpr const char* kPath = "text/LocalizationText.xml";

// A text resource whose container holds `keys`.
std::string Resource(const std::string& keys) {
    // The shape the reader expects: a declaration, a root, and as the root's first child the
    // container with the keys. The tests that break one of these write the whole document
    // themselves.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization>\n  <Texts>" + keys +
           "</Texts>\n</Localization>\n";
}

// Each test gets an empty memory store and a LanguageManager that has not read anything, so parse
// counts start at 0.
class LanguageManagerTest : public ::testing::Test {
protected:
    void Serve(const std::string& text) { assets.reader->files[kPath] = text; }

    ScopedMemoryAssets assets;
    // A store as a world holds it: English, nothing read yet.
    LanguageManager texts;
};

TEST_F(LanguageManagerTest, MissingKeyGivesFallbackInCurrentLanguage) {
    Serve(Resource(R"(<TextKey name="hello"><EN>Hello</EN></TextKey>)"));
    EXPECT_EQ(texts.Text("hello"), "Hello");
    EXPECT_EQ(texts.Text("absent"), "absent[EN] No Text defined");

    texts.Select("TR");
    EXPECT_EQ(texts.language(), "TR");
    // The key is in the resource but has no TR child, which ends in the same fallback as an
    // unknown key.
    EXPECT_EQ(texts.Text("hello"), "hello[TR] No Text defined");
    EXPECT_EQ(texts.Text("absent"), "absent[TR] No Text defined");
}

TEST_F(LanguageManagerTest, ParsesOnFirstLookupAndOnRealLanguageChangeOnly) {
    Serve(Resource(R"(<TextKey name="k"><EN>English</EN><TR>Türkçe</TR></TextKey>)"));
    EXPECT_EQ(texts.parseCount(), 0);
    EXPECT_EQ(texts.Text("k"), "English");
    EXPECT_EQ(texts.Text("k"), "English");
    EXPECT_EQ(texts.parseCount(), 1);

    texts.Select("EN");
    EXPECT_EQ(texts.parseCount(), 1);

    texts.Select("TR");
    // A change of language reads at once: the count is 2 before the next lookup.
    EXPECT_EQ(texts.parseCount(), 2);
    EXPECT_EQ(texts.Text("k"), "Türkçe");
    texts.Select("TR");
    EXPECT_EQ(texts.parseCount(), 2);

    // Codes are compared exactly: "tr" is another language, without texts here.
    texts.Select("tr");
    EXPECT_EQ(texts.Text("k"), "k[tr] No Text defined");
}

TEST_F(LanguageManagerTest, EachWorldHoldsAStoreOfItsOwn) {
    Serve(Resource(R"(<TextKey name="k"><EN>English</EN><TR>Türkçe</TR></TextKey>)"));
    TestWorld first;
    TestWorld second;
    // The switch in the first world must not reach the second, which still answers in English.
    LanguageManager::Of(first.world).Select("TR");
    EXPECT_EQ(LanguageManager::Of(first.world).Text("k"), "Türkçe");
    EXPECT_EQ(LanguageManager::Of(second.world).language(), "EN");
    EXPECT_EQ(LanguageManager::Of(second.world).Text("k"), "English");

    // The entry points that hold no world read the one that ran the last frame.
    first.Frames(1);
    EXPECT_EQ(LanguageManager::GetText("k"), "Türkçe");
    // The frame makes the second world the current one, so the SetLanguage below changes that one.
    second.Frames(1);
    EXPECT_EQ(LanguageManager::GetText("k"), "English");
    LanguageManager::SetLanguage("TR");
    EXPECT_EQ(LanguageManager::Of(second.world).language(), "TR");
}

TEST_F(LanguageManagerTest, ListenersHearEachRealChangeWhileTheyLive) {
    Serve(Resource(R"(<TextKey name="k"><EN>English</EN><TR>Türkçe</TR></TextKey>)"));
    TestWorld tw;
    platform::Object& label = tw.world.CreateObject("label");
    std::vector<std::string> heard;
    // Told once the table holds the new language's texts.
    texts.Listen(label.AddComponent<platform::Component>(),
                 [&] { heard.push_back(texts.Text("k")); });

    texts.Select("EN");
    texts.Select("TR");
    texts.Select("TR");
    // Three calls but one change: EN was already selected, and the second TR repeats the first.
    EXPECT_EQ(heard, std::vector<std::string>{"Türkçe"});

    // The listener is tied to the component, so it ends with the label. If it lived on, the switch
    // back to EN would add "English" to the list.
    tw.world.Destroy(label);
    tw.Frames(1);
    texts.Select("EN");
    EXPECT_EQ(heard, std::vector<std::string>{"Türkçe"});
}

TEST_F(LanguageManagerTest, StoreWithoutTheLanguageIsReadOnceAndReportedOnce) {
    Serve(Resource(R"(<TextKey name="k"><EN>English</EN></TextKey>)"));
    platform::LogCapture log;
    texts.Select("TR");
    // The count is taken after the switch, which has already read the resource. The lookups below
    // must not read it again just because they find nothing.
    const int afterSwitch = texts.parseCount();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(texts.Text("k"), "k[TR] No Text defined");
    }
    EXPECT_EQ(texts.parseCount(), afterSwitch);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Text resource 'text/LocalizationText.xml' holds no text for the language TR; every "
              "label shows its key instead");

    texts.Select("EN");
    EXPECT_EQ(texts.Text("k"), "English");
    // The English texts were not kept through the switch, so going back costs one more read.
    EXPECT_EQ(texts.parseCount(), afterSwitch + 1);
}

struct ContentCase {
    const char* what;
    std::string keys;
    const char* key;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its description;
// without it, a failure would show the raw bytes of the struct.
void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.what;
}

class LanguageManagerContent : public LanguageManagerTest,
                               public ::testing::WithParamInterface<ContentCase> {};

TEST_P(LanguageManagerContent, BuildsTheTextOfAKey) {
    Serve(Resource(GetParam().keys));
    EXPECT_EQ(texts.Text(GetParam().key), GetParam().expected);
}

// Stands in place of the text when two or more elements of one name hold an entry in the selected
// language. An empty entry counts, but an element with just another language does not, so TR "a"
// and EN "b" under one name still give "b" in English.
const std::string kDuplicate = "k has been found multiple times in the XML allowed only once!";

// Where "other" appears, it gives the resource an English text, so the fallback is down to "k"
// alone. In the case of nested content, the pieces are joined in document order: "a", "b", the
// CDATA "<c>" and the entities "&" and "<" make "ab<c>&<".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageManagerContent,
    ::testing::Values(
        ContentCase{"first of two EN children",
                    R"(<TextKey name="k"><EN>first</EN><EN>second</EN></TextKey>)", "k", "first"},
        ContentCase{
            "same key twice",
            R"(<TextKey name="k"><EN>a</EN></TextKey><TextKey name="k"><EN>b</EN></TextKey>)", "k",
            kDuplicate},
        ContentCase{
            "same key three times",
            R"(<TextKey name="k"><EN>a</EN></TextKey><TextKey name="k"><EN>b</EN></TextKey>)"
            R"(<TextKey name="k"><EN>c</EN></TextKey>)",
            "k", kDuplicate},
        ContentCase{
            "same key twice, once in this language",
            R"(<TextKey name="k"><TR>a</TR></TextKey><TextKey name="k"><EN>b</EN></TextKey>)", "k",
            "b"},
        ContentCase{"empty element", R"(<TextKey name="k"><EN></EN></TextKey>)", "k",
                    "No Text for k found"},
        ContentCase{"empty element then a duplicate",
                    R"(<TextKey name="k"><EN/></TextKey><TextKey name="k"><EN>b</EN></TextKey>)",
                    "k", kDuplicate},
        ContentCase{"nested TextKey not read",
                    R"(<Group><TextKey name="k"><EN>nested</EN></TextKey></Group>)"
                    R"(<TextKey name="other"><EN>x</EN></TextKey>)",
                    "k", "k[EN] No Text defined"},
        ContentCase{"prefixed names by local name",
                    R"(<x:TextKey xmlns:x="urn:t" name="k"><x:EN>prefixed</x:EN></x:TextKey>)", "k",
                    "prefixed"},
        ContentCase{"comments and other elements skipped",
                    R"(<!-- note --><Other name="k"><EN>no</EN></Other>)"
                    R"(<TextKey name="k"><!-- c --><TR>tr</TR><EN>yes</EN></TextKey>)",
                    "k", "yes"},
        ContentCase{"language code compared exactly",
                    R"(<TextKey name="k"><en>lower</en><ENG>long</ENG></TextKey>)"
                    R"(<TextKey name="other"><EN>x</EN></TextKey>)",
                    "k", "k[EN] No Text defined"},
        ContentCase{"text content of everything inside",
                    R"(<TextKey name="k"><EN>a<b>b</b><![CDATA[<c>]]>&amp;&lt;</EN></TextKey>)",
                    "k", "ab<c>&<"},
        ContentCase{"key compared exactly",
                    R"(<TextKey name="K"><EN>upper</EN></TextKey>)"
                    R"(<TextKey name="other"><EN>x</EN></TextKey>)",
                    "k", "k[EN] No Text defined"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // GoogleTest allows just letters, digits and underscores in these names, so "empty
            // element" becomes "empty_element". The cast matters because isalnum is undefined for
            // a negative char. Two descriptions must not end up as the same name.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// The second container is well formed, yet its key gets the fallback.
TEST_F(LanguageManagerTest, OnlyTheFirstChildOfTheRootIsTheContainer) {
    Serve(R"(<?xml version="1.0"?><Root><Texts><TextKey name="a"><EN>A</EN></TextKey></Texts>)"
          R"(<Texts><TextKey name="b"><EN>B</EN></TextKey></Texts></Root>)");
    EXPECT_EQ(texts.Text("a"), "A");
    EXPECT_EQ(texts.Text("b"), "b[EN] No Text defined");
}

// Broken resources: one error naming the file however often the texts are asked for, the
// fallback texts, and no further reading until the language changes.
struct BrokenCase {
    // Used as the test's name without any change, so it has to be made of letters, digits and
    // underscores.
    const char* what;
    std::optional<std::string> text;  // none: the file is missing
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class LanguageManagerBroken : public LanguageManagerTest,
                              public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LanguageManagerBroken, LogsOnceAndFallsBack) {
    // With no text nothing is served, and the read fails because the file is absent.
    if (GetParam().text) {
        Serve(*GetParam().text);
    }
    platform::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts.Text("k"), "k[EN] No Text defined");
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(kPath), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(texts.parseCount(), 1);

    // A new language gives the resource another chance: it is read once more and, being still
    // broken, logged once more. That makes two reads and two lines in total.
    texts.Select("TR");
    EXPECT_EQ(texts.Text("k"), "k[TR] No Text defined");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(texts.parseCount(), 2);
}

// A document that is well formed, with as many closing as opening tags, so that its depth is the
// one reason to reject it.
std::string Nested(int depth) {
    std::string text = "<?xml version=\"1.0\"?><Root><Texts>";
    for (int i = 0; i < depth; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</a>";
    }
    return text + "</Texts></Root>";
}

// In "comment_before_container" the comment is the root's first child and takes the container's
// place. "nameless_key" has no English text besides the nameless one, but a read still logs one
// line, not a second one about the language.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageManagerBroken,
    ::testing::Values(
        BrokenCase{"missing", std::nullopt}, BrokenCase{"empty", ""},
        BrokenCase{"not_well_formed", Resource(R"(<TextKey name="k"><EN>text</TR></TextKey>)")},
        BrokenCase{"too_deep", Nested(300)},
        BrokenCase{"comment_before_container",
                   R"(<?xml version="1.0"?><Root><!-- keys --><Texts>)"
                   R"(<TextKey name="k"><EN>x</EN></TextKey></Texts></Root>)"},
        BrokenCase{"no_declaration",
                   R"(<Root><Texts><TextKey name="k"><EN>x</EN></TextKey></Texts></Root>)"},
        BrokenCase{"root_without_children", R"(<?xml version="1.0"?><Root/>)"},
        BrokenCase{
            "nameless_key",
            Resource(R"(<TextKey><EN>x</EN></TextKey><TextKey name="j"><TR>y</TR></TextKey>)")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LanguageManagerTest, NamelessKeyIsSkippedAndTheRestIsKept) {
    Serve(Resource(R"(<TextKey><EN>x</EN></TextKey><TextKey name="k"><EN>kept</EN></TextKey>)"));
    platform::LogCapture log;
    EXPECT_EQ(texts.Text("k"), "kept");
    // The line is for the nameless key; unlike in the broken case, a usable English text remains
    // beside it.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LanguageManagerTest, LookupsAllocateNothing) {
    Serve(Resource(R"(<TextKey name="present"><EN>Present</EN></TextKey>)"));
    const std::string present = "present";
    const std::string absent = "absent";
    // The first lookup reads the resource, so both keys are asked for once before counting starts.
    // The key strings are also built beforehand, to keep their own allocations out of the count.
    texts.Text(present);
    texts.Text(absent);

    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        texts.Text(present);
        texts.Text(absent);
    }
    EXPECT_EQ(counter.count(), 0);
}

// The texts the game ships: every key the screens ask for, in both languages.
TEST_F(LanguageManagerTest, ShippedTextsHoldEveryKeyInBothLanguages) {
    // Replaces the memory reader before the first lookup, so the real asset files are read.
    platform::Assets::SetReader(
        std::make_shared<platform::FileAssetReader>(FOURFALL_SOURCE_ASSETS));
    const char* keys[] = {"tutorial_1",   "tutorial_2",   "tutorial_3",     "tutorial_4",
                          "tutorial_5_1", "tutorial_5_2", "tutorial_6_1",   "tutorial_6_2",
                          "tutorial_6_3", "tutorial_6_4", "tutorial_6_5",   "gamesPlayed",
                          "totalScore",   "average",      "projectManager", "art",
                          "programming",  "paused",       "gameOver",       "score",
                          "highScore",    "goldEarned"};
    platform::LogCapture log;
    std::map<std::string, std::string> english;
    for (const char* language : {"EN", "TR"}) {
        texts.Select(language);
        for (const std::string key : keys) {
            const std::string& text = texts.Text(key);
            // The fallback, the message for an empty entry and the one for a duplicate all contain
            // the key, so finding it in the text gives a missing text away. The search minds case:
            // "Score" would pass for the key "score".
            EXPECT_EQ(text.find(key), std::string::npos) << language << " " << key << ": " << text;
            // The English pass fills the map, and the Turkish pass then has to differ from it key
            // by key.
            if (english.contains(key)) {
                EXPECT_NE(text, english[key]) << "untranslated " << key;
            } else {
                english[key] = text;
            }
        }
    }
    // An empty log also rules out a failed read and nameless keys.
    EXPECT_TRUE(log.lines().empty());
}

// Guards LookupsAllocateNothing, which would pass with a counter that counts nothing.
TEST(LanguageManagerAllocation, CounterSeesAllocations) {
    AllocationCounter counter;
    auto text = std::make_unique<std::string>(100, 'x');
    EXPECT_GT(counter.count(), 0);
}

}  // namespace
