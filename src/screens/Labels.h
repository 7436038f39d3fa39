#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace screens {

// A text widget whose LanguageController takes its text from `tag` of the English tag-based
// texts, with `values` filling its placeholders.
platform::Text& MakeLabel(platform::World& world, platform::Object& parent, const std::string& name,
                          platform::Vec2 position, platform::Vec2 size, const std::string& tag,
                          platform::TextRole role, platform::Color color = {},
                          std::optional<std::vector<std::string>> values = std::nullopt);

// A text widget whose KeyedText takes its text from `key` of the keyed text store, in the
// player's language, with `values` filling its placeholders.
platform::Text& MakeKeyedText(platform::World& world, platform::Object& parent,
                              const std::string& name, platform::Vec2 position, platform::Vec2 size,
                              const std::string& key, platform::TextRole role,
                              platform::Color color = {},
                              std::optional<std::vector<std::string>> values = std::nullopt);

}  // namespace screens
