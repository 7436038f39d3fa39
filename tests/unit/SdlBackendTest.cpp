#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct SdlLogLine {
    SDL_LogPriority priority;
    std::string text;
};

void Collect(void* lines, int, SDL_LogPriority priority, const char* message) {
    static_cast<std::vector<SdlLogLine>*>(lines)->push_back({priority, message});
}

TEST(SdlBackend, NoWindowMeansNoBackendAndAnErrorInSdlsLog) {
    std::vector<SdlLogLine> lines;
    SDL_LogOutputFunction sdlOutput = nullptr;
    void* sdlOutputData = nullptr;
    SDL_LogGetOutputFunction(&sdlOutput, &sdlOutputData);
    SDL_LogSetOutputFunction(Collect, &lines);
    const platform::Log::Sink ours = platform::Log::SetSink({});
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);

    auto backend =
        platform::sdl::SdlBackend::Create(std::make_unique<platform::MemoryPreferenceStore>(), {});

    unsetenv("SDL_VIDEODRIVER");
    platform::Log::SetSink(ours);
    SDL_LogSetOutputFunction(sdlOutput, sdlOutputData);
    SDL_Quit();
    EXPECT_EQ(backend, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(lines.back().text.rfind("No window", 0), 0u) << lines.back().text;
}

}  // namespace
