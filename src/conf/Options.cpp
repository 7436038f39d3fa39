/*
 * Reads and writes settings in the current world's preference store. The store is looked up again
 * on every call, and Options itself holds no data. While there is no world, reads return the
 * caller's default and writes are dropped.
 */
#include "conf/Options.h"

#include "platform/World.h"

namespace conf {

namespace {

// The world keeps ownership of the store, so callers use the pointer at once and do not keep it.
platform::PreferenceStore* Store() {
    platform::World* world = platform::World::Current();
    return world ? &world->prefs() : nullptr;
}

}  // namespace

Options& Options::Instance() {
    static Options instance;
    return instance;
}

int Options::GetOption(const std::string& type, int def) const {
    platform::PreferenceStore* store = Store();
    return store ? store->GetInt(type, def) : def;
}

std::string Options::GetOption(const std::string& type, const std::string& def) const {
    platform::PreferenceStore* store = Store();
    return store ? store->GetString(type, def) : def;
}

void Options::SetOption(const std::string& type, int option) {
    if (platform::PreferenceStore* store = Store()) {
        store->SetInt(type, option);
    }
}

void Options::SetOption(const std::string& type, const std::string& option) {
    if (platform::PreferenceStore* store = Store()) {
        store->SetString(type, option);
    }
}

}  // namespace conf
