/*
 * Checks that the SDL backend refuses to start, with an error in SDL's log, when its window could
 * not be seen. CreateBackend changes the environment, redirects SDL's log into a vector, tries to
 * create a backend and puts everything back, so the tests leave nothing behind for one another.
 * The rule for which video drivers show nothing is tested by itself, without a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct SdlLogLine {
    SDL_LogPriority priority;
    std::string text;
};

// SDL passes back the pointer given with the callback, here the vector of lines. The message is
// copied, as the line must outlast the call.
void Collect(void* lines, int, SDL_LogPriority priority, const char* message) {
    static_cast<std::vector<SdlLogLine>*>(lines)->push_back({priority, message});
}

// Makes a window backend with the environment variables `unset` removed and `set` set, and
// collects what reaches SDL's log meanwhile; everything is put back afterwards.
std::unique_ptr<platform::sdl::SdlBackend> CreateBackend(
    std::vector<SdlLogLine>& lines, const std::vector<const char*>& unset,
    const std::vector<std::pair<const char*, const char*>>& set = {}) {
    SDL_LogOutputFunction sdlOutput = nullptr;
    void* sdlOutputData = nullptr;
    SDL_LogGetOutputFunction(&sdlOutput, &sdlOutputData);
    SDL_LogSetOutputFunction(Collect, &lines);
    const platform::Log::Sink ours = platform::Log::SetSink({});
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    // An empty optional means the variable was not set, which differs from set to nothing: the
    // first is unset again later, the second restored as empty. The value is copied because setenv
    // may invalidate what getenv returned.
    auto keep = [&](const char* name) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    };
    for (const char* name : unset) {
        keep(name);
        unsetenv(name);
    }
    for (const auto& [name, value] : set) {
        keep(name);
        setenv(name, value, 1);
    }

    auto backend =
        platform::sdl::SdlBackend::Create(std::make_unique<platform::MemoryPreferenceStore>(), {});

    for (const auto& [name, value] : saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    platform::Log::SetSink(ours);
    SDL_LogSetOutputFunction(sdlOutput, sdlOutputData);
    // This shuts down all of SDL, so a backend that was created after all is good only for the
    // comparison with null.
    SDL_Quit();
    return backend;
}

TEST(SdlBackend, NoWindowMeansNoBackendAndAnErrorInSdlsLog) {
    std::vector<SdlLogLine> lines;
    auto backend = CreateBackend(lines, {}, {{"SDL_VIDEODRIVER", "no-such-video-driver"}});
    EXPECT_EQ(backend, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(lines.back().text.rfind("No window", 0), 0u) << lines.back().text;
}

TEST(SdlBackend, VideoThatShowsNothingCountsOnlyWhenAskedFor) {
    struct Case {
        const char* chosen;
        const char* asked;
        bool unseen;
    };
    // A hidden driver counts as unseen unless that same driver was asked for, in upper or lower
    // case: "dummy" asked as "DUMMY" is accepted, "offscreen" when "x11" was asked is not. Drivers
    // with a real display are never unseen, whatever was asked.
    for (const Case& c : {Case{"offscreen", nullptr, true}, Case{"dummy", nullptr, true},
                          Case{"offscreen", "x11", true}, Case{"offscreen", "offscreen", false},
                          Case{"dummy", "DUMMY", false}, Case{"x11", nullptr, false},
                          Case{"wayland", "x11", false}}) {
        EXPECT_EQ(platform::sdl::IsUnseenVideoDriver(c.chosen, c.asked), c.unseen)
            << c.chosen << " asked " << (c.asked ? c.asked : "nothing");
    }
}

TEST(SdlBackend, WithoutADisplayTheGameSaysSoInsteadOfRunningUnseen) {
    std::vector<SdlLogLine> lines;
    auto backend = CreateBackend(lines, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(backend, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_NE(lines[0].text.find("--headless"), std::string::npos) << lines[0].text;
}

}  // namespace
