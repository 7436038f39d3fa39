// What the game screen shows and buzzes as points come, for looks only: nothing in the turn
// waits for it, and a game played again from its log takes the same steps with or without it.
#include <algorithm>
#include <string>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/DailyGame.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/LanguageManager.h"
#include "manager/RankingCard.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "ui/CountingNumber.h"
#include "ui/RisingText.h"
#include "ui/ShortNote.h"
#include "util/Language.h"

namespace manager {

namespace {

// Buzz lengths in milliseconds: a tick for an explosion, more for a chain and for the end.
constexpr int kExplosionBuzz = 25;
constexpr int kComboBuzz = 60;
constexpr int kGameOverBuzz = 250;
// The points rise from just above the group; the multiplier stands higher, over the board.
constexpr float kPointsLift = 50;
constexpr float kComboY = 60;

// How far the summary's home and restart buttons stand from its centre beside the share button.
constexpr float kSpreadButtons = 175;

// 3920 as "3,920" (or "3.920"): digits in groups of three.
std::string GroupedDigits(int number, char separator) {
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(digits.begin() + at, separator);
    }
    return number < 0 ? "-" + digits : digits;
}

platform::Vec2 TopCentre(const BallList& group) {
    float left = 0, right = 0, top = 0;
    bool first = true;
    for (const auto& ball : group) {
        if (!ball) {
            continue;
        }
        const platform::Vec3 at = ball->object().localPosition;
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    return {(left + right) / 2, top};
}

}  // namespace

void GameManager::ShowPoints(int points) {
    if (scoreCounter) {
        scoreCounter->CountTo(score);
    } else {
        scoreText->SetText(std::to_string(score));
    }
    platform::Object* canvas = scoreText->object().parent();
    if (points <= 0 || !ballsToExplode || ballsToExplode->empty() || !canvas) {
        return;
    }
    const platform::Vec2 at = TopCentre(*ballsToExplode);
    if (pointsTemplate) {
        platform::Object& rising =
            world().Instantiate(pointsTemplate, canvas, {at.x, at.y + kPointsLift, 0});
        rising.GetComponent<platform::Text>()->SetText("+" + std::to_string(points));
    }
    bestCombo = std::max(bestCombo, comboMultiplier);
    if (comboMultiplier > 1 && comboTemplate) {
        const std::vector<std::string> values{std::to_string(comboMultiplier)};
        platform::Object& combo = world().Instantiate(comboTemplate, canvas, {0, kComboY, 0});
        combo.GetComponent<platform::Text>()->SetText(
            util::Language::FillPlaceholders(LanguageManager::GetText("combo"), &values));
    }
    Buzz(comboMultiplier > 1 ? kComboBuzz : kExplosionBuzz);
}

void GameManager::ShowGameOverFeedback(bool newBest) {
    // The shape that found no room would peek out above the summary.
    if (balls.currentShapeBalls) {
        for (const auto& ball : *balls.currentShapeBalls) {
            if (platform::Image* image = ball ? ImageOf(*ball) : nullptr) {
                image->enabled = false;
            }
        }
    }
    if (scoreCounter) {
        scoreCounter->CountTo(score);
    }
    if (newBestText) {
        newBestText->SetText(LanguageManager::GetText("newBest"));
        newBestText->enabled = newBest;
        // Its moment: a copy of the mark pops over it once and fades, in place, as the title
        // stands right above it.
        if (platform::Object* card = newBestText->object().parent();
            newBest && card && comboTemplate) {
            platform::Object& rising =
                world().Instantiate(comboTemplate, card, newBestText->object().localPosition);
            rising.GetComponent<platform::Text>()->SetText(newBestText->text());
            if (auto* motion = rising.GetComponent<ui::RisingText>()) {
                motion->speed = 0;
            }
        }
    }
    Buzz(kGameOverBuzz);
    // A daily result can be handed on; the summary's buttons move apart to make room.
    const bool share = shareButton && recorder.daily() && !store_;
    if (share) {
        ImageOf(*shareButton)->enabled = true;
        shareButton->clickable = true;
        homeButtonGameOver->object().localPosition.x = -kSpreadButtons;
        restartButtonGameOver->object().localPosition.x = kSpreadButtons;
        if (rankingCard && finishedDaily_) {
            rankingCard->Offer(*finishedDaily_);
        }
    }
}

std::string GameManager::BarLabel(int count) {
    const int full = conf::Config::BAR_TOTAL_SIZE;
    return std::to_string(std::clamp(count, 0, full)) + "/" + std::to_string(full);
}

std::string GameManager::DailyResultText() const {
    const std::vector<std::string> values{
        game::UtcDay(world().device().UtcSeconds()).Text(),
        GroupedDigits(score, LanguageManager::GetLanguage() == "TR" ? '.' : ','),
        std::to_string(bestCombo), world().device().OwnAddress().value_or(FOURFALL_HOMEPAGE)};
    return util::Language::FillPlaceholders(LanguageManager::GetText("dailyResult"), &values);
}

void GameManager::ShareDailyResult() {
    const char* said = "shareFailed";
    switch (world().device().ShareText(DailyResultText())) {
        case platform::Device::TextShare::Shared:
            said = "shared";
            break;
        case platform::Device::TextShare::Copied:
            said = "copied";
            break;
        case platform::Device::TextShare::Failed:
            break;
    }
    if (shareNote) {
        shareNote->Show(LanguageManager::GetText(said));
    }
}

void GameManager::Buzz(int milliseconds) {
    if (store_ || world().prefs().GetInt(conf::PrefKeys::VIBRATION_MUTE, 0) == 1) {
        return;
    }
    world().device().Vibrate(milliseconds);
}

}  // namespace manager
