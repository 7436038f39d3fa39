#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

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
    float fontSize = 40;
    TextAlign align = TextAlign::Centre;
    bool bold = false;

private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace platform
