/*
 * Turns text resources into pugixml documents and answers questions about the resulting trees.
 * Loading reads a file and hands its text to the parsing step, which repairs the bytes, parses
 * them and then applies two refusals of its own; whatever is refused leaves the document empty.
 * The depth check, the text collection and the element search all walk by child, sibling and
 * parent links and keep no state between calls.
 */
#include "platform/Xml.h"

#include <algorithm>
#include <optional>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

// The document type is kept as a node so that a document with one can be refused.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_doctype;

// The node after `node` in document order, staying inside the subtree of `root`; none at its end.
// A loop rather than recursion, so that deep documents cost no stack.
pugi::xml_node NextInOrder(pugi::xml_node node, const pugi::xml_node& root) {
    if (node.first_child()) {
        return node.first_child();
    }
    // Climbs to the nearest ancestor that has a next sibling. Testing for `root` before looking at
    // siblings keeps the walk from leaving the subtree, and ends it at once for a root without
    // children.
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
    // pugixml can leave a partly built tree behind after an error, so every refusal empties the
    // document again.
    auto refuse = [&](const std::string& what) {
        document.reset();
        Log::Error("Text resource '" + resource + "' " + what);
        return false;
    };
    // The repair edits the string in place, hence the copy. load_buffer makes a copy of its own,
    // so this one may go when the function returns.
    std::string utf8 = text;
    const std::size_t badByte = ReplaceInvalidUtf8(utf8);
    pugi::xml_parse_result result =
        document.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        return refuse(std::string("is not well-formed XML: ") + result.description() +
                      " at offset " + std::to_string(result.offset));
    }
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_doctype) {
            return refuse(
                "holds a document type declaration, which texts never need; it was "
                "refused");
        }
    }
    // A depth of exactly kMaxDepth passes.
    if (Depth(document) > kMaxDepth) {
        return refuse("is nested deeper than " + std::to_string(kMaxDepth) +
                      " levels and was refused");
    }
    // Comes after the refusals, so a refused text logs its error and no warning.
    if (badByte != std::string::npos) {
        Log::Warning("Text resource '" + resource + "' holds bytes that are not UTF-8 (the first " +
                     "at offset " + std::to_string(badByte) +
                     "); they show as replacement characters");
    }
    return true;
}

bool Xml::LoadResource(const std::string& name, pugi::xml_document& document) {
    const std::string path = ResourcePath(name);
    std::optional<std::string> text = Assets::Read(path);
    if (!text) {
        // Keeps the content of an earlier load from passing for this resource.
        document.reset();
        return false;
    }
    return Parse(*text, path, document);
}

// For <a><b/><c><d/></c></a> under the document, `depth` runs 1 at a, 2 at b, back to 1 and 2 at
// c, then 3 at d, which is the answer.
int Xml::Depth(const pugi::xml_node& root) {
    int depth = 0;  // elements from `root` down to `node`, `node` included
    int deepest = 0;
    // Depth first, without recursion, so that a deep document costs no stack.
    for (pugi::xml_node node = root.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, ++depth);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Each element left on the way up gives back its level; the node that has a sibling gives
        // back its own below, before the step across.
        for (; node != root && !node.next_sibling(); node = node.parent()) {
            depth -= node.type() == pugi::node_element ? 1 : 0;
        }
        if (node == root) {
            break;
        }
        depth -= node.type() == pugi::node_element ? 1 : 0;
        node = node.next_sibling();
    }
    return deepest;
}

// The view points into the document's memory, so it holds only while the node and its name do.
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
    // Starts at `root` itself, and compares whole names, prefix included.
    for (pugi::xml_node node = root; node; node = NextInOrder(node, root)) {
        if (node.type() == pugi::node_element && name == node.name()) {
            return node;
        }
    }
    return {};
}

}  // namespace platform
