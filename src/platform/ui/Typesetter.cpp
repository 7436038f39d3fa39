/*
 * Gives the texts of each role one common size. Fit gathers the texts, looks up or measures the
 * steps each needs, and writes the sizes only after the last one, since a later text may still
 * push its role down.
 */
#include "platform/ui/Typesetter.h"

#include <algorithm>

#include "platform/Object.h"

namespace platform {

namespace {

// Hidden texts count too, so showing one later does not resize its role.
void CollectTexts(const Object& object, std::vector<Text*>& texts) {
    if (object.destroyed()) {
        return;
    }
    if (auto* text = object.GetComponent<Text>(); text && text->role) {
        texts.push_back(text);
    }
    for (const auto& child : object.children()) {
        CollectTexts(*child, texts);
    }
}

}  // namespace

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
    // A heading that first fits at 35.64 units stops at step 2 (44 x 0.9 x 0.9). At kMaxTypeSteps
    // the search ends, whether the text fits or not.
    while (step < kMaxTypeSteps && !Fits(text, RoleSize(*text.role, step))) {
        ++step;
    }
    return step;
}

void Typesetter::Fit(const World& world) {
    texts_.clear();
    for (const auto& root : world.roots()) {
        CollectTexts(*root, texts_);
    }
    std::fill(std::begin(steps_), std::end(steps_), 0);
    for (Text* text : texts_) {
        Memo& memo = memos_[text];
        const Vec2 box = text->object().size;
        // A widget made where a destroyed one lived finds that one's memo: the handle tells.
        if (memo.widget.get() != text || memo.revision != text->revision() || memo.box.x != box.x ||
            memo.box.y != box.y || memo.bold != text->bold || memo.role != *text->role) {
            memo = {text, text->revision(), box, text->bold, *text->role, StepsToFit(*text)};
        }
        int& step = steps_[static_cast<int>(*text->role)];
        // Steps of 0, 2 and 1 within a role give 2.
        step = std::max(step, memo.step);
    }
    for (Text* text : texts_) {
        text->fontSize = RoleSize(*text->role, Step(*text->role));
    }
    std::erase_if(memos_, [](const auto& item) { return !item.second.widget; });
}

}  // namespace platform
