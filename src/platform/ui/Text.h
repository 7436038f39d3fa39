#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/TypeScale.h"

namespace platform {

enum class TextAlign { Left, Centre, Right };

// A text widget. Setting the text it already shows changes nothing, so labels refreshed on
// every frame cost no rendering.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& text) {
        if (text != text_) {
            text_ = text;
            ++revision_;
        }
    }
    // Grows whenever the text changes; the renderer keeps its texture while it stays the same.
    unsigned revision() const { return revision_; }

    Color color;
    // The size drawn, in canvas units. A text with a role takes it from the type scale, set by
    // the Typesetter; one without keeps its own.
    float fontSize = 40;
    std::optional<TextRole> role;
    TextAlign align = TextAlign::Centre;
    bool bold = false;

private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace platform
