#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/RecordRow.h"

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
    // What one save hands to the storage: the changed values and the finished games added
    // since the last save, written together or not at all.
    struct Batch {
        Changes changes;
        std::vector<RecordRow> records;
        bool empty() const { return changes.empty() && records.empty(); }
    };

    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    // A value that is not a finite number is no setting: it is refused with a warning, and the
    // key keeps its value.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void SetValue(const std::string& key, Value value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);

    // Adds a finished game to the table of records beside the values; it goes with the next
    // save.
    void AddRecord(RecordRow row) { records_.push_back(std::move(row)); }
    // Hands the stored games to `take` one by one, the highest score first and, among equal
    // scores, the one that ended first (then the one stored first), only daily games with that
    // seed when `dailySeed` is given, until `take` returns false: one query, which reads no
    // further than the caller needs. They are read from the storage once every save handed over
    // has been written.
    using TakeRecord = std::function<bool(const RecordRow&)>;
    virtual void ForBestRecords(std::optional<std::int64_t> dailySeed, const TakeRecord& take) = 0;
    // The first `count` of them.
    std::vector<RecordRow> BestRecords(int count, std::optional<std::int64_t> dailySeed);
    virtual std::optional<RecordRow> FindRecord(std::int64_t id) = 0;
    // Marks a stored game as found damaged: true the first time in this run, so that it is
    // said once, however often the screens read it.
    bool NoteDamaged(std::int64_t id) { return damagedSaid_.insert(id).second; }

    // How a key is written where another writer may have changed it since this store last
    // read or wrote it (another program, or a second game that got past the lock): a counter
    // adds what this store added to what the file holds, a best keeps the higher of the two.
    // `absent` is what a missing key counts as. Set up before the first save.
    enum class Merge { Sum, Max };
    struct MergeRule {
        Merge merge;
        Value absent;
    };
    void MergeWhenShared(const std::string& key, Merge merge, Value absent) {
        merges_.insert_or_assign(key, MergeRule{merge, std::move(absent)});
    }
    const std::map<std::string, MergeRule>& merges() const { return merges_; }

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
    // The run's last save, as the game quits: like SaveAndWait, but a storage that another
    // program holds locked is waited for a few seconds. False when changes are left unsaved;
    // Failure() then says why.
    virtual bool LastSave() { return SaveAndWait(); }
    // Why the last save failed; empty when it reached the storage.
    virtual std::string Failure() const { return ""; }
    // Reports the saves that have finished since the last report, without waiting: onSaved for
    // each that reached the storage, a log line for a failure.
    virtual void Report() {}
    // Changes not yet in the storage: not handed over, still being written, or kept after a
    // failed write.
    bool dirty() const { return !dirty_.empty() || !records_.empty() || Unsaved(); }

    // Runs on the game's thread after every save that wrote changes, once they have reached the
    // storage for good, with what the storage then holds. A backend whose files need one more
    // step to last (the browser copies its file system into the page's database) hooks that step
    // here.
    std::function<void(const Values& held)> onSaved;

    const Values& values() const { return values_; }

protected:
    // Takes one save (possibly empty, when only a failed save is left to retry).
    virtual void Persist(Batch batch) = 0;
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
    std::vector<RecordRow> records_;
    std::set<std::int64_t> damagedSaid_;
    std::map<std::string, MergeRule> merges_;
};

// A store that keeps everything in memory, for tests and as the fallback when no file can be used.
class MemoryPreferenceStore : public PreferenceStore {
public:
    void ForBestRecords(std::optional<std::int64_t> dailySeed, const TakeRecord& take) override;
    std::optional<RecordRow> FindRecord(std::int64_t id) override;
    // Every stored game in the order stored, to look at or damage in a test.
    std::vector<RecordRow>& records() { return stored_; }

protected:
    void Persist(Batch batch) override;

private:
    std::vector<RecordRow> stored_;
};

}  // namespace platform
