// The screens show their art at the art's own shape and colours, and the game's top band keeps
// clear of the waiting shape.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"

namespace {

using platform::Object;
using platform::Vec2;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Reads `count` bytes from `at`, the most significant first: 0x02 0xD0 gives 2 * 256 + 208 = 720.
// The caller makes sure that the bytes exist.
int BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        value = value * 256 + bytes[at + i];
    }
    return value;
}

// A PNG's size stands in its first chunk; a JPEG's in its first frame header (SOF0 to SOF2),
// after the markers before it.
std::optional<PixelSize> SizeInHeader(const std::vector<unsigned char>& bytes) {
    // The eight signature bytes, the chunk's length and its type come first, so the width starts
    // at byte 16 and the height at 20. 24 bytes hold both.
    if (bytes.size() >= 24 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') {
        return PixelSize{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    }
    std::size_t at = 2;
    // Starts after the two opening bytes of a JPEG and goes from segment to segment. The nine
    // bytes asked for reach to the end of a frame header's width, so no read below leaves the
    // data.
    while (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8 && at + 9 <= bytes.size() &&
           bytes[at] == 0xFF) {
        const unsigned char marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            // The height stands before the width here, after the marker, the length and one byte
            // of sample precision.
            return PixelSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // A segment's length counts its own two bytes but not the marker's two, so a length of 16
        // moves on by 18.
        at += 2 + static_cast<std::size_t>(BigEndian(bytes, at + 2, 2));
    }
    return std::nullopt;
}

// The size of a shipped sprite, from its PNG or, for an opaque one, its JPEG.
std::optional<PixelSize> SpriteSize(const std::string& sprite) {
    const std::string path = std::string(FOURFALL_DEFAULT_ASSETS) + "/sprites/" + sprite;
    // The PNG goes first. Once a file opens, its header decides the result, even when no size can
    // be read from it.
    for (const char* kind : {".png", ".jpg"}) {
        std::ifstream file(path + kind, std::ios::binary);
        if (file) {
            return SizeInHeader({std::istreambuf_iterator<char>(file), {}});
        }
    }
    return std::nullopt;
}

// In canvas units with y pointing up, so top is the larger of the two.
struct Rect {
    float left, right, bottom, top;
};

// Takes the position as the object's centre. The scale's sign is dropped so that a mirrored object
// still has left below right: width 100 at x = 10 with scale -0.5 spans -15 to 35.
Rect Bounds(const Object& object) {
    const Vec2 at = object.WorldPosition();
    const Vec2 scale = object.WorldScale();
    const float halfWidth = object.size.x * std::abs(scale.x) / 2;
    const float halfHeight = object.size.y * std::abs(scale.y) / 2;
    return {at.x - halfWidth, at.x + halfWidth, at.y - halfHeight, at.y + halfHeight};
}

class ScreenLayout : public ScreenFixture {
protected:
    // Set in the constructor, so that the values are in the store before a test loads its first
    // screen.
    ScreenLayout() {
        prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 1);
        prefs().SetInt(conf::PrefKeys::FIRST_RUN, 0);
    }
};

TEST_F(ScreenLayout, ArtIsShownAtItsOwnShapeAndUntinted) {
    for (const char* screen : {"Dashboard", "Game", "Info", "Stats"}) {
        SCOPED_TRACE(screen);
        Load(screen);
        int images = 0;
        world().ForEachObject([&](Object& object) {
            const auto* image = object.GetComponent<platform::Image>();
            if (!image || image->sprite.empty()) {
                return;
            }
            ++images;
            const std::string what = object.name() + " (" + image->sprite + ")";
            const std::optional<PixelSize> art = SpriteSize(image->sprite);
            // Inside the lambda this ends the check of one object only; the walk goes on with the
            // next.
            ASSERT_TRUE(art) << what << ": no such sprite";
            const float shown = object.size.x / object.size.y;
            const float drawn = static_cast<float>(art->width) / static_cast<float>(art->height);
            // The two ratios may differ by 2 percent: art of 410 by 200 shown at 200 by 100 gives
            // 2 / 2.05, about 0.976, and fails.
            EXPECT_NEAR(shown / drawn, 1, 0.02) << what;
            // The lanes alone take their colour from the game.
            if (object.tag() != "Lane") {
                // White has all three channels at 1, which leaves the sprite's own colours as they
                // are.
                EXPECT_EQ(image->color.r + image->color.g + image->color.b, 3) << what;
            }
        });
        // Without this, a screen that loaded no images would pass.
        EXPECT_GT(images, 0);
    }
}

TEST_F(ScreenLayout, TopBandStaysOnScreenAboveTheWaitingShapeWithoutOverlaps) {
    Load("Game");
    // The upper balls of a two-row shape wait centred at y = 427; a ball is 86 across.
    constexpr float kShapeTop = 427 + 43;
    // The canvas is centred on 0, so its edges are at x = -360 and 360 and its top at y = 720.
    // Each widget must fit between y = 470 and that top.
    const char* names[] = {"pauseButton",  "scoreText",        "goldIcon",
                           "goldText",     "barFrame",         "barText",
                           "resetBar",     "deleteBlackBalls", "deleteMostColoredBalls",
                           "deleteTwoRows"};
    std::vector<std::pair<std::string, Rect>> placed;
    for (const char* name : names) {
        const Rect rect = Bounds(Named(name));
        EXPECT_GE(rect.bottom, kShapeTop) << name;
        EXPECT_LE(rect.top, 720) << name;
        EXPECT_GE(rect.left, -360) << name;
        EXPECT_LE(rect.right, 360) << name;
        for (const auto& [other, seen] : placed) {
            // Two rectangles are apart when one ends before the other begins on either axis;
            // touching edges are allowed. Comparing with the earlier ones only tests each pair
            // once.
            const bool apart = rect.right <= seen.left || seen.right <= rect.left ||
                               rect.top <= seen.bottom || seen.top <= rect.bottom;
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
        placed.emplace_back(name, rect);
    }
}

TEST_F(ScreenLayout, GaugeFillsFromItsLeftEndWithinItsFrame) {
    Load("Game");
    Object& gauge = Named("barParent");
    const Rect frame = Bounds(Named("barFrame"));
    // The parent's position is the point the fill grows from, so it must not move when the
    // parent's scale changes.
    const float leftEnd = gauge.WorldPosition().x;
    // The full length has to be measured at scale 1, whatever scale the loaded screen gave the
    // gauge.
    gauge.localScale.x = 1;
    const float fullLength = Bounds(Named("barFill")).right - leftEnd;
    EXPECT_GT(fullLength, 0.9f * (frame.right - frame.left)) << "a full gauge fills its frame";
    for (float fill : {0.1f, 0.5f, 1.0f}) {
        SCOPED_TRACE(fill);
        // No frame runs between setting the scale and measuring, so the game cannot set its own
        // fill in between. A fill centred on the parent would fail here, as its left end would
        // move with the scale.
        gauge.localScale.x = fill;
        const Rect bar = Bounds(Named("barFill"));
        EXPECT_NEAR(bar.left, leftEnd, 0.01f);
        EXPECT_NEAR(bar.right - bar.left, fill * fullLength, 0.01f);
        EXPECT_GT(bar.left, frame.left);
        EXPECT_LT(bar.right, frame.right);
    }
}

}  // namespace
