/*
 * Checks platform::Xml over pugixml: which texts Parse accepts, what it logs when it refuses or
 * repairs one, and what the name, text and search helpers return for a parsed tree. Tests that
 * care about messages keep a LogCapture alive across the call, because the number of log lines is
 * checked along with their wording.
 */
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

using platform::Xml;

// Puts equally many opening and closing tags around the inner text, so the result is well formed
// and exactly that deep: Nested(2, "x") is x inside two elements.
std::string Nested(int depth, const std::string& inside = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<a>";
    }
    text += inside;
    for (int i = 0; i < depth; ++i) {
        text += "</a>";
    }
    return text;
}

TEST(Xml, ParseRefusesDocumentTypesAndDeepTrees) {
    // One level past the limit. The same string must pass inside a comment or a CDATA section,
    // where its tags are only text.
    const std::string deep = Nested(Xml::kMaxDepth + 1);
    struct Case {
        std::string text;
        const char* refusal;  // what the one error says; null: accepted
    };
    // The outer r counts as a level: around kMaxDepth - 1 elements it just reaches the limit and
    // passes, around kMaxDepth it is one too deep.
    const Case cases[] = {
        {Nested(Xml::kMaxDepth, "text"), nullptr},
        {"<r><!--" + deep + "--></r>", nullptr},
        {"<r><![CDATA[" + deep + "]]></r>", nullptr},
        {"<r x=\"<a><a>\" y='>'>" + Nested(Xml::kMaxDepth - 1) + "</r>", nullptr},
        {deep, "nested deeper than"},
        {"<r>" + Nested(Xml::kMaxDepth) + "</r>", "nested deeper than"},
        // A quoted bracket in the internal subset once hid the depth from a scan of the text.
        {"<!DOCTYPE r [ <!ENTITY e \"[\"> ]>" + deep, "document type"},
        {"<?xml version=\"1.0\"?><!DOCTYPE r><r/>", "document type"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        pugi::xml_document document;
        const bool parsed = Xml::Parse(c.text, "text/t.xml", document);
        EXPECT_EQ(parsed, c.refusal == nullptr) << c.text.substr(0, 80);
        if (c.refusal) {
            // The assertion ends the test before lines()[0] could read an empty list.
            ASSERT_EQ(log.lines().size(), 1u) << c.text.substr(0, 80);
            EXPECT_NE(log.lines()[0].text.find("'text/t.xml' "), std::string::npos);
            EXPECT_NE(log.lines()[0].text.find(c.refusal), std::string::npos)
                << log.lines()[0].text;
            EXPECT_FALSE(document.first_child());
        } else {
            // The message is built only on failure, when there is a line to show.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        }
    }
}

TEST(Xml, ParseKeepsDeclarationAndComments) {
    pugi::xml_document document;
    // By default pugixml drops the declaration and comments, so this holds only if Parse asks for
    // both.
    ASSERT_TRUE(Xml::Parse("<?xml version=\"1.0\"?><!--c--><r/>", "text/t.xml", document));
    EXPECT_EQ(document.first_child().type(), pugi::node_declaration);
    EXPECT_EQ(document.first_child().next_sibling().type(), pugi::node_comment);
}

TEST(Xml, BytesThatAreNotUtf8AreReplacedAndReportedOnce) {
    platform::LogCapture log;
    pugi::xml_document document;
    // Five bad bytes in three places: one in the attribute, two in the text, two cut off by a
    // closing tag. They give five replacements but a single warning.
    ASSERT_TRUE(Xml::Parse("<r a=\"\xC3\">caf\xC3\xA9 \xFF\xFE <b>\xE2\x82</b></r>", "text/t.xml",
                           document));
    EXPECT_EQ(Xml::TextContent(document.first_child()),
              "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_STREQ(document.first_child().attribute("a").value(), "\xEF\xBF\xBD");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
    // The tag up to its opening quote takes offsets 0 to 5, so the bad attribute byte is at 6.
    EXPECT_NE(log.lines()[0].text.find("'text/t.xml' holds bytes that are not UTF-8 (the first at "
                                       "offset 6)"),
              std::string::npos)
        << log.lines()[0].text;
}

TEST(Xml, NamesTextsAndElementSearch) {
    pugi::xml_document document;
    ASSERT_TRUE(Xml::Parse(R"(<p:r xmlns:p="urn:x"><p:a>one<b>two</b><!--no--></p:a><a>three</a>)"
                           R"(<b>four</b></p:r>)",
                           "text/t.xml", document));
    pugi::xml_node root = document.first_child();
    EXPECT_EQ(Xml::LocalName(root), "r");
    EXPECT_EQ(Xml::LocalName(root.first_child().child("b")), "b");
    EXPECT_EQ(Xml::TextContent(root), "onetwothreefour");
    EXPECT_EQ(Xml::TextContent(root.first_child().child("b")), "two");
    // The first element named "b" in document order is the nested one.
    EXPECT_EQ(Xml::TextContent(Xml::FindElement(document, "b")), "two");
    // The search compares the whole name, prefix included: p:a comes earlier in the document but
    // does not match "a".
    EXPECT_EQ(Xml::TextContent(Xml::FindElement(document, "a")), "three");
    // A miss gives an empty node, which tests false.
    EXPECT_FALSE(Xml::FindElement(document, "c"));
}

}  // namespace
