#pragma once

#include <functional>
#include <map>
#include <optional>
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
    using Values = std::map<std::string, Value>;
    // The new value of every changed key; none for a deleted key.
    using Changes = std::map<std::string, std::optional<Value>>;

    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);

    // Hands what changed since the last save to the storage, which may write it in the
    // background so that the frame does not wait for the disk. Each save is written in one step,
    // in order; a save that fails stays for the next one.
    void Save();
    // Waits until every save handed over so far has reached the storage or failed, and reports
    // them (below). True when nothing changed is left unsaved.
    virtual bool Flush() { return !dirty(); }
    // Saves and waits for the storage: for an application that leaves the foreground or quits.
    bool SaveAndWait() {
        Save();
        return Flush();
    }
    // Reports the saves that have finished since the last report, without waiting: onSaved for
    // each that reached the storage, a log line for a failure.
    virtual void Report() {}
    // Changes not yet in the storage: not handed over, still being written, or kept after a
    // failed write.
    bool dirty() const { return !dirty_.empty() || Unsaved(); }

    // Runs on the game's thread after every save that wrote changes, once they have reached the
    // storage for good, with what the storage then holds. A backend whose files need one more
    // step to last (the browser copies its file system into the page's database) hooks that step
    // here.
    std::function<void(const Values& held)> onSaved;

    const Values& values() const { return values_; }

protected:
    // Takes the changes of one save (possibly none, when only a failed save is left to retry).
    virtual void Persist(Changes changes) = 0;
    // Whether the storage still has handed-over changes it has not written.
    virtual bool Unsaved() const { return false; }
    // Replaces the content, for a backing store that loads what it holds; marks nothing dirty.
    void Load(Values values) { values_ = std::move(values); }
    void NotifySaved(const Values& held) {
        if (onSaved) {
            onSaved(held);
        }
    }

private:
    void Set(const std::string& key, Value value);

    Values values_;
    std::set<std::string> dirty_;
};

// A store that keeps everything in memory, for tests and as the fallback when no file can be used.
class MemoryPreferenceStore : public PreferenceStore {
protected:
    void Persist(Changes) override { NotifySaved(values()); }
};

}  // namespace platform
