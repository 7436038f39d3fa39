/*
 * Keeps one table of texts for the selected language, filled from an XML resource. The first
 * lookup or a change of language builds it, whichever comes first; after a change the listeners
 * are called last, so they already read the new table. A key without a text gets a fallback string
 * from a second table, which is emptied with each change because its strings name the language. If
 * the resource cannot be loaded, the table stays empty and lookups use the fallbacks.
 */
#include "manager/LanguageManager.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace manager {

namespace {

constexpr const char* kResource = "LocalizationText";

}  // namespace

LanguageManager& LanguageManager::Of(platform::World& world) {
    return world.Service<LanguageManager>();
}

LanguageManager& LanguageManager::Current() {
    if (platform::World* world = platform::World::Current()) {
        return Of(*world);
    }
    static LanguageManager outsideEveryWorld;
    return outsideEveryWorld;
}

void LanguageManager::Select(const std::string& language) {
    // Choosing the current language leaves an unbuilt table unbuilt; the first lookup builds it.
    if (language == _language) {
        return;
    }
    _language = language;
    _fallbacks.clear();
    CreateContent();
    TellListeners();
}

const std::string& LanguageManager::Text(const std::string& key) {
    const Table& content = Content();
    auto found = content.find(key);
    if (found != content.end() && !found->second.empty()) {
        return found->second;
    }
    auto fallback = _fallbacks.find(key);
    if (fallback == _fallbacks.end()) {
        // Inserting into an unordered_map does not move its elements, so fallback texts handed out
        // earlier stay valid as more are added.
        fallback = _fallbacks.emplace(key, key + "[" + _language + "] No Text defined").first;
    }
    return fallback->second;
}

void LanguageManager::Listen(const platform::Component& listener, std::function<void()> changed) {
    // Entries of destroyed owners are dropped at each registration, so the list does not grow with
    // every screen visited.
    std::erase_if(listeners_, [](const Listener& known) { return !known.owner; });
    listeners_.push_back({&listener, std::move(changed)});
}

void LanguageManager::TellListeners() {
    // A listener told may add another, which waits for the next change; one whose owner is gone
    // is told nothing.
    const std::vector<Listener> told = listeners_;
    // The copy is walked because Listen can erase from the original or reallocate it during a
    // call. The owner is tested just before its call, since an earlier listener may have destroyed
    // it.
    for (const Listener& listener : told) {
        if (listener.owner) {
            listener.changed();
        }
    }
}

const LanguageManager::Table& LanguageManager::Content() {
    if (!_contentBuilt) {
        CreateContent();
    }
    return _content;
}

void LanguageManager::CreateContent() {
    ++_parseCount;
    _contentBuilt = true;
    // Cleared before loading, so a failed load leaves no text of the previous language behind.
    _content.clear();
    pugi::xml_document document;
    if (!platform::Xml::LoadResource(kResource, document)) {
        return;
    }
    // The declaration comes first, then the root; the root's first node holds the keys.
    pugi::xml_node root = document.first_child().next_sibling();
    // pugixml returns a null node where none exists and accepts calls on it, so one test of both
    // types is enough.
    pugi::xml_node container = root.first_child();
    if (root.type() != pugi::node_element || container.type() != pugi::node_element) {
        platform::Log::Error("Text resource '" + platform::Xml::ResourcePath(kResource) +
                             "' does not hold a declaration, then a root element whose first "
                             "node is the element of the text keys");
        return;
    }
    // The warning is left out when AddContent has already logged a fault.
    if (AddContent(container) && _content.empty()) {
        platform::Log::Warning("Text resource '" + platform::Xml::ResourcePath(kResource) +
                               "' holds no text for the language " + _language +
                               "; every label shows its key instead");
    }
}

bool LanguageManager::AddContent(const pugi::xml_node& container) {
    bool sound = true;
    for (pugi::xml_node textKey : container.children()) {
        if (platform::Xml::LocalName(textKey) != "TextKey") {
            continue;
        }
        pugi::xml_attribute name = textKey.attribute("name");
        if (!name) {
            platform::Log::Error("Text resource '" + platform::Xml::ResourcePath(kResource) +
                                 "' holds a TextKey without a name; it was skipped");
            sound = false;
            continue;
        }
        const std::string key = name.value();
        for (pugi::xml_node text : textKey.children()) {
            if (platform::Xml::LocalName(text) != _language) {
                continue;
            }
            std::string value = platform::Xml::TextContent(text);
            // A second TextKey of the same name replaces the first one's text with this message,
            // so the duplicate shows on screen.
            if (_content.contains(key)) {
                value = key + " has been found multiple times in the XML allowed only once!";
            } else if (value.empty()) {
                value = "No Text for " + key + " found";
            }
            _content.insert_or_assign(key, std::move(value));
            // Only the first match inside a TextKey counts; a further one there is ignored without
            // a message.
            break;
        }
    }
    return sound;
}

}  // namespace manager
