/*
 * Turns a request body into a Submission, or into an error text for the first thing found wrong.
 * Parse checks that the three fields are strings, then the name through CheckName, then the player
 * id; the replay is passed on as sent, its content unchecked. Failures come back as an empty
 * optional with `error` set.
 */
#include "server/Submission.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The code points of well-formed UTF-8 (the JSON reader has already refused any other).
template <class Visit>
void EachCodePoint(const std::string& text, Visit&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        // Made unsigned because a plain char may be negative, which would pass every comparison
        // below as a one-byte character.
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2, the
        // mask 0x1F and the lead gives 3; the next byte adds 0x29, making 0xE9.
        unsigned code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        visit(code);
        i += static_cast<std::size_t>(length);
    }
}

bool IsPlayerCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// The pointer refers into `body` and is good only while that object lives; null means `error` has
// been set.
const std::string* StringField(const nlohmann::json& body, const char* name, std::string& error) {
    const auto field = body.find(name);
    if (field == body.end() || !field->is_string()) {
        error = std::string("the body has no \"") + name + "\" string";
        return nullptr;
    }
    return field->get_ptr<const std::string*>();
}

}  // namespace

std::optional<std::string> Submission::CheckName(const std::string& name, std::string& error) {
    std::size_t first = 0;
    std::size_t end = name.size();
    while (first < end && IsSpace(name[first])) {
        ++first;
    }
    while (end > first && IsSpace(name[end - 1])) {
        --end;
    }
    std::string trimmed = name.substr(first, end - first);
    // Counted in code points, not bytes, so an accented letter in two bytes does not use up the
    // limit twice.
    int characters = 0;
    bool control = false;
    EachCodePoint(trimmed, [&](unsigned code) {
        ++characters;
        // Covers the controls below 0x20 and those from 0x7F to 0x9F. A tab at either end has been
        // trimmed by now, but one inside the name is refused.
        control = control || code < 0x20 || (code >= 0x7F && code <= 0x9F);
    });
    if (characters == 0) {
        error = "the name is empty";
        return std::nullopt;
    }
    if (characters > kMaxNameCharacters) {
        error = "the name is longer than " + std::to_string(kMaxNameCharacters) + " characters";
        return std::nullopt;
    }
    if (control) {
        error = "the name holds a control character";
        return std::nullopt;
    }
    return trimmed;
}

std::optional<Submission> Submission::Parse(const std::string& body, std::string& error) {
    // No exceptions: a body that is not JSON (or not UTF-8) reads as discarded.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the body is not a JSON object";
        return std::nullopt;
    }
    // Each lookup runs only if the one before succeeded, so `error` names the first field missing
    // and one test of `replay` covers all three.
    const std::string* name = StringField(json, "name", error);
    const std::string* player = name ? StringField(json, "player", error) : nullptr;
    const std::string* replay = player ? StringField(json, "replay", error) : nullptr;
    if (!replay) {
        return std::nullopt;
    }
    std::optional<std::string> shown = CheckName(*name, error);
    if (!shown) {
        return std::nullopt;
    }
    // The empty id needs its own test, since all_of is true for an empty range.
    if (player->empty() || player->size() > kMaxPlayerLength ||
        !std::all_of(player->begin(), player->end(), IsPlayerCharacter)) {
        error = "the player id is not 1 to " + std::to_string(kMaxPlayerLength) +
                " letters, digits, '-', '_' or '.'";
        return std::nullopt;
    }
    return Submission{std::move(*shown), *player, *replay};
}

}  // namespace server
