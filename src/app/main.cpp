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
#include "conf/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/headless/HeadlessBackend.h"
#if FOURFALL_WINDOW
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/PreferencePath.h"
#include "platform/sdl/WindowBackend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif
#include "screens/Screens.h"

namespace {

// The file of the player's own store for the window; none (a store in memory) for headless
// runs, so that tests never touch it.
std::string StorePath(const app::CommandLine& options) {
    if (!options.prefsPath.empty()) {
        return options.prefsPath;
    }
#if FOURFALL_WINDOW
    if (!options.headless) {
        return platform::DefaultPreferencePath();
    }
#endif
    return "";
}

// None when another game plays on the store.
std::unique_ptr<platform::PreferenceStore> OpenStore(const std::string& path) {
    if (path.empty()) {
        return std::make_unique<platform::MemoryPreferenceStore>();
    }
    std::unique_ptr<platform::PreferenceStore> store = platform::OpenPreferenceStore(path);
    if (store) {
        // The counters of finished games add up, and the best score stays the best, even where
        // another writer changed the file since this game read it.
        using Merge = platform::PreferenceStore::Merge;
        store->MergeWhenShared(conf::PrefKeys::GAMES_PLAYED, Merge::Sum, 0);
        store->MergeWhenShared(conf::PrefKeys::TOTAL_SCORE, Merge::Sum, 0.0f);
        store->MergeWhenShared(conf::PrefKeys::GOLD, Merge::Sum, 1000);
        store->MergeWhenShared(conf::PrefKeys::HIGH_SCORE, Merge::Max, 0);
    }
    return store;
}

std::unique_ptr<platform::Backend> MakeBackend(const app::CommandLine& options,
                                               std::unique_ptr<platform::PreferenceStore> store) {
    if (options.headless) {
        return std::make_unique<platform::HeadlessBackend>(std::move(store));
    }
#if FOURFALL_WINDOW
    return platform::sdl::CreateWindowBackend(
        std::move(store), screens::kBackdrop,
        {std::begin(screens::kSplashPictures), std::end(screens::kSplashPictures)});
#else
    return nullptr;  // a build without the window
#endif
}

// What the player must hear of before the game ends: on standard error and, for the window, in
// a box of its own, as the player may have started the game from a menu.
void Tell(const app::CommandLine& options, const std::string& title, const std::string& text) {
    std::cerr << "fourfall: " << text << "\n";
#if FOURFALL_WINDOW
    if (!options.headless) {
        platform::sdl::ShowMessageBox(title, text);
    }
#else
    (void)options;
    (void)title;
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
    const std::string storePath = StorePath(options);
    std::unique_ptr<platform::PreferenceStore> store = OpenStore(storePath);
    if (!store) {
        Tell(options, "Fourfall is already running",
             "Fourfall is already running: another game plays on " + storePath +
                 ", and only one at a time can. Go back to that game, or close it first.");
        return 1;
    }
    std::unique_ptr<platform::Backend> backend = MakeBackend(options, std::move(store));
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
    if (world.prefs().dirty()) {
        Tell(options, "Fourfall could not save",
             "The last changes could not be saved, and are lost: " + world.prefs().Failure());
        status = status == 0 ? 1 : status;
    }
    return status;
}
