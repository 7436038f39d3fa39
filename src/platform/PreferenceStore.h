#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace platform {

// Int, float and string values by key. Every value lives in memory; writes mark the key dirty
// and Save() hands the dirty keys to the backing storage. Writing a value equal to the stored
// one changes nothing and costs no storage write.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);

    // Writes what changed since the last successful save; true when it reached the storage.
    // After a failure the changes stay dirty and the next save writes them again.
    bool Save();
    bool dirty() const { return !dirty_.empty(); }

    // Runs after every save that wrote changes, once they reached the storage. A backend whose
    // files need one more step to last (the browser copies its file system into the page's
    // database) hooks that step here.
    std::function<void()> onSaved;

    const std::map<std::string, Value>& values() const { return values_; }

protected:
    // Writes the changed keys (a key missing from `values` was deleted) in one step.
    virtual bool Persist(const std::set<std::string>& changedKeys,
                         const std::map<std::string, Value>& values) = 0;
    // Replaces the content, for a backing store that loads what it holds; marks nothing dirty.
    void Load(std::map<std::string, Value> values) { values_ = std::move(values); }

private:
    void Set(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
};

// A store that keeps everything in memory, for tests and as the fallback when no file can be used.
class MemoryPreferenceStore : public PreferenceStore {
protected:
    bool Persist(const std::set<std::string>&, const std::map<std::string, Value>&) override {
        return true;
    }
};

}  // namespace platform
