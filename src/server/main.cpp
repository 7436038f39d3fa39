// fourfall-board: the daily ranking service.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/BoardOptions.h"
#include "server/BoardServer.h"
#include "server/ModelReplayVerifier.h"
#include "server/ScoreStore.h"

int main(int argc, char** argv) {
    server::BoardOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "fourfall-board: " << error << "\n" << server::BoardOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << server::BoardOptions::Usage();
        return 0;
    }
    if (!options.site.empty() && !std::filesystem::is_directory(options.site)) {
        std::cerr << "fourfall-board: the site " << options.site << " is not a folder\n";
        return 2;
    }
    // Ended by a signal, once the requests in hand are answered; blocked here so that every
    // thread made later leaves them to the one that waits for them.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    std::unique_ptr<server::ScoreStore> store;
    try {
        store = server::OpenScoreStore(options.store);
    } catch (const std::exception& failure) {
        // The message never holds the address, whose password may be in it.
        std::cerr << "fourfall-board: the store cannot be opened: " << failure.what() << "\n";
        return 1;
    }
    server::ModelReplayVerifier verifier;
    server::BoardApi::Clock clock = server::BoardApi::SystemClock();
    if (options.today) {
        const std::int64_t heldSeconds =
            server::BoardOptions::DayStartSeconds(*options.today) + 86399;
        clock.utcSeconds = [heldSeconds] { return heldSeconds; };
    }
    server::BoardApi api(*store, verifier, options.limits, clock);
    server::BoardServer http(api, options.site, options.threads, options.proxies);
    const int port = http.Bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "fourfall-board: cannot listen on " << options.host << ":" << options.port
                  << "\n";
        return 1;
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::cout << "fourfall-board: listening on http://" << (v6 ? "[" : "") << options.host
              << (v6 ? "]" : "") << ":" << port << "/" << std::endl;
    std::atomic<bool> served{false};
    std::thread stopper([&] {
        // Waits in short steps, so that it also ends when Run() ends by itself (a failed
        // socket). A signal may come before the server listens, when stopping it does nothing
        // yet: it is stopped until it has.
        const timespec step{0, 100'000'000};
        bool asked = false;
        while (!served) {
            asked = asked || sigtimedwait(&stopping, nullptr, &step) > 0;
            if (asked) {
                http.Stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    });
    http.Run();
    served = true;
    stopper.join();
    return 0;
}
