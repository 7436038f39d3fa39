/*
 * Writes a game's moves as one line of text and reads such text back. Decoding carries a single
 * position through the string, moved on by the number reader and the move loop alike. The first
 * thing out of place gives up the whole text, so a caller gets a complete log or none. Encoding
 * checks nothing: a negative number, for one, is written but not read back.
 */
#include "game/InputLog.h"

#include <charconv>

#include "conf/Config.h"

namespace game {

namespace {

constexpr const char* kPrefix = "1:";
// Far more than a game takes between two moves or in one turn; a larger number is damage.
constexpr int kMaxNumber = 100000000;

bool KnownKind(char letter) {
    // The cast may give a value that names no kind; with no default case it falls out of the
    // switch to false. A new kind must be listed here, or logs that hold it are refused.
    switch (static_cast<Move::Kind>(letter)) {
        case Move::Kind::Drop:
        case Move::Kind::ResetBar:
        case Move::Kind::TwoRows:
        case Move::Kind::BlackBalls:
        case Move::Kind::MostColour:
        case Move::Kind::Kept:
            return true;
    }
    return false;
}

// Reads a plain decimal number (no sign, no leading zeros but "0") at `at`.
std::optional<int> Number(const std::string& text, std::size_t& at) {
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    // The digit test comes first because from_chars would accept a minus sign. "0" passes and "07"
    // does not.
    if (first == last || *first < '0' || *first > '9' ||
        (*first == '0' && first + 1 != last && first[1] >= '0' && first[1] <= '9')) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || value > kMaxNumber) {
        return std::nullopt;
    }
    at += static_cast<std::size_t>(end - first);
    return value;
}

}  // namespace

std::string InputLog::Encode() const {
    std::string text = kPrefix + std::to_string(startingGold) + ":";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(moves[i].frames);
        text += static_cast<char>(moves[i].kind);
        text += std::to_string(moves[i].value);
    }
    return text;
}

std::optional<InputLog> InputLog::Decode(const std::string& text) {
    const std::string prefix = kPrefix;
    if (text.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::size_t at = prefix.size();
    InputLog log;
    const std::optional<int> gold = Number(text, at);
    if (!gold || at >= text.size() || text[at++] != ':') {
        return std::nullopt;
    }
    log.startingGold = *gold;
    std::vector<Move>& moves = log.moves;
    while (at < text.size()) {
        // The first move has no comma before it, so "1:200:" is a log without moves. After a
        // trailing comma the number reader finds the end of the text and the log is refused.
        if (!moves.empty() && text[at++] != ',') {
            return std::nullopt;
        }
        Move move;
        const std::optional<int> frames = Number(text, at);
        if (!frames || at >= text.size() || !KnownKind(text[at])) {
            return std::nullopt;
        }
        move.frames = *frames;
        move.kind = static_cast<Move::Kind>(text[at++]);
        const std::optional<int> value = Number(text, at);
        if (!value ||
            (move.kind == Move::Kind::Drop && *value >= conf::Config::NUMBER_OF_COLUMNS)) {
            return std::nullopt;
        }
        move.value = *value;
        moves.push_back(move);
    }
    return log;
}

}  // namespace game
