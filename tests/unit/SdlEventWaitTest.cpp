#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/sdl/EventWait.h"

namespace {

using platform::sdl::EventWait;

// SDL's event queue without a window, emptied before and after.
struct EventQueue : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Push() {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
};

// A wait far longer than the test may take: it only ends this soon if an event ends it.
constexpr int kForever = 60000;

TEST_F(EventQueue, AnEventQueuedFromAnotherThreadEndsTheWait) {
    for (const bool ownWait : {true, false}) {
        SCOPED_TRACE(ownWait ? "the semaphore's wait" : "SDL's wait");
        EventWait wait(ownWait);
        std::thread touch([] {
            SDL_Delay(50);
            Push();
        });
        EXPECT_EQ(wait.Wait(kForever), 1);
        touch.join();
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1)
            << "the wait leaves the event for the frame";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST_F(EventQueue, TheSemaphoresWaitAnswersWhatIsQueuedAndOnlyThat) {
    EventWait wait(true);
    Push();
    EXPECT_EQ(wait.Wait(kForever), 1) << "an event queued before the wait ends it at once";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The event above was taken without a wait: its post must not end the next wait early.
    for (int round = 0; round < 2; ++round) {
        const Uint64 start = SDL_GetTicks64();
        EXPECT_EQ(wait.Wait(30), 0);
        EXPECT_GE(SDL_GetTicks64() - start, 25u) << "the wait sleeps its time when nothing comes";
    }
}

}  // namespace
