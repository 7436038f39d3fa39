// A replay ranks only as a daily game of today or yesterday that plays to what it claims.
#include <gtest/gtest.h>

#include <algorithm>

#include "DailyReplays.h"
#include "conf/Config.h"
#include "game/InputLog.h"
#include "server/DailyReplayCheck.h"
#include "server/ModelReplayVerifier.h"

namespace {

using boardtest::WithField;
using server::DailyReplayCheck;

const game::CalendarDay kToday{2026, 12, 23};
const game::CalendarDay kYesterday{2026, 12, 22};
// The board's clock: the afternoon of 2026-12-23.
const std::int64_t kNow = boardtest::DayStart(kToday) + 15 * 3600;

class DailyReplayCheckTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        today_ = boardtest::PlayDailyReplay(kToday, 0);
        yesterday_ = boardtest::PlayDailyReplay(kYesterday, 0, 23 * 3600);
    }
    DailyReplayCheck Run(const std::string& replay) {
        return DailyReplayCheck::Run(replay, kNow, verifier_);
    }

    static inline std::string today_;
    static inline std::string yesterday_;
    server::ModelReplayVerifier verifier_;
};

TEST_F(DailyReplayCheckTest, AcceptsTodaysAndYesterdaysGamesUnderTheirOwnDay) {
    const DailyReplayCheck today = Run(today_);
    ASSERT_TRUE(today.accepted) << today.error;
    EXPECT_EQ(today.day, kToday);
    EXPECT_GT(today.record.score, 0);
    const DailyReplayCheck yesterday = Run(yesterday_);
    ASSERT_TRUE(yesterday.accepted) << yesterday.error;
    EXPECT_EQ(yesterday.day, kYesterday);
    // A game of yesterday's seed finished just after midnight still counts for yesterday.
    const DailyReplayCheck lateFinish =
        Run(WithField(yesterday_, "ended", std::to_string(boardtest::DayStart(kToday) + 60)));
    ASSERT_TRUE(lateFinish.accepted) << lateFinish.error;
    EXPECT_EQ(lateFinish.day, kYesterday);
}

TEST_F(DailyReplayCheckTest, RefusesWhatIsNotAnAllowedDaysHonestGame) {
    const std::string score = today_.substr(today_.find("\nscore ") + 7);
    const int claimed = std::stoi(score);
    const std::string gold = std::to_string(std::stoi(today_.substr(today_.find("\ngold ") + 6)));
    const std::string log = today_.substr(today_.find("\nlog ") + 5);
    const struct {
        std::string replay;
        std::string why;
    } cases[] = {
        {WithField(today_, "score", std::to_string(claimed + 26)), "ends with score"},
        {WithField(WithField(today_, "score", std::to_string(claimed + 100)), "gold",
                   std::to_string(std::stoi(gold) + 1)),
         "ends with score"},
        {WithField(today_, "gold", "9999"), "ends with score"},
        {WithField(today_, "daily", "0"), "not a daily game"},
        // The same moves under the seed of the day before yesterday, and of tomorrow.
        {WithField(today_, "seed", std::to_string(game::DailySeed({2026, 12, 21}))),
         "not the daily game"},
        {WithField(today_, "seed", std::to_string(game::DailySeed({2026, 12, 24}))),
         "not the daily game"},
        {WithField(today_, "seed", "12345"), "not the daily game"},
        {WithField(today_, "ended", std::to_string(kNow + 3600)), "in the future"},
        {WithField(today_, "started", std::to_string(kNow)), "ends before it starts"},
        // Moves cut short: the game does not reach its end.
        {WithField(today_, "log", log.substr(0, log.find(',', 40))), "does not play"},
        {WithField(today_, "log", "not a log"), "does not read"},
        // Another purse than the daily game's: more would pay for power-ups no player's game
        // affords, and the moves would still play to the end they name.
        {WithField(today_, "log", "1:99999" + log.substr(log.find(':', 2))),
         "the daily game's purse"},
        {WithField(today_, "log", "1:0" + log.substr(log.find(':', 2))), "the daily game's purse"},
        {"fourfall replay 2\n", "does not read"},
        {"", "does not read"},
    };
    for (const auto& c : cases) {
        const DailyReplayCheck check = Run(c.replay);
        EXPECT_FALSE(check.accepted) << c.replay;
        EXPECT_NE(check.error.find(c.why), std::string::npos) << c.why << ": " << check.error;
    }
}

TEST_F(DailyReplayCheckTest, AGameIsTheSameWhateverItsPacing) {
    const DailyReplayCheck original = DailyReplayCheck::Read(today_, kNow);
    ASSERT_TRUE(original.accepted) << original.error;
    // Other frames before the first move.
    std::string log = today_.substr(today_.find("\nlog ") + 5);
    log = log.substr(0, log.find('\n'));
    const std::size_t colon = log.find(':', 2);
    const std::string paced =
        "1:" + log.substr(2, colon - 2) + ":7" + log.substr(log.find('d', colon));
    const DailyReplayCheck check = DailyReplayCheck::Read(WithField(today_, "log", paced), kNow);
    ASSERT_TRUE(check.accepted) << check.error << "\n" << paced;
    EXPECT_EQ(check.game, original.game);
    EXPECT_NE(DailyReplayCheck::Read(yesterday_, kNow).game, original.game);
}

TEST_F(DailyReplayCheckTest, ADailyGameBuysFromTheDailyPurseAndVerifies) {
    // Played with 5000 gold of the player's own: the game still starts from the daily purse,
    // and what it buys is checked against that purse.
    const DailyReplayCheck check = Run(today_);
    ASSERT_TRUE(check.accepted) << check.error;
    const game::InputLog log = *game::InputLog::Decode(check.record.log);
    EXPECT_EQ(log.startingGold, conf::Config::DAILY_PURSE);
    const bool bought = std::any_of(log.moves.begin(), log.moves.end(), [](const game::Move& m) {
        return m.kind != game::Move::Kind::Drop && m.kind != game::Move::Kind::Kept;
    });
    EXPECT_TRUE(bought) << check.record.log;
}

}  // namespace
