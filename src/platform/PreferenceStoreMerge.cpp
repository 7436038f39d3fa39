/*
 * Settles a key that both this store and another writer may have changed, from the value last
 * known to both, the other writer's value and ours. The type of our value picks the branch;
 * strings, and values whose types disagree, keep ours.
 */
#include "platform/PreferenceStoreMerge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

using Value = PreferenceStore::Value;

template <class T>
std::optional<T> As(const std::optional<Value>& value, const Value& absent) {
    const Value& held = value ? *value : absent;
    if (const T* typed = std::get_if<T>(&held)) {
        return *typed;
    }
    return std::nullopt;
}

}  // namespace

Value MergedValue(const PreferenceStore::MergeRule& rule, const std::optional<Value>& base,
                  const std::optional<Value>& theirs, const Value& mine) {
    if (const int* mineInt = std::get_if<int>(&mine)) {
        const auto baseInt = As<int>(base, rule.absent);
        const auto theirsInt = As<int>(theirs, rule.absent);
        if (!baseInt || !theirsInt) {
            return mine;
        }
        if (rule.merge == PreferenceStore::Merge::Max) {
            // An unchanged stored value lets ours win even when lower: base 10, theirs 10, mine 4
            // gives 4, while theirs 12 gives 12.
            return *theirsInt == *baseInt ? *mineInt : std::max(*theirsInt, *mineInt);
        }
        // Base 10, theirs 13 and mine 12 give 15. The sum is 64-bit so that it cannot overflow
        // before the clamp.
        const std::int64_t sum = std::int64_t{*theirsInt} + *mineInt - *baseInt;
        return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    }
    if (const float* mineFloat = std::get_if<float>(&mine)) {
        const auto baseFloat = As<float>(base, rule.absent);
        const auto theirsFloat = As<float>(theirs, rule.absent);
        if (!baseFloat || !theirsFloat) {
            return mine;
        }
        if (rule.merge == PreferenceStore::Merge::Max) {
            return *theirsFloat == *baseFloat ? *mineFloat : std::max(*theirsFloat, *mineFloat);
        }
        const double sum = double{*theirsFloat} + *mineFloat - *baseFloat;
        // A sum too large for a float falls back to our value.
        return std::isfinite(static_cast<float>(sum)) ? static_cast<float>(sum) : *mineFloat;
    }
    return mine;
}

}  // namespace platform
