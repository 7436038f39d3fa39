/*
 * Reads the stored figures once, derives the average and writes each number beside its heading.
 * The numbers stay as first written, while the headings are written again whenever the language
 * changes.
 */
#include "manager/StatisticsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "conf/PrefKeys.h"
#include "manager/LanguageManager.h"
#include "manager/StoredLanguage.h"
#include "manager/WidgetSwitch.h"
#include "platform/World.h"

namespace manager {

// A total of 1234567 gives "1234567", and 12345678 gives "1.234568e+07".
std::string StatisticsManager::FormatTotal(float total) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(total));
    return buffer;
}

// The fraction goes before the division: 100.9 over 3 games is 100 / 3, shown as 33. NaN counts as
// 0, since a clamp would let it through to a conversion that has no defined result.
int StatisticsManager::Average(float total, int games) {
    if (games == 0) {
        return 0;
    }
    // A total beyond the int range, far past what play produces, is held at the range's end
    // instead of overflowing the conversion; so is the one quotient that leaves it.
    const long long whole = std::isnan(total)
                                ? 0
                                : static_cast<long long>(std::clamp(static_cast<double>(total),
                                                                    static_cast<double>(INT_MIN),
                                                                    static_cast<double>(INT_MAX)));
    // Only INT_MIN / -1 leaves the range: long long holds 2147483648, and the clamp brings it to
    // 2147483647.
    return static_cast<int>(std::clamp<long long>(whole / games, INT_MIN, INT_MAX));
}

void StatisticsManager::Start() {
    platform::PreferenceStore& prefs = world().prefs();
    // Must come before ShowHeadings, whose texts are looked up in the selected language.
    SelectChosenLanguage(prefs, world().device());
    gamesPlayed = prefs.GetInt(conf::PrefKeys::GAMES_PLAYED, 0);
    totalScore = prefs.GetFloat(conf::PrefKeys::TOTAL_SCORE, 0);
    average = Average(totalScore, gamesPlayed);
    SetText(gamesPlayedNumberText, ": " + std::to_string(gamesPlayed));
    SetText(totalScoreNumberText, ": " + FormatTotal(totalScore));
    SetText(averageNumberText, ": " + std::to_string(average));
    ShowHeadings();
    LanguageManager::Of(world()).Listen(*this, [this] { ShowHeadings(); });
}

void StatisticsManager::ShowHeadings() {
    SetText(gamesPlayedText, LanguageManager::GetText("gamesPlayed"));
    SetText(totalScoreText, LanguageManager::GetText("totalScore"));
    SetText(averageText, LanguageManager::GetText("average"));
}

void StatisticsManager::OnApplicationPause(bool paused) {
    (void)paused;
    world().prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 0);
}

}  // namespace manager
