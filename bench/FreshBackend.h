#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "app/RunReplay.h"
#include "platform/headless/HeadlessBackend.h"

// A headless backend as a new start of the game has it: what an earlier run left in the
// process's singletons gone, an empty store in memory, the screens registered.
std::unique_ptr<platform::HeadlessBackend> FreshBackend();

// Plays the game again on a fresh backend; only the replay counts in the benchmark's time, not
// the backend's making or its end.
app::ReplayOutcome TimedReplay(benchmark::State& state, const manager::GameRecord& record);
