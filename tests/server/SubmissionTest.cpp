// What a submission's body must hold before its replay is even read.
#include <gtest/gtest.h>

#include "server/Submission.h"

namespace {

using server::Submission;

// The name goes into the JSON as it stands, quotes included, so a case can hand over escapes or a
// value of another type. The player is put between quotes here and is given bare.
std::string Body(const std::string& name, const std::string& player = "install-1") {
    return R"({"name": )" + name + R"(, "player": ")" + player + R"(", "replay": "x"})";
}

// In the raw string \t stays a backslash and a t, which become a tab when the JSON is read. The
// trimming therefore has to work on the decoded name: two spaces in front, a tab behind.
TEST(Submission, ReadsTheThreeStringsAndTrimsTheName) {
    std::string error;
    const auto read = Submission::Parse(Body(R"("  Ayşe K.\t")"), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->name, "Ayşe K.");
    EXPECT_EQ(read->player, "install-1");
    EXPECT_EQ(read->replay, "x");
}

// The bodies fail in turn as JSON (the third lacks its closing brace, the fourth holds a byte that
// is not UTF-8), by a field that is absent or of the wrong type, and by the player id, where 65
// letters are too many.
TEST(Submission, RefusesBodiesThatAreNotOne) {
    const struct {
        std::string body;
        std::string why;
    } cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"name": "A", "player": "p")", "not a JSON object"},
        {"{\"name\": \"\xff\", \"player\": \"p\", \"replay\": \"x\"}", "not a JSON object"},
        {R"({"player": "p", "replay": "x"})", "\"name\""},
        {R"({"name": 7, "player": "p", "replay": "x"})", "\"name\""},
        {R"({"name": "A", "player": null, "replay": "x"})", "\"player\""},
        {R"({"name": "A", "player": "p", "replay": ["x"]})", "\"replay\""},
        {Body(R"("A")", ""), "player id"},
        {Body(R"("A")", "x' OR '1'='1"), "player id"},
        {Body(R"("A")", std::string(65, 'a')), "player id"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Submission::Parse(c.body, error)) << c.body;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.body << ": " << error;
    }
}

// A name of three spaces is refused like an empty one, while spaces around a real name do no harm.
TEST(Submission, NamesAreOneToTwentyCharactersWithoutControls) {
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"A", true},
        {std::string(20, 'x'), true},
        {std::string(21, 'x'), false},
        // Twenty characters of two and three bytes each: characters are counted, not bytes.
        {"ğğğğğğğğğğşşşşşşşşşş", true},
        {"🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂",
         false},
        {"   ", false},
        {"", false},
        {"  padded name  ", true},
        {"tab\tinside", false},
        {"bell\a", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false},         // NEXT LINE, a control of the C1 set
        {"<script>x</script>", true},  // stored as given, shown escaped
        {"Robert'); DROP --", true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Submission::CheckName(c.name, error).has_value(), c.accepted)
            << "\"" << c.name << "\": " << error;
    }
}

}  // namespace
