// A finished game played again whose log holds many trips that keep the game (home and back
// between two steps): each trip costs the same however many came before, so the time per trip
// stays flat from 1,000 to 8,000 trips.
#include <benchmark/benchmark.h>

#include <string>

#include "FreshBackend.h"
#include "manager/GameRecord.h"

namespace {

void BM_ReplayTrips(benchmark::State& state) {
    const auto trips = static_cast<int>(state.range(0));
    manager::GameRecord record;
    record.seed = 5;
    record.log = "1:0:";
    for (int i = 0; i < trips; ++i) {
        record.log += i == 0 ? "0k1" : ",0k1";
    }
    for (auto _ : state) {
        // The log ends with the game still waiting for a move: the replay plays every trip and
        // then stops, which is all this measures.
        benchmark::DoNotOptimize(TimedReplay(state, record));
    }
    state.counters["secondsPerTrip"] = benchmark::Counter(
        static_cast<double>(trips),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayTrips)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
