// The real screens gathered by the software renderer into a surface (no display needed): a screen
// at rest gives the same picture frame after frame, so none of those frames is drawn, and what
// moves is drawn on every frame it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

class SdlSceneAtRest : public ScreenFixture {
protected:
    SdlSceneAtRest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          reader(platform::Assets::DefaultFolder()),
          scene(renderer.get(), reader) {
        device().width = 360;
        device().height = 720;
        prefs().SetInt(conf::PrefKeys::FIRST_RUN, 0);
    }

    // Runs frames as the window does and counts those with a new picture.
    int DrawnOver(int frames) {
        int drawn = 0;
        largestArea = 0;
        for (int i = 0; i < frames; ++i) {
            tw.Frames(1);
            if (scene.Prepare(world())) {
                scene.Render();
                SDL_RenderFlush(renderer.get());
                ++drawn;
                const SDL_Rect& area = scene.drawnArea();
                largestArea = std::max(largestArea, area.w * area.h);
            }
        }
        return drawn;
    }

    // Runs one frame `seconds` long; whether it has a new picture.
    bool DrawnAfter(float seconds) {
        world().Frame(seconds);
        if (!scene.Prepare(world())) {
            return false;
        }
        scene.Render();
        return true;
    }

    // The picture drawn piece by piece is the one drawn whole.
    bool MatchesWholeRedraw() {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        const std::vector<Uint8> pieces(pixels, pixels + surface->pitch * surface->h);
        scene.Invalidate();
        scene.Draw(world());
        SDL_RenderFlush(renderer.get());
        return std::equal(pieces.begin(), pieces.end(), pixels);
    }

    // The most pixels a frame of the last DrawnOver drew.
    int largestArea = 0;

    platform::sdl::SurfaceHandle surface;
    platform::sdl::RendererHandle renderer;
    platform::sdl::SdlAssetReader reader;
    platform::sdl::SceneRenderer scene;
};

TEST_F(SdlSceneAtRest, TheHomeScreenDrawsOnlyWhileSomethingMoves) {
    Load("Dashboard");
    EXPECT_EQ(DrawnOver(1), 1) << "the first frame";
    EXPECT_EQ(scene.texts().renders(), 0) << "the splash hides the texts: none is made yet";
    DrawnOver(150);  // the splash's logo plays for two seconds
    EXPECT_GT(scene.texts().renders(), 0);
    EXPECT_EQ(DrawnOver(60), 0) << "a second at rest";
    Tap("settings");
    EXPECT_GE(DrawnOver(1), 1) << "the settings open";
}

TEST_F(SdlSceneAtRest, TheGameScreenRestsWithAShapeWaitingAndDrawsEveryFrameOfAFall) {
    Load("Game");
    auto* gm = world().FindObjectOfType<manager::GameManager>();
    ASSERT_TRUE(gm);
    DrawnOver(240);
    ASSERT_EQ(gm->State(), manager::GameManager::INTERACTING);
    ASSERT_TRUE(gm->balls.currentShapeBalls.has_value());
    // The character breathes: only the little it covers is drawn again.
    DrawnOver(60);
    EXPECT_LT(largestArea, 360 * 720 / 20) << "a second with a shape waiting";
    EXPECT_TRUE(MatchesWholeRedraw());

    ASSERT_TRUE(world().PressKey(platform::Key::Space));
    EXPECT_EQ(DrawnOver(10), 10) << "the shape falls";
    EXPECT_TRUE(MatchesWholeRedraw());
}

// The window's loop sleeps as long as the world says nothing will change: the scene must then
// show nothing new until that time, and show the change once it has come.
TEST_F(SdlSceneAtRest, EachScreenTellsHowLongNothingWillChangeOnIt) {
    Load("Dashboard");
    DrawnOver(1);
    EXPECT_EQ(world().QuietSeconds(), 0) << "the splash counts its frames";
    DrawnOver(150);
    EXPECT_TRUE(std::isinf(world().QuietSeconds())) << "only a tap changes the home screen";

    Load("Game");
    auto* gm = world().FindObjectOfType<manager::GameManager>();
    ASSERT_TRUE(gm);
    world().events().Queue({platform::PointerEvent::Type::Move, 0, {180, 400}});
    DrawnOver(240);
    ASSERT_EQ(gm->State(), manager::GameManager::INTERACTING);
    // Four seconds without a touch: the player is still there, and the character breathes. Its
    // next pose, at 8 a second, is what comes next.
    for (int pose = 0; pose < 3; ++pose) {
        const float quiet = world().QuietSeconds();
        ASSERT_GT(quiet, 0) << pose;
        ASSERT_LE(quiet, 1.0f / 8 + 1e-4f) << pose;
        EXPECT_FALSE(DrawnAfter(quiet - 0.002f)) << pose;
        EXPECT_TRUE(DrawnAfter(0.004f)) << pose << ": the next pose";
    }
    world().events().Queue({platform::PointerEvent::Type::Down, 0, {180, 400}});
    EXPECT_EQ(world().QuietSeconds(), 0) << "input waits";
    DrawnOver(1);
    EXPECT_EQ(world().QuietSeconds(), 0) << "a finger is down";
    world().events().Queue({platform::PointerEvent::Type::Up, 0, {180, 400}});
    DrawnOver(1);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(world().QuietSeconds(), 0) << "the shape falls, frame " << frame;
        DrawnOver(1);
    }
    // A player who looked away: the character ends its breath and holds still.
    DrawnOver(8 * 60);
    ASSERT_EQ(gm->State(), manager::GameManager::INTERACTING);
    EXPECT_TRUE(std::isinf(world().QuietSeconds())) << "the player looked away";
    EXPECT_EQ(DrawnOver(60), 0) << "nothing moves";
    // A touch on the character: the player is back, and it breathes again.
    const platform::Vec2 character = world().CanvasToScreen({-290, 580});
    world().events().Queue({platform::PointerEvent::Type::Down, 0, character});
    world().events().Queue({platform::PointerEvent::Type::Up, 0, character});
    DrawnOver(1);
    EXPECT_LE(world().QuietSeconds(), 1.0f / 8 + 1e-4f) << "the player is back";
    EXPECT_GT(DrawnOver(60), 0) << "the character breathes again";
}

}  // namespace
