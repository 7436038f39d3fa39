#pragma once

#include <string>
#include <unordered_map>

#include "platform/Xml.h"

namespace manager {

// The keyed text store: for the current language, a table from text key to text, built from the
// text resource "LocalizationText", which holds the texts of every language side by side. The
// table and the language live for the whole process.
class LanguageManager {
public:
    // Selects the language ("EN", "TR"). A new code rebuilds the table before returning; the
    // current code costs nothing.
    static void SetLanguage(const std::string& language);
    static const std::string& GetLanguage();
    // Never fails: a missing key gives key + "[" + language + "] No Text defined".
    // The reference stays valid until the language changes; a present key costs one hash lookup
    // and no allocation, and so does a repeated miss.
    static const std::string& GetText(const std::string& key);

    // For tests: how often the resource has been read, and a return to the state at start-up.
    static int ParseCountForTests() { return _parseCount; }
    static void ResetForTests();

private:
    using Table = std::unordered_map<std::string, std::string>;

    // The table, built first when it has not been built for the current language.
    static const Table& Content();
    // Rebuilds the table from the resource for the current language.
    static void CreateContent();
    // Adds the container's texts for the current language; false when it logged a fault.
    static bool AddContent(const pugi::xml_node& container);

    static inline Table _content;
    static inline std::string _language = "EN";
    // Fallback texts already handed out for the current language, so that a label asking every
    // frame for a missing key does not build its text every frame.
    static inline Table _fallbacks;
    // The table has been built for the current language, even if empty: a resource that cannot
    // be used (unreadable, not well formed, wrong structure) or holds no text for the language
    // is read once, and its error logged once, until the language changes.
    static inline bool _contentBuilt = false;
    static inline int _parseCount = 0;
};

}  // namespace manager
