#pragma once

#include <functional>
#include <string>

namespace platform {

// The way to the daily ranking's board: requests over HTTP to its `/api/v1/` paths, answered
// later, never within the frame that asks. The application makes one (the page's own origin in
// the browser, the `--board` address on the desktop) and hands it to the world; a world without
// one shows no ranking.
class BoardClient {
public:
    // What came back: the HTTP status and the body, or status 0 when the board could not be
    // reached at all (no network, no board there, no answer in time).
    struct Answer {
        int status = 0;
        std::string body;
    };
    using Done = std::function<void(const Answer&)>;

    virtual ~BoardClient() = default;

    // `path` starts at the API, such as "/api/v1/scores". `done` runs on the game's thread,
    // from Deliver.
    virtual void Get(const std::string& path, Done done) = 0;
    virtual void Post(const std::string& path, const std::string& json, Done done) = 0;
    // Hands the answers that came in since the last call to their callbacks; once a frame.
    virtual void Deliver() = 0;
    // Whether an answer is still to come.
    virtual bool busy() const = 0;
};

}  // namespace platform
