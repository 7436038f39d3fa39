#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/Xml.h"

namespace platform {
class Component;
class World;
}  // namespace platform

namespace manager {

// The keyed text store: for the current language, a table from text key to text, built from the
// text resource "LocalizationText", which holds the texts of every language side by side. Each
// world holds one, for its whole life (LanguageManager::Of), so that its screens read alike and
// another world (a test's, a tool's) starts from English with a table of its own.
class LanguageManager {
public:
    // The store of the world's screens.
    static LanguageManager& Of(platform::World& world);

    // The store of the world that is playing (World::Current): for code that does not hold its
    // world. Outside every world, a store of its own.
    static void SetLanguage(const std::string& language) { Current().Select(language); }
    static const std::string& GetLanguage() { return Current().language(); }
    static const std::string& GetText(const std::string& key) { return Current().Text(key); }

    // Selects the language ("EN", "TR"). A new code rebuilds the table and then tells the
    // listeners, before returning; the current code costs nothing.
    void Select(const std::string& language);
    const std::string& language() const { return _language; }
    // Never fails: a missing key gives key + "[" + language + "] No Text defined".
    // The reference stays valid until the language changes; a present key costs one hash lookup
    // and no allocation, and so does a repeated miss.
    const std::string& Text(const std::string& key);

    // Calls `changed` after every change of language while `listener` lives: how a screen's
    // labels follow the language without asking every frame.
    void Listen(const platform::Component& listener, std::function<void()> changed);

    // How often the resource has been read.
    int parseCount() const { return _parseCount; }

private:
    using Table = std::unordered_map<std::string, std::string>;

    static LanguageManager& Current();
    // The table, built first when it has not been built for the current language.
    const Table& Content();
    // Rebuilds the table from the resource for the current language.
    void CreateContent();
    // Adds the container's texts for the current language; false when it logged a fault.
    bool AddContent(const pugi::xml_node& container);
    void TellListeners();

    Table _content;
    std::string _language = "EN";
    // Fallback texts already handed out for the current language, so that a caller asking often
    // for a missing key does not build its text each time.
    Table _fallbacks;
    // The table has been built for the current language, even if empty: a resource that cannot
    // be used (unreadable, not well formed, wrong structure) or holds no text for the language
    // is read once, and its error logged once, until the language changes.
    bool _contentBuilt = false;
    int _parseCount = 0;

    struct Listener {
        platform::Ref<const platform::Component> owner;
        std::function<void()> changed;
    };
    std::vector<Listener> listeners_;
};

}  // namespace manager
