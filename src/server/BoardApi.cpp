/*
 * Turns requests into JSON answers. Handle picks the route, checks the method and date, and passes
 * control to Submit, Top, Rank or Health; what they throw comes back to it and becomes a 503 or
 * 500. A submission passes the size check, the address limit, parsing, the player limit and the
 * replay check before it reaches the store. Calls may overlap on several threads, which is why
 * storeDown_ and lastFinished_ are atomic. Once a store call succeeds, StoreAnswered clears the
 * outage mark that Handle set.
 */
#include "server/BoardApi.h"

#include <charconv>
#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "server/DailyReplayCheck.h"
#include "server/Submission.h"

namespace server {

namespace {

using nlohmann::json;

// Names may hold bytes that are not UTF-8; the replace handler writes U+FFFD for them, where
// dump's default would throw.
ApiResponse Reply(int status, const json& body) {
    return {status, body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

ApiResponse Error(int status, const std::string& why) {
    return Reply(status, {{"error", why}});
}

// The whole text must be one decimal int. from_chars stops at the first foreign character, so
// "12x" leaves end short of the text's end, while empty or overflowing text sets error.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "YYYY-MM-DD", a real date, as YYYYMMDD.
std::optional<int> DayNumber(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = Whole(text.substr(0, 4));
    const auto month = Whole(text.substr(5, 2));
    const auto day = Whole(text.substr(8, 2));
    // The month must be checked before it indexes the table below: month 13 would read past its
    // end.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    // Century years are leap only when 400 divides them: 2000 is, 1900 is not, so 1900-02-29 fails
    // against 28.
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*day > days[*month - 1]) {
        return std::nullopt;
    }
    return game::CalendarDay{*year, *month, *day}.Number();
}

// Outside text for the board's terminal, its control characters shown as '?' (a line break in
// a path would forge a line of its own).
std::string Printable(std::string text) {
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up are negative where char is signed, and UTF-8
        // letters would turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return text.substr(0, 200);
}

constexpr const char* kDailyPrefix = "/api/v1/daily/";

}  // namespace

// The store and the verifier are held by reference, so both must outlive this object.
BoardApi::BoardApi(ScoreStore& store, ReplayVerifier& verifier, Limits limits, Clock clock)
    : store_(store),
      verifier_(verifier),
      clock_(std::move(clock)),
      players_(limits.playerPerMinute, limits.playerBurst),
      addresses_(limits.addressPerMinute, limits.addressBurst) {}

BoardApi::Clock BoardApi::SystemClock() {
    return {[] {
                return std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                    .count();
            },
            [] {
                // The steady clock does not jump when the system time is set, so the rate limits
                // keep their pace.
                return std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            }};
}

void BoardApi::StoreAnswered() {
    // The plain read spares the usual case a write; the exchange then lets just one of several
    // threads print the line.
    if (storeDown_ && storeDown_.exchange(false)) {
        std::cerr << "fourfall-board: the store answers again\n";
    }
}

ApiResponse BoardApi::Handle(const ApiRequest& request) {
    try {
        if (request.path == "/api/v1/scores") {
            return request.method == "POST" ? Submit(request)
                                            : Error(405, "scores are sent with POST");
        }
        if (request.path == "/api/v1/health") {
            return request.method == "GET" ? Health() : Error(405, "health is read with GET");
        }
        if (request.path.rfind(kDailyPrefix, 0) == 0) {
            const std::string rest =
                request.path.substr(std::char_traits<char>::length(kDailyPrefix));
            // For /api/v1/daily/2026-03-01/top, rest is "2026-03-01/top", slash is 10 and what is
            // "top". Without a slash, what is empty and the 404 follows, so slash is a real
            // position by the time the date is cut out.
            const std::size_t slash = rest.find('/');
            const std::string what = slash == std::string::npos ? "" : rest.substr(slash + 1);
            if (what != "top" && what != "rank") {
                return Error(404, "no such address");
            }
            if (request.method != "GET") {
                return Error(405, "rankings are read with GET");
            }
            const std::optional<int> day = DayNumber(rest.substr(0, slash));
            if (!day) {
                return Error(400, "the date is not a real YYYY-MM-DD date");
            }
            return what == "top" ? Top(*day, request) : Rank(*day, request);
        }
        return Error(404, "no such address");
    } catch (const StoreUnavailable& failure) {
        // Said once when the store goes away, not at every request meanwhile.
        if (!storeDown_.exchange(true)) {
            std::string why = failure.what();
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
                why.pop_back();  // libpq ends its messages with a line break
            }
            std::cerr << "fourfall-board: the store does not answer: " << why << "\n";
        }
        return Error(503, "the ranking is unavailable for a moment; try again later");
    } catch (const std::exception& failure) {
        // Said on the board's own terminal only: the client learns nothing of its insides.
        std::cerr << "fourfall-board: " << Printable(request.method) << " "
                  << Printable(request.path) << " failed: " << failure.what() << "\n";
        return Error(500, "the board could not answer");
    }
}

ApiResponse BoardApi::Submit(const ApiRequest& request) {
    if (request.body.size() > kMaxBody) {
        return Error(413, "the body is larger than 1 MiB");
    }
    // One reading serves both limiters. The address limit comes before parsing, so bodies that do
    // not parse must pass it too; the player is known only afterwards.
    const double now = clock_.steadySeconds();
    if (!addresses_.Allow(request.address, now)) {
        return Error(429, "too many submissions from this address; wait a minute");
    }
    std::string error;
    const std::optional<Submission> submission = Submission::Parse(request.body, error);
    if (!submission) {
        return Error(400, error);
    }
    if (!players_.Allow(submission->player, now)) {
        return Error(429, "too many submissions from this player; wait a minute");
    }
    // The moves are played only once both limits have let the submission through. The calendar
    // clock is used here because it decides which days count as today and yesterday.
    const DailyReplayCheck check =
        DailyReplayCheck::Run(submission->replay, clock_.utcSeconds(), verifier_);
    if (!check.accepted) {
        return Error(422, check.error);
    }
    // The day was found from the replay's seed, and the score is one the verifier reached by
    // playing the moves.
    const ScoreEntry entry{check.day.Number(), submission->player, submission->name,
                           check.record.score, FinishedNow(),      check.game};
    const SubmitResult result = store_.Submit(entry);
    StoreAnswered();
    if (result.status == SubmitResult::Status::OtherOwner) {
        return Error(422, "another player has already sent this very game");
    }
    // Score and rank come from the standing the store returned, not from the entry just sent.
    return Reply(201, {{"date", check.day.Text()},
                       {"score", result.standing.score},
                       {"rank", result.standing.rank},
                       {"verified", true}});
}

ApiResponse BoardApi::Top(int day, const ApiRequest& request) {
    int limit = kDefaultTop;
    if (const auto given = request.query.find("limit"); given != request.query.end()) {
        const std::optional<int> number = Whole(given->second);
        // Whole also reads "0" and "-5", so the lower bound is needed as much as the upper one.
        if (!number || *number < 1 || *number > kMaxTop) {
            return Error(400, "limit is a whole number from 1 to " + std::to_string(kMaxTop));
        }
        limit = *number;
    }
    const std::vector<TopRow> top = store_.Top(day, limit);
    StoreAnswered();
    // Starting from an array, a day without rows answers "scores": []; a default json would give
    // null.
    json scores = json::array();
    for (const TopRow& row : top) {
        scores.push_back({{"rank", row.rank}, {"name", row.name}, {"score", row.score}});
    }
    return Reply(200, {{"date", game::CalendarDay::FromNumber(day).Text()}, {"scores", scores}});
}

ApiResponse BoardApi::Rank(int day, const ApiRequest& request) {
    const auto player = request.query.find("player");
    // A missing key and an empty value, as in ?player=, get the same 400 without asking the store.
    if (player == request.query.end() || player->second.empty()) {
        return Error(400, "rank needs ?player=ID");
    }
    const std::optional<Standing> standing = store_.Rank(day, player->second);
    StoreAnswered();
    if (!standing) {
        return Error(404, "that player has no entry that day");
    }
    return Reply(200, {{"rank", standing->rank}, {"score", standing->score}, {"of", standing->of}});
}

ApiResponse BoardApi::Health() {
    // A false here answers 503 without setting storeDown_ or printing; a StoreUnavailable thrown
    // instead gets both from Handle.
    if (!store_.Healthy()) {
        return Error(503, "the store does not answer");
    }
    StoreAnswered();
    return Reply(200, {{"status", "ok"}});
}

// The system clock can repeat a value or step back, so the result is at least one past the last:
// with last at 1000 and now at 990, it is 1001.
std::int64_t BoardApi::FinishedNow() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::int64_t last = lastFinished_.load();
    std::int64_t next = 0;
    // A failed exchange loads the current value into last, so next has to be computed again each
    // time round; otherwise two games could share a time.
    do {
        next = std::max(now, last + 1);
    } while (!lastFinished_.compare_exchange_weak(last, next));
    return next;
}

}  // namespace server
