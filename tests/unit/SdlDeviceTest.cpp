/*
 * Checks the language picked for a locale code: "tr" in either case, with or without a region,
 * gives Turkish; "trv" and an empty code give English.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlDevice.h"

namespace {

TEST(SdlDevice, OnlyTurkishPicksTheTurkishTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"tr", "Turkish"}, {"TR", "Turkish"}, {"tr_TR", "Turkish"}, {"tr-CY", "Turkish"},
        {"en", "English"}, {"de", "English"}, {"", "English"},      {"trv", "English"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(platform::sdl::LanguageNameForCode(code), name) << code;
    }
}

}  // namespace
