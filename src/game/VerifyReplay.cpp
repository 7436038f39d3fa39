#include "game/VerifyReplay.h"

#include <cstdint>
#include <cstdio>

#include "game/Game.h"
#include "game/InputLog.h"
#include "game/ReplayFile.h"

namespace game {

namespace {

// A game that comes no nearer to its next move for this many ticks (a minute of the game
// screen's frames) does not fit its log, as the game screen judges it.
constexpr int kMaxIdleTicks = 60 * 60;

Verification Damaged(Verification verification, const std::string& why) {
    verification.status = Verification::Status::Damaged;
    verification.reason = why;
    return verification;
}

std::string MoveName(std::size_t index) {
    return "its move " + std::to_string(index + 1);
}

}  // namespace

Verification VerifyReplay(const std::string& text) {
    std::string error;
    const std::optional<GameRecord> record = ReplayFile::FromText(text, error);
    if (!record) {
        return Damaged({}, error);
    }
    return VerifyRecord(*record);
}

Verification VerifyRecord(const GameRecord& record) {
    Verification verification;
    verification.record = record;
    const std::optional<InputLog> log = InputLog::Decode(record.log);
    if (!log) {
        return Damaged(verification, "its log of moves does not read");
    }
    verification.startingGold = log->startingGold;
    // Each move is made once the game has come to the point where the player made it, between
    // two ticks, one move a tick at most, as the game screen plays a game again.
    Game game = Game::New(record.seed, log->startingGold);
    std::vector<Effect> effects;
    std::size_t next = 0;
    int idle = 0;
    for (;;) {
        if (next == log->moves.size()) {
            if (game.over()) {
                break;
            }
            if ((game.state() == TurnState::Interacting && game.shape()) ||
                ++idle > kMaxIdleTicks) {
                return Damaged(verification, "the game goes on after its last move");
            }
        } else {
            const Move& move = log->moves[next];
            if (game.over()) {
                return Damaged(verification, "the game ended before " + MoveName(next));
            }
            bool due = false;
            if (move.kind == Move::Kind::Drop) {
                // The shape waits for the player: the step of the turn does not matter.
                due = game.state() == TurnState::Interacting && game.shape().has_value();
            } else if (game.turnStep() > move.value) {
                return Damaged(verification, "the game passed the step of " + MoveName(next));
            } else {
                // A purchase waits for the game to wait between turns; a trip comes at once.
                due = game.turnStep() == move.value &&
                      (move.kind == Move::Kind::Kept || game.state() == TurnState::Interacting);
            }
            if (due) {
                effects.clear();
                const std::string refusal = game.Make(move, effects);
                if (!refusal.empty()) {
                    return Damaged(verification, MoveName(next) + " is not taken: " + refusal);
                }
                ++next;
                idle = 0;
                // A trip in the very frame of a move comes before the game's next tick.
                if (next < log->moves.size() && log->moves[next].kind == Move::Kind::Kept &&
                    log->moves[next].value == game.turnStep()) {
                    continue;
                }
            } else if (++idle > kMaxIdleTicks) {
                return Damaged(verification, "the game never came to " + MoveName(next));
            }
        }
        effects.clear();
        game.Advance(effects);
    }
    verification.score = game.score();
    verification.gold = game.goldEarned();
    verification.board = game.Rows();
    verification.checksum =
        OutcomeChecksum(verification.score, verification.gold, JoinedRows(verification.board));
    if (verification.score != record.score || verification.gold != record.gold) {
        verification.status = Verification::Status::OtherEnd;
        verification.reason = "the moves end with score " + std::to_string(verification.score) +
                              " and gold " + std::to_string(verification.gold) + ", not the " +
                              std::to_string(record.score) + " and " + std::to_string(record.gold) +
                              " that the file names";
        return verification;
    }
    verification.status = Verification::Status::Verified;
    return verification;
}

std::string OutcomeChecksum(int score, int gold, const std::string& boardRows) {
    const std::string text = std::to_string(score) + " " + std::to_string(gold) + "\n" + boardRows;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return hex;
}

std::string JoinedRows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

}  // namespace game
