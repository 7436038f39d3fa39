// Hostile requests to the ranking service. The input is a request's path on its first line
// (with an optional "?query") and its body after it; the board's API answers it as a GET and as
// a POST, over a store in memory, and the body is read on its own as a submission and as an
// exported replay, whose daily game is then played over the model, and as an X-Forwarded-For
// header from a trusted proxy. Every answer must be JSON with a status the API gives, and the
// address taken from the header an address; nothing may crash, leak or hang.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/BoardApi.h"
#include "server/DailyReplayCheck.h"
#include "server/ModelReplayVerifier.h"
#include "server/Submission.h"
#include "server/TrustedProxies.h"

namespace {

// The afternoon of 2026-12-23: the seed corpus holds that day's daily games.
constexpr std::int64_t kNow = 1797984000 + 15 * 3600;

// Keeps what it is given, as the real stores do, for the ranks and the top to read back.
class MemoryStore : public server::ScoreStore {
public:
    server::SubmitResult Submit(const server::ScoreEntry& entry) override {
        auto& best = entries_[entry.player];
        best = std::max(best, entry.score);
        return {server::SubmitResult::Status::Stored, {1, best, static_cast<int>(entries_.size())}};
    }
    std::vector<server::TopRow> Top(int, int limit) override {
        std::vector<server::TopRow> rows;
        for (const auto& [player, score] : entries_) {
            if (static_cast<int>(rows.size()) == limit) {
                break;
            }
            rows.push_back({static_cast<int>(rows.size()) + 1, player, score});
        }
        return rows;
    }
    std::optional<server::Standing> Rank(int, const std::string& player) override {
        const auto found = entries_.find(player);
        if (found == entries_.end()) {
            return std::nullopt;
        }
        return server::Standing{1, found->second, static_cast<int>(entries_.size())};
    }
    bool Healthy() override { return true; }

private:
    std::map<std::string, int> entries_;
};

std::map<std::string, std::string> Query(const std::string& text) {
    std::map<std::string, std::string> query;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        query.emplace(pair.substr(0, equals),
                      equals == std::string::npos ? "" : pair.substr(equals + 1));
        start = end + 1;
    }
    return query;
}

void Expect(const server::ApiResponse& response) {
    const int status = response.status;
    const bool known = status == 200 || status == 201 || status == 400 || status == 404 ||
                       status == 405 || status == 413 || status == 422 || status == 429;
    if (!known || !nlohmann::json::accept(response.body)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static server::ModelReplayVerifier verifier;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string target = input.substr(0, newline);
    const std::string body = newline == std::string::npos ? "" : input.substr(newline + 1);
    const std::size_t mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const auto query = mark == std::string::npos ? std::map<std::string, std::string>{}
                                                 : Query(target.substr(mark + 1));

    MemoryStore store;
    // No limits: every input reaches the checks behind them.
    server::BoardApi api(store, verifier, {0, 0, 0, 0}, {[] { return kNow; }, [] { return 0.0; }});
    Expect(api.Handle({"GET", path, query, body, "127.0.0.1"}));
    Expect(api.Handle({"POST", path, query, body, "127.0.0.1"}));
    Expect(api.Handle({"POST", "/api/v1/scores", {}, body, "127.0.0.1"}));

    std::string error;
    if (const auto submission = server::Submission::Parse(body, error)) {
        std::string again;
        if (!server::Submission::CheckName(submission->name, again) || submission->name.empty()) {
            std::abort();  // a name once accepted stays accepted
        }
    }
    // What a client writes into the header never becomes a rate limit's key that is no address.
    static const server::TrustedProxies proxies = [] {
        server::TrustedProxies made;
        made.Add("10.0.0.5,::1");
        return made;
    }();
    const std::string client = proxies.ClientOf("10.0.0.5", body);
    if (server::TrustedProxies::Canonical(client) != client) {
        std::abort();
    }
    const server::DailyReplayCheck check = server::DailyReplayCheck::Run(body, kNow, verifier);
    if (check.accepted && (!check.record.daily || check.game.size() != 16)) {
        std::abort();
    }
    return 0;
}
