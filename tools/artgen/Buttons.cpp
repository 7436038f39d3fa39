#include "Icons.h"
#include "Palette.h"
#include "Sprites.h"

namespace artgen {

namespace {

// A glossy button of the colour with the icon on it: round when it is square, a pill when it
// is wider.
Image DrawButton(Rgba body, const Shape& icon, int width, int height) {
    Image image(width, height);
    const Vec c = image.centre();
    const float s = static_cast<float>(height);
    const float stretch = (width - height) / 2.0f;
    const Shape rim = RoundedBox(c, {0.45f * s + stretch, 0.45f * s}, 0.45f * s);
    const Shape face = RoundedBox(c + Vec{0, -0.01f * s}, {0.4f * s + stretch, 0.4f * s}, 0.4f * s);
    image.Shadow(rim, {0, 0.035f * s}, 0.05f * s, 0.45f);
    image.Fill(
        rim,
        Linear(c - Vec{0, 0.45f * s}, c + Vec{0, 0.45f * s},
               {{0, Lighter(body, 0.35f)}, {0.5f, Darker(body, 0.3f)}, {1, Darker(body, 0.55f)}}));
    image.Fill(face, Linear(c - Vec{0, 0.4f * s}, c + Vec{0, 0.4f * s},
                            {{0, Lighter(body, 0.3f)}, {0.55f, body}, {1, Darker(body, 0.2f)}}));
    // Soft gloss over the upper half of the face.
    image.Fill(Intersect(Ellipse(c + Vec{0, -0.2f * s}, 0.33f * s + stretch, 0.2f * s), face),
               Linear(c - Vec{0, 0.4f * s}, c, {{0, Rgba{1, 1, 1, 0.45f}}, {1, Rgba{1, 1, 1, 0}}}),
               0.02f * s);
    image.Fill(Move(icon, {0, 0.02f * s}), WithAlpha(Darker(body, 0.6f), 0.55f), 0.02f * s);
    image.Fill(icon, kWhite);
    return image;
}

Image DrawRoundButton(Rgba body, const Shape& icon, int size) {
    return DrawButton(body, icon, size, size);
}

}  // namespace

void AddButtons(Sprites& sprites) {
    using namespace icons;
    const int size = 160;
    const float s = size * 0.8f;
    const Vec c{size / 2.0f, size / 2.0f};
    struct Button {
        const char* name;
        Rgba body;
        Shape icon;
    };
    const Button buttons[] = {
        {"btn_stats", kInfo, Stats(c, s)},
        {"btn_tutorial", kLearn, Question(c, s)},
        {"btn_settings", kTune, Gear(c, s)},
        {"btn_pause", kWarm, Pause(c, s)},
        {"btn_home", kInfo, Home(c, s)},
        {"btn_restart", kWarm, Restart(c, s)},
        {"btn_music", kTune, Note(c, s)},
        {"btn_sound", kTune, Speaker(c, s)},
        {"btn_vibration", kTune, Vibration(c, s)},
        {"btn_share", kGo, Share(c, s)},
        {"btn_continue", kGo, Play(c + Vec{0.02f * s, 0}, s)},
        {"btn_daily", kLearn, Play(c + Vec{0.02f * s, 0}, s)},
        {"btn_info", kInfo, Info(c, s)},
        {"btn_rate", kGold, icons::Star(c, s)},
        {"btn_back", kInfo, Arrow(c, s, false)},
        {"btn_next", kInfo, Arrow(c, s, true)},
        {"btn_close", kStop, Cross(c, s)},
        {"btn_language", kInfo, Globe(c, s)},
    };
    for (const Button& button : buttons) {
        sprites.push_back({button.name, DrawRoundButton(button.body, button.icon, size)});
    }
    // The play button is the big one of the home screen.
    const int big = 256;
    const Vec bc{big / 2.0f, big / 2.0f};
    sprites.push_back(
        {"btn_play", DrawRoundButton(kGo, Play(bc + Vec{0.02f * big, 0}, big * 0.8f), big)});

    // The back button of the menu screens: a pill with the arrow at its left end and room for
    // the word on the right.
    const int pillHeight = 120;
    sprites.push_back({"btn_back_wide", DrawButton(kInfo, Arrow({72, pillHeight / 2.0f}, 70, false),
                                                   320, pillHeight)});

    // The pills of the records and the daily game: the icon at the left end, the word on the
    // right.
    sprites.push_back(
        {"btn_records_wide",
         DrawButton(kGold, icons::Star({72, pillHeight / 2.0f}, 70), 360, pillHeight)});
    sprites.push_back(
        {"btn_daily_wide", DrawButton(kLearn, Play({72, pillHeight / 2.0f}, 70), 360, pillHeight)});
    // The records' export (an arrow down to a line) and the replay's speed (two arrow heads).
    const Shape down = Rotate(Arrow(c + Vec{0, -0.06f * s}, 0.8f * s, true), c, 90);
    sprites.push_back(
        {"btn_export", DrawRoundButton(kInfo,
                                       Union(down, RoundedBox(c + Vec{0, 0.36f * s},
                                                              {0.3f * s, 0.05f * s}, 0.04f * s)),
                                       size)});
    sprites.push_back({"btn_speed", DrawRoundButton(kTune,
                                                    Union(Play(c + Vec{-0.17f * s, 0}, 0.75f * s),
                                                          Play(c + Vec{0.2f * s, 0}, 0.75f * s)),
                                                    size)});

    // The muted sign, laid over the music or sound button: a red ring with a slash.
    Image muted(size, size);
    const Shape sign = Union(Ring(c, 0.36f * size, 0.08f * size), Slash(c, 0.85f * size));
    muted.Fill(Grow(sign, 0.025f * size), kWhite);
    muted.Fill(sign, kStop);
    sprites.push_back({"muted", std::move(muted)});

    // The highlight behind the open settings menu's button.
    Image light(256, 256);
    light.Fill(Circle(light.centre(), 118),
               Radial(light.centre(), 120,
                      {{0, Rgba{1, 0.97f, 0.8f, 0.85f}},
                       {0.45f, Rgba{1, 0.9f, 0.6f, 0.35f}},
                       {1, Rgba{1, 0.85f, 0.5f, 0}}}),
               4);
    sprites.push_back({"light", std::move(light)});
}

}  // namespace artgen
