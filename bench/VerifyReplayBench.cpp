// Exported games checked two ways: folded over the model alone (`fourfall --verify`, what a
// ranking service runs) and played again on the headless game screen (`fourfall --replay`), in
// games per second of the machine's time. The games are the ones the replay tests keep.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FreshBackend.h"
#include "game/ReplayFile.h"
#include "game/VerifyReplay.h"

namespace {

std::vector<std::string> KeptReplays() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(FOURFALL_REPLAY_DIR)) {
        if (entry.path().extension() == ".replay") {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            texts.push_back(text.str());
        }
    }
    return texts;
}

void BM_VerifyReplay(benchmark::State& state) {
    const std::vector<std::string> replays = KeptReplays();
    long games = 0;
    for (auto _ : state) {
        for (const std::string& text : replays) {
            const game::Verification verification = game::VerifyReplay(text);
            if (!verification.ok()) {
                state.SkipWithError(verification.reason.c_str());
                return;
            }
            benchmark::DoNotOptimize(verification.checksum);
            ++games;
        }
    }
    state.counters["replaysPerSecond"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond);

void BM_ReplayOnGameScreen(benchmark::State& state) {
    std::vector<game::GameRecord> records;
    for (const std::string& text : KeptReplays()) {
        std::string error;
        records.push_back(*game::ReplayFile::FromText(text, error));
    }
    long games = 0;
    for (auto _ : state) {
        for (const game::GameRecord& record : records) {
            const app::ReplayOutcome outcome = TimedReplay(state, record);
            if (!outcome.played) {
                state.SkipWithError(outcome.failure.c_str());
                return;
            }
            ++games;
        }
    }
    state.counters["replaysPerSecond"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayOnGameScreen)->Unit(benchmark::kMillisecond);

}  // namespace
