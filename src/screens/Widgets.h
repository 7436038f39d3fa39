#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ShortNote.h"

// Small builders for the screens' set-up data. Positions and sizes are canvas units (720 x 1440,
// origin at the centre, y up), relative to the parent.
namespace screens {

// The root of a screen's widgets: 720 x 1440, tagged "Canvas".
platform::Object& MakeCanvas(platform::World& world);

// An object with an image: a solid rectangle, or the named sprite, tinted by `color`.
platform::Image& MakeImage(platform::World& world, platform::Object& parent,
                           const std::string& name, platform::Vec2 position, platform::Vec2 size,
                           platform::Color color, const std::string& sprite = "");

// An object with a text widget of the role's kind, which does not catch the pointer.
platform::Text& MakeText(platform::World& world, platform::Object& parent, const std::string& name,
                         platform::Vec2 position, platform::Vec2 size, const std::string& text,
                         platform::TextRole role, platform::Color color = {});

// A button: the named sprite, tinted by `color`, catching the pointer, and a Button that sends
// `action` to `onClick`.
platform::Button& MakeButton(platform::World& world, platform::Object& parent,
                             const std::string& name, platform::Vec2 position, platform::Vec2 size,
                             const std::string& action,
                             std::function<void(const std::string&)> onClick,
                             const std::string& sprite, platform::Color color = {1, 1, 1, 1});

// A short message on a dark band, hidden until its ShortNote shows it.
ui::ShortNote& MakeNote(platform::World& world, platform::Object& parent, const std::string& name,
                        platform::Vec2 position, platform::Vec2 size);

}  // namespace screens
