// Drawing with SDL's software renderer into a surface: needs no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/PointerHandlers.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/PictureFile.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypeScale.h"

namespace {

using platform::Color;
using platform::Object;
using platform::Vec2;
using platform::sdl::RendererHandle;
using platform::sdl::SurfaceHandle;
using platform::sdl::WritePng;

// These differ from each other in at least one channel by far more than the tolerance of Near, so
// no check can take one for another.
const Color kGrey{0.25f, 0.25f, 0.25f, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 1, 0, 1};

// A world drawn into a surface of the given size in pixels.
struct DrawFixture {
    explicit DrawFixture(int width, int height,
                         std::string assets = platform::Assets::DefaultFolder())
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          reader(std::move(assets)),
          scene(renderer.get(), reader) {
        // The device reports the size of the surface, so the screen points the world computes are
        // pixels of that surface.
        auto device = std::make_unique<platform::HeadlessDevice>();
        device->width = width;
        device->height = height;
        world = std::make_unique<platform::World>(
            std::make_unique<platform::MemoryPreferenceStore>(), std::move(device),
            std::make_unique<platform::HeadlessAudio>());
        // Canvas points count from the centre with y upwards. On a surface of 360 by 720 a unit is
        // half a pixel, so the point {-180, 0} lies at pixel (90, 360).
        canvas = &world->CreateObject("Canvas");
        canvas->size = {720, 1440};
    }

    platform::Image& AddImage(Object& parent, Vec2 at, Vec2 size, Color color,
                              const std::string& sprite = "") {
        // A new object becomes the last child of its parent, so the order of the calls is the
        // order of drawing. The world owns the object, and the reference returned is good until
        // that object is destroyed.
        Object& object = world->CreateObject("image", &parent);
        object.localPosition = {at.x, at.y, 0};
        object.size = size;
        auto& image = object.AddComponent<platform::Image>();
        image.color = color;
        image.sprite = sprite;
        return image;
    }

    platform::Text& AddText(Vec2 at, Vec2 size, const std::string& words, float fontSize,
                            Color color = {1, 1, 1, 1}) {
        // Texts are placed directly under the canvas, so one is drawn over whatever was added to
        // the canvas before it.
        Object& object = world->CreateObject("text", canvas);
        object.localPosition = {at.x, at.y, 0};
        object.size = size;
        auto& text = object.AddComponent<platform::Text>();
        text.SetText(words);
        text.fontSize = fontSize;
        text.color = color;
        return text;
    }

    void Draw() {
        scene.Draw(*world);
        // SDL may hold back draw commands to batch them. The flush carries them out, so that Pixel
        // reads the finished picture from the surface.
        SDL_RenderFlush(renderer.get());
    }

    SDL_Color Pixel(int x, int y) const {
        SDL_Color c{};
        // The pitch is the length of a row in bytes and may be more than four times the width, so
        // the row is found in bytes and only then indexed in pixels of 32 bits. Nothing checks the
        // range: x and y must lie on the surface.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The pixel under a canvas point.
    SDL_Color At(Vec2 canvasPoint) const {
        const Vec2 p = world->CanvasToScreen(canvasPoint);
        // The casts cut off the fraction and give the pixel that holds the point. The point must
        // fall on the surface.
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Members are built in this order and destroyed in reverse. The renderer needs the surface,
    // and the scene needs the renderer and the reader, so moving one of these lines could leave a
    // member using something not yet built or already gone.
    SurfaceHandle surface;
    RendererHandle renderer;
    platform::sdl::SdlAssetReader reader;
    platform::sdl::SceneRenderer scene;
    std::unique_ptr<platform::World> world;
    Object* canvas;
};

::testing::AssertionResult Near(SDL_Color actual, Color expected) {
    // Allows for rounding in scaling and blending: a channel of 0.25 stands for 63.75, so 61 to 66
    // pass. Alpha is not compared.
    const auto close = [](Uint8 a, float b) { return std::abs(a - b * 255) <= 3; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not " << expected.ToString();
}

// Places images so that each rule of the drawing order shows at a point of its own, and then reads
// those points.
TEST(SdlDraw, ActiveObjectsAndEnabledImagesInTreeOrder) {
    DrawFixture f(360, 720);
    f.AddImage(*f.canvas, {0, 0}, {720, 1440}, kGrey);
    platform::Image& below = f.AddImage(*f.canvas, {-180, 0}, {200, 200}, kRed);
    platform::Image& above = f.AddImage(*f.canvas, {-180, 0}, {100, 100}, kBlue);
    platform::Image& inactive = f.AddImage(*f.canvas, {180, 0}, {200, 200}, kGreen);
    inactive.object().SetActive(false);
    f.AddImage(inactive.object(), {0, 0}, {100, 100}, kYellow);  // hidden with its parent
    platform::Image& disabled = f.AddImage(*f.canvas, {180, 400}, {200, 200}, kGreen);
    disabled.enabled = false;
    f.AddImage(disabled.object(), {0, 0}, {100, 100}, kYellow);  // still drawn
    platform::Image& scaled = f.AddImage(*f.canvas, {0, -400}, {100, 100}, kRed);
    // Doubled in width, the image reaches 100 units to each side instead of 50, so the point 90
    // units out is inside it and the one at 110 is not.
    scaled.object().localScale = {2, 1, 1};

    f.Draw();
    EXPECT_TRUE(Near(f.At({-180, 0}), kBlue)) << "later sibling on top";
    // The blue square reaches 50 units from the shared centre and the red one 100, so 80 units up
    // only the red one is there.
    EXPECT_TRUE(Near(f.At({-180, 80}), kRed));
    EXPECT_TRUE(Near(f.At({180, 0}), kGrey)) << "inactive object and its children";
    EXPECT_TRUE(Near(f.At({180, 400}), kYellow)) << "child of a disabled image";
    // 70 units above the centre is beyond the yellow child, which reaches 50, but within the 100
    // of its disabled parent, which must leave the ground visible.
    EXPECT_TRUE(Near(f.At({180, 470}), kGrey)) << "disabled image";
    EXPECT_TRUE(Near(f.At({90, -400}), kRed)) << "scale widens the rectangle";
    EXPECT_TRUE(Near(f.At({110, -400}), kGrey));

    // The blue square moves below even the grey ground, and the red one, still above the ground,
    // now covers the spot.
    above.object().SetAsFirstSibling();
    f.Draw();
    EXPECT_TRUE(Near(f.At({-180, 0}), kRed)) << "moved under its siblings";
    (void)below;
}

// Counts the clicks on its object.
struct ClickCounter : platform::Component, platform::PointerClickHandler {
    int clicks = 0;
    void HandlePointerClick() override { ++clicks; }
};

// Checks that drawing and tapping use the same mapping: the colour seen at a point and the object
// that receives a tap there must belong to the same column.
TEST(SdlDraw, LetterboxedCanvasAndPointerAgreeOnEveryColumn) {
    struct Size {
        int width;
        int height;
        Vec2 outside;  // a pixel in the black bars
    };
    // The canvas is half as wide as it is high. At 1600x900 it is 450 pixels wide with bars of 575
    // on both sides; at 300x1000 it is 600 high with bars of 200 above and below. 450x900 fits
    // exactly and has no bar, which the negative point marks.
    const Size sizes[] = {{1600, 900, {5, 450}}, {300, 1000, {150, 5}}, {450, 900, {-1, -1}}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        DrawFixture f(size.width, size.height);
        std::vector<ClickCounter*> counters;
        std::vector<Color> colours;
        for (int column = 0; column < 8; ++column) {
            const Color colour{column / 7.0f, 1 - column / 7.0f, 0.5f, 1};
            platform::Image& image =
                f.AddImage(*f.canvas, {90.0f * column - 316, 0}, {86, 1440}, colour);
            counters.push_back(&image.object().AddComponent<ClickCounter>());
            colours.push_back(colour);
        }
        f.Draw();
        if (size.outside.x >= 0) {
            EXPECT_TRUE(
                Near(f.Pixel(static_cast<int>(size.outside.x), static_cast<int>(size.outside.y)),
                     {0, 0, 0, 1}));
        }
        for (int column = 0; column < 8; ++column) {
            const Vec2 centre{90.0f * column - 316, 600};
            EXPECT_TRUE(Near(f.At(centre), colours[column])) << "column " << column;
            const Vec2 pixel = f.world->CanvasToScreen(centre);
            // A press and a lift at the same pixel make a click once the next frame handles the
            // queue.
            f.world->events().Queue({platform::PointerEvent::Type::Down, 0, pixel});
            f.world->events().Queue({platform::PointerEvent::Type::Up, 0, pixel});
            f.world->Frame(1.0f / 60);
            for (int other = 0; other < 8; ++other) {
                // The counts add up over the loop: after the tap on column 2 the counters 0 to 2
                // stand at one and the rest at zero. This catches a tap on the wrong column as
                // well as one counted twice.
                EXPECT_EQ(counters[other]->clicks, other <= column ? 1 : 0)
                    << "tap on column " << column << ", counter " << other;
            }
        }
    }
}

// An assets folder on disk with one good picture and two broken ones. A test declares it before
// its DrawFixture, so that the folder outlasts the reader that uses it.
struct TempAssets {
    TempAssets() {
        // The counter in the name keeps the folders of different tests apart.
        folder = std::filesystem::temp_directory_path() /
                 ("fourfall-sprites-" + std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(folder / "sprites");
        SurfaceHandle green(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
        std::string problem;
        WritePng(*green, (folder / "sprites" / "dot.png").string(), problem);
        // A picture cut short, and a folder where a picture belongs.
        std::filesystem::copy_file(folder / "sprites" / "dot.png", folder / "sprites" / "torn.png");
        // The half that is left still begins like a PNG, so the fault shows only when the picture
        // is read.
        std::filesystem::resize_file(
            folder / "sprites" / "torn.png",
            std::filesystem::file_size(folder / "sprites" / "dot.png") / 2);
        std::filesystem::create_directory(folder / "sprites" / "shelf.png");
    }
    ~TempAssets() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// A phone taller than the canvas, with a notch above and the home indicator below: the canvas
// keeps to the safe area, and what covers the canvas (a backdrop picture, a plain veil) covers
// the whole screen, bars and insets too; a band at the canvas's edge stays on the canvas.
TEST(SdlDraw, OnAPhoneWhatCoversTheCanvasFillsTheScreenAndTheCanvasKeepsToTheSafeArea) {
    TempAssets assets;
    for (const bool fills : {false, true}) {
        SCOPED_TRACE(fills ? "filling the screen" : "with bars");
        DrawFixture f(390, 844, assets.folder.string());
        f.scene.fillsScreen = fills;
        auto& device = static_cast<platform::HeadlessDevice&>(f.world->device());
        // The expectations below rest on these insets: 40 pixels at the top and 20 at the bottom,
        // which leave 784 of the 844 for the canvas.
        device.safeInsets = {0, 40, 0, 20};
        f.AddImage(*f.canvas, {0, 0}, {720, 1440}, {1, 1, 1, 1}, "dot");
        platform::Image& veil = f.AddImage(*f.canvas, {0, 0}, {720, 1440}, {0, 0, 1, 1});
        // The band spans the full width but only the top 40 units, from 680 to 720, so it touches
        // the canvas's edge without covering the canvas.
        f.AddImage(*f.canvas, {0, 700}, {720, 40}, kRed);

        // The width limits the scale to 390/720, which makes the canvas 780 pixels high. The safe
        // area has 784, so about 2 are left over at each end and the canvas runs from about 42 to
        // 822.
        const Vec2 topLeft = f.world->CanvasToScreen({-360, 720});
        const Vec2 bottomRight = f.world->CanvasToScreen({360, -720});
        EXPECT_GE(topLeft.y, 40);
        EXPECT_LE(bottomRight.y, 844 - 20);
        EXPECT_NEAR(topLeft.y - 40, 844 - 20 - bottomRight.y, 1) << "centred in the safe area";

        f.Draw();
        const Color bar = fills ? Color{0, 0, 1, 1} : Color{0, 0, 0, 1};
        EXPECT_TRUE(Near(f.Pixel(5, 2), bar)) << "the top edge shows the veil";
        EXPECT_TRUE(Near(f.Pixel(385, 842), bar)) << "the bottom edge shows the veil";
        EXPECT_TRUE(Near(f.At({0, 700}), kRed)) << "the band at the canvas's top";
        // Three pixels above the canvas's top edge, where the band would show if it were stretched
        // like the veil.
        EXPECT_FALSE(Near(f.Pixel(195, static_cast<int>(topLeft.y) - 3), kRed))
            << "the band stays on the canvas";

        // With the veil gone, the picture beneath it is what has to reach the screen's edges.
        veil.enabled = false;
        f.Draw();
        EXPECT_TRUE(Near(f.Pixel(5, 2), fills ? kGreen : Color{0, 0, 0, 1}))
            << "the backdrop picture";
    }
}

TEST(SdlDraw, SpritesAndTheirStandIns) {
    TempAssets assets;
    // The capture has to exist before the first drawing, which is when the pictures are looked for
    // and reported.
    platform::LogCapture log;
    DrawFixture f(360, 720, assets.folder.string());
    f.AddImage(*f.canvas, {0, 0}, {720, 1440}, kGrey);
    f.AddImage(*f.canvas, {-200, 400}, {100, 100}, {1, 1, 1, 1}, "dot");
    f.AddImage(*f.canvas, {0, 400}, {100, 100}, {0, 0, 1, 1}, "dot");  // tinted
    f.AddImage(*f.canvas, {200, 400}, {100, 100}, kYellow, "crate");
    f.AddImage(*f.canvas, {-200, -400}, {100, 100}, kYellow, "torn");
    f.AddImage(*f.canvas, {200, -400}, {100, 100}, kYellow, "shelf");
    f.Draw();
    // The second drawing needs the same missing pictures again; a report for each frame would make
    // the counts below two.
    f.Draw();

    EXPECT_TRUE(Near(f.At({-200, 400}), kGreen)) << "picture loaded from the assets";
    // The tint multiplies channel by channel: green (0, 1, 0) times blue (0, 0, 1) is black. The
    // grey ground tells this from a picture that was not drawn at all.
    EXPECT_TRUE(Near(f.At({0, 400}), {0, 0, 0, 1})) << "green tinted blue";
    EXPECT_TRUE(Near(f.At({200, 400}), kYellow)) << "missing picture: a plain rectangle";
    EXPECT_TRUE(Near(f.At({-200, -400}), kYellow)) << "broken picture: a plain rectangle";
    // Each stand-in is reported once, with what is wrong with its file.
    const std::pair<const char*, std::string> reports[] = {
        {"crate", "is missing from the assets folder '" + assets.folder.string() + "'"},
        {"torn", "is not a picture that can be read ("},
        {"shelf", "is a directory, not a file"},
    };
    for (const auto& [sprite, what] : reports) {
        const std::string start = std::string("The picture sprites/") + sprite + ".png " + what;
        int count = 0;
        for (const platform::LogLine& line : log.lines()) {
            // Both ends of the line must match, while the text between them is left free: for the
            // torn picture it holds the reason why reading failed.
            count += line.text.starts_with(start) &&
                     line.text.ends_with("; a plain shape is drawn instead");
        }
        EXPECT_EQ(count, 1) << start;
    }
}

TEST(SdlDraw, TheFrameThatFirstShowsPicturesDrawsThemAllAndTellsOfAMissingOneOnce) {
    TempAssets assets;
    platform::LogCapture log;
    DrawFixture f(360, 720, assets.folder.string());
    // Both sprites appear at two sizes in the very first frame, so a report for each size instead
    // of each file would be counted twice.
    f.AddImage(*f.canvas, {-200, 400}, {100, 100}, {1, 1, 1, 1}, "dot");
    f.AddImage(*f.canvas, {0, 400}, {60, 60}, {1, 1, 1, 1}, "dot");
    f.AddImage(*f.canvas, {200, 400}, {100, 100}, kYellow, "crate");
    f.AddImage(*f.canvas, {200, -400}, {60, 60}, kYellow, "crate");
    f.Draw();
    EXPECT_TRUE(Near(f.At({-200, 400}), kGreen));
    EXPECT_TRUE(Near(f.At({0, 400}), kGreen));
    EXPECT_TRUE(Near(f.At({200, -400}), kYellow)) << "the stand-in";
    int reports = 0;
    for (const platform::LogLine& line : log.lines()) {
        reports += line.text.starts_with("The picture sprites/crate.png");
    }
    EXPECT_EQ(reports, 1);
}

TEST(SdlDraw, APictureResizedFrameAfterFrameKeepsOnlyItsLastSizesButEverySizeAFrameDraws) {
    TempAssets assets;
    DrawFixture f(360, 720, assets.folder.string());
    platform::Image& growing = f.AddImage(*f.canvas, {0, 0}, {40, 40}, {1, 1, 1, 1}, "dot");
    for (int frame = 0; frame < 30; ++frame) {
        // Grows from 40 to 156 units, which is 20 to 78 pixels here, so each of the thirty frames
        // asks for a size not seen before.
        growing.object().size = {40.0f + 4 * frame, 40.0f + 4 * frame};
        f.Draw();
    }
    EXPECT_LE(f.scene.sprites().pictures(), 6u) << "an animation that grew it for half a second";

    for (int size = 0; size < 8; ++size) {
        // The widths run from 20 to 62 units and the centres lie 80 apart, so the eight images do
        // not overlap. With the growing one, a frame now draws nine sizes.
        f.AddImage(*f.canvas, {-300.0f + 80 * size, 400}, {20.0f + 6 * size, 20}, {1, 1, 1, 1},
                   "dot");
    }
    f.Draw();
    // Drawn again because a strict limit could drop pictures between frames. Nine must remain,
    // although the animation above was held to six.
    f.Draw();
    EXPECT_GE(f.scene.sprites().pictures(), 9u) << "eight sizes of it on the screen at once";
}

TEST(SdlDraw, AScreenAtRestKeepsOnlyThePicturesItShows) {
    TempAssets assets;
    DrawFixture f(360, 720, assets.folder.string());
    platform::Image* opening = nullptr;
    // The screen's builder sets the pointer, so it is null until the screen has been loaded. It
    // points into the world and is good only while that screen is open.
    f.world->RegisterScreen("Opening", [&](platform::World& world) {
        Object& canvas = world.CreateObject("Canvas");
        canvas.size = {720, 1440};
        opening = &f.AddImage(canvas, {0, 0}, {40, 40}, {1, 1, 1, 1}, "dot");
        f.AddImage(canvas, {0, 400}, {100, 100}, {1, 1, 1, 1}, "dot");
    });
    f.world->LoadScreen("Opening");
    f.world->Frame(0);
    for (int frame = 0; frame < 5; ++frame) {
        // The sizes are 40, 60, 80, 100 and 120 units. The fourth equals that of the other image,
        // so five different pictures have been made in all.
        opening->object().size = {40.0f + 20 * frame, 40.0f + 20 * frame};
        f.Draw();
    }
    // As the window's loop does: a frame that would come out the same is not drawn.
    const auto rest = [&f](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            f.world->Frame(1.0f / 60);
            // Prepare returns false when nothing has changed. It is also the only call on the
            // scene during the rest, so pictures no longer needed must be let go from here and not
            // from Draw.
            EXPECT_FALSE(f.scene.Prepare(*f.world));
        }
    };
    rest(1);
    EXPECT_GE(f.scene.sprites().pictures(), 5u) << "a moment's pause in the opening";
    rest(60);
    // What is left is the opening image at its last size, 120 units, and the other one at 100.
    EXPECT_EQ(f.scene.sprites().pictures(), 2u) << "a second at rest: the two sizes shown";
    EXPECT_TRUE(Near(f.At({0, 0}), kGreen));
    EXPECT_TRUE(Near(f.At({0, 400}), kGreen));

    opening->object().size = {40, 40};
    f.Draw();
    EXPECT_TRUE(Near(f.At({0, 0}), kGreen)) << "a size let go is made again";
    // The point is 50 units from the centre both ways, inside the former square that reached 60
    // and outside the new one that reaches 20. Black here shows that the old frame was cleared.
    EXPECT_TRUE(Near(f.At({50, 50}), {0, 0, 0, 1})) << "where the larger size was";
}

TEST(SdlDraw, AButtonThatCannotBeClickedLooksDimmedAndGrey) {
    TempAssets assets;
    DrawFixture f(360, 720, assets.folder.string());
    f.AddImage(*f.canvas, {0, 0}, {720, 1440}, {0, 0, 0, 1});
    struct Case {
        const char* what;
        const char* sprite;
        Color color;
        Vec2 at;
        bool clickable;
        bool enabled;
    };
    // Either flag alone is enough to lock a button, and the look must be the same for a picture
    // and for a plain rectangle.
    const Case cases[] = {
        {"picture", "dot", {1, 1, 1, 1}, {-200, 300}, true, true},
        {"locked picture", "dot", {1, 1, 1, 1}, {0, 300}, false, true},
        {"picture of a switched off button", "dot", {1, 1, 1, 1}, {200, 300}, true, false},
        {"solid", "", kRed, {-200, -300}, true, true},
        {"locked solid", "", kRed, {0, -300}, false, true},
    };
    for (const Case& c : cases) {
        platform::Image& image = f.AddImage(*f.canvas, c.at, {100, 100}, c.color, c.sprite);
        auto& button = image.object().AddComponent<platform::Button>();
        button.clickable = c.clickable;
        button.enabled = c.enabled;
    }
    f.Draw();
    for (const Case& c : cases) {
        const SDL_Color pixel = f.At(c.at);
        const int brightest = std::max({pixel.r, pixel.g, pixel.b});
        const int darkest = std::min({pixel.r, pixel.g, pixel.b});
        if (c.clickable && c.enabled) {
            // The pictures are pure green and the solids pure red, so an unchanged button has a
            // spread of about 255 between its channels, while grey has next to none.
            EXPECT_GT(brightest - darkest, 200) << c.what << " keeps its colour";
        } else {
            EXPECT_LE(brightest - darkest, 3) << c.what << " is grey";
            EXPECT_GT(darkest, 10) << c.what << " still shows";
            // The bound comes to about 94 of 255, so a locked button has to lie between 10 and
            // that: visible, yet far from full brightness.
            EXPECT_LT(brightest, 0.6f * 255 * 0.587f + 4) << c.what << " is dimmed";
        }
    }
}

// The columns where the text left any light, in the text's row.
std::pair<int, int> LitColumns(const DrawFixture& f, int row) {
    // Stays at -1 when nothing is lit, and the pair is then {-1, -1}. Reading the red channel
    // alone is enough for white text on black.
    int first = -1;
    int last = -1;
    for (int x = 0; x < f.surface->w; ++x) {
        if (f.Pixel(x, row).r > 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

TEST(SdlDraw, TextsAreAlignedInTheirBoxAndFitIt) {
    // At this size a canvas unit is one pixel, so the centre of the box lies at pixel (360, 720).
    DrawFixture f(720, 1440);
    const std::pair<platform::TextAlign, const char*> aligns[] = {
        {platform::TextAlign::Left, "left"},
        {platform::TextAlign::Centre, "centre"},
        {platform::TextAlign::Right, "right"}};
    for (const auto& [align, name] : aligns) {
        // The upright strokes of these letters cross the middle of the line, so the single row
        // read below meets the first letter as well as the last.
        platform::Text& text = f.AddText({0, 0}, {600, 100}, "IIII", 60);
        text.align = align;
        f.Draw();
        const auto [first, last] = LitColumns(f, 720);
        const int box = 60;  // the box spans pixels 60 to 660
        if (align == platform::TextAlign::Left) {
            EXPECT_LT(first - box, 20) << name;
        } else if (align == platform::TextAlign::Right) {
            EXPECT_LT(box + 600 - last, 20) << name;
        } else {
            EXPECT_LT(std::abs((first + last) / 2 - 360), 10) << name;
        }
        // Destroyed before the next turn; otherwise the texts would lie over each other and the
        // columns measured would belong to all of them.
        f.world->Destroy(text.object());
        f.world->Frame(0);
    }

    platform::Text& longText =
        f.AddText({0, 0}, {200, 60}, "Şimdi oyna ve en yüksek puanı geç", 80);
    const auto fitted = f.scene.texts().Get(longText, 80, 200, 60);
    ASSERT_NE(fitted.texture, nullptr);
    EXPECT_LE(fitted.width, 200);
    EXPECT_LE(fitted.height, 60);
    // Zero stands for no limit. The same words at the same size come out more than three times as
    // wide as the box, so the result above really was made to fit.
    const auto free = f.scene.texts().Get(longText, 80, 0, 0);
    EXPECT_GT(free.width, 600) << "one line at the full size when nothing limits it";
}

// The splash covers the home screen's texts: they are sized for their roles once they show, and
// one over the cover at once.
TEST(SdlDraw, TextsAreSizedForTheirRolesWhenTheyShow) {
    DrawFixture f(360, 720);
    const auto roleText = [&f](const char* words) -> platform::Text& {
        // 99 serves as a marker: as long as it is still there, the text has not been sized for its
        // role.
        platform::Text& text = f.AddText({0, 300}, {600, 100}, words, 99);
        text.role = platform::TextRole::Body;
        return text;
    };
    // The order of creation decides what hides what: this text lies under the cover, and the one
    // created after the cover lies over it, at the same place.
    platform::Text& under = roleText("Skor 0");
    platform::Image& cover = f.AddImage(*f.canvas, {0, 0}, {720, 1440}, kGrey);
    f.Draw();
    EXPECT_FLOAT_EQ(under.fontSize, 99) << "nothing shows it yet";

    platform::Text& over = roleText("Altın 10");
    f.Draw();
    EXPECT_FLOAT_EQ(over.fontSize, platform::RoleSize(platform::TextRole::Body));

    // Hiding the cover changes nothing in the text itself; the next drawing finds it visible and
    // sizes it then.
    cover.enabled = false;
    f.Draw();
    EXPECT_FLOAT_EQ(under.fontSize, platform::RoleSize(platform::TextRole::Body));
}

TEST(SdlDraw, ATextIsRenderedAgainOnlyWhenItChanges) {
    DrawFixture f(360, 720);
    platform::Text& text = f.AddText({0, 0}, {600, 100}, "Skor 0", 40);
    platform::sdl::TextCache& cache = f.scene.texts();
    f.Draw();
    ASSERT_EQ(cache.renders(), 1);

    struct Step {
        const char* change;
        std::function<void()> apply;
        int renders;
    };
    // The numbers are running totals, not the renders of a single step, and each step builds on
    // the state the last one left. A step inserted in the middle shifts all the totals after it.
    const Step steps[] = {
        {"nothing", [] {}, 1},
        {"the same words", [&] { text.SetText("Skor 0"); }, 1},
        {"the colour", [&] { text.color = kRed; }, 1},
        {"the words", [&] { text.SetText("Skor 26"); }, 2},
        {"the font size", [&] { text.fontSize = 50; }, 3},
        {"the weight", [&] { text.bold = true; }, 4},
        {"the alignment", [&] { text.align = platform::TextAlign::Left; }, 5},
        {"the box",
         [&] {
             text.object().size = {300, 100};
         },
         6},
    };
    for (const Step& step : steps) {
        step.apply();
        // The first drawing may render the text again, the second must not; a cache that missed
        // each time would raise the count twice.
        f.Draw();
        f.Draw();
        EXPECT_EQ(cache.renders(), step.renders) << "after changing " << step.change;
    }

    // The colour is applied when drawing: the cached picture shows the new one.
    bool red = false;
    // The text is now aligned left in a box from pixel 105 to 255. Searching the whole row for one
    // strongly red pixel avoids relying on where a letter's stroke falls.
    for (int x = 0; x < 360 && !red; ++x) {
        const SDL_Color c = f.Pixel(x, 360);
        red = c.r > 200 && c.g < 60 && c.b < 60;
    }
    EXPECT_TRUE(red);

    f.world->Destroy(text.object());
    f.world->Frame(0);
    // The entry goes when a frame is drawn without the widget, so the size is read only after this
    // drawing.
    f.Draw();
    EXPECT_EQ(cache.size(), 0u) << "a destroyed widget's picture is let go";
    // The words, size and box are those of the first text, so a cache that compared content alone
    // could reuse a picture. The total must go from 6 to 7.
    f.AddText({0, 0}, {600, 100}, "Skor 0", 40);
    f.Draw();
    EXPECT_EQ(cache.renders(), 7) << "a new widget is never shown an old one's picture";
}

TEST(SdlDraw, TurkishLettersAreDrawn) {
    DrawFixture f(720, 1440);
    // DejaVu Sans has every Turkish letter; one it lacked would come out as the same empty box.
    const char* letters[] = {"ğ", "Ğ", "ı", "İ", "ş", "Ş", "ç", "Ç", "ö", "Ö", "ü", "Ü"};
    // Holds a coarse bitmap of each letter. A set drops duplicates, so two letters that came out
    // alike would leave fewer than twelve entries.
    std::set<std::vector<bool>> shapes;
    for (const char* letter : letters) {
        platform::Text& text = f.AddText({0, 0}, {720, 200}, letter, 120);
        f.Draw();
        std::vector<bool> shape;
        // Samples every fourth pixel of a square of 200 around the centre of the text at (360,
        // 720), which gives 50 by 50 points for each letter.
        for (int y = 620; y < 820; y += 4) {
            for (int x = 260; x < 460; x += 4) {
                shape.push_back(f.Pixel(x, y).r > 128);
            }
        }
        shapes.insert(shape);
        // The letter has to be gone before the next is drawn, or the bitmaps would show several
        // letters on top of each other and differ for the wrong reason.
        f.world->Destroy(text.object());
        f.world->Frame(0);
    }
    EXPECT_EQ(shapes.size(), std::size(letters));
}

}  // namespace
