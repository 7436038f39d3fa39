#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

// The statistics screen: finished games, the total of their scores and the average score, read
// once when the screen starts, under headings in the player's language.
class StatisticsManager : public platform::Component {
public:
    platform::Ref<platform::Text> gamesPlayedText;
    platform::Ref<platform::Text> totalScoreText;
    platform::Ref<platform::Text> averageText;
    platform::Ref<platform::Text> gamesPlayedNumberText;
    platform::Ref<platform::Text> totalScoreNumberText;
    platform::Ref<platform::Text> averageNumberText;

    // Reads the figures, and shows the headings now and after each change of language.
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // The total as shown: at most seven significant digits, so whole totals below ten million
    // are plain digits and larger ones take an exponent ("1e+07").
    static std::string FormatTotal(float total);
    // The whole part of the total divided by the games, both truncated toward zero; 0 with no
    // games.
    static int Average(float total, int games);

private:
    void ShowHeadings();

    int gamesPlayed = 0;
    float totalScore = 0;
    int average = 0;
};

}  // namespace manager
