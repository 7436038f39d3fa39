#include "platform/ui/Typesetter.h"

#include <algorithm>
#include <vector>

#include "platform/Object.h"

namespace platform {

bool Typesetter::Fits(const Text& text, float size) {
    const Vec2 box = text.object().size;
    const Vec2 shown = measure_.Measure(text, size, box.x * kFill);
    return shown.x <= box.x * kFill && shown.y <= box.y * kFill;
}

int Typesetter::StepsToFit(const Text& text) {
    if (text.text().empty()) {
        return 0;
    }
    int step = 0;
    while (step < kMaxTypeSteps && !Fits(text, RoleSize(*text.role, step))) {
        ++step;
    }
    return step;
}

void Typesetter::Fit(const World& world) {
    std::vector<Text*> texts;
    world.ForEachObject([&](Object& object) {
        if (object.destroyed()) {
            return;
        }
        if (auto* text = object.GetComponent<Text>(); text && text->role) {
            texts.push_back(text);
        }
    });
    std::fill(std::begin(steps_), std::end(steps_), 0);
    for (Text* text : texts) {
        Memo& memo = memos_[text];
        const Vec2 box = text->object().size;
        // A widget made where a destroyed one lived finds that one's memo: the handle tells.
        if (memo.widget.get() != text || memo.revision != text->revision() || memo.box.x != box.x ||
            memo.box.y != box.y || memo.bold != text->bold || memo.role != *text->role) {
            memo = {text, text->revision(), box, text->bold, *text->role, StepsToFit(*text)};
        }
        int& step = steps_[static_cast<int>(*text->role)];
        step = std::max(step, memo.step);
    }
    for (Text* text : texts) {
        text->fontSize = RoleSize(*text->role, Step(*text->role));
    }
    std::erase_if(memos_, [](const auto& item) { return !item.second.widget; });
}

}  // namespace platform
