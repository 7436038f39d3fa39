// A load client for fourfall-board: CLIENTS threads, each on a connection of its own, send
// submissions and top-ten queries for SECONDS, then print the throughput, the latency of each
// kind (verification included) and what the board's process spent in processor time. Loopback
// only. Without --rate each client sends as soon as its last answer came; with --rate the
// clients together send RATE requests a second on a fixed schedule, and each latency counts from
// when its request was due, so that a board falling behind shows in the figures.
//
//   fourfall_board_load --port PORT --replays DIR --date YYYY-MM-DD [--clients 200]
//                       [--seconds 10] [--top-share 0.5] [--rate R] [--pid PID] [--acked FILE]
//
// Each replay belongs to one player, who sends it again and again: the first time it ranks, then
// it is the same game again (verified and answered all the same). With --acked, every
// acknowledged submission (201) is written as "player score" when the run ends.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int port = 0;
    std::string replays;
    std::string date;
    int clients = 200;
    double seconds = 10;
    double topShare = 0.5;
    double rate = 0;  // requests a second of all clients; 0: as fast as answered
    int pid = 0;
    std::string acked;
};

struct Tally {
    std::vector<double> submitMs;
    std::vector<double> topMs;
    std::map<int, long> statuses;
    std::vector<std::string> acked;
};

// A JSON string for a replay's text (its lines, digits, letters and punctuation).
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c != '\r') {
            out += c;
        }
    }
    return out + "\"";
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// The board process's user and system time, in seconds.
double ProcessSeconds(int pid) {
    if (pid <= 0) {
        return 0;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    if (text.find(')') == std::string::npos) {
        return 0;  // the process has gone
    }
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--port") {
            options.port = std::stoi(value);
        } else if (name == "--replays") {
            options.replays = value;
        } else if (name == "--date") {
            options.date = value;
        } else if (name == "--clients") {
            options.clients = std::clamp(std::stoi(value), 1, 2000);
        } else if (name == "--seconds") {
            options.seconds = std::clamp(std::stod(value), 0.1, 600.0);
        } else if (name == "--top-share") {
            options.topShare = std::clamp(std::stod(value), 0.0, 1.0);
        } else if (name == "--rate") {
            options.rate = std::clamp(std::stod(value), 0.0, 1e6);
        } else if (name == "--pid") {
            options.pid = std::stoi(value);
        } else if (name == "--acked") {
            options.acked = value;
        } else {
            return false;
        }
    }
    return options.port > 0 && !options.replays.empty() && !options.date.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc % 2 == 0 || !Parse(argc, argv, options)) {
        std::cerr << "usage: fourfall_board_load --port PORT --replays DIR --date YYYY-MM-DD "
                     "[--clients N] [--seconds S] [--top-share F] [--rate R] [--pid PID] "
                     "[--acked FILE]\n";
        return 2;
    }
    std::vector<std::string> bodies;
    std::vector<std::string> players;
    for (const auto& file : std::filesystem::directory_iterator(options.replays)) {
        std::ifstream in(file.path());
        const std::string replay((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        const std::string player = "load-" + file.path().stem().string();
        players.push_back(player);
        bodies.push_back("{\"name\": \"Load " + std::to_string(bodies.size()) +
                         "\", \"player\": \"" + player + "\", \"replay\": " + Quoted(replay) + "}");
    }
    if (bodies.empty()) {
        std::cerr << "fourfall_board_load: no replays in " << options.replays << "\n";
        return 2;
    }
    const std::string topPath = "/api/v1/daily/" + options.date + "/top?limit=10";
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options.seconds));
    std::mutex merged;
    Tally total;
    std::atomic<long> next{0};
    const double cpuBefore = ProcessSeconds(options.pid);
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", options.port);
            http.set_keep_alive(true);
            // The headers and the body go in two writes: without this the body would wait
            // for the board's delayed acknowledgement of the headers (40 ms).
            http.set_tcp_nodelay(true);
            http.set_connection_timeout(5);
            http.set_read_timeout(30);
            Tally tally;
            // A fixed pattern of kinds per client: every run sends the same mix.
            const int topEvery =
                options.topShare <= 0 ? 0 : static_cast<int>(100 * options.topShare);
            // With a rate: this client's requests are due every `interval`, the clients spread
            // evenly over it.
            const auto interval =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                    options.rate > 0 ? options.clients / options.rate : 0));
            auto due = started + interval * c / options.clients;
            for (long i = 0; Clock::now() < deadline; ++i) {
                const bool top = (i * 37 + c) % 100 < topEvery;
                if (options.rate > 0) {
                    std::this_thread::sleep_until(due);
                }
                const auto sent = options.rate > 0 ? due : Clock::now();
                due += interval;
                int status = 0;
                long index = 0;
                if (top) {
                    const auto result = http.Get(topPath);
                    status = result ? result->status : 0;
                } else {
                    index = next++ % static_cast<long>(bodies.size());
                    const auto result =
                        http.Post("/api/v1/scores", bodies[static_cast<std::size_t>(index)],
                                  "application/json");
                    status = result ? result->status : 0;
                    if (status == 201) {
                        const std::string& body = result->body;
                        const std::size_t at = body.find("\"score\":");
                        tally.acked.push_back(
                            players[static_cast<std::size_t>(index)] + " " +
                            body.substr(at + 8, body.find_first_of(",}", at) - at - 8));
                    }
                }
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                (top ? tally.topMs : tally.submitMs).push_back(ms);
                ++tally.statuses[status];
                if (status == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
            std::lock_guard<std::mutex> lock(merged);
            total.submitMs.insert(total.submitMs.end(), tally.submitMs.begin(),
                                  tally.submitMs.end());
            total.topMs.insert(total.topMs.end(), tally.topMs.begin(), tally.topMs.end());
            for (const auto& [status, count] : tally.statuses) {
                total.statuses[status] += count;
            }
            total.acked.insert(total.acked.end(), tally.acked.begin(), tally.acked.end());
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const double cpu = ProcessSeconds(options.pid) - cpuBefore;
    const auto submits = static_cast<double>(total.submitMs.size());
    std::printf("load: %d clients, %.1f s, %zu replays, %s\n", options.clients, wall, bodies.size(),
                options.rate > 0 ? ("paced at " + std::to_string(static_cast<int>(options.rate)) +
                                    " requests a second")
                                       .c_str()
                                 : "unpaced");
    std::printf("load: submissions %.0f/s, p50 %.2f ms, p99 %.2f ms\n", submits / wall,
                Percentile(total.submitMs, 0.5), Percentile(total.submitMs, 0.99));
    std::printf("load: top ten %.0f/s, p50 %.2f ms, p99 %.2f ms\n",
                static_cast<double>(total.topMs.size()) / wall, Percentile(total.topMs, 0.5),
                Percentile(total.topMs, 0.99));
    std::printf("load: statuses");
    for (const auto& [status, count] : total.statuses) {
        std::printf(" %d:%ld", status, count);
    }
    std::printf("\n");
    if (options.pid > 0 && cpu > 0 && ProcessSeconds(options.pid) > 0) {
        std::printf(
            "load: board processor time %.1f s (%.2f cores), %.0f verified submissions a "
            "second per core\n",
            cpu, cpu / wall, submits / cpu);
    }
    if (!options.acked.empty()) {
        std::ofstream out(options.acked);
        for (const std::string& line : total.acked) {
            out << line << "\n";
        }
    }
    return 0;
}
