/*
 * Queues batches under one mutex and passes them to the commit callback one at a time, in order.
 * Add wakes the thread looping in Run, or without threads calls WriteNext itself. WriteNext folds
 * in whatever an earlier failure left and records an outcome, which Take hands out.
 */
#include "platform/PreferenceStoreWriter.h"

#include <algorithm>
#include <utility>

namespace platform {

PreferenceStoreWriter::PreferenceStoreWriter(Commit commit) : commit_(std::move(commit)) {
    if constexpr (kThreaded) {
        thread_ = std::thread([this] { Run(); });
    }
}

PreferenceStoreWriter::~PreferenceStoreWriter() {
    if constexpr (kThreaded) {
        {
            // Set under the mutex so the change cannot fall between Run's check of the condition
            // and its wait, which would lose the wakeup and hang the join.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_one();
        thread_.join();
    }
}

void PreferenceStoreWriter::Add(PreferenceStore::Batch batch) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(batch));
    if constexpr (kThreaded) {
        lock.unlock();
        queued_.notify_one();
    } else {
        WriteNext(lock);
    }
}

std::vector<PreferenceStoreWriter::Outcome> PreferenceStoreWriter::Take(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        finished_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    return std::exchange(outcomes_, {});
}

bool PreferenceStoreWriter::Unsaved() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || writing_ || !failed_.empty();
}

bool PreferenceStoreWriter::WritesRecords() const {
    std::lock_guard lock(mutex_);
    return writingRecords_ || !failed_.records.empty() ||
           std::any_of(queue_.begin(), queue_.end(),
                       [](const PreferenceStore::Batch& batch) { return !batch.records.empty(); });
}

void PreferenceStoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop; the queue is drained first.
        if (queue_.empty()) {
            return;  // stopping, and everything is written
        }
        WriteNext(lock);
    }
}

void PreferenceStoreWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    PreferenceStore::Batch batch = std::exchange(failed_, {});
    // Newer values overwrite failed ones: failed {a: 1, b: 2} and next {a: 3} give {a: 3, b: 2}.
    for (auto& [key, value] : queue_.front().changes) {
        batch.changes.insert_or_assign(key, std::move(value));
    }
    for (RecordRow& row : queue_.front().records) {
        batch.records.push_back(std::move(row));
    }
    queue_.pop_front();
    if (batch.empty()) {
        finished_.notify_all();
        return;
    }
    // The batch has already left the queue, so this flag is what keeps a waiting Take from
    // returning during the commit, which runs unlocked so Add need not wait.
    writing_ = true;
    writingRecords_ = !batch.records.empty();
    lock.unlock();
    Outcome outcome = commit_(batch);
    lock.lock();
    writing_ = false;
    writingRecords_ = false;
    if (!outcome.saved) {
        failed_ = std::move(batch);
    }
    outcomes_.push_back(std::move(outcome));
    finished_.notify_all();
}

}  // namespace platform
