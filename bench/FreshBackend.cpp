/*
 * Gives each timed replay its own backend, made after the process-wide manager is reset, so one
 * game's state does not carry into the next.
 */
#include "FreshBackend.h"

#include "manager/Manager.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

std::unique_ptr<platform::HeadlessBackend> FreshBackend() {
    util::Singleton<manager::Manager>::ResetForNewRun();
    auto backend = std::make_unique<platform::HeadlessBackend>(
        std::make_unique<platform::MemoryPreferenceStore>());
    screens::RegisterScreens(backend->world());
    return backend;
}

app::ReplayOutcome TimedReplay(benchmark::State& state, const manager::GameRecord& record) {
    // The caller's timer must be running on entry: it is paused here and left running on return.
    state.PauseTiming();
    std::unique_ptr<platform::HeadlessBackend> backend = FreshBackend();
    state.ResumeTiming();

    app::ReplayOutcome outcome = app::Replay(*backend, record);

    state.PauseTiming();
    backend->world().Quit();
    backend.reset();
    state.ResumeTiming();
    return outcome;
}
