// How a counter or a best is written where another writer changed the file.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/PreferenceStoreMerge.h"

namespace {

using platform::MergedValue;
using platform::PreferenceStore;
using Value = PreferenceStore::Value;
using Merge = PreferenceStore::Merge;

// Each row gives one merge by hand and the value that must be written. A sum writes theirs + mine
// - base, so both writers' changes count: 1190 + 980 - 1000 = 1170. A best takes the higher of
// theirs and mine, but where theirs still equals base, mine stands even if lower, as 10 does over
// 500.
TEST(PreferenceStoreMerge, CountersAddUpAndBestsStayBest) {
    struct Case {
        const char* what;
        PreferenceStore::MergeRule rule;
        // Empty means that the key was missing. A sum then counts from the rule's default: with
        // 1000 on both sides and 1000 of its own, 1000 + 1000 - 1000 writes 1000, not 2000.
        std::optional<Value> base;
        std::optional<Value> theirs;
        Value mine;
        // A sum past the int range stays at INT_MAX instead of wrapping round. Where the types of
        // the values differ, mine is written as it is.
        Value written;
    };
    const Case cases[] = {
        {"a counter nobody else touched", {Merge::Sum, 0}, 4, 4, 5, 5},
        {"a counter another writer raised", {Merge::Sum, 0}, 4, 9, 5, 10},
        {"a counter this store lowered (gold spent)", {Merge::Sum, 1000}, 1000, 1190, 980, 1170},
        {"a counter new to both", {Merge::Sum, 0}, std::nullopt, std::nullopt, 1, 1},
        {"a counter the other made first", {Merge::Sum, 0}, std::nullopt, 3, 1, 4},
        {"a missing counter of its own default",
         {Merge::Sum, 1000},
         std::nullopt,
         std::nullopt,
         1000,
         1000},
        {"a float counter", {Merge::Sum, 0.0f}, 100.0f, 400.0f, 250.0f, 550.0f},
        {"a counter past the int range", {Merge::Sum, 0}, 0, INT_MAX, 5, INT_MAX},
        {"a best nobody else touched, lowered by hand", {Merge::Max, 0}, 500, 500, 10, 10},
        {"a best another writer raised higher", {Merge::Max, 0}, 500, 900, 700, 900},
        {"a best another writer raised lower", {Merge::Max, 0}, 500, 600, 700, 700},
        {"a value of another type in the file", {Merge::Sum, 0}, 4, std::string("x"), 5, 5},
        {"a value of another type of its own",
         {Merge::Sum, 0},
         4,
         9,
         std::string("y"),
         std::string("y")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MergedValue(c.rule, c.base, c.theirs, c.mine), c.written);
    }
}

}  // namespace
