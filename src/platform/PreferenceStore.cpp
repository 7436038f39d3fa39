/*
 * Keeps typed values in a map and remembers which keys were edited since the last save. Save turns
 * those keys, plus the newly added records, into one batch and passes it to the virtual Persist. A
 * batch carries the value a key has at that moment, so several writes to one key cost one entry.
 * The in-memory store appends the batch's records to its own list and answers record queries from
 * it.
 */
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <utility>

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

// The id settles full ties, so while ids are distinct, successive pages neither repeat nor skip a
// row.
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
        // Variant equality compares the held type too: replacing int 1 with float 1 counts as a
        // change.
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
    Batch batch;
    for (const std::string& key : dirty_) {
        // A dirty key missing from the map was deleted since the last save.
        auto it = values_.find(key);
        batch.changes.emplace(key, it == values_.end() ? std::nullopt : std::optional(it->second));
    }
    // Cleared before Persist, which may run onSaved: a key set from that callback stays dirty for
    // the next save.
    dirty_.clear();
    batch.records = std::exchange(records_, {});
    Persist(std::move(batch));
}

std::vector<RecordRow> MemoryPreferenceStore::BestRecords(int offset, int count,
                                                          std::optional<std::int64_t> dailySeed) {
    std::vector<RecordRow> rows;
    for (const RecordRow& row : stored_) {
        if (!dailySeed || (row.daily != 0 && row.seed == *dailySeed)) {
            rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), BetterRecord);
    // Both ends are clamped to the row count: with 4 rows, offset 3 and count 5 give from 3, to 4,
    // one row.
    const auto from = std::min(rows.size(), static_cast<std::size_t>(std::max(offset, 0)));
    const auto to = std::min(rows.size(), from + static_cast<std::size_t>(std::max(count, 0)));
    return {rows.begin() + from, rows.begin() + to};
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
        row.id = stored_.empty() ? 1 : stored_.back().id + 1;
        stored_.push_back(std::move(row));
    }
    NotifySaved(values());
}

}  // namespace platform
