// A player who chose Turkish reads no English word anywhere in the game.
#include <algorithm>
#include <cctype>
#include <set>

#include "ScreenWalk.h"
#include "platform/Xml.h"

namespace {

// The words of a text: runs of letters (any non-ASCII byte counts as one), in lower case.
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80) {
            word += static_cast<char>(std::tolower(byte));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

pugi::xml_document ReadShipped(const std::string& file) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((std::string(FOURFALL_SOURCE_ASSETS) + "/text/" + file).c_str()))
        << file;
    return document;
}

// Words that only the English texts use: in an English text of the keyed store or of the
// English labels, and in no Turkish text.
std::set<std::string> EnglishOwnWords() {
    std::set<std::string> english;
    std::set<std::string> turkish;
    const pugi::xml_document keyed = ReadShipped("LocalizationText.xml");
    for (const pugi::xpath_node& node : keyed.select_nodes("//TextKey/EN")) {
        english.merge(Words(platform::Xml::TextContent(node.node())));
    }
    for (const pugi::xpath_node& node : keyed.select_nodes("//TextKey/TR")) {
        turkish.merge(Words(platform::Xml::TextContent(node.node())));
    }
    const pugi::xml_document labels = ReadShipped("Language_en.xml");
    for (const pugi::xml_node& label : labels.document_element().children()) {
        english.merge(Words(platform::Xml::TextContent(label)));
    }
    std::erase_if(english, [&](const std::string& word) { return turkish.contains(word); });
    return english;
}

class TurkishScreens : public ScreenWalk {};

// On a phone of either language: the player's choice rules every screen.
TEST_F(TurkishScreens, ShowNoWordThatOnlyEnglishUses) {
    const std::set<std::string> english = EnglishOwnWords();
    ASSERT_TRUE(english.contains("back") && english.contains("team")) << "the English texts read";
    for (const char* phone : {"Turkish", "English"}) {
        SCOPED_TRACE(phone);
        Walk(
            "TR",
            [&](const std::string&) {
                for (const platform::Text* text : VisibleTexts()) {
                    for (const std::string& word : Words(text->text())) {
                        EXPECT_FALSE(english.contains(word))
                            << text->object().name() << " shows \"" << text->text() << "\"";
                    }
                }
            },
            phone);
    }
}

// English chosen on a Turkish phone: no Turkish letter on any screen.
TEST_F(TurkishScreens, EnglishChosenOnATurkishPhoneShowsNoTurkishText) {
    Walk(
        "EN",
        [&](const std::string&) {
            for (const platform::Text* text : VisibleTexts()) {
                for (const std::string& word : Words(text->text())) {
                    EXPECT_TRUE(
                        std::all_of(word.begin(), word.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                        << text->object().name() << " shows \"" << text->text() << "\"";
                }
            }
        },
        "Turkish");
}

}  // namespace
