/*
 * Plays a submitted record on the headless backend and reports how it ended. Verify resets the
 * Manager and builds a new backend with registered screens for each call.
 */
#include "server/HeadlessReplayVerifier.h"

#include <memory>

#include "app/RunReplay.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace server {

namespace {

// While it lives, a submitted game's own chatter (and a hostile one's warnings) stays out of the
// board's log.
class SilentLog {
public:
    SilentLog()
        : previous_(platform::Log::SetSink([](platform::LogLevel, const std::string&) {})) {}
    ~SilentLog() { platform::Log::SetSink(previous_); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    platform::Log::Sink previous_;
};

}  // namespace

ReplayVerdict HeadlessReplayVerifier::Verify(const manager::GameRecord& record) {
    // Taken first and so released last: locals are destroyed in reverse order, which takes down
    // the backend and restores the log sink before another thread can reset the shared Manager.
    std::lock_guard<std::mutex> lock(mutex_);
    SilentLog silent;
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
    screens::RegisterScreens(backend.world());
    const app::ReplayOutcome outcome = app::Replay(backend, record);
    return {outcome.played, outcome.failure, outcome.score, outcome.gold};
}

}  // namespace server
