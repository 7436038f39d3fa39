/*
 * Follows a game from frame to frame, and across leaving and coming back, and returns the first
 * thing that does not add up, or an empty text. Check runs once a frame: it notices a new or
 * missing game screen, has the board checked, then hands over to CheckGame for score, gold,
 * power-ups and progress. The end of each frame with a game keeps a snapshot of a waiting shape or
 * a running explosion. When the screen goes, that snapshot becomes what the next game is compared
 * with, provided the store says the game was saved.
 */
#include "app/PlayChecker.h"

#include "app/StateDump.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/SavedGame.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace app {

namespace {

using conf::Config;
using manager::GameManager;

// Longer than the longest chain of explosions takes; a game busy for longer is stuck.
constexpr long kBusyFrames = 1800;
// A restored game shows its shape within this many frames.
constexpr int kRestoreFrames = 3;

// A paused game counts as waiting too, so a snapshot can also be taken under the pause menu.
bool Waits(const GameManager& gm) {
    return gm.balls.currentShapeBalls && !gm.gameOver &&
           (gm.State() == GameManager::INTERACTING || gm.State() == GameManager::PAUSED);
}

int FullCells(const GameManager& gm) {
    int cells = 0;
    for (const auto& row : gm.gridArea) {
        for (const manager::GridBox& cell : row) {
            cells += cell.isFull;
        }
    }
    return cells;
}

std::string Named(const char* what, int before, int after) {
    return std::string(what) + " " + std::to_string(before) + " -> " + std::to_string(after);
}

}  // namespace

// Drops what is carried from one game to the next, for a caller that changes the store or starts
// an unrelated game. Without it, a purse set from 400 to 20 would be reported as a change of -380
// that no price explains. What belongs to a single game is reset by Check when it meets a new game
// screen.
void PlayChecker::Forget() {
    gold_.reset();
    playerGold_.reset();
    leftWaiting_.reset();
    leftExploding_.reset();
}

// Copies colours and positions instead of keeping pointers, since the balls go with their screen
// and the copy must outlive it.
std::optional<PlayChecker::Waiting> PlayChecker::WaitingOf(GameManager& gm) {
    if (!Waits(gm)) {
        return std::nullopt;
    }
    Waiting waiting{{}, gm.score, gm.barCount, gm.balls.shape, {}};
    for (int row = 0; row < Config::NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
            const manager::BallScript* ball = gm.GetBall(row, column);
            waiting.board[row][column] = ball ? ball->color : -1;
        }
    }
    for (const auto& ball : *gm.balls.currentShapeBalls) {
        if (ball) {
            const platform::Vec3 p = ball->object().localPosition;
            waiting.shape.push_back({p.x, p.y, static_cast<float>(ball->color)});
        }
    }
    return waiting;
}

// The cell count is taken while the exploding balls may still fill their cells; CheckGame
// subtracts them when the game comes back.
std::optional<PlayChecker::Exploding> PlayChecker::ExplodingOf(GameManager& gm) {
    if (gm.State() != GameManager::EXPLODING || !gm.animationPlaying || !gm.ballsToExplode ||
        gm.ballsToExplode->empty()) {
        return std::nullopt;
    }
    return Exploding{static_cast<int>(gm.ballsToExplode->size()), FullCells(gm), gm.score};
}

std::string PlayChecker::Check(platform::World& world) {
    GameManager* gm = world.FindObjectOfType<GameManager>();
    if (!gm) {
        // Runs once for each departure, on the first frame without a game. Only this path fills
        // the `left` snapshots, so a restart that goes straight to a new game screen is not
        // compared with the old board.
        if (hadGame_) {
            // Left for another screen: a record for "Play" to take up again, or none.
            hadGame_ = false;
            const bool saved = world.prefs().GetInt(conf::PrefKeys::TO_HOME, 0) == 1;
            leftWaiting_ = saved ? lastWaiting_ : std::nullopt;
            leftExploding_ = saved ? lastExploding_ : std::nullopt;
            // A daily game left for another screen leaves its purse there.
            if (playerGold_) {
                gold_ = playerGold_;
                playerGold_.reset();
            }
            // The home screen gives a store without gold its first thousand.
            if (!world.prefs().values().contains(conf::PrefKeys::GOLD)) {
                gold_.reset();
            }
        }
        return "";
    }
    // A different object means a new game screen, whether it holds a new game or a restored one.
    const bool fresh = game_.get() != gm;
    if (fresh) {
        game_ = gm;
        hadGame_ = true;
        framesOfGame_ = 0;
        busyFrames_ = 0;
        // A game that opens with its gold already given counts as ended and paid, so a second
        // award is reported.
        summary_ = gm->isGoldGiven;
        awarded_ = gm->isGoldGiven;
        score_ = gm->score;
        requests_ = {};
        lastWaiting_.reset();
        lastExploding_.reset();
        // The game before had a purse of its own and this one has not, so the gold is compared
        // with the player's again.
        if (playerGold_ && !gm->OwnPurse()) {
            gold_ = playerGold_;
            playerGold_.reset();
        }
    }
    ++framesOfGame_;
    // The game's rules are judged only on a board that passed, and the first fault found is the
    // one reported.
    std::string fault = board_.Check(*gm);
    if (fault.empty()) {
        fault = CheckGame(*gm, world.prefs(), fresh);
    }
    // Taken on every frame with a game, because nothing announces which one is the last before the
    // screen goes.
    lastWaiting_ = WaitingOf(*gm);
    lastExploding_ = ExplodingOf(*gm);
    if (!fault.empty()) {
        return fault + " (state " + game::NameOf(gm->State()) + ")";
    }
    return "";
}

std::string PlayChecker::CheckGame(GameManager& gm, const platform::PreferenceStore& prefs,
                                   bool fresh) {
    if (fresh && leftExploding_) {
        // A game left during an explosion must not bring back the exploding balls with their
        // points already counted: they would count again.
        const Exploding left = *leftExploding_;
        leftExploding_.reset();
        // With 40 full cells left, 5 of them exploding, a score that has kept its points allows at
        // most 35 full cells. A lower score means that the points were not kept, and then the
        // balls may come back.
        if (gm.score >= left.score && FullCells(gm) > left.cells - left.balls) {
            return "a game left during an explosion of " + std::to_string(left.balls) +
                   " balls came back with " + std::to_string(FullCells(gm)) + " of its " +
                   std::to_string(left.cells) + " balls and their points: they count twice";
        }
    }
    // Stored before any return below, so the next frame is measured against this one.
    const int scoreBefore = score_;
    score_ = gm.score;
    if (std::string fault = CheckRestored(gm); !fault.empty()) {
        return fault;
    }
    if (std::string fault = CheckGold(gm, prefs, fresh); !fault.empty()) {
        return fault;
    }
    // A change of score must equal one explosion's points exactly: 5 balls at multiplier 2 give 10
    // times SCORE_MULTIPLIER. It must also show on a frame when that explosion is playing, with
    // its balls still listed.
    if (!fresh && gm.score != scoreBefore) {
        const int n = gm.ballsToExplode ? static_cast<int>(gm.ballsToExplode->size()) : 0;
        const int points = gm.comboMultiplier * n * Config::SCORE_MULTIPLIER;
        if (gm.State() != GameManager::EXPLODING || !gm.animationPlaying || n == 0 ||
            gm.score - scoreBefore != points) {
            return Named("the score went", scoreBefore, gm.score) + " beside an explosion of " +
                   std::to_string(n) + " balls at multiplier " + std::to_string(gm.comboMultiplier);
        }
    }

    if (summary_ && gm.State() != GameManager::GAMEOVERING) {
        return std::string("after game over the game went on in state ") + game::NameOf(gm.State());
    }
    // Set after the test above, so the game is held to its final state from the frame after the
    // gold is given. It stays set until a new game screen comes.
    summary_ = summary_ || gm.isGoldGiven;

    // A paid removal is carried out: its request, once taken, starts an explosion or a drop.
    const bool requests[3] = {gm.isTwoRowsDeleted, gm.isBlackBallsDestroyed,
                              gm.isMaxColoredBallsDestroyed};
    const bool serving =
        gm.State() == GameManager::EXPLODING || gm.State() == GameManager::DROPPING;
    for (int i = 0; i < 3; ++i) {
        // Looks for a request that was up on the last frame and is down now. That is accepted only
        // while balls explode or drop; the same change while the game waits for the player means
        // that the purchase was lost.
        if (requests_[i] && !requests[i] && !serving) {
            return std::string("a paid power-up request was dropped in state ") +
                   game::NameOf(gm.State());
        }
        requests_[i] = requests[i];
    }

    const bool busy = !Waits(gm) && gm.State() != GameManager::GAMEOVERING && !gm.pauseEnabled;
    // Counts frames in a row: a waiting shape, the pause menu or the game's end sets it back to
    // zero. At 60 frames a second the limit is 30 seconds.
    busyFrames_ = busy ? busyFrames_ + 1 : 0;
    if (busyFrames_ > kBusyFrames) {
        return "the game has not waited for the player for " + std::to_string(kBusyFrames) +
               " frames (" + std::to_string(gm.ballCount) + " balls counted as falling)";
    }
    return "";
}

std::string PlayChecker::CheckGold(GameManager& gm, const platform::PreferenceStore& prefs,
                                   bool fresh) {
    // A daily game's purse is its own from its first frame, never more than every player's.
    if (fresh && gm.OwnPurse() && !gm.isGoldGiven) {
        if (gm.gold > Config::DAILY_PURSE) {
            return "a daily game plays from " + std::to_string(gm.gold) +
                   " gold, more than its purse of " + std::to_string(Config::DAILY_PURSE);
        }
        // The player's gold as the store holds it, which the award joins at the end.
        std::string warning;
        playerGold_ = game::StoredCount(prefs.values(), conf::PrefKeys::GOLD, warning);
        // Makes the purse the starting point, so the switch from the player's gold to it is not
        // taken for a change.
        gold_ = gm.gold;
    }
    // Nor does it pay from the player's gold, until its award joins it.
    if (playerGold_ && !gm.isGoldGiven) {
        std::string warning;
        const int stored = game::StoredCount(prefs.values(), conf::PrefKeys::GOLD, warning);
        if (stored != *playerGold_) {
            return Named("a daily game changed the player's gold", *playerGold_, stored);
        }
    }
    // With nothing remembered, the present gold is its own starting point and the change is zero.
    const int before = gold_.value_or(gm.gold);
    const int change = gm.gold - before;
    gold_ = gm.gold;
    struct Price {
        const platform::Ref<platform::Button>& button;
        int cost;
        const char* name;
    };
    const Price prices[] = {
        {gm.resetBar, Config::RESET_BAR_COST, "reset bar"},
        {gm.deleteBlackBalls, Config::DELETE_BLACK_BALLS_COST, "black balls"},
        {gm.deleteMostColoredBalls, Config::DELETE_MOST_COLORED_BALLS_COST, "most colour"},
        {gm.deleteTwoRows, Config::DELETE_TWO_ROWS_COST, "two rows"}};
    if (gm.gold < 0) {
        return "the gold is " + std::to_string(gm.gold);
    }
    for (const Price& price : prices) {
        // Applies on every frame, not only after a purchase, so a button must be disabled by the
        // end of the frame in which the gold falls below its price.
        if (price.button && price.button->clickable && gm.gold < price.cost) {
            return std::string("the ") + price.name + " power-up is clickable with " +
                   std::to_string(gm.gold) + " gold";
        }
    }
    if (change == 0) {
        return "";
    }
    // The end pays once, as soon as the game has come to it: on the summary's frame, or before
    // it when the app ends or the screen is left in between.
    // A daily game's award joins the player's gold, not what is left of its purse.
    const int awardedFrom = playerGold_ ? *playerGold_ : before;
    // For a daily game with 150 gold in the store, 40 left in its purse and an award of 12, the
    // gold must become 162, not 52. Other games simply add the award to what they had.
    const bool award = !awarded_ && gm.State() == GameManager::GAMEOVERING &&
                       gm.gold - awardedFrom == gm.score / Config::GOLD_PER_SCORE;
    if (award) {
        awarded_ = true;
        playerGold_.reset();
        return "";
    }
    // Comes after the award test, which has to let the one rightful payment through first.
    if (awarded_ || summary_) {
        return Named("after game over the gold went", before, gm.gold);
    }
    for (const Price& price : prices) {
        // The change must match a single price exactly, so two purchases within one frame pass
        // only if their sum happens to be a price itself.
        if (change == -price.cost) {
            const bool removal = price.cost != Config::RESET_BAR_COST;
            const bool taken =
                gm.isTwoRowsDeleted || gm.isBlackBallsDestroyed || gm.isMaxColoredBallsDestroyed ||
                gm.State() == GameManager::EXPLODING || gm.State() == GameManager::DROPPING;
            // A removal must show at once, as a raised request or as balls already exploding or
            // dropping. The reset bar is exempt, since it raises none of these requests.
            if (removal && !taken) {
                return std::string("the ") + price.name + " power-up was paid for in state " +
                       game::NameOf(gm.State()) + " and nothing came of it";
            }
            return "";
        }
    }
    return Named("the gold went", before, gm.gold) + ", by no price and no award";
}

std::string PlayChecker::CheckRestored(GameManager& gm) {
    if (!leftWaiting_) {
        return "";
    }
    const std::optional<Waiting> now = WaitingOf(gm);
    if (!now) {
        // The first frame counts as 1, so frames 1 and 2 may pass without a shape and the third
        // reports the fault. The snapshot is kept until then.
        if (framesOfGame_ < kRestoreFrames) {
            return "";
        }
        leftWaiting_.reset();
        return std::string("a game left while its shape waited came back in state ") +
               game::NameOf(gm.State()) + (gm.balls.currentShapeBalls ? "" : " without its shape");
    }
    // Copied before the reset, which makes this a single comparison: from the next frame on the
    // player may change the board freely.
    const Waiting left = *leftWaiting_;
    leftWaiting_.reset();
    if (now->board != left.board) {
        return "a game left while its shape waited came back with another board";
    }
    if (now->score != left.score || now->barCount != left.barCount) {
        return "a game left while its shape waited came back with score " +
               std::to_string(now->score) + " and bar " + std::to_string(now->barCount) + ", not " +
               std::to_string(left.score) + " and " + std::to_string(left.barCount);
    }
    // Positions are compared exactly and in order, so a shape that comes back slightly shifted, or
    // with its balls listed in another order, counts as another shape.
    if (now->kind != left.kind || now->shape != left.shape) {
        return "a game left while its shape waited came back with another shape";
    }
    return "";
}

}  // namespace app
