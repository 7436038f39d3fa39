// Fourfall: picks a backend from the command line and runs the game, a script or the autoplay bot.
#include <chrono>
#include <iostream>
#include <memory>

#include "app/Autoplay.h"
#include "app/ChaosPlayer.h"
#include "app/CommandLine.h"
#include "app/RunReplay.h"
#include "app/RunVerify.h"
#include "app/ScenarioRunner.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/headless/HeadlessBackend.h"
#if FOURFALL_WINDOW
#include "platform/sdl/PreferencePath.h"
#include "platform/sdl/WindowBackend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif
#include "screens/Screens.h"

namespace {

// The player's own store for the window; a store in memory for headless runs, so that tests
// never touch it.
std::unique_ptr<platform::PreferenceStore> OpenStore(const app::CommandLine& options) {
    if (!options.prefsPath.empty()) {
        return platform::OpenPreferenceStore(options.prefsPath);
    }
#if FOURFALL_WINDOW
    if (!options.headless) {
        const std::string path = platform::DefaultPreferencePath();
        if (!path.empty()) {
            return platform::OpenPreferenceStore(path);
        }
    }
#endif
    return std::make_unique<platform::MemoryPreferenceStore>();
}

std::unique_ptr<platform::Backend> MakeBackend(const app::CommandLine& options) {
    if (options.headless) {
        return std::make_unique<platform::HeadlessBackend>(OpenStore(options));
    }
#if FOURFALL_WINDOW
    return platform::sdl::CreateWindowBackend(
        OpenStore(options), screens::kBackdrop,
        {std::begin(screens::kSplashPictures), std::end(screens::kSplashPictures)});
#else
    return nullptr;  // a build without the window
#endif
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "fourfall: " << error << "\n" << app::CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "fourfall " << FOURFALL_VERSION << "\n";
        return 0;
    }
    if (options.verbose) {
        platform::Log::SetTerminalLevel(platform::LogLevel::Debug);
    }
    if (!options.verify.empty()) {
        // The model alone: no screen, no store, no backend.
        return app::RunVerify(options.verify, std::cout, std::cerr);
    }
    if ((options.autoplayGames > 0 || !options.replay.empty()) && !options.headless) {
        std::cerr << "fourfall: " << (options.replay.empty() ? "--autoplay" : "--replay")
                  << " runs headless; add --headless\n";
        return 2;
    }
    std::unique_ptr<platform::Backend> backend = MakeBackend(options);
    if (!backend) {
#if !FOURFALL_WINDOW
        std::cerr << "fourfall: this build has no window; --headless runs without one\n";
#endif
        return 1;  // the window backend has said why
    }
    platform::World& world = backend->world();
    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    world.random().Seed(seed);
    platform::Log::Info("Random seed " + std::to_string(seed));
    screens::RegisterScreens(world);

    int status = 0;
    if (!options.replay.empty()) {
        status = app::RunReplay(*backend, options.replay, std::cout, std::cerr);
    } else if (options.autoplayGames > 0 && options.chaos) {
        status = app::ChaosPlayer(*backend, seed, options.check)
                     .Run(options.autoplayGames, std::cout, std::cerr);
    } else if (options.autoplayGames > 0) {
        status = app::Autoplay(*backend, seed, options.check)
                     .Run(options.autoplayGames, std::cout, std::cerr);
    } else if (!options.script.empty()) {
        std::unique_ptr<app::ScriptLines> script = app::ScriptLines::Open(options.script, error);
        if (!script) {
            std::cerr << "fourfall: " << error << "\n";
            return 1;
        }
        app::ScenarioRunner runner(*backend, std::cout, std::cerr, options.check);
        status = runner.Run(*script);
    } else {
        world.LoadScreen("Dashboard");
#ifdef __EMSCRIPTEN__
        platform::RunInPage(std::move(backend));
#endif
        backend->Play();
    }
    world.Quit();
    return status;
}
