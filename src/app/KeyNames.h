#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/KeyHandler.h"

namespace app {

// The keys a script can press, by the names its `key` command takes.
inline constexpr std::array<std::pair<const char*, platform::Key>, 10> kKeyNames = {{
    {"left", platform::Key::Left},
    {"right", platform::Key::Right},
    {"up", platform::Key::Up},
    {"down", platform::Key::Down},
    {"space", platform::Key::Space},
    {"enter", platform::Key::Enter},
    {"escape", platform::Key::Escape},
    {"p", platform::Key::P},
    {"back", platform::Key::Back},
    {"backspace", platform::Key::Backspace},
}};

// The place of the key named `name` in kKeyNames.
constexpr int KeyIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(kKeyNames.size()); ++i) {
        if (name == kKeyNames[i].first) {
            return i;
        }
    }
    return -1;
}

}  // namespace app
