// Verifying an exported game over the model alone: a game played over the model verifies, and a
// file that claims another end, or whose moves do not fit its game, does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/InputLog.h"
#include "game/Placement.h"
#include "game/ReplayFile.h"
#include "game/VerifyReplay.h"

namespace {

using game::Game;
using game::InputLog;
using game::Move;
using game::Verification;

struct Played {
    Game end;
    InputLog log;
};

// A whole game over the model as a simple player plays it: the bar reset whenever the bar is
// high and the purse allows, otherwise a drop at the first column that takes the shape; each
// move between two ticks, as the game screen takes them.
Played PlayWhole(std::uint32_t seed, int gold) {
    // The log starts with the same purse as the game, since a replay has to afford the same
    // purchases.
    Played played{Game::New(seed, gold), {gold, {}}};
    Game& game = played.end;
    // A new game has no shape until its first tick draws one, and the loop below dereferences the
    // shape.
    game = Settle(game).game;
    while (!game.over()) {
        // A purchase carries the turn step at which it is made, whereas a drop carries a column.
        Move move{Move::Kind::ResetBar, 0, game.turnStep()};
        if (game.bar() < 10 || game.gold() < 20) {
            const game::Shape& shape = *game.shape();
            int left = 0;
            // The search has no bound of its own: it relies on a game that is not over having room
            // for its waiting shape.
            while (!game::Fits(game.board(), shape.kind, left)) {
                ++left;
            }
            // A drop names the column of the shape's first ball, not its left edge. For a triple
            // right that ball stands over the right column, so the offset from the footprint is
            // added to the leftmost fit.
            move = {Move::Kind::Drop, 0, left + game::FootprintOf(shape.kind).balls[0].column};
        }
        const game::Step step = Play(game, move);
        EXPECT_TRUE(step.taken()) << step.refusal;
        played.log.moves.push_back(move);
        // The explicit tick moves the game on even where Settle would find it already waiting, as
        // it may after a purchase.
        game = Settle(Tick(step.game).game).game;
    }
    return played;
}

// Score and gold are whatever the caller claims, so a test can export a false end. The seed must
// equal the one given to PlayWhole, or the moves would be replayed against other shapes.
std::string Exported(int score, int gold, const InputLog& log) {
    game::GameRecord record;
    record.version = "0.1.0";
    record.seed = 99;
    record.started = 1766448000;
    record.ended = 1766448600;
    record.score = score;
    record.gold = gold;
    record.log = log.Encode();
    return game::ReplayFile::ToText(record);
}

TEST(ModelVerifyTest, AGamePlayedOverTheModelVerifiesAndAnotherEndDoesNot) {
    const Played played = PlayWhole(99, 45);
    const Game& end = played.end;
    ASSERT_GT(end.score(), 0);
    const int resets = static_cast<int>(
        std::count_if(played.log.moves.begin(), played.log.moves.end(),
                      [](const Move& move) { return move.kind == Move::Kind::ResetBar; }));
    // With a price of 20, a purse of 45 pays for two resets and keeps 5, too little for a third.
    ASSERT_EQ(resets, 2) << "the purse pays for two resets";

    const Verification verified =
        game::VerifyReplay(Exported(end.score(), end.goldEarned(), played.log));
    EXPECT_EQ(verified.status, Verification::Status::Verified) << verified.reason;
    EXPECT_EQ(verified.score, end.score());
    EXPECT_EQ(verified.gold, end.goldEarned());
    EXPECT_EQ(verified.board, end.Rows());
    EXPECT_EQ(verified.checksum,
              game::OutcomeChecksum(end.score(), end.goldEarned(), game::JoinedRows(end.Rows())));
    ASSERT_TRUE(verified.record);
    EXPECT_EQ(verified.record->seed, 99u);
    EXPECT_EQ(verified.startingGold, 45);

    // Only the claimed score differs, by the 26 points of one ball at multiplier 1, so the moves
    // still replay to their true end.
    const Verification claimed =
        game::VerifyReplay(Exported(end.score() + 26, end.goldEarned(), played.log));
    EXPECT_EQ(claimed.status, Verification::Status::OtherEnd);
    EXPECT_EQ(claimed.score, end.score()) << "the end the moves reach";
    EXPECT_NE(claimed.reason.find("not the " + std::to_string(end.score() + 26)), std::string::npos)
        << claimed.reason;
}

TEST(ModelVerifyTest, MovesThatDoNotFitTheirGameAreDamage) {
    const Played played = PlayWhole(99, 45);
    // Claims the true score and gold for each log, so that a failure can come only from the moves.
    auto verify = [&played](const InputLog& log) {
        return game::VerifyReplay(Exported(played.end.score(), played.end.goldEarned(), log));
    };
    struct Case {
        const char* name;
        InputLog log;
        std::string reason;
    };
    InputLog cut = played.log;
    cut.moves.pop_back();
    InputLog longer = played.log;
    longer.moves.push_back({Move::Kind::Drop, 0, 3});
    InputLog late = played.log;
    const auto reset = std::find_if(late.moves.begin(), late.moves.end(), [](const Move& move) {
        return move.kind == Move::Kind::ResetBar;
    });
    ASSERT_NE(reset, late.moves.end());
    // Moves the purchase 40 steps later, in the copy only, to a step its turn does not reach.
    reset->value += 40;
    // The same moves with a starting purse of 0, so the first reset cannot be paid for.
    InputLog unpaid{0, played.log.moves};
    const Case cases[] = {
        {"the last move left out", cut, "the game goes on after its last move"},
        {"a move after the end", longer, "the game ended before its move"},
        {"a purchase at a step the turn never reaches", late, "never came to its move"},
        {"a purchase from an empty purse", unpaid, "is not taken: the purse holds 0 gold"},
    };
    for (const Case& c : cases) {
        const Verification verification = verify(c.log);
        EXPECT_EQ(verification.status, Verification::Status::Damaged) << c.name;
        EXPECT_NE(verification.reason.find(c.reason), std::string::npos)
            << c.name << ": " << verification.reason;
    }
    // A header and a seed alone do not make a record: the text fails before any move is replayed,
    // and the result carries no record.
    const Verification unread = game::VerifyReplay("fourfall replay 1\nseed 1\n");
    EXPECT_EQ(unread.status, Verification::Status::Damaged);
    EXPECT_NE(unread.reason.find("it has no"), std::string::npos) << unread.reason;
    EXPECT_FALSE(unread.record);
}

}  // namespace
