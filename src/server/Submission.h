#pragma once

#include <optional>
#include <string>

namespace server {

// A request to rank a game: the body of POST /api/v1/scores.
struct Submission {
    std::string name;    // as the player gave it, trimmed
    std::string player;  // the install's id
    std::string replay;  // the exported game's text

    static constexpr int kMaxNameCharacters = 20;
    static constexpr std::size_t kMaxPlayerLength = 64;

    // The submission in a JSON body; none, with why in `error`, for a body that is not one:
    // not JSON, not an object of the three strings, a name that is empty or longer than 20
    // characters after trimming or holds a control character, a player id that is not 1 to 64
    // letters, digits, '-', '_' or '.'.
    static std::optional<Submission> Parse(const std::string& body, std::string& error);

    // `name` without the white space at its ends, when it is a name a ranking shows; none, with
    // why in `error`, otherwise.
    static std::optional<std::string> CheckName(const std::string& name, std::string& error);
};

}  // namespace server
