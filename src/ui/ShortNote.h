#pragma once

#include <string>

#include "platform/Component.h"

namespace ui {

// A short message on its object's text widget, over its backing image if it has one: shown on
// top by Show, hidden again after `seconds` of the real clock (a paused or finished game still
// sees it go).
class ShortNote : public platform::Component {
public:
    float seconds = 1.8f;

    void Show(const std::string& text);
    bool Showing() const { return left_ > 0; }
    void Update() override;
    // The screen may sleep until the note is due to go.
    float QuietSeconds() const override;

private:
    void SetShown(bool shown);

    float left_ = 0;
};

}  // namespace ui
