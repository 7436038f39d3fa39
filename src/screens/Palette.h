#pragma once

#include "platform/Color.h"

// The colours of the screens' texts and overlays. Images with art take white, which shows the
// art as it is drawn.
namespace screens::palette {

inline constexpr platform::Color kWhite{1, 1, 1, 1};
inline constexpr platform::Color kTitle{1, 0.85f, 0.3f, 1};
inline constexpr platform::Color kText{0.95f, 0.95f, 0.97f, 1};
inline constexpr platform::Color kSoftText{0.82f, 0.8f, 0.95f, 1};
inline constexpr platform::Color kDimText{0.7f, 0.72f, 0.8f, 1};
inline constexpr platform::Color kGold{1, 0.82f, 0.25f, 1};
// Dimmers laid over a screen under a menu or while the next screen loads.
inline constexpr platform::Color kShade{0, 0, 0, 0.72f};
inline constexpr platform::Color kDimmer{0.02f, 0.01f, 0.08f, 0.62f};

}  // namespace screens::palette
