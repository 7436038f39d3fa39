#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/GameRecord.h"

namespace game {

// What an exported game comes to when its moves are folded over the model, without a screen:
// the check a ranking service makes of a submitted game.
struct Verification {
    enum class Status {
        Verified,  // the moves end where the file says
        OtherEnd,  // the moves end with another score or gold than the file names
        Damaged,   // the file does not read, or its moves do not fit its game
    };
    Status status = Status::Damaged;
    // The game in the file, when it reads: seed, daily mark, claimed score and gold, moves.
    std::optional<GameRecord> record;
    // The gold the log says the game started with, which paid for its power-ups: taken as
    // given, so a service that ranks games bounds it itself.
    int startingGold = 0;
    // The end the moves reach (for Verified and OtherEnd).
    int score = 0;
    int gold = 0;                    // gold the game earned
    std::vector<std::string> board;  // ten rows, top row first, as Board::Rows writes them
    std::string checksum;            // OutcomeChecksum of score, gold and board
    std::string reason;              // why it is not Verified

    bool ok() const { return status == Status::Verified; }
};

// Reads an exported game (the text ReplayFile writes) and plays its moves over the model.
Verification VerifyReplay(const std::string& text);
// The same for a game already read.
Verification VerifyRecord(const GameRecord& record);

// FNV-1a (32 bits) of "score gold" and the ten rows, each line ending in "\n", as eight hex
// digits: one word for a game's end, the same whether the game screen or the model played it.
std::string OutcomeChecksum(int score, int gold, const std::string& boardRows);
// The rows as one text, each ending in "\n".
std::string JoinedRows(const std::vector<std::string>& rows);

}  // namespace game
