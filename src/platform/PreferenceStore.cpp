/*
 * Keeps preferences in a typed in-memory map and tracks which keys have changed since the last
 * save. Setters and deletions only mark keys dirty; Save gathers those keys and the newly added
 * records into one batch and passes it to the storage through Persist. The memory store at the end
 * numbers the records it receives and filters and sorts them again for each query.
 */
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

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

// Gives a strict order, so two rows with different ids never tie: at equal scores of 50, a game
// that ended at 100 comes before one that ended at 200.
bool BetterRecord(const RecordRow& a, const RecordRow& b) {
    if (a.score != b.score) {
        return a.score > b.score;
    }
    if (a.ended != b.ended) {
        return a.ended < b.ended;
    }
    return a.id < b.id;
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
        // Variants compare their type as well as their value, so an int 1 written over a float 1
        // still counts as a change.
        if (it->second == value) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // The file has no way to keep it, and a save that can never be read back as written
        // would fail, and be sent again, for ever.
        Log::Warning("Preference '" + key + "' cannot hold " + std::to_string(value) +
                     "; it keeps its value");
        return;
    }
    Set(key, value);
}

std::vector<RecordRow> PreferenceStore::BestRecords(int count,
                                                    std::optional<std::int64_t> dailySeed) {
    std::vector<RecordRow> rows;
    // The callback adds a row before it checks the size, so without this guard a count of 0 would
    // return one row.
    if (count > 0) {
        ForBestRecords(dailySeed, [&](const RecordRow& row) {
            rows.push_back(row);
            return static_cast<int>(rows.size()) < count;
        });
    }
    return rows;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) {
        // The key stays dirty after its value is gone, which is how Save learns of the deletion.
        dirty_.insert(key);
    }
}

void PreferenceStore::Save() {
    if (!dirty()) {
        return;
    }
    Batch batch;
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        // Looked up now, not when it was set: several writes to one key become one change with the
        // latest value.
        batch.changes.emplace(key, it == values_.end() ? std::nullopt : std::optional(it->second));
    }
    // Cleared before Persist, which may run onSaved at once: a key set in that callback stays
    // dirty for the next save.
    dirty_.clear();
    batch.records = std::exchange(records_, {});
    Persist(std::move(batch));
}

void MemoryPreferenceStore::ForBestRecords(std::optional<std::int64_t> dailySeed,
                                           const TakeRecord& take) {
    std::vector<RecordRow> rows;
    for (const RecordRow& row : stored_) {
        if (!dailySeed || (row.daily == 1 && row.seed == *dailySeed)) {
            rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), BetterRecord);
    for (const RecordRow& row : rows) {
        if (!take(row)) {
            return;
        }
    }
}

std::optional<RecordRow> MemoryPreferenceStore::FindRecord(std::int64_t id) {
    for (const RecordRow& row : stored_) {
        if (row.id == id) {
            return row;
        }
    }
    return std::nullopt;
}

void MemoryPreferenceStore::Persist(Batch batch) {
    for (RecordRow& row : batch.records) {
        // Ids continue from the last stored row: after 1 and 2 comes 3.
        row.id = stored_.empty() ? 1 : stored_.back().id + 1;
        stored_.push_back(std::move(row));
    }
    NotifySaved(values());
}

}  // namespace platform
