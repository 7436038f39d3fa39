#include "platform/PreferenceStore.h"

namespace platform {

namespace {

template <class T>
T Read(const std::map<std::string, PreferenceStore::Value>& values, const std::string& key,
       const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    // A key written with another type reads as absent.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return Read(values_, key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    return Read(values_, key, defaultValue);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) {
        dirty_.insert(key);
    }
}

void PreferenceStore::Save() {
    if (!dirty()) {
        return;
    }
    Changes changes;
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        changes.emplace(key, it == values_.end() ? std::nullopt : std::optional(it->second));
    }
    dirty_.clear();
    Persist(std::move(changes));
}

}  // namespace platform
