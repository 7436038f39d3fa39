/*
 * Keeps one finished daily game in the preference store and posts it to the ranking board until
 * the board gives a final answer. Submit decides which game waits and SendWaiting posts it; the
 * answer's status becomes an Outcome, which Say turns into the player's text. A final answer
 * clears the stored game, while a passing failure leaves it for a later SendWaiting. Top and
 * PlaceOf only read from the board, and answers reach the caller through callbacks.
 */
#include "manager/DailyRanking.h"

#include <nlohmann/json.hpp>
#include <random>

#include "conf/PrefKeys.h"
#include "game/ReplayFile.h"
#include "manager/LanguageManager.h"
#include "platform/Log.h"
#include "util/Language.h"

namespace manager {

using conf::PrefKeys;
using Json = nlohmann::json;

namespace {

constexpr int kIdLength = 32;

// The board's reason for a refusal, or a plain one when its answer says none.
std::string Reason(const platform::BoardClient::Answer& answer) {
    // With exceptions turned off, text that is not JSON parses to a discarded value, which fails
    // is_object and so ends in the plain HTTP reason.
    const Json body = Json::parse(answer.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return body["error"].get<std::string>();
    }
    return "HTTP " + std::to_string(answer.status);
}

int RankIn(const std::string& text) {
    const Json body = Json::parse(text, nullptr, false);
    if (body.is_object() && body.contains("rank") && body["rank"].is_number_integer()) {
        return body["rank"].get<int>();
    }
    // 0 stands for a place the board did not tell; Say then leaves the place out of its text.
    return 0;
}

// Whether a refusal may go another time: too many requests, or a board that cannot reach its
// store, answers differently later; any other refusal answers the same game the same way.
bool Passing(int status) {
    // Status 0 means the board was not reached. So 0, 429 and 503 keep the game waiting, while 400
    // or 422 drops it.
    return status == 0 || status == 429 || status >= 500;
}

// The number of characters (code points) of UTF-8 text, or -1 when a control character
// (C0, DEL or C1) is among them.
int Characters(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            return -1;
        }
        // C1 controls are U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
        if (byte == 0xc2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            return -1;
        }
        // Bytes of the form 10xxxxxx continue a character and are not counted. An "é" is the two
        // bytes 0xC3 0xA9, of which only the first counts, so it is one character.
        if ((byte & 0xc0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

bool DailyRanking::offered() const {
    return world_.board() && world_.prefs().GetInt(PrefKeys::RANKING_OFF, 0) != 1;
}

std::string DailyRanking::name() const {
    return world_.prefs().GetString(PrefKeys::RANKING_NAME, "");
}

void DailyRanking::SetName(const std::string& name) {
    world_.prefs().SetString(PrefKeys::RANKING_NAME, name);
    world_.prefs().Save();
}

std::string DailyRanking::CleanName(const std::string& typed) {
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // The text has at least one character that is not white space here, so find_last_not_of finds
    // one too. For "  Ada " first is 2 and the last is 4, giving a length of 3.
    const std::string trimmed = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    const int characters = Characters(trimmed);
    // Characters gives -1 for a control character, which fails the lower bound just as an empty
    // text would. The limit is in characters, so a name of 20 accented letters passes although it
    // takes more than 20 bytes.
    return characters >= 1 && characters <= kMaxName ? trimmed : "";
}

std::string DailyRanking::PlayerId() {
    std::string id = world_.prefs().GetString(PrefKeys::PLAYER_ID, "");
    if (id.empty()) {
        // The system's own randomness, not the run's seeded draws: two installs never share
        // an id because they started at the same moment.
        static constexpr char kDigits[] = "0123456789abcdef";
        std::random_device entropy;
        for (int i = 0; i < kIdLength; ++i) {
            id += kDigits[entropy() % 16];
        }
        world_.prefs().SetString(PrefKeys::PLAYER_ID, id);
        world_.prefs().Save();
    }
    return id;
}

bool DailyRanking::waiting() const {
    return !world_.prefs().GetString(PrefKeys::RANKING_PENDING, "").empty();
}

void DailyRanking::Submit(const GameRecord& record, const Told& told) {
    platform::PreferenceStore& prefs = world_.prefs();
    // The seed tells the days apart, since a daily game's seed is derived from its date.
    const bool sameDay =
        prefs.GetString(PrefKeys::RANKING_PENDING_SEED, "") == std::to_string(record.seed);
    // A waiting game gives way to one of another day whatever the scores, but to one of the same
    // day only for a higher score. With 900 waiting, a 700 or another 900 of that day changes
    // nothing, and the 900 is sent again below.
    if (!waiting() || !sameDay || prefs.GetInt(PrefKeys::RANKING_PENDING_SCORE, 0) < record.score) {
        // The text, seed and score describe the same game and have to change together; the
        // comparison above relies on the last two matching the first.
        prefs.SetString(PrefKeys::RANKING_PENDING, game::ReplayFile::ToText(record));
        prefs.SetString(PrefKeys::RANKING_PENDING_SEED, std::to_string(record.seed));
        prefs.SetInt(PrefKeys::RANKING_PENDING_SCORE, record.score);
        prefs.Save();
    }
    SendWaiting(told);
}

bool DailyRanking::SendWaiting(const Told& told) {
    platform::BoardClient* board = world_.board();
    if (!board || !waiting()) {
        return false;
    }
    // This copy goes along with the request, so that the answer can be matched to the game it was
    // given for even if the store has changed by then.
    const std::string replay = world_.prefs().GetString(PrefKeys::RANKING_PENDING, "");
    const Json body{{"name", name()}, {"player", PlayerId()}, {"replay", replay}};
    // The callback holds the world and not this object, so a DailyRanking may be gone before the
    // answer comes. The world, and whatever told refers to, must still be there.
    platform::World* world = &world_;
    board->Post("/api/v1/scores", body.dump(), [world, replay, told](const auto& answer) {
        // The outcome starts as Waiting, which is what a passing failure leaves it at; the
        // branches below change it only for a final answer.
        Outcome outcome{Outcome::Kind::Waiting, 0, answer.status};
        if (answer.status == 201) {
            outcome.kind = Outcome::Kind::Sent;
            outcome.rank = RankIn(answer.body);
        } else if (Passing(answer.status)) {
            if (answer.status != 0) {
                platform::Log::Info("The ranking will take the daily game later: " +
                                    Reason(answer));
            }
        } else {
            outcome.kind = Outcome::Kind::Refused;
            platform::Log::Warning("The ranking refused the daily game: " + Reason(answer));
        }
        platform::PreferenceStore& prefs = world->prefs();
        // Answered for good: it waits no more, unless another game took its place meanwhile.
        if (outcome.kind != Outcome::Kind::Waiting &&
            prefs.GetString(PrefKeys::RANKING_PENDING, "") == replay) {
            prefs.DeleteKey(PrefKeys::RANKING_PENDING);
            prefs.DeleteKey(PrefKeys::RANKING_PENDING_SEED);
            prefs.DeleteKey(PrefKeys::RANKING_PENDING_SCORE);
            prefs.Save();
        }
        // Told last, after the store is up to date, so a listener that asks waiting() sees the
        // result of this answer.
        told(outcome);
    });
    return true;
}

void DailyRanking::Top(const std::string& day,
                       const std::function<void(const std::optional<std::vector<Entry>>&)>& done) {
    // The board is used without a check, so call this only when the world has one, as offered()
    // tells.
    world_.board()->Get(
        "/api/v1/daily/" + day + "/top?limit=10",
        [done](const platform::BoardClient::Answer& answer) {
            const Json body = Json::parse(answer.body, nullptr, false);
            if (answer.status != 200 || !body.is_object() || !body.contains("scores") ||
                !body["scores"].is_array()) {
                done(std::nullopt);
                return;
            }
            std::vector<Entry> entries;
            for (const Json& row : body["scores"]) {
                // A missing field reads as null and fails its type check instead of throwing. One
                // bad row gives up the whole table, so the caller gets either all the rows sent or
                // none.
                if (!row.is_object() || !row.value("rank", Json()).is_number_integer() ||
                    !row.value("name", Json()).is_string() ||
                    !row.value("score", Json()).is_number_integer()) {
                    done(std::nullopt);
                    return;
                }
                entries.push_back({row["rank"].get<int>(), row["name"].get<std::string>(),
                                   row["score"].get<int>()});
            }
            done(entries);
        });
}

void DailyRanking::PlaceOf(const std::string& day,
                           const std::function<void(const std::optional<Place>&)>& done) {
    // Reads the stored id directly instead of through PlayerId, so that merely looking at the
    // table does not create one. An install without an id has submitted nothing and gets rank 0
    // without a request.
    const std::string player = world_.prefs().GetString(PrefKeys::PLAYER_ID, "");
    if (player.empty()) {
        done(Place{});
        return;
    }
    world_.board()->Get("/api/v1/daily/" + day + "/rank?player=" + player,
                        [done](const platform::BoardClient::Answer& answer) {
                            // A 404 is taken as a player with no game that day, which is a proper
                            // answer with rank 0 and not a failure to read the board.
                            if (answer.status == 404) {
                                done(Place{});
                                return;
                            }
                            const Json body = Json::parse(answer.body, nullptr, false);
                            if (answer.status != 200 || !body.is_object() ||
                                !body.value("rank", Json()).is_number_integer() ||
                                !body.value("of", Json()).is_number_integer()) {
                                done(std::nullopt);
                                return;
                            }
                            done(Place{body["rank"].get<int>(), body["of"].get<int>()});
                        });
}

std::string DailyRanking::Ordinal(int place) {
    if (LanguageManager::GetLanguage() == "TR") {
        return std::to_string(place) + ".";
    }
    // The last two digits are tested first because 11 to 13 take "th" in spite of their last
    // digit: 111 has lastTwo 11 and becomes "111th", while 21 falls through to its last digit and
    // becomes "21st".
    const int lastTwo = place % 100;
    const int last = place % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                         : last == 1                    ? "st"
                         : last == 2                    ? "nd"
                         : last == 3                    ? "rd"
                                                        : "th";
    return std::to_string(place) + suffix;
}

std::string DailyRanking::Say(const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Sent: {
            // The board accepted the game but its answer held no usable rank.
            if (outcome.rank <= 0) {
                return LanguageManager::GetText("rankingSentPlain");
            }
            const std::vector<std::string> values{Ordinal(outcome.rank)};
            return util::Language::FillPlaceholders(LanguageManager::GetText("rankingSent"),
                                                    &values);
        }
        case Outcome::Kind::Refused:
            switch (outcome.status) {
                case 400:
                    return LanguageManager::GetText("rankingRefusedRequest");
                case 413:
                    return LanguageManager::GetText("rankingRefusedTooLarge");
                case 422:
                    return LanguageManager::GetText("rankingRefusedGame");
                default: {
                    const std::vector<std::string> values{std::to_string(outcome.status)};
                    return util::Language::FillPlaceholders(
                        LanguageManager::GetText("rankingRefusedOther"), &values);
                }
            }
        // Waiting leaves the switch, and its text is chosen below by status: 429 is a busy board,
        // 0 one that was not reached, and the rest, 500 and above, an unavailable one.
        case Outcome::Kind::Waiting:
            break;
    }
    if (outcome.status == 429) {
        return LanguageManager::GetText("rankingBusy");
    }
    return LanguageManager::GetText(outcome.status == 0 ? "rankingWaiting" : "rankingUnavailable");
}

}  // namespace manager
