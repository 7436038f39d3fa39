// The text forms of a game's moves and of an exported game: what is written reads back, and
// what does not read is refused with a reason.
#include <gtest/gtest.h>

#include "manager/InputLog.h"
#include "manager/ReplayFile.h"

namespace {

using manager::GameRecord;
using manager::InputLog;
using manager::Move;
using manager::ReplayFile;

// A log is written as "1:", the log's own number, another colon, then the moves joined by commas.
// Each move is its first number, a letter for its kind and its second number, so {Drop, 84, 7}
// becomes "84d7". The six moves take one of each letter, and values such as 0 and 100000 show that
// numbers have no fixed width.
TEST(InputLog, EveryKindOfMoveReadsBackAsWritten) {
    const InputLog log{250,
                       {{Move::Kind::Drop, 84, 7},
                        {Move::Kind::ResetBar, 40, 0},
                        {Move::Kind::TwoRows, 3, 2},
                        {Move::Kind::BlackBalls, 0, 11},
                        {Move::Kind::MostColour, 1, 1},
                        {Move::Kind::Kept, 100000, 5}}};
    const std::string text = log.Encode();
    // The exact text is checked as well as the round trip: if Encode and Decode both changed in
    // the same way, the round trip alone would still pass while text kept from before no longer
    // read.
    EXPECT_EQ(text, "1:250:84d7,40r0,3t2,0b11,1m1,100000k5");
    EXPECT_EQ(InputLog::Decode(text), log);
    // A log without moves keeps its second colon. Without it, "1:0" is refused in the next test.
    EXPECT_EQ(InputLog::Decode("1:0:"), (InputLog{0, {}}));
}

TEST(InputLog, AnythingElseDoesNotRead) {
    // Most of these differ from the readable "1:0:5d3" in one spot. The number after the letter
    // may be 7, as above, but not 8, and a leading zero is refused, so a move has just one
    // spelling.
    for (const char* text : {
             "",
             "1:",
             "1:0",
             "2:0:5d3",
             "1:-5:5d3",
             "1:0:5d3,",
             "1:0:,5d3",
             "1:0:5d8",
             "1:0:5x3",
             "1:0:5d",
             "1:0:d3",
             "1:0:05d3",
             "1:0:5d3 ,6d2",
             "1:0:5d3;6d2",
             "1:0:999999999d3",
             "1:0:99999999999999999999d3",
             "1:0:5d3\n",
         }) {
        EXPECT_FALSE(InputLog::Decode(text)) << '"' << text << '"';
    }
}

// The seed is the largest 32-bit unsigned value, which a signed read would not hold, and the id is
// not zero, so its loss in the text can be seen.
const GameRecord kGame{
    42, 1766448000, 1766448600, 1560, 15, true, 4294967295u, "0.1.0", "1:200:84d3,40t0,12k5"};

TEST(ReplayFile, AGameReadsBackWithoutItsStoreId) {
    const std::string text = ReplayFile::ToText(kGame);
    EXPECT_EQ(text,
              "fourfall replay 1\nversion 0.1.0\nseed 4294967295\ndaily 1\nstarted 1766448000\n"
              "ended 1766448600\nscore 1560\ngold 15\nlog 1:200:84d3,40t0,12k5\n");
    std::string error;
    std::optional<GameRecord> read = ReplayFile::FromText(text, error);
    ASSERT_TRUE(read) << error;
    GameRecord expected = kGame;
    // The text has no line for the id, so a record read from it has id 0 and the other fields must
    // match.
    expected.id = 0;
    EXPECT_EQ(*read, expected);

    // As another system's editor may leave it: line ends of two characters, a blank line.
    std::string edited;
    for (char c : text) {
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    read = ReplayFile::FromText(edited + "\r\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, expected);
}

TEST(ReplayFile, ADamagedFileSaysWhy) {
    const std::string good = ReplayFile::ToText(kGame);
    // Gives the good text with the first occurrence of `from` replaced. `from` must occur in it,
    // because replace throws when find returns npos.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not a Fourfall replay"},
        {"PK\x03\x04 binary", "not a Fourfall replay"},
        {with("replay 1", "replay 2"), "not a Fourfall replay"},
        {with("score 1560\n", ""), "no score line"},
        {with("gold 15", "gold 15\ngold 16"), "line 9 is not a single"},
        {with("seed 4294967295", "seed 4294967296"), "not a whole number in range"},
        {with("score 1560", "score -1"), "not a whole number in range"},
        {with("daily 1", "daily yes"), "not a whole number in range"},
        {with("ended 1766448600", "ended 17e8"), "not a whole number in range"},
        {with("log 1:200:", "log 1:200;"), "log of moves does not read"},
        {with("version 0.1.0", "version"), "line 2 is not a single"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::FromText(c.text, error)) << c.text;
        // The expected reason is only a part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
