#pragma once

#include "platform/Color.h"

// The colours of the menu screens, chosen to read well even before the art is drawn.
namespace screens::palette {

inline constexpr platform::Color kBackground{0.09f, 0.12f, 0.24f, 1};
inline constexpr platform::Color kTitle{1, 0.85f, 0.3f, 1};
inline constexpr platform::Color kText{0.95f, 0.95f, 0.97f, 1};
inline constexpr platform::Color kDimText{0.7f, 0.72f, 0.8f, 1};
inline constexpr platform::Color kPageText{0.12f, 0.12f, 0.2f, 1};
inline constexpr platform::Color kPanel{0.18f, 0.21f, 0.38f, 0.96f};
inline constexpr platform::Color kPage{0.93f, 0.91f, 0.84f, 1};
inline constexpr platform::Color kShade{0, 0, 0, 0.72f};
inline constexpr platform::Color kSplash{0.05f, 0.06f, 0.12f, 1};
inline constexpr platform::Color kGold{1, 0.8f, 0.2f, 1};
inline constexpr platform::Color kMuted{0.85f, 0.15f, 0.15f, 0.8f};
inline constexpr platform::Color kLight{1, 1, 0.7f, 0.35f};
inline constexpr platform::Color kGreen{0.3f, 0.75f, 0.4f, 1};
inline constexpr platform::Color kBlue{0.3f, 0.55f, 0.9f, 1};
inline constexpr platform::Color kOrange{0.95f, 0.6f, 0.25f, 1};
inline constexpr platform::Color kViolet{0.6f, 0.5f, 0.85f, 1};
inline constexpr platform::Color kCyan{0.35f, 0.7f, 0.85f, 1};
inline constexpr platform::Color kPink{0.85f, 0.45f, 0.6f, 1};
inline constexpr platform::Color kRed{0.85f, 0.3f, 0.3f, 1};

}  // namespace screens::palette
