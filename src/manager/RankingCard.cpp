/*
 * Offers a finished game's record to the day's ranking and shows the answer in a status line.
 * Offer stores the record and shows the button; a tap sends at once if a name is stored, otherwise
 * it opens the name panel, and confirming there stores the name and sends. SetTyping switches the
 * panel, the button and the device's text input together, and keys and text are taken only while
 * it is on.
 */
#include "manager/RankingCard.h"

#include "manager/DailyRanking.h"
#include "manager/LanguageManager.h"
#include "platform/World.h"

namespace manager {

namespace {

// A name longer than the rules allow is not typed further; the bytes bound what a pasted text
// can add at once.
constexpr std::size_t kMaxTypedBytes = 4 * DailyRanking::kMaxName;

void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (platform::Object* target = object.get()) {
        target->SetActive(active);
    }
}

}  // namespace

void RankingCard::Offer(const GameRecord& record) {
    if (!DailyRanking(world()).offered()) {
        return;
    }
    record_ = record;
    SetActive(submitButton, true);
}

void RankingCard::SubmitClicked() {
    if (!record_) {
        return;
    }
    if (DailyRanking(world()).name().empty()) {
        SetTyping(true);
        return;
    }
    Send();
}

void RankingCard::ConfirmName() {
    const std::string name = DailyRanking::CleanName(typed_);
    // With nothing left after cleaning, the panel stays open with the typed text, and the hint
    // changes to the rule.
    if (name.empty()) {
        if (nameHint) {
            nameHint->SetText(LanguageManager::GetText("rankingNameRule"));
        }
        return;
    }
    DailyRanking(world()).SetName(name);
    // This shows the submit button again, so it must come before Send, which hides it.
    SetTyping(false);
    Send();
}

void RankingCard::CancelName() {
    // The record is kept, so the button that returns can start the name again.
    SetTyping(false);
}

bool RankingCard::HandleKey(platform::Key key) {
    if (!typing_) {
        return false;
    }
    if (key == platform::Key::Enter) {
        ConfirmName();
    } else if (key == platform::Key::Backspace && !typed_.empty()) {
        // Back over one character, whatever its length in UTF-8.
        std::size_t at = typed_.size() - 1;
        // Continuation bytes have the form 10xxxxxx. For "é", bytes c3 a9, a9 & c0 is 80, so the
        // index steps back to c3 and both bytes are erased.
        while (at > 0 && (static_cast<unsigned char>(typed_[at]) & 0xc0) == 0x80) {
            --at;
        }
        typed_.erase(at);
        if (nameField) {
            nameField->SetText(typed_);
        }
    }
    return true;
}

bool RankingCard::HandleText(const std::string& text) {
    if (!typing_) {
        return false;
    }
    // Text that would pass the bound is dropped whole, not cut, so no UTF-8 character is split.
    if (typed_.size() + text.size() <= kMaxTypedBytes) {
        typed_ += text;
        if (nameField) {
            nameField->SetText(typed_);
        }
    }
    return true;
}

void RankingCard::OnDestroy() {
    // Text input belongs to the device and would otherwise stay on after a card destroyed during
    // typing.
    if (typing_) {
        world().device().SetTextInput(false);
    }
}

void RankingCard::SetTyping(bool typing) {
    typing_ = typing;
    SetActive(namePanel, typing);
    // The offer waits under the panel; a second tap there would start the name again.
    SetActive(submitButton, !typing);
    if (typing) {
        typed_.clear();
        if (nameField) {
            nameField->SetText("");
        }
        if (nameHint) {
            nameHint->SetText(LanguageManager::GetText("rankingName"));
        }
    }
    world().device().SetTextInput(typing);
}

void RankingCard::Send() {
    SetActive(submitButton, false);
    Say(LanguageManager::GetText("rankingSending"));
    // The answer may come after the card is gone; the Ref then gives null and the answer is
    // dropped.
    platform::Ref<RankingCard> self = this;
    // Needs an offered record: SubmitClicked turns back without one, before the panel can open.
    DailyRanking(world()).Submit(*record_, [self](const DailyRanking::Outcome& outcome) {
        if (RankingCard* card = self.get()) {
            card->Say(DailyRanking::Say(outcome));
        }
    });
}

void RankingCard::Say(const std::string& text) {
    if (platform::Text* line = status.get()) {
        line->SetText(text);
        line->enabled = true;
    }
}

}  // namespace manager
