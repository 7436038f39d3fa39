#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PreferenceStore.h"

namespace platform {

// Writes a store's saves one after another, each in one commit, on a thread of its own so that
// the game's thread never waits for the disk. A save that fails is kept and goes with the next
// one, the newer values winning and the games of both kept; so the storage only ever holds what the
// store held at one of its saves. Where there are no threads (the browser's default build) each
// save is written at once, on the caller's thread.
class PreferenceStoreWriter {
public:
    struct Outcome {
        bool saved = false;
        PreferenceStore::Values held;  // what the storage holds after the commit
        std::string error;             // why the save failed
        bool lasting = false;          // a failure that no later save can mend
    };
    // Writes one save; runs on the writer's thread.
    using Commit = std::function<Outcome(const PreferenceStore::Batch&)>;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
#else
    static constexpr bool kThreaded = true;
#endif

    explicit PreferenceStoreWriter(Commit commit);
    // Writes every save handed over before it returns.
    ~PreferenceStoreWriter();
    PreferenceStoreWriter(const PreferenceStoreWriter&) = delete;
    PreferenceStoreWriter& operator=(const PreferenceStoreWriter&) = delete;

    void Add(PreferenceStore::Batch batch);
    // The outcomes of the saves finished since the last call, in order; `wait` first waits until
    // every save handed over has finished.
    std::vector<Outcome> Take(bool wait);
    // Saves handed over and not written: queued, being written, or kept after a failure.
    bool Unsaved() const;
    // Whether those saves hold finished games.
    bool WritesRecords() const;

private:
    void Run();
    // Takes the next save off the queue and writes it; `lock` holds the mutex.
    void WriteNext(std::unique_lock<std::mutex>& lock);

    Commit commit_;
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<PreferenceStore::Batch> queue_;
    PreferenceStore::Batch failed_;
    std::vector<Outcome> outcomes_;
    bool writing_ = false;
    bool writingRecords_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
