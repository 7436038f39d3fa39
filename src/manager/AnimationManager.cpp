/*
 * Starts a one-shot skeletal animation on track 1 and, for a ball's burst, fades the ball's
 * picture in step with it. PlayExplodeAnimation remembers the picture and hands over to Play,
 * which has the animation state set animationComplete when the track ends. Update then reads the
 * same track each frame to work out the picture's alpha, and letting go of the picture ends the
 * fade.
 */
#include "manager/AnimationManager.h"

#include <algorithm>
#include <limits>

#include "game/Colour.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace manager {

namespace {

// How much faster than normal each colour's explosion plays.
float ExplosionSpeed(int color) {
    const std::optional<game::Colour> colour = game::ColourOf(color);
    if (!colour) {
        return 1;
    }
    switch (*colour) {
        case game::Colour::Red:
            return 3;
        case game::Colour::Yellow:
            return 6;
        case game::Colour::Purple:
            return 2;
        default:
            return 1.5f;
    }
}

}  // namespace

void AnimationManager::Start() {
    graphic_ = object().GetComponent<platform::SkeletonGraphic>();
}

void AnimationManager::PlayExplodeAnimation() {
    const BallScript* ball = object().GetComponentInParent<BallScript>();
    // The burst grows over the ball, whose picture, symbol and all, fades as it plays: the
    // player still sees which balls went.
    fading_ = ball ? ball->object().GetComponent<platform::Image>() : nullptr;
    Play("yokolma", ExplosionSpeed(ball ? ball->color : -1));
}

void AnimationManager::Update() {
    platform::Image* image = fading_.get();
    if (!image) {
        return;
    }
    const platform::TrackEntry* entry = graphic_ ? graphic_->state().Current(1) : nullptr;
    // A missing entry, a finished animation or a duration of 0 counts as progress 1, so the
    // picture goes at once instead of dividing by zero or staying half faded. At 0.5 s of a 2 s
    // burst, progress is 0.25 and the alpha 0.75.
    const float progress = !entry || animationComplete || entry->duration <= 0
                               ? 1
                               : std::clamp(entry->time / entry->duration, 0.0f, 1.0f);
    image->color.a = 1 - progress;
    if (progress >= 1) {
        image->enabled = false;
        fading_ = nullptr;
    }
}

float AnimationManager::QuietSeconds() const {
    return fading_ ? 0 : std::numeric_limits<float>::infinity();
}

void AnimationManager::PlayLogoAnimation() {
    Play("animation", 1);
}

void AnimationManager::Play(const char* animation, float speed) {
    gm = Manager::CurrentAs<GameManager>();
    // Play can be called before Start has looked the graphic up, so the lookup is repeated here.
    if (!graphic_) {
        graphic_ = object().GetComponent<platform::SkeletonGraphic>();
    }
    if (!graphic_) {
        return;
    }
    graphic_->enabled = true;
    platform::AnimationState& state = graphic_->state();
    platform::TrackEntry* entry = state.SetAnimation(1, animation, false);
    if (!entry) {
        // Without its animation data the explosion must not hold the game up forever.
        animationComplete = true;
        return;
    }
    entry->timeScale = speed;
    state.onComplete.push_back([this](platform::TrackEntry&) { animationComplete = true; });
}

}  // namespace manager
