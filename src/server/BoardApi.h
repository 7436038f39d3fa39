#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "server/RateLimiter.h"
#include "server/ReplayVerifier.h"
#include "server/ScoreStore.h"

namespace server {

// A request as the API sees it, whatever carried it.
struct ApiRequest {
    std::string method;
    std::string path;  // without the query
    std::map<std::string, std::string> query;
    std::string body;
    std::string address;  // the peer's
};

struct ApiResponse {
    int status = 200;
    std::string body;  // JSON
};

// The board's API, over a store and a verifier:
//   POST /api/v1/scores                          rank a verified daily game
//   GET  /api/v1/daily/YYYY-MM-DD/top?limit=N    the day's best N (at most 100, 10 by default)
//   GET  /api/v1/daily/YYYY-MM-DD/rank?player=ID where a player's entry stands
//   GET  /api/v1/health
// Every refusal is {"error": "..."} with its status; a store that cannot be reached is a 503.
class BoardApi {
public:
    struct Limits {
        double playerPerMinute = 6;
        double playerBurst = 6;
        double addressPerMinute = 120;
        double addressBurst = 60;
    };
    // Functions of the clock, so that tests can hold them: the calendar's UTC seconds (the day of
    // the daily game) and a steady clock in seconds (the rate limits).
    struct Clock {
        std::function<std::int64_t()> utcSeconds;
        std::function<double()> steadySeconds;
    };

    static constexpr std::size_t kMaxBody = 1 << 20;
    static constexpr int kMaxTop = 100;
    static constexpr int kDefaultTop = 10;

    BoardApi(ScoreStore& store, ReplayVerifier& verifier, Limits limits, Clock clock);

    ApiResponse Handle(const ApiRequest& request);

    // The real clocks.
    static Clock SystemClock();

private:
    // Says on the terminal that the store is back, once, after it went away.
    void StoreAnswered();
    ApiResponse Submit(const ApiRequest& request);
    ApiResponse Top(int day, const ApiRequest& request);
    ApiResponse Rank(int day, const ApiRequest& request);
    ApiResponse Health();
    // Microseconds since 1970 for an accepted game, later than every one before on this board.
    std::int64_t FinishedNow();

    ScoreStore& store_;
    ReplayVerifier& verifier_;
    Clock clock_;
    RateLimiter players_;
    RateLimiter addresses_;
    std::atomic<std::int64_t> lastFinished_{0};
    std::atomic<bool> storeDown_{false};
};

}  // namespace server
