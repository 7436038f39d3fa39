#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform {

// The XML reading that the text lookups need, over pugixml. The lookups walk the returned
// document with pugixml's node types; nothing else of the game includes pugixml.
class Xml {
public:
    // Texts nested deeper than this are refused before parsing.
    static constexpr int kMaxDepth = 256;

    // Parses `text` into `document`, keeping the declaration and comment nodes. On failure
    // (too deep, not well formed) logs one error naming `resource` and returns false.
    static bool Parse(const std::string& text, const std::string& resource,
                      pugi::xml_document& document);
    // The file that holds the text resource `name`: "text/<name>.xml".
    static std::string ResourcePath(const std::string& name) { return "text/" + name + ".xml"; }
    // Reads the text resource `name` from its file and parses it as Parse does. A resource
    // that cannot be read is logged by Assets.
    static bool LoadResource(const std::string& name, pugi::xml_document& document);

    // Whether no element of `text` is nested deeper than `maxDepth`. A quick scan of the markup,
    // not a parse: comments, CDATA sections, processing instructions, the document type and
    // quoted attribute values are stepped over.
    static bool DepthWithin(std::string_view text, int maxDepth);

    // The node's name without its namespace prefix ("x:TextKey" -> "TextKey").
    static std::string_view LocalName(const pugi::xml_node& node);
    // The text of every text and CDATA node inside `element`, in document order, as the
    // parser delivered it.
    static std::string TextContent(const pugi::xml_node& element);
    // The first element at or below `root`, in document order, whose name is `name`.
    static pugi::xml_node FindElement(const pugi::xml_node& root, std::string_view name);
};

}  // namespace platform
