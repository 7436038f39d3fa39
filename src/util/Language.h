#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Xml.h"

namespace util {

// The older text lookup: a text by element tag from the resource "Language_en", with the
// numbered placeholders "[1]", "[2]", ... filled in. The document is read on first use and kept
// for the whole process.
class Language {
public:
    // Reads the resource once; later calls do nothing.
    static void createXML();
    // The text of the first element named `text` with its placeholders filled from `values`
    // (null: none); "" for an empty tag; the tag itself when no element has it (logged) or its
    // element is empty.
    static std::string getText(const std::string& text, const std::vector<std::string>* values);
    // For i = 1, 2, ... in order, replaces every "[i]" of `text` with values[i - 1]; later
    // values also act on text that earlier ones brought in. Null values leave the text as it is.
    static std::string FillPlaceholders(std::string text, const std::vector<std::string>* values);

    // For tests: forgets the document, as at start-up.
    static void ResetForTests();

private:
    static inline std::unique_ptr<pugi::xml_document> doc;
    // The resource could not be used; it is not read again, so the error is logged once.
    static inline bool loadFailed = false;
};

}  // namespace util
