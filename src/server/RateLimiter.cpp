/*
 * Refills each key's bucket lazily, from the time since its last request, so no timer is needed;
 * one mutex guards the whole table.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, double nowSeconds) {
    if (perSecond_ <= 0) {
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        if (buckets_.size() >= kMaxKeys) {
            ForgetFull(nowSeconds);
        }
        found = buckets_.emplace(key, Bucket{burst_, nowSeconds}).first;
    }
    Bucket& bucket = found->second;
    // With a burst of 5 and 60 a minute, an empty bucket holds 3 tokens after 3 seconds and 5, not
    // 9, after 9.
    bucket.tokens = std::min(burst_, bucket.tokens + (nowSeconds - bucket.updated) * perSecond_);
    bucket.updated = nowSeconds;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

// Needs `mutex_` held and a positive `perSecond_`, both of which Allow ensures.
void RateLimiter::ForgetFull(double nowSeconds) {
    const double refill = burst_ / perSecond_;
    std::erase_if(buckets_,
                  [&](const auto& entry) { return nowSeconds - entry.second.updated >= refill; });
    // Still full (a flood of fresh keys): memory matters more than those keys' counts.
    if (buckets_.size() >= kMaxKeys) {
        buckets_.clear();
    }
}

}  // namespace server
