#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Allows each key (a player, an address) `burst` requests at once and `perMinute` a minute after
// that (a token bucket). Keys that have waited long enough to be full again are forgotten when
// the table grows, so a flood of new keys costs bounded memory.
class RateLimiter {
public:
    // `perMinute` 0: no limit.
    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60), burst_(burst) {}

    // Whether `key` may make a request at `nowSeconds` (any steady clock); counts it if so.
    bool Allow(const std::string& key, double nowSeconds);

    static constexpr std::size_t kMaxKeys = 100'000;

private:
    struct Bucket {
        double tokens = 0;
        double updated = 0;
    };
    void ForgetFull(double nowSeconds);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
