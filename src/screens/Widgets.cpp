/*
 * Turns plain set-up values into objects with components, and hands back the main component so
 * that the caller can adjust it further. Every object here is created through one helper that sets
 * its parent, position and size. The builders stack on one another: a button is an image with a
 * Button added to the same object, and a note is an image with a text and a ShortNote added.
 */
#include "screens/Widgets.h"

#include "screens/Palette.h"

namespace screens {

using platform::Object;
using platform::Vec2;

namespace {

// A null parent makes a root object, which only the canvas uses. The depth is set to 0, as the
// builders take two-dimensional positions.
Object& Place(platform::World& world, Object* parent, const std::string& name, Vec2 position,
              Vec2 size) {
    Object& object = world.CreateObject(name, parent);
    object.localPosition = {position.x, position.y, 0};
    object.size = size;
    return object;
}

}  // namespace

Object& MakeCanvas(platform::World& world) {
    Object& canvas = Place(world, nullptr, "Canvas", {0, 0},
                           {platform::World::kCanvasWidth, platform::World::kCanvasHeight});
    canvas.SetTag("Canvas");
    return canvas;
}

// With the default empty sprite name the image is a plain rectangle in the given colour, which is
// how the note's band is made.
platform::Image& MakeImage(platform::World& world, Object& parent, const std::string& name,
                           Vec2 position, Vec2 size, platform::Color color,
                           const std::string& sprite) {
    Object& object = Place(world, &parent, name, position, size);
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

platform::Text& MakeText(platform::World& world, Object& parent, const std::string& name,
                         Vec2 position, Vec2 size, const std::string& text, platform::TextRole role,
                         platform::Color color) {
    Object& object = Place(world, &parent, name, position, size);
    auto& widget = object.AddComponent<platform::Text>();
    widget.SetText(text);
    widget.role = role;
    // The size follows from the role at this moment, so a caller that changes the role afterwards
    // must set fontSize too.
    widget.fontSize = platform::RoleSize(role);
    widget.color = color;
    return widget;
}

platform::Button& MakeButton(platform::World& world, Object& parent, const std::string& name,
                             Vec2 position, Vec2 size, const std::string& action,
                             std::function<void(const std::string&)> onClick,
                             const std::string& sprite, platform::Color color) {
    platform::Image& image = MakeImage(world, parent, name, position, size, color, sprite);
    // The Button goes on the image's own object, so the picture and the clickable area have the
    // same position and size.
    auto& button = image.object().AddComponent<platform::Button>();
    button.action = action;
    button.onClick = std::move(onClick);
    return button;
}

ui::ShortNote& MakeNote(platform::World& world, platform::Object& parent, const std::string& name,
                        platform::Vec2 position, platform::Vec2 size) {
    platform::Image& band = MakeImage(world, parent, name, position, size, palette::kShade);
    // The band takes no touches even while it is shown, so it does not block the widgets under it.
    band.raycastTarget = false;
    // Band and text are disabled as components while their object is left as it is, and the
    // ShortNote is added to that same object after both.
    band.enabled = false;
    auto& text = band.object().AddComponent<platform::Text>();
    text.role = platform::TextRole::Caption;
    text.color = palette::kWhite;
    text.bold = true;
    text.enabled = false;
    return band.object().AddComponent<ui::ShortNote>();
}

}  // namespace screens
