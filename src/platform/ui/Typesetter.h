#pragma once

#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace platform {

// How big a text comes out: the size of its picture in canvas units at `size`, its lines
// wrapped at `wrapWidth`. The window backend measures with its font.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Vec2 Measure(const Text& text, float size, float wrapWidth) = 0;
};

// Sizes the texts of a screen by the type scale: each text with a role at its role's size,
// wrapped to its box. Where one of them cannot fit its box, the whole group of that role goes
// down one step at a time until all fit, so that texts of one kind stay one size.
class Typesetter {
public:
    // A text fits when it takes at most this share of its box's width and height, leaving room
    // for the rounding of smaller windows.
    static constexpr float kFill = 0.96f;

    explicit Typesetter(TextMeasure& measure) : measure_(measure) {}

    // Sets the font size of every text with a role in `world`. Texts are measured again only
    // when their words, weight, role or box changed.
    void Fit(const World& world);

    // The steps down the scale each role took in the last Fit.
    int Step(TextRole role) const { return steps_[static_cast<int>(role)]; }
    bool Fits(const Text& text, float size);

private:
    struct Memo {
        Ref<const Text> widget;
        unsigned revision = 0;
        Vec2 box;
        bool bold = false;
        TextRole role = TextRole::Body;
        // The fewest steps down at which the text fits its box.
        int step = 0;
    };

    int StepsToFit(const Text& text);

    TextMeasure& measure_;
    std::unordered_map<const Text*, Memo> memos_;
    // The texts with a role found by the last Fit, kept to reuse its memory.
    std::vector<Text*> texts_;
    int steps_[kTextRoles.size()] = {};
};

}  // namespace platform
