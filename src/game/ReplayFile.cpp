/*
 * Writes a game record as lines of text and reads such text back. Reading runs in stages: the
 * first line is compared, the other lines are gathered into a map by name, and only then are
 * missing names, number ranges and the log of moves checked. Lines after the first may therefore
 * come in any order. The first check that fails sets the error text and ends the reading, so the
 * caller gets a whole record or none.
 */
#include "game/ReplayFile.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <sstream>

#include "game/InputLog.h"

namespace game {

namespace {

constexpr const char* kFirstLine = "fourfall replay 1";
// Each of these names must be present when a file is read; a line with another name is accepted
// and ignored.
const char* const kFields[] = {"version", "seed",  "daily", "started",
                               "ended",   "score", "gold",  "log"};

// A whole decimal number within [min, max], an optional minus sign first.
std::optional<std::int64_t> Whole(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse stops at the first character that is no digit, so the end must be the end of the
    // text: "12x" stops after 12 and is refused. Empty text, a leading space or plus sign, and a
    // number too large for 64 bits fail too.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ReplayFile::ToText(const GameRecord& record) {
    std::ostringstream out;
    out << kFirstLine << "\n"
        << "version " << record.version << "\n"
        << "seed " << record.seed << "\n"
        << "daily " << (record.daily ? 1 : 0) << "\n"
        << "started " << record.started << "\n"
        << "ended " << record.ended << "\n"
        << "score " << record.score << "\n"
        << "gold " << record.gold << "\n"
        << "log " << record.log << "\n";
    return out.str();
}

std::optional<GameRecord> ReplayFile::FromText(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // getline takes off the newline but leaves a carriage return, so the first line is accepted
    // with or without one.
    if (!std::getline(in, line) || (line != kFirstLine && line != std::string(kFirstLine) + "\r")) {
        error = "it is not a Fourfall replay (its first line is not \"" + std::string(kFirstLine) +
                "\")";
        return std::nullopt;
    }
    std::map<std::string, std::string> fields;
    // Numbering starts at 2 because the first line is already read; blank lines are skipped but
    // still counted, so an error names the line's true place.
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // written on another system
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        // A repeated name is refused, so no later line can silently replace an earlier value. Only
        // the first space divides the line; later ones belong to the value.
        if (space == std::string::npos || fields.count(name) != 0) {
            error = "line " + std::to_string(number) + " is not a single \"name value\" line";
            return std::nullopt;
        }
        fields[name] = line.substr(space + 1);
    }
    for (const char* name : kFields) {
        if (fields.count(name) == 0) {
            error = std::string("it has no ") + name + " line";
            return std::nullopt;
        }
    }
    GameRecord record;
    // The upper limits match the types of the record's fields, so the casts below lose nothing: a
    // seed of 4294967296 is refused here instead of wrapping to 0.
    const auto seed = Whole(fields["seed"], 0, UINT32_MAX);
    const auto daily = Whole(fields["daily"], 0, 1);
    const auto started = Whole(fields["started"], 0, INT64_MAX);
    const auto ended = Whole(fields["ended"], 0, INT64_MAX);
    const auto score = Whole(fields["score"], 0, INT_MAX);
    const auto gold = Whole(fields["gold"], 0, INT_MAX);
    if (!seed || !daily || !started || !ended || !score || !gold) {
        error = "a number in it is not a whole number in range";
        return std::nullopt;
    }
    // The decoded moves are only a test here; the record keeps the encoded text as it stood.
    if (!InputLog::Decode(fields["log"])) {
        error = "its log of moves does not read";
        return std::nullopt;
    }
    record.version = fields["version"];
    record.seed = static_cast<std::uint32_t>(*seed);
    record.daily = *daily == 1;
    record.started = *started;
    record.ended = *ended;
    record.score = static_cast<int>(*score);
    record.gold = static_cast<int>(*gold);
    record.log = fields["log"];
    return record;
}

}  // namespace game
