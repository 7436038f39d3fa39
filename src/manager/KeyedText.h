#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace manager {

// Gives the text widget on its object the text of `key` in the player's language, with the
// numbered placeholders "[1]", "[2]", ... filled from `values`. It follows a change of language
// on the next frame.
class KeyedText : public platform::Component {
public:
    std::string key;
    std::optional<std::vector<std::string>> values;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    // The language changes only on a tap.
    float QuietSeconds() const override { return std::numeric_limits<float>::infinity(); }

private:
    void Refresh();

    // The language whose text the widget shows; empty before the first refresh.
    std::string shownLanguage_;
};

}  // namespace manager
