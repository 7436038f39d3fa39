#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform {

// The XML reading that the text lookups need, over pugixml. The lookups walk the returned
// document with pugixml's node types; nothing else of the game includes pugixml.
class Xml {
public:
    // Texts nested deeper than this are refused.
    static constexpr int kMaxDepth = 256;

    // Parses `text` (UTF-8) into `document`, keeping the declaration and comment nodes. On
    // failure (not well formed, a document type declaration, nested too deep) logs one error
    // naming `resource` and returns false. Bytes that are not UTF-8 are replaced with U+FFFD
    // and reported in one warning naming `resource`; the document is still used.
    static bool Parse(const std::string& text, const std::string& resource,
                      pugi::xml_document& document);
    // The file that holds the text resource `name`: "text/<name>.xml".
    static std::string ResourcePath(const std::string& name) { return "text/" + name + ".xml"; }
    // Reads the text resource `name` from its file and parses it as Parse does. A resource
    // that cannot be read is logged by Assets.
    static bool LoadResource(const std::string& name, pugi::xml_document& document);

    // How deep elements nest below `root`: 0 for none, 1 for child elements only.
    static int Depth(const pugi::xml_node& root);

    // The node's name without its namespace prefix ("x:TextKey" -> "TextKey").
    static std::string_view LocalName(const pugi::xml_node& node);
    // The text of every text and CDATA node inside `element`, in document order, as the
    // parser delivered it.
    static std::string TextContent(const pugi::xml_node& element);
    // The first element at or below `root`, in document order, whose name is `name`.
    static pugi::xml_node FindElement(const pugi::xml_node& root, std::string_view name);
};

}  // namespace platform
