// The API's answers, over a real SQLite store and a stand-in verifier that plays nothing: a
// replay verifies when its log does not start with "1:0:66" (the stand-in for a game that
// ends with another score).
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "DailyReplays.h"
#include "conf/Config.h"
#include "game/ReplayFile.h"
#include "server/BoardApi.h"

namespace {

using nlohmann::json;
using server::ApiRequest;
using server::ApiResponse;

// The paths and expected dates below spell this day out as 2026-12-23, so they change together
// with it.
const game::CalendarDay kToday{2026, 12, 23};
// Twelve hours into the day, so a game that ended a minute ago is still today's, and one that
// ended 86400 seconds ago is yesterday's.
const std::int64_t kNow = boardtest::DayStart(kToday) + 12 * 3600;

// Answers from the record's own fields. `played` counts the calls, which lets a test show that a
// request was refused before its game reached the verifier.
class StandInVerifier : public server::ReplayVerifier {
public:
    server::ReplayVerdict Verify(const game::GameRecord& record) override {
        ++played;
        // The colon ties the match to the first move: "66d0" gives a log ending in ":66d0", while
        // "20d0,66d0" would not match. A claimed 100 then comes back as 126, so the scores
        // disagree.
        if (record.log.find(":66d") != std::string::npos) {
            return {true, "", record.score + 26, record.gold};
        }
        return {true, "", record.score, record.gold};
    }
    int played = 0;
};

// Reads and writes throw, but Healthy answers false, so the health request meets the fault as a
// value and the others meet it as an exception.
class DownStore : public server::ScoreStore {
public:
    server::SubmitResult Submit(const server::ScoreEntry&) override { throw Down(); }
    std::vector<server::TopRow> Top(int, int) override { throw Down(); }
    std::optional<server::Standing> Rank(int, const std::string&) override { throw Down(); }
    bool Healthy() override { return false; }

private:
    static server::StoreUnavailable Down() { return server::StoreUnavailable("down"); }
};

// A store with a fault of its own: what it says must not reach the client.
class FaultyStore : public DownStore {
public:
    // Throws another type than StoreUnavailable, with a file path in its message for the test to
    // look for in the answer.
    std::vector<server::TopRow> Top(int, int) override {
        throw std::logic_error("row 17 of board_scores at /srv/board.sqlite");
    }
};

// A daily game's replay; `moves` makes it a game of its own.
std::string Replay(int score, const std::string& moves = "20d0", game::CalendarDay day = kToday,
                   std::int64_t ended = kNow - 60) {
    // The seed comes from `day` and the times from `ended`, and nothing here ties the two
    // together. A valid replay of another day needs both arguments moved; moving one alone makes a
    // record that contradicts itself.
    game::GameRecord record;
    record.daily = true;
    record.seed = game::DailySeed(day);
    record.started = ended - 600;
    record.ended = ended;
    record.score = score;
    record.gold = score / 100;
    record.version = "0.1.0";
    // The purse is the configured one, so that only a test which replaces the log field sends a
    // different one.
    record.log = "1:" + std::to_string(conf::Config::DAILY_PURSE) + ":" + moves;
    return game::ReplayFile::ToText(record);
}

// Built through the JSON library, so quotes, line breaks and backslashes in a name arrive escaped
// in a well-formed body, and a refusal is then about the value and not the syntax.
std::string Body(const std::string& name, const std::string& player, const std::string& replay) {
    return json{{"name", name}, {"player", player}, {"replay", replay}}.dump();
}

class BoardApiTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's database. The folder is removed first in case an earlier run left one behind.
        folder_ = std::filesystem::temp_directory_path() /
                  ("fourfall-api-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_ = server::OpenScoreStore("sqlite:" + (folder_ / "board.sqlite").string());
        MakeApi(*store_);
    }
    void TearDown() override {
        // The api goes before the store it was given, and the store before the folder that holds
        // its database.
        api_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Replaces the api under test, so a test can put a failing store behind it. The first clock
    // stands still at kNow; the second reads `steady_` at each call, so a test lets time pass by
    // adding to it, without sleeping.
    void MakeApi(server::ScoreStore& store) {
        server::BoardApi::Clock clock{[] { return kNow; }, [this] { return steady_; }};
        api_ =
            std::make_unique<server::BoardApi>(store, verifier_, server::BoardApi::Limits{}, clock);
    }

    // Posts share one address unless a test names another, so they also count together towards
    // that address's limit.
    ApiResponse Post(const std::string& body, const std::string& address = "10.0.0.1") {
        return api_->Handle({"POST", "/api/v1/scores", {}, body, address});
    }
    ApiResponse Get(const std::string& path, std::map<std::string, std::string> query = {}) {
        return api_->Handle({"GET", path, std::move(query), "", "10.0.0.1"});
    }
    // Does not look at the status; it is for requests that are expected to succeed, always for the
    // 23rd.
    json Top(int limit = 100) {
        return json::parse(
            Get("/api/v1/daily/2026-12-23/top", {{"limit", std::to_string(limit)}}).body);
    }

    std::filesystem::path folder_;
    std::unique_ptr<server::ScoreStore> store_;
    StandInVerifier verifier_;
    std::unique_ptr<server::BoardApi> api_;
    double steady_ = 1000;
};

TEST_F(BoardApiTest, RanksVerifiedGamesAndAnswersTheReadsInTheirForm) {
    ApiResponse first = Post(Body("Alice", "a-1", Replay(900)));
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_EQ(json::parse(first.body),
              (json{{"date", "2026-12-23"}, {"score", 900}, {"rank", 1}, {"verified", true}}));
    // Equal scores: who finished first ranks first.
    ASSERT_EQ(Post(Body("Bob", "b-1", Replay(500, "20d1"))).status, 201);
    // Carol gets 3 and not a shared 2: equal scores still have ranks of their own. The spaces
    // around the name are gone in the list read below.
    const ApiResponse carol = Post(Body("  Carol  ", "c-1", Replay(500, "20d2")));
    EXPECT_EQ(json::parse(carol.body)["rank"], 3);
    // Yesterday's game goes under yesterday.
    const ApiResponse late =
        Post(Body("Dan", "d-1", Replay(700, "20d3", {2026, 12, 22}, kNow - 86400)));
    ASSERT_EQ(late.status, 201) << late.body;
    EXPECT_EQ(json::parse(late.body)["date"], "2026-12-22");

    // Compares the whole answer, so a field too many, such as a player's id, would fail as well.
    // Dan's 700 would be second if days were mixed.
    EXPECT_EQ(Top(), (json{{"date", "2026-12-23"},
                           {"scores",
                            {{{"rank", 1}, {"name", "Alice"}, {"score", 900}},
                             {{"rank", 2}, {"name", "Bob"}, {"score", 500}},
                             {{"rank", 3}, {"name", "Carol"}, {"score", 500}}}}}));
    // Without a limit the request is still valid and returns at least these three.
    EXPECT_EQ(json::parse(Get("/api/v1/daily/2026-12-23/top").body)["scores"].size(), 3u);
    EXPECT_EQ(Top(1)["scores"].size(), 1u);
    const ApiResponse rank = Get("/api/v1/daily/2026-12-23/rank", {{"player", "b-1"}});
    EXPECT_EQ(rank.status, 200);
    // `of` counts the players of that day: Alice, Bob and Carol, without Dan.
    EXPECT_EQ(json::parse(rank.body), (json{{"rank", 2}, {"score", 500}, {"of", 3}}));
    const ApiResponse health = Get("/api/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(json::parse(health.body)["status"], "ok");
}

TEST_F(BoardApiTest, AWorseGameLeavesTheBestAndTheSameGameCountsOnce) {
    ASSERT_EQ(Post(Body("Alice", "a-1", Replay(900))).status, 201);
    const ApiResponse worse = Post(Body("Alice", "a-1", Replay(300, "20d5")));
    ASSERT_EQ(worse.status, 201);
    // The answer carries the player's best of the day, 900, and not the 300 just sent.
    EXPECT_EQ(json::parse(worse.body)["score"], 900);
    // Sent again (an answer lost on the way): nothing changes, and it is not refused.
    const ApiResponse again = Post(Body("Alice", "a-1", Replay(900)));
    EXPECT_EQ(again.status, 201) << again.body;
    // The same moves sent by someone else, with other pauses, are a copy.
    const ApiResponse copy = Post(Body("Mallory", "m-1", Replay(900, "99d0")));
    EXPECT_EQ(copy.status, 422);
    EXPECT_NE(copy.body.find("another player"), std::string::npos);
    // The refused copy left no entry under its sender's id.
    EXPECT_EQ(Get("/api/v1/daily/2026-12-23/rank", {{"player", "m-1"}}).status, 404);
    EXPECT_EQ(Top()["scores"].size(), 1u);
}

TEST_F(BoardApiTest, RefusesEachAbuseWithItsStatusAndStoresNothing) {
    // `why` is a piece of the expected error message. It shows that a case failed for its own
    // reason, since many of them share the status 400 or 422.
    const struct {
        std::string body;
        int status;
        std::string why;
    } cases[] = {
        {std::string(server::BoardApi::kMaxBody + 1, ' '), 413, "1 MiB"},
        {"{not json", 400, "not a JSON object"},
        {Body("", "p-1", Replay(100)), 400, "name is empty"},
        {Body(std::string(21, 'x'), "p-1", Replay(100)), 400, "longer than 20"},
        {Body("Eve\r\nX-Admin: 1", "p-1", Replay(100)), 400, "control character"},
        {Body("Eve", "'; DROP TABLE board_scores; --", Replay(100)), 400, "player id"},
        {Body("Eve", "p-1", "'; DROP TABLE board_scores; --"), 422, "does not read"},
        {Body("Eve", "p-1", Replay(100, "66d0")), 422, "ends with score"},
        {Body("Eve", "p-1", boardtest::WithField(Replay(100), "daily", "0")), 422, "not a daily"},
        {Body("Eve", "p-1", Replay(100, "20d0", {2026, 12, 21}, kNow - 2 * 86400)), 422,
         "not the daily game"},
        {Body("Eve", "p-1", Replay(100, "20d0", {2026, 12, 24}, kNow)), 422, "not the daily game"},
        {Body("Eve", "p-1", Replay(100, "20d0", kToday, kNow + 86400)), 422, "in the future"},
        // A purse of its own naming: it would pay for every power-up the moves buy.
        {Body("Eve", "p-1", boardtest::WithField(Replay(100), "log", "1:1000000:20d0")), 422,
         "not the daily game's purse"},
    };
    for (const auto& c : cases) {
        steady_ += 60;  // no case is held up by the one before
        const ApiResponse response = Post(c.body);
        // The text shown on failure is cut to 200 characters because the first body is longer than
        // kMaxBody.
        EXPECT_EQ(response.status, c.status) << c.body.substr(0, 200);
        const json body = json::parse(response.body);
        // Stops the test here when the field is missing, as the next line reads it from a const
        // object, where a missing key must not be indexed.
        ASSERT_TRUE(body.contains("error")) << response.body;
        EXPECT_NE(body["error"].get<std::string>().find(c.why), std::string::npos)
            << c.why << ": " << response.body;
    }
    // A single entry on the day's board would mean that one of the refusals came after the game
    // was stored.
    EXPECT_TRUE(Top()["scores"].empty());
    EXPECT_EQ(Get("/api/v1/health").status, 200);
}

TEST_F(BoardApiTest, LimitsFloodsFromOnePlayerAndOneAddressBeforePlayingThem) {
    // The same default limits that MakeApi hands to the api, so the counts follow when the
    // defaults change.
    const server::BoardApi::Limits limits;
    int sent = 0;
    for (; sent < limits.playerBurst; ++sent) {
        // Each game needs moves of its own, or it would count as one already sent. `sent % 8`
        // repeats, but the second move does not: 0 gives "20d0,1d0" and 8 gives "20d0,1d8".
        const std::string moves = "20d" + std::to_string(sent % 8) + ",1d" + std::to_string(sent);
        ASSERT_EQ(Post(Body("Flo", "flood", Replay(100 + sent, moves))).status, 201);
    }
    // Taken just before the refused request; an unchanged count afterwards shows that the limit is
    // checked before the game is verified.
    const int played = verifier_.played;
    const ApiResponse refused = Post(Body("Flo", "flood", Replay(999, "1d1")));
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.find("this player"), std::string::npos);
    EXPECT_EQ(verifier_.played, played);
    // Others are not held up, and after a while the player may send again.
    EXPECT_EQ(Post(Body("Other", "other", Replay(50, "5d5"))).status, 201);
    steady_ += 60;
    // The same body that was refused above: the refusal did not mark the game as sent.
    EXPECT_EQ(Post(Body("Flo", "flood", Replay(999, "1d1"))).status, 201);

    // One address, many players: the address's own limit.
    int accepted = 0;
    // An empty object is no valid submission, yet it uses up the address's allowance. `steady_`
    // stands still during the loop, so nothing is given back and exactly addressBurst requests get
    // an answer other than 429.
    for (int i = 0; i < 2 * limits.addressBurst; ++i) {
        accepted += Post("{}", "192.0.2.7").status != 429 ? 1 : 0;
    }
    EXPECT_EQ(accepted, static_cast<int>(limits.addressBurst));
}

TEST_F(BoardApiTest, RefusesMalformedReadsAndUnknownAddresses) {
    // The pairs mark the borders: February 29 exists in 2028 but not in 2026, and a limit of 100
    // passes where 101 does not. A missing player is 400 and an unknown one 404; an unknown path
    // is 404 and a known path with the wrong method 405.
    const struct {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        int status;
    } cases[] = {
        {"GET", "/api/v1/daily/2026-02-29/top", {}, 400},
        {"GET", "/api/v1/daily/2028-02-29/top", {}, 200},
        {"GET", "/api/v1/daily/2026-13-01/top", {}, 400},
        {"GET", "/api/v1/daily/today/top", {}, 400},
        {"GET", "/api/v1/daily/2026-12-23'--/top", {}, 400},
        {"GET", "/api/v1/daily/2026-12-23/top", {{"limit", "0"}}, 400},
        {"GET", "/api/v1/daily/2026-12-23/top", {{"limit", "101"}}, 400},
        {"GET", "/api/v1/daily/2026-12-23/top", {{"limit", "1; DROP"}}, 400},
        {"GET", "/api/v1/daily/2026-12-23/top", {{"limit", "100"}}, 200},
        {"GET", "/api/v1/daily/2026-12-23/rank", {}, 400},
        {"GET", "/api/v1/daily/2026-12-23/rank", {{"player", "nobody"}}, 404},
        // Were the id pasted into the statement, this would find every entry.
        {"GET", "/api/v1/daily/2026-12-23/rank", {{"player", "x' OR '1'='1"}}, 404},
        {"GET", "/api/v1/daily/2026-12-23/best", {}, 404},
        {"GET", "/api/v2/scores", {}, 404},
        {"GET", "/api/v1/scores", {}, 405},
        {"DELETE", "/api/v1/daily/2026-12-23/top", {}, 405},
        {"POST", "/api/v1/health", {}, 405},
    };
    // Gives the board one entry, so that a player id acting as a condition that is always true
    // would find something and not answer 404.
    ASSERT_EQ(Post(Body("Alice", "a-1", Replay(900))).status, 201);
    for (const auto& c : cases) {
        const ApiResponse response = api_->Handle({c.method, c.path, c.query, "", "10.0.0.1"});
        EXPECT_EQ(response.status, c.status) << c.method << " " << c.path;
        // Refusals have to be JSON too, so a client can parse the body whatever the status.
        EXPECT_TRUE(json::accept(response.body)) << response.body;
    }
}

TEST_F(BoardApiTest, ShowsNamesEscapedAsTheyWereGiven) {
    const std::string name = "\"</script>\\ 🙂";
    ASSERT_EQ(Post(Body(name, "n-1", Replay(100))).status, 201);
    const std::string body = Get("/api/v1/daily/2026-12-23/top").body;
    // Looks at the raw text, where the quote and the backslash must be escaped and the tag stands
    // unchanged. The next check parses the answer and must get the very name that was sent.
    EXPECT_NE(body.find(R"(\"</script>\\)"), std::string::npos) << body;
    EXPECT_EQ(json::parse(body)["scores"][0]["name"], name);
}

TEST_F(BoardApiTest, AStoreThatCannotBeReachedAnswers503) {
    DownStore down;
    MakeApi(down);
    // One request for each of the store's four calls. The submission is a valid one, so that it
    // gets as far as the store before it fails.
    const ApiResponse responses[] = {
        Post(Body("Alice", "a-1", Replay(900))),
        Get("/api/v1/daily/2026-12-23/top"),
        Get("/api/v1/daily/2026-12-23/rank", {{"player", "a-1"}}),
        Get("/api/v1/health"),
    };
    for (const ApiResponse& response : responses) {
        EXPECT_EQ(response.status, 503);
        EXPECT_TRUE(json::parse(response.body).contains("error"));
    }
    FaultyStore faulty;
    MakeApi(faulty);
    const ApiResponse failed = Get("/api/v1/daily/2026-12-23/top");
    // 500 sets an unexpected fault apart from the 503 of a store that cannot be reached. The next
    // check makes sure that the exception's message, with its path, stays out of the body.
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body.find("board.sqlite"), std::string::npos) << failed.body;
}

}  // namespace
