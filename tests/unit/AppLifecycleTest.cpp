/*
 * Feeds SDL events and direct calls to AppLifecycle and watches what reaches the world and its
 * preference store. Filter acts on a background or termination notice at once, since the system
 * may stop the program before the event queue is read again; its result tells whether the event
 * goes on to the queue. The fixture replaces storage with a write counter and records the pause
 * calls a component receives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/AppLifecycle.h"

namespace {

using platform::sdl::AppLifecycle;

// Counts the writes that reach the storage.
class CountingStore : public platform::MemoryPreferenceStore {
public:
    int writes = 0;

protected:
    // Drops the batch and counts the call, so a test can tell a real flush from a value merely
    // set.
    void Persist(Batch) override { ++writes; }
};

class PauseRecorder : public platform::Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

struct LifecycleFixture {
    LifecycleFixture() {
        auto owned = std::make_unique<CountingStore>();
        // The plain pointer is taken before ownership moves into the world; afterwards the
        // unique_ptr is empty.
        store = owned.get();
        world = std::make_unique<platform::World>(std::move(owned),
                                                  std::make_unique<platform::HeadlessDevice>(),
                                                  std::make_unique<platform::HeadlessAudio>());
        recorder = &world->CreateObject("recorder").AddComponent<PauseRecorder>();
        lifecycle = std::make_unique<AppLifecycle>(*world);
    }

    SDL_Event Event(Uint32 type) const {
        SDL_Event event{};
        event.type = type;
        return event;
    }

    CountingStore* store;
    std::unique_ptr<platform::World> world;
    PauseRecorder* recorder;
    // Declared after the world it refers to, so it is destroyed first.
    std::unique_ptr<AppLifecycle> lifecycle;
};

TEST(AppLifecycle, GoingToTheBackgroundPausesAndSavesAtOnceInTheFilter) {
    LifecycleFixture f;
    f.store->SetInt("gold", 5);
    EXPECT_FALSE(f.lifecycle->Filter(f.Event(SDL_APP_WILLENTERBACKGROUND)));
    EXPECT_EQ(f.recorder->calls, std::vector<bool>{true});
    EXPECT_EQ(f.store->writes, 1);
    EXPECT_FALSE(f.store->dirty());
    // Everything else goes on to the queue untouched.
    EXPECT_TRUE(f.lifecycle->Filter(f.Event(SDL_APP_DIDENTERFOREGROUND)));
    EXPECT_TRUE(f.lifecycle->Filter(f.Event(SDL_MOUSEMOTION)));
    EXPECT_EQ(f.recorder->calls, std::vector<bool>{true});
}

TEST(AppLifecycle, PauseAndResumeAreEachServedOnceInARow) {
    LifecycleFixture f;
    // With no pause before it, a resume must reach no component.
    f.lifecycle->Resume();  // a window restored that was never minimised
    f.lifecycle->Pause();
    f.lifecycle->Pause();  // minimised while already in the background
    f.lifecycle->Resume();
    f.lifecycle->Resume();
    EXPECT_EQ(f.recorder->calls, (std::vector<bool>{true, false}));
}

TEST(AppLifecycle, TerminationFlushesTheStore) {
    LifecycleFixture f;
    f.store->SetInt("gold", 5);
    EXPECT_TRUE(f.lifecycle->Filter(f.Event(SDL_APP_TERMINATING)));
    EXPECT_FALSE(f.store->dirty());
    // Termination saves but sends no pause call, and the event still goes on to the queue.
    EXPECT_TRUE(f.recorder->calls.empty());
}

TEST(AppLifecycle, TheBackgroundNoticeFromAnotherThreadWaitsForTheFrameToEnd) {
    LifecycleFixture f;
    std::atomic<bool> served = false;
    std::thread system;
    {
        // Holds the frame lock until the end of this block, as a running frame would, so Filter on
        // the other thread has to wait.
        auto frame = f.lifecycle->LockFrame();
        system = std::thread([&] {
            f.lifecycle->Filter(f.Event(SDL_APP_WILLENTERBACKGROUND));
            served = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(served);
        EXPECT_TRUE(f.recorder->calls.empty());
    }
    // Joined outside the block: with the lock still held, the other thread could not finish and
    // both would wait for ever. After the join the recorder can be read without a race.
    system.join();
    EXPECT_TRUE(served);
    EXPECT_EQ(f.recorder->calls, std::vector<bool>{true});
}

}  // namespace
