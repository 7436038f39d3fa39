#pragma once

#include <optional>
#include <string>

#include "manager/GameRecord.h"
#include "platform/Component.h"
#include "platform/KeyHandler.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/TextHandler.h"
#include "platform/ui/Text.h"

namespace manager {

// The daily game's summary offers its game to the day's ranking: a button, the name asked the
// first time (typed on the system's keyboard) and a line that says what the board answered.
// Nothing is sent unless the player taps the button.
class RankingCard : public platform::Component,
                    public platform::KeyHandler,
                    public platform::TextHandler {
public:
    platform::Ref<platform::Object> submitButton;
    platform::Ref<platform::Text> status;
    // Asks the name: the prompt or the rule it broke, the name as typed, OK and Cancel.
    platform::Ref<platform::Object> namePanel;
    platform::Ref<platform::Text> nameHint;
    platform::Ref<platform::Text> nameField;

    // Shows the button for a finished daily game, where the ranking is offered.
    void Offer(const GameRecord& record);
    void SubmitClicked();
    void ConfirmName();
    void CancelName();

    bool HandleKey(platform::Key key) override;
    bool HandleText(const std::string& text) override;
    void OnDestroy() override;

    bool typing() const { return typing_; }
    const std::string& typed() const { return typed_; }

private:
    void Send();
    void SetTyping(bool typing);
    void Say(const std::string& text);

    std::optional<GameRecord> record_;
    std::string typed_;
    bool typing_ = false;
};

}  // namespace manager
