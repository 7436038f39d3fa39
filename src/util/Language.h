#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Xml.h"

namespace platform {
class World;
}  // namespace platform

namespace util {

// The older text lookup: a text by element tag from the resource "Language_en", with the
// numbered placeholders "[1]", "[2]", ... filled in. Each world holds one (Of), which reads the
// document on first use and keeps it as long as the world.
class Language {
public:
    static Language& Of(platform::World& world);

    // The lookup of the world that is playing (World::Current), for code that does not hold its
    // world. Outside every world, a lookup of its own.
    static void createXML() { Current().Load(); }
    static std::string getText(const std::string& text, const std::vector<std::string>* values) {
        return Current().Text(text, values);
    }
    // For i = 1, 2, ... in order, replaces every "[i]" of `text` with values[i - 1]; later
    // values also act on text that earlier ones brought in. Null values leave the text as it is.
    static std::string FillPlaceholders(std::string text, const std::vector<std::string>* values);

    // Reads the resource once; later calls do nothing.
    void Load();
    // The text of the first element named `text` with its placeholders filled from `values`
    // (null: none); "" for an empty tag; the tag itself when no element has it (logged) or its
    // element is empty.
    std::string Text(const std::string& text, const std::vector<std::string>* values);

private:
    static Language& Current();

    std::unique_ptr<pugi::xml_document> doc;
    // The resource could not be used; it is not read again, so the error is logged once.
    bool loadFailed = false;
};

}  // namespace util
