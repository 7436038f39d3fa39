// The replay screen: the watcher of a finished game and its banner (the word, the speed and the
// way out), which stay over the game screen that the watcher loads.
#include "conf/ButtonConfig.h"
#include "manager/ReplayWatcher.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"
#include "ui/ShortNote.h"

namespace screens {

using manager::ReplayWatcher;
using platform::Ref;

void BuildReplay(platform::World& world) {
    platform::Object& banner = world.CreateObject("ReplayBanner");
    banner.size = {platform::World::kCanvasWidth, platform::World::kCanvasHeight};
    // Over the whole game: a cover that takes every touch the banner's buttons do not, so that
    // the game's buttons and touch area get none.
    MakeImage(world, banner, "replayCover", {0, 0}, {720, 1440}, {0, 0, 0, 0});
    auto& watcher = banner.AddComponent<ReplayWatcher>();
    Ref<ReplayWatcher> controller = &watcher;

    // The word on the left of the top band, over the pause button.
    MakeImage(world, banner, "replayBanner", {-235, 672}, {240, 84}, palette::kWhite, "banner")
        .raycastTarget = false;
    MakeKeyedText(world, banner, "replayText", {-235, 672}, {220, 70}, "replay",
                  platform::TextRole::Heading, palette::kTitle)
        .bold = true;
    auto send = [controller](const std::string& action) {
        if (ReplayWatcher* target = controller.get()) {
            if (action == conf::ButtonConfig::REPLAY_SPEED) {
                target->ToggleSpeed();
            } else {
                target->Exit();
            }
        }
    };
    // The speed and the way out stand below the power-ups, above where the shapes wait, so that
    // the gold stays in sight.
    constexpr float kControlsY = 430;
    MakeImage(world, banner, "replayControls", {235, kControlsY}, {240, 84}, palette::kWhite,
              "banner")
        .raycastTarget = false;
    MakeButton(world, banner, "replaySpeed", {160, kControlsY}, {76, 76},
               conf::ButtonConfig::REPLAY_SPEED, send, "btn_speed");
    platform::Text& speed = MakeText(world, banner, "replaySpeedText", {235, kControlsY}, {70, 70},
                                     "1x", platform::TextRole::Figure, palette::kText);
    speed.bold = true;
    watcher.speedText = &speed;
    MakeButton(world, banner, "replayExit", {310, kControlsY}, {76, 76},
               conf::ButtonConfig::REPLAY_EXIT, send, "btn_close");

    watcher.note = &MakeNote(world, banner, "replayNote", {0, 190}, {620, 70});
}

}  // namespace screens
