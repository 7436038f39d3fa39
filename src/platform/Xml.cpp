#include "platform/Xml.h"

#include <optional>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

// The node after `node` in document order, staying inside the subtree of `root`; none at its end.
// A loop rather than recursion, so that deep documents cost no stack.
pugi::xml_node NextInOrder(pugi::xml_node node, const pugi::xml_node& root) {
    if (node.first_child()) {
        return node.first_child();
    }
    while (node && node != root) {
        if (node.next_sibling()) {
            return node.next_sibling();
        }
        node = node.parent();
    }
    return {};
}

}  // namespace

bool Xml::Parse(const std::string& text, const std::string& resource,
                pugi::xml_document& document) {
    document.reset();
    if (!DepthWithin(text, kMaxDepth)) {
        Log::Error("Text resource '" + resource + "' is nested deeper than " +
                   std::to_string(kMaxDepth) + " levels and was refused");
        return false;
    }
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), kParseOptions);
    if (!result) {
        document.reset();
        Log::Error("Text resource '" + resource + "' is not well-formed XML: " +
                   result.description() + " at offset " + std::to_string(result.offset));
        return false;
    }
    return true;
}

bool Xml::LoadResource(const std::string& name, pugi::xml_document& document) {
    const std::string path = ResourcePath(name);
    std::optional<std::string> text = Assets::Read(path);
    if (!text) {
        document.reset();
        return false;
    }
    return Parse(*text, path, document);
}

bool Xml::DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    std::size_t at = 0;
    // Moves `at` just past the next `end`, or to the end of the text.
    auto skipPast = [&](std::string_view end) {
        std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at += 4;
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at += 9;
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            at += 2;
            skipPast("?>");
        } else if (rest.starts_with("<!")) {
            // Document type: ends at the first '>' outside its internal subset.
            int brackets = 0;
            for (at += 2; at < text.size(); ++at) {
                char c = text[at];
                if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            ++at;
        } else if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
            at += 2;
            skipPast(">");
        } else {
            // Start tag: find its '>' outside quoted attribute values.
            char quote = 0;
            for (++at; at < text.size(); ++at) {
                char c = text[at];
                if (quote != 0) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (at >= text.size()) {
                break;
            }
            bool selfClosing = text[at - 1] == '/';
            ++at;
            if (!selfClosing && ++depth > maxDepth) {
                return false;
            }
        }
    }
    return true;
}

std::string_view Xml::LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string Xml::TextContent(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node node = NextInOrder(element, element); node;
         node = NextInOrder(node, element)) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        }
    }
    return text;
}

pugi::xml_node Xml::FindElement(const pugi::xml_node& root, std::string_view name) {
    for (pugi::xml_node node = root; node; node = NextInOrder(node, root)) {
        if (node.type() == pugi::node_element && name == node.name()) {
            return node;
        }
    }
    return {};
}

}  // namespace platform
