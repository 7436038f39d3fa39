/*
 * Starts the skeletal animations of exploding balls and of the logo, and sets animationComplete
 * when one ends. Both public calls go through Play, which finds the graphic, starts the named
 * animation at the given speed and registers the completion callback.
 */
#include "manager/AnimationManager.h"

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
    // A code that is no colour plays at normal speed.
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
    if (ball) {
        // The burst takes the ball's place on the screen.
        if (auto* image = ball->object().GetComponent<platform::Image>()) {
            image->enabled = false;
        }
    }
    // Without a ball among the parents, -1 is passed as a code for no colour.
    Play("yokolma", ExplosionSpeed(ball ? ball->color : -1));
}

void AnimationManager::PlayLogoAnimation() {
    Play("animation", 1);
}

void AnimationManager::Play(const char* animation, float speed) {
    gm = Manager::CurrentAs<GameManager>();
    // Looked up again here, so that an animation can be asked for before Start has run.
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
    // At speed 3, an animation of 1.5 seconds is over in half a second.
    entry->timeScale = speed;
    state.onComplete.push_back([this](platform::TrackEntry&) { animationComplete = true; });
}

}  // namespace manager
