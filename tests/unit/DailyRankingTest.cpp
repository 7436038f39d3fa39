// The daily ranking from the player's side: the summary's offer, the name asked once, what the
// board answered, the game that waits for the next start, the day's view of the top ten and
// the switch that turns it all off. The board here answers from a list.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "RecordedBoard.h"
#include "conf/ButtonConfig.h"
#include "conf/PrefKeys.h"
#include "manager/DailyRanking.h"
#include "manager/DashboardManager.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/LanguageManager.h"
#include "manager/RankingCard.h"
#include "manager/RecordsManager.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessDevice.h"
#include "ui/ShortNote.h"

namespace {

using conf::PrefKeys;
using manager::DailyRanking;
using manager::GameManager;
using manager::LanguageManager;
using manager::RankingCard;
using Answer = platform::BoardClient::Answer;
using Json = nlohmann::json;

// DailyGameTest pins this same number as the seed of 2026-12-23. EndGame asks for a game with it,
// while the expected board paths and answers name the date itself, so the seed and those dates
// have to change together.
constexpr std::uint32_t kToday = 3409332588u;  // 2026-12-23, the headless device's day

// Tests script the board through `answers` and read what was sent from `requests`. An answer is
// queued before the tap that sends, and its effect is looked for a frame later; with no answer
// queued the submission ends as if the device were offline.
class Ranking : public GameFixture {
protected:
    // English is set first because the tests compare whole sentences. With `withBoard` false the
    // world gets no board and `board` stays null, so such tests must not touch it.
    explicit Ranking(bool withBoard = true) {
        LanguageManager::SetLanguage("EN");
        if (withBoard) {
            auto recorded = std::make_unique<RecordedBoard>();
            // The plain pointer has to be taken before the move: afterwards the world owns the
            // board and `recorded` is empty.
            board = recorded.get();
            world().SetBoard(std::move(recorded));
        }
    }
    // The language is static and outlives the fixture. A test whose last case was Turkish would
    // otherwise hand that language to the next one.
    void TearDown() override { LanguageManager::SetLanguage("EN"); }

    platform::HeadlessDevice& device() {
        return static_cast<platform::HeadlessDevice&>(world().device());
    }

    // A daily game (or an ordinary one) ended with `score` and its summary shown.
    RankingCard& EndGame(int score, bool daily = true) {
        // The request has to be made before LoadGame, since it is the game loaded next that takes
        // the seed and the daily mark. Without it the game is an ordinary one.
        if (daily) {
            manager::GameRecorder::RequestNext({kToday, true});
        }
        LoadGame();
        EXPECT_TRUE(RunUntilIdle());
        EXPECT_TRUE(EndGameWith(score));
        tw.Frames(1);
        // The card belongs to the game just loaded. Another EndGame loads another game, so tests
        // take the new reference it returns instead of going on with the old one.
        return *gm->rankingCard;
    }
    bool Offered(RankingCard& card) { return card.submitButton->activeSelf(); }
    // A disabled text counts as no status at all, so words left in a hidden widget cannot pass for
    // something the player sees.
    std::string Status(RankingCard& card) {
        return card.status->enabled ? card.status->text() : "";
    }
    // What the last submission carried.
    Json LastBody() {
        EXPECT_FALSE(board->requests.empty());
        return Json::parse(board->requests.back().body);
    }
    // The preference holds the waiting replay itself, not a flag, so tests can compare it with the
    // body that was sent. Empty means that nothing waits.
    std::string Waiting() { return prefs().GetString(PrefKeys::RANKING_PENDING, ""); }
    // The score in the answer stays 1 whatever the game ended with: the sentences expected from it
    // depend on the rank alone.
    static Answer Ranked(int rank) {
        return {
            201,
            Json{{"date", "2026-12-23"}, {"score", 1}, {"rank", rank}, {"verified", true}}.dump()};
    }

    // Not owned; the world holds the board.
    RecordedBoard* board = nullptr;
};

class NoBoard : public Ranking {
protected:
    NoBoard() : Ranking(false) {}
};

TEST_F(NoBoard, WithoutABoardTheSummaryOffersNothingAndTheScreensHaveNoRanking) {
    RankingCard& card = EndGame(800);
    EXPECT_FALSE(Offered(card));
    world().LoadScreen("Dashboard");
    tw.Frames(1);
    // The two screens differ here: the home screen has no object of this name at all, while the
    // records screen below still has its button, switched off.
    EXPECT_EQ(world().FindByName("ranking"), nullptr);
    world().LoadScreen("Records");
    tw.Frames(1);
    EXPECT_FALSE(world().FindByName("recordsToday")->activeSelf());
}

TEST_F(Ranking, OnlyADailyGamesSummaryOffersItAndNothingGoesUntilTheTap) {
    EXPECT_FALSE(Offered(EndGame(800, false)));
    // The switch is stored before the game is loaded and ended, so the summary is built with the
    // ranking already off. Setting it back to 0 brings the offer back for the next game.
    prefs().SetInt(PrefKeys::RANKING_OFF, 1);
    EXPECT_FALSE(Offered(EndGame(800)));
    prefs().SetInt(PrefKeys::RANKING_OFF, 0);
    RankingCard& card = EndGame(800);
    EXPECT_TRUE(Offered(card));
    // A few frames more than an answer needs, so that a submission put off to a later frame would
    // show up in `requests` as well.
    tw.Frames(5);
    EXPECT_TRUE(board->requests.empty()) << "opt-in: nothing is sent before the tap";
}

TEST_F(Ranking, TheNameIsAskedOnceOnTheKeyboardAndTheGameGoesWithTheInstallsId) {
    // A score unlike any other number in the test, because it is searched for in the replay
    // further down.
    RankingCard& card = EndGame(3920);
    card.SubmitClicked();
    ASSERT_TRUE(card.typing());
    EXPECT_TRUE(card.namePanel->activeSelf());
    EXPECT_TRUE(device().textInput) << "the phone's keyboard shows";
    EXPECT_TRUE(board->requests.empty());
    // Typed through the engine's text and key events, as the backends deliver them.
    world().TypeText("  Ad");
    // This letter takes two bytes in UTF-8, and Backspace has to remove both. If just one byte
    // went, the text compared below would hold a broken character before the last "a".
    world().TypeText("ğ");
    world().PressKey(platform::Key::Backspace);
    world().TypeText("a  ");
    // The entry keeps the spaces as typed; they are cut off when the name is confirmed, so "  Ada
    // " is stored as "Ada".
    EXPECT_EQ(card.typed(), "  Ada  ");
    // Queued before Enter, because confirming the name sends the game in the same call.
    board->answers.push_back(Ranked(12));
    world().PressKey(platform::Key::Enter);
    EXPECT_FALSE(card.typing());
    EXPECT_FALSE(device().textInput);
    EXPECT_EQ(prefs().GetString(PrefKeys::RANKING_NAME, ""), "Ada");
    ASSERT_EQ(board->requests.size(), 1u);
    EXPECT_TRUE(board->requests[0].post);
    EXPECT_EQ(board->requests[0].path, "/api/v1/scores");
    const Json body = LastBody();
    EXPECT_EQ(body["name"], "Ada");
    const std::string id = body["player"];
    // The id is 32 lowercase hexadecimal digits, made without the player typing anything but the
    // name.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string replay = body["replay"];
    EXPECT_EQ(replay, Waiting()) << "kept until the board answers";
    EXPECT_NE(replay.find("3920"), std::string::npos);
    EXPECT_EQ(Status(card), "Sending…");
    EXPECT_FALSE(Offered(card)) << "sent once";
    // The answer is taken up in the next frame. Until then the status says that the game is being
    // sent and the replay stays stored; afterwards the rank is shown and the stored replay is
    // gone.
    tw.Frames(1);
    EXPECT_EQ(Status(card), "Sent: you are 12th today");
    EXPECT_EQ(Waiting(), "");

    // The next daily game goes at the tap, under the same name and id.
    RankingCard& next = EndGame(4000);
    board->answers.push_back(Ranked(3));
    next.SubmitClicked();
    // With a name already stored, the tap skips the keyboard and sends at once, which is why the
    // request can be counted before a frame has run.
    EXPECT_FALSE(next.typing());
    ASSERT_EQ(board->requests.size(), 2u);
    EXPECT_EQ(LastBody()["name"], "Ada");
    EXPECT_EQ(LastBody()["player"], id);
    tw.Frames(1);
    EXPECT_EQ(Status(next), "Sent: you are 3rd today");
}

TEST_F(Ranking, ANameOutsideTheRulesIsNotTakenAndCancelSendsNothing) {
    RankingCard& card = EndGame(800);
    card.SubmitClicked();
    // In turn: nothing, spaces that trim to nothing, a control character inside the name, and 21
    // letters, one more than allowed.
    for (const char* typed : {"", "    ", "a\x01z", "abcdefghijklmnopqrstu"}) {
        SCOPED_TRACE(typed);
        world().TypeText(typed);
        card.ConfirmName();
        // A refused name leaves the entry open with the hint shown, so the player can correct it
        // instead of starting over.
        EXPECT_TRUE(card.typing());
        EXPECT_EQ(card.nameHint->text(), "A name of 1 to 20 characters, please");
        // Cancel and a new tap leave each round with an open entry for the next case to type into.
        // The last one is closed after the loop.
        card.CancelName();
        card.SubmitClicked();
    }
    card.CancelName();
    EXPECT_FALSE(device().textInput);
    EXPECT_TRUE(Offered(card)) << "it can still be sent";
    EXPECT_TRUE(board->requests.empty());
    // The fallback "x" tells a name that was not stored from one stored as an empty string.
    EXPECT_EQ(prefs().GetString(PrefKeys::RANKING_NAME, "x"), "x");
}

// CleanName gives back the trimmed name, or an empty string as its refusal. Length is counted in
// characters, not bytes: twenty two-byte letters pass, one more does not. Spaces inside the name
// stay.
TEST(RankingName, IsTrimmedAndHoldsOneToTwentyCharactersWithoutControls) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ada", "Ada"},
        {"  Ada Lovelace \t", "Ada Lovelace"},
        {"ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ", "ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ"},  // 20 characters in 40 bytes
        {"ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ", ""},
        {"", ""},
        {" \t ", ""},
        {"a\nb", ""},
        {"a\x7f", ""},
        {"a\xc2\x85z", ""},  // a C1 control
        {"é", "é"},
    };
    for (const auto& [typed, kept] : cases) {
        // The C1 case is two bytes in UTF-8, both above 0x7f, so a check for bytes below 0x20 and
        // for 0x7f would let it through.
        EXPECT_EQ(DailyRanking::CleanName(typed), kept) << typed;
    }
}

TEST_F(Ranking, TheSummarySaysWhatTheBoardAnsweredAndKeepsWhatMayStillGo) {
    struct Case {
        const char* language;
        Answer answer;
        const char* said;
        // Whether the replay is still stored after the answer. No connection (0), 429 and 503 may
        // pass, so the game is kept; 201 has taken it, and 400, 404, 413 and 422 are final
        // refusals, so it is dropped.
        bool keeps;
    };
    // The board's reasons are its own, in English: the player reads the game's text for the
    // status in their language, and the log keeps the board's.
    const Case cases[] = {
        {"EN", Ranked(1), "Sent: you are 1st today", false},
        {"TR", Ranked(12), "Gönderildi: bugün 12. sıradasınız", false},
        {"EN", {0, ""}, "No connection: it will be sent at the next start", true},
        {"TR", {0, ""}, "Bağlantı yok: oyun bir sonraki açılışta gönderilecek", true},
        {"EN",
         {503, R"({"error": "the store cannot be reached"})"},
         "The ranking is unavailable for a moment: it will be sent at the next start",
         true},
        {"TR",
         {503, R"({"error": "the store cannot be reached"})"},
         "Sıralama şu an kullanılamıyor: oyun bir sonraki açılışta gönderilecek",
         true},
        {"TR",
         {429, R"({"error": "too many submissions"})"},
         "Az önce çok fazla oyun gönderildi: oyun bir sonraki açılışta gönderilecek",
         true},
        {"EN",
         {422, R"({"error": "the moves do not end with the score named"})"},
         "Refused: the ranking did not accept this game",
         false},
        {"TR",
         {422, R"({"error": "the moves do not end with the score named"})"},
         "Reddedildi: sıralama bu oyunu kabul etmedi",
         false},
        {"TR",
         {400, R"({"error": "the name is empty"})"},
         "Reddedildi: sıralama gönderilen bilgiyi okuyamadı",
         false},
        {"TR",
         {413, R"({"error": "the body is larger than 1 MiB"})"},
         "Reddedildi: oyun gönderilemeyecek kadar uzun",
         false},
        {"TR", {404, "not json"}, "Sıralama tarafından reddedildi (hata 404)", false},
    };
    // A stored name lets each tap below send directly, without the keyboard in between.
    prefs().SetString(PrefKeys::RANKING_NAME, "Ada");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // A game kept by the case before would still be waiting and blur what this case keeps or
        // drops.
        prefs().DeleteKey(PrefKeys::RANKING_PENDING);
        // Stored before EndGame, which loads the game screen anew and with it the language of this
        // case.
        prefs().SetString(PrefKeys::LANGUAGE, c.language);
        RankingCard& card = EndGame(800);
        board->answers.push_back(c.answer);
        // The capture has to be running before the tap, so that it also covers the frame in which
        // the answer is handled and its reason logged.
        platform::LogCapture log;
        card.SubmitClicked();
        tw.Frames(1);
        EXPECT_EQ(Status(card), c.said);
        EXPECT_EQ(!Waiting().empty(), c.keeps);
        // Parsing without exceptions turns an empty body or "not json" into a discarded value.
        // That is no object, so those cases skip the check of the logged reason.
        const Json body = Json::parse(c.answer.body, nullptr, false);
        // A 201 body is an object too but has no "error" field, hence the test of the status
        // before reading it.
        if (c.answer.status != 201 && body.is_object()) {
            const std::string reason = body["error"].get<std::string>();
            EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& line) {
                return line.text.find(reason) != std::string::npos;
            })) << reason;
        }
    }
}

TEST_F(Ranking, AGameThatWaitedGoesAtTheNextStartAndTheHomeScreenSaysHowItWent) {
    prefs().SetString(PrefKeys::RANKING_NAME, "Ada");
    RankingCard& card = EndGame(800);
    card.SubmitClicked();  // no answer: offline
    tw.Frames(1);
    const std::string replay = Waiting();
    ASSERT_FALSE(replay.empty());
    // A worse game of the same day does not take its place; the better one is what waits.
    RankingCard& worse = EndGame(500);
    // The tap still sends something: the 800 game that was waiting, not the 500 just played. Both
    // the stored replay and the body of the request show it.
    worse.SubmitClicked();
    tw.Frames(1);
    EXPECT_EQ(Waiting(), replay);
    EXPECT_EQ(LastBody()["replay"], replay);

    // The next start: the home screen sends it.
    board->requests.clear();
    // The home screen sends without a tap, so the answer must be queued before the screen is
    // loaded.
    board->answers.push_back(Ranked(7));
    world().LoadScreen("Dashboard");
    tw.Frames(1);
    ASSERT_EQ(board->requests.size(), 1u);
    EXPECT_EQ(LastBody()["replay"], replay);
    // One frame was enough to send the game; the second brings the answer and with it the note.
    tw.Frames(1);
    auto* note = world().FindByName("rankingNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetComponent<platform::Text>()->text(), "Sent: you are 7th today");
    EXPECT_EQ(Waiting(), "");
    // Nothing more to send on the next visit.
    world().LoadScreen("Dashboard");
    // As many frames as the sending and its answer took above. The count stays at the one request
    // from the first visit.
    tw.Frames(2);
    EXPECT_EQ(board->requests.size(), 1u);
}

TEST_F(Ranking, TheSwitchBesideVibrationTurnsTheRankingOff) {
    world().LoadScreen("Dashboard");
    tw.Frames(1);
    auto& dm = *world().FindObjectOfType<manager::DashboardManager>();
    dm.Clicked(conf::ButtonConfig::SETTINGS);
    EXPECT_TRUE(dm.ranking->object().GetComponent<platform::Image>()->enabled);
    EXPECT_FALSE(dm.rankingMutter->enabled);
    dm.Clicked(conf::ButtonConfig::RANKING);
    // The fallback is 0, so a 1 can only come from the stored switch. The last check of the test
    // uses 1 for the same reason, to prove that 0 was written.
    EXPECT_EQ(prefs().GetInt(PrefKeys::RANKING_OFF, 0), 1);
    EXPECT_TRUE(dm.rankingMutter->enabled);
    EXPECT_FALSE(DailyRanking(world()).offered());
    // Off, a waiting game stays where it is.
    prefs().SetString(PrefKeys::RANKING_PENDING, "a game");
    world().LoadScreen("Dashboard");
    tw.Frames(2);
    EXPECT_TRUE(board->requests.empty());
    world().LoadScreen("Records");
    tw.Frames(1);
    EXPECT_FALSE(world().FindByName("recordsToday")->activeSelf());
    world().LoadScreen("Dashboard");
    tw.Frames(1);
    // Loading a screen makes a new manager, so it is looked up again; `dm` belongs to the home
    // screen opened at the start.
    auto& again = *world().FindObjectOfType<manager::DashboardManager>();
    again.Clicked(conf::ButtonConfig::RANKING);
    EXPECT_EQ(prefs().GetInt(PrefKeys::RANKING_OFF, 1), 0);
}

// Numbers whose last two digits are 11, 12 or 13 take "th" whatever their last digit says: 111 and
// 1013 do, while 21 and 102 follow their last digit.
TEST(RankingOrdinal, EnglishSuffixesAndTheTurkishPoint) {
    LanguageManager::SetLanguage("EN");
    const std::pair<int, const char*> english[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},    {12, "12th"},
        {13, "13th"}, {21, "21st"}, {102, "102nd"}, {111, "111th"}, {1013, "1013th"}};
    for (const auto& [place, text] : english) {
        EXPECT_EQ(DailyRanking::Ordinal(place), text);
    }
    LanguageManager::SetLanguage("TR");
    EXPECT_EQ(DailyRanking::Ordinal(21), "21.");
    // No fixture cleans up after this test, so it puts the shared language back itself.
    LanguageManager::SetLanguage("EN");
}

// The player has one stored game of their own, scored 640. No row of the day's table has that
// score, so the number tells which of the two views the rows belong to.
class TodayView : public Ranking {
protected:
    TodayView() {
        manager::GameRecord mine;
        // Midnight UTC at the start of 2026-12-23, the headless device's day; the game ends ten
        // minutes later.
        mine.started = 1797984000;
        mine.ended = mine.started + 600;
        mine.score = 640;
        mine.seed = 5;
        mine.log = "1:0:20d0";
        manager::GameRecords(prefs()).Add(mine);
        // A fixed id makes the address of the rank request predictable.
        prefs().SetString(PrefKeys::PLAYER_ID, "install-1");
    }
    manager::RecordsManager& Open() {
        world().LoadScreen("Records");
        tw.Frames(1);
        return *world().FindObjectOfType<manager::RecordsManager>();
    }
    // Row i carries rank i and score 5000 - i, so three rows score 4999, 4998 and 4997. Starting
    // from an explicit array matters for a count of 0: a default value would be written as null,
    // not as an empty list. The "<b>" shows whether a name is drawn as plain text.
    static Answer Top(int count) {
        Json scores = Json::array();
        for (int i = 1; i <= count; ++i) {
            scores.push_back(
                {{"rank", i}, {"name", "<b>" + std::to_string(i)}, {"score", 5000 - i}});
        }
        return {200, Json{{"date", "2026-12-23"}, {"scores", scores}}.dump()};
    }
    static const std::string& Shown(const platform::Ref<platform::Text>& text) {
        // Static because the function returns a reference, which must outlive the call. The word
        // also tells a hidden text from one shown empty.
        static const std::string hidden = "(hidden)";
        return text->enabled ? text->text() : hidden;
    }
};

TEST_F(TodayView, ShowsTheDaysBestTenAndThePlayersPlace) {
    manager::RecordsManager& records = Open();
    EXPECT_TRUE(records.todayButton->activeSelf());
    EXPECT_EQ(records.todayLabel->text(), "Today");
    // Answers are matched to requests in order: the table is asked for first, the player's own
    // place second.
    board->answers = {Top(10), {200, R"({"rank": 12, "score": 4100, "of": 340})"}};
    records.SwitchView();
    ASSERT_EQ(board->requests.size(), 2u);
    EXPECT_EQ(board->requests[0].path, "/api/v1/daily/2026-12-23/top?limit=10");
    EXPECT_EQ(board->requests[1].path, "/api/v1/daily/2026-12-23/rank?player=install-1");
    // Read before a frame has run, while neither answer has been taken up.
    EXPECT_EQ(Shown(records.emptyText), "Loading today's ranking…");
    tw.Frames(1);
    EXPECT_EQ(Shown(records.emptyText), "(hidden)");
    for (int i = 0; i < manager::RecordsManager::kRows; ++i) {
        const auto& row = records.rows[static_cast<std::size_t>(i)];
        EXPECT_TRUE(row.row->activeSelf());
        EXPECT_EQ(row.rank->text(), std::to_string(i + 1) + ".");
        EXPECT_EQ(row.date->text(), "<b>" + std::to_string(i + 1)) << "a name is text";
        // Row index i holds rank i + 1, so its score is 5000 - (i + 1), or 4999 - i: 4999 in the
        // first row.
        EXPECT_EQ(row.score->text(), std::to_string(4999 - i));
        EXPECT_FALSE(row.exportButton->activeSelf());
    }
    EXPECT_EQ(Shown(records.statusText), "You are 12th of 340 today");
    // The button names the view it leads to, not the one on the screen.
    EXPECT_EQ(records.todayLabel->text(), "My games");
    EXPECT_FALSE(records.hintText->enabled) << "the day's rows are not watched";
    // On the player's own games this would start a replay; here it must not ask for another
    // screen.
    records.Watch(0);
    EXPECT_EQ(world().loadPending(), false) << "the day's rows are not the player's games";

    // Back to the player's own games.
    records.SwitchView();
    EXPECT_TRUE(records.rows[0].row->activeSelf());
    EXPECT_EQ(records.rows[0].score->text(), "640");
    EXPECT_FALSE(records.rows[1].row->activeSelf());
    EXPECT_TRUE(records.rows[0].exportButton->activeSelf());
    EXPECT_EQ(Shown(records.statusText), "(hidden)");
}

TEST_F(TodayView, SaysWhenTheDayIsEmptyThePlayerIsNotInItOrTheBoardIsAway) {
    // `table` is the text in place of the rows, `place` the line about the player, and `rows` the
    // number of rows showing. The two requests are judged apart: a 404 for the place means no game
    // today, even while the table has rows. A 200 whose "scores" is no list counts as an
    // unreachable board.
    struct Case {
        std::deque<Answer> answers;
        const char* table;
        const char* place;
        int rows;
    };
    const Case cases[] = {
        {{Top(0), {404, R"({"error": "no entry"})"}},
         "No games in today's ranking yet",
         "You have no game in today's ranking",
         0},
        {{Top(3), {404, ""}}, "(hidden)", "You have no game in today's ranking", 3},
        {{}, "The ranking cannot be reached now", "(hidden)", 0},
        {{{200, "{\"scores\": 3}"}, {500, ""}}, "The ranking cannot be reached now", "(hidden)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Opening the screen again puts each case back on the player's own games, so that
        // SwitchView leads to the day's view.
        manager::RecordsManager& records = Open();
        board->answers = c.answers;
        records.SwitchView();
        tw.Frames(1);
        EXPECT_EQ(Shown(records.emptyText), c.table);
        EXPECT_EQ(Shown(records.statusText), c.place);
        for (int i = 0; i < manager::RecordsManager::kRows; ++i) {
            // With 0 rows even the first must be off, or the player's own 640 would stay under the
            // day's message.
            EXPECT_EQ(records.rows[static_cast<std::size_t>(i)].row->activeSelf(), i < c.rows);
        }
    }
}

TEST_F(TodayView, AnAnswerThatComesAfterTheViewWasLeftChangesNothing) {
    manager::RecordsManager& records = Open();
    board->answers = {Top(5), {200, R"({"rank": 2, "score": 4998, "of": 5})"}};
    records.SwitchView();
    records.SwitchView();  // back before the answers come
    // Both answers arrive in this frame, after the view has gone back. The first row must keep 640
    // and not turn into 4999, and no place may appear.
    tw.Frames(1);
    EXPECT_FALSE(records.showingToday());
    EXPECT_EQ(records.rows[0].score->text(), "640");
    EXPECT_FALSE(records.rows[1].row->activeSelf());
    EXPECT_EQ(Shown(records.statusText), "(hidden)");
}

}  // namespace
