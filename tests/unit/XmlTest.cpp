#include "platform/Xml.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

using platform::Xml;

TEST(Xml, DepthScanCountsOnlyOpenElements) {
    struct Case {
        const char* text;
        int maxDepth;
        bool within;
    };
    const Case cases[] = {
        {"<a><b><c/></b></a>", 2, true},
        {"<a><b><c></c></b></a>", 2, false},
        {"<a></a><b></b><c></c>", 1, true},
        {"<?xml version=\"1.0\"?><a><!-- <b><c> --></a>", 1, true},
        {"<a><![CDATA[<b><c>]]></a>", 1, true},
        {"<a><?pi <b> ?></a>", 1, true},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a></a>", 1, true},
        {"<a x=\"/>\" y='>'><b/></a>", 1, true},
        {"<a x=\"/>\"><b></b></a>", 1, false},
        {"</a></a></a><a><b></b></a>", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Xml::DepthWithin(c.text, c.maxDepth), c.within) << c.text;
    }
}

TEST(Xml, ParseKeepsDeclarationAndCommentsAndRefusesDeepTexts) {
    pugi::xml_document document;
    ASSERT_TRUE(Xml::Parse("<?xml version=\"1.0\"?><!--c--><r/>", "text/t.xml", document));
    EXPECT_EQ(document.first_child().type(), pugi::node_declaration);
    EXPECT_EQ(document.first_child().next_sibling().type(), pugi::node_comment);

    std::string deep;
    for (int i = 0; i <= Xml::kMaxDepth; ++i) {
        deep += "<a>";
    }
    platform::LogCapture log;
    EXPECT_FALSE(Xml::Parse(deep, "text/deep.xml", document));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("text/deep.xml"), std::string::npos);
    EXPECT_FALSE(document.first_child());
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
    EXPECT_EQ(Xml::TextContent(Xml::FindElement(document, "a")), "three");
    EXPECT_FALSE(Xml::FindElement(document, "c"));
}

}  // namespace
