#include <benchmark/benchmark.h>

#include "manager/LanguageManager.h"
#include "platform/Log.h"

namespace {

// A label's lookup of a present key, as the game and menu screens do every frame, against the
// shipped texts.
void BM_GetTextPresentKey(benchmark::State& state) {
    manager::LanguageManager texts;
    const std::string key = "highScore";
    texts.Text(key);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.Text(key));
    }
}
BENCHMARK(BM_GetTextPresentKey);

// A repeated miss: the cached fallback text.
void BM_GetTextMissingKey(benchmark::State& state) {
    manager::LanguageManager texts;
    const std::string key = "noSuchKey";
    texts.Text(key);
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.Text(key));
    }
}
BENCHMARK(BM_GetTextMissingKey);

// A lookup in a language that the texts do not hold: the store is empty, and must not be read
// again for every label.
void BM_GetTextLanguageWithoutTexts(benchmark::State& state) {
    manager::LanguageManager texts;
    platform::LogCapture quiet;  // the store's one warning
    texts.Select("DE");
    const std::string key = "highScore";
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.Text(key));
    }
}
BENCHMARK(BM_GetTextLanguageWithoutTexts);

}  // namespace
