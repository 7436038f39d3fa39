/*
 * Looks up a text by element name in an XML resource and fills its numbered placeholders. Text
 * calls Load on every lookup, and Load returns at once when it already has a document or a failure
 * mark. A lookup that fails gives back the tag itself, so the caller still has something to show.
 */
#include "util/Language.h"

#include <exception>

#include "platform/Log.h"
#include "platform/World.h"

namespace util {

namespace {

constexpr const char* kResource = "Language_en";

void LogTextError(const std::string& text, const std::string& description) {
    platform::Log::Error("Language.getText Text Error : " + text + " - " + description);
}

}  // namespace

Language& Language::Of(platform::World& world) {
    return world.Service<Language>();
}

Language& Language::Current() {
    if (platform::World* world = platform::World::Current()) {
        return Of(*world);
    }
    // Made on the first call outside a world and kept until the program ends; it loads a document
    // of its own.
    static Language outsideEveryWorld;
    return outsideEveryWorld;
}

void Language::Load() {
    if (doc || loadFailed) {
        return;
    }
    // Held locally until it has loaded, so that a set `doc` means a document that was read.
    auto document = std::make_unique<pugi::xml_document>();
    if (!platform::Xml::LoadResource(kResource, *document)) {
        loadFailed = true;
        return;
    }
    doc = std::move(document);
}

std::string Language::Text(const std::string& text, const std::vector<std::string>* values) {
    try {
        Load();
        if (text.empty()) {
            return "";
        }
        if (!doc) {
            LogTextError(text, "the text resource '" + platform::Xml::ResourcePath(kResource) +
                                   "' could not be loaded");
            return text;
        }
        pugi::xml_node element = platform::Xml::FindElement(*doc, text);
        if (!element) {
            LogTextError(text, "no element of that name");
            return text;
        }
        std::string content = platform::Xml::TextContent(element);
        if (content.empty()) {
            return text;
        }
        return FillPlaceholders(std::move(content), values);
    } catch (const std::exception& failure) {
        LogTextError(text, failure.what());
        return text;
    }
}

std::string Language::FillPlaceholders(std::string text, const std::vector<std::string>* values) {
    if (values == nullptr) {
        return text;
    }
    for (std::size_t i = 0; i < values->size(); ++i) {
        // Built in place: GCC 12 warns falsely (-Wrestrict) about "[" + number + "]".
        std::string placeholder = std::to_string(i + 1);
        // The closing bracket is part of the search, so "[1]" does not match the start of "[10]".
        placeholder.insert(placeholder.begin(), '[');
        placeholder.push_back(']');
        const std::string& value = (*values)[i];
        // The search resumes behind the value just put in, so a value that holds its own
        // placeholder does not loop for ever. Later numbers do see it: "[1] [2]" with the values
        // "[2]" and "x" becomes "[2] [2]", then "x x".
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace util
