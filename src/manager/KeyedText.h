#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace manager {

// Gives the text widget on its object the text of `key` in the player's language, with the
// numbered placeholders "[1]", "[2]", ... filled from `values`: when it starts, and again each
// time the language changes.
class KeyedText : public platform::Component {
public:
    std::string key;
    std::optional<std::vector<std::string>> values;

    void Start() override;
    // Writes the text again: after a change of `key` or `values`.
    void Refresh();
};

}  // namespace manager
