/*
 * Runs a table of byte strings through platform::ReplaceInvalidUtf8, which edits its argument in
 * place and returns an offset, and checks both results for each row. Well-formed rows must come
 * back unchanged.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, ReplacesEveryByteOutsideAWellFormedSequence) {
    // U+FFFD in UTF-8. Each bad byte gets its own, so the four bytes F4 90 80 80 grow to twelve.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string fixed;
        // Offset of the first replaced byte, or npos when nothing was replaced.
        std::size_t first;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii", std::string::npos},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB1\xF4\x8F\xBF\xBF",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB1\xF4\x8F\xBF\xBF", std::string::npos},
        {std::string("a\0b", 3), std::string("a\0b", 3), std::string::npos},
        {"a\x80z", "a" + r + "z", 1},            // stray continuation byte
        {"\xC3", r, 0},                          // cut at the end
        {"\xE2\x82z", r + r + "z", 0},           // cut before a letter
        {"\xC0\xAF", r + r, 0},                  // overlong '/'
        {"\xE0\x80\xAF", r + r + r, 0},          // overlong, three bytes
        {"\xED\xA0\x80", r + r + r, 0},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r, 0},  // above U+10FFFF
        {"ok\xFF\xFE", "ok" + r + r, 2},
    };
    for (const Case& c : cases) {
        // The call changes its argument, so it works on a copy.
        std::string text = c.text;
        EXPECT_EQ(platform::ReplaceInvalidUtf8(text), c.first) << c.text;
        EXPECT_EQ(text, c.fixed) << c.text;
    }
}

}  // namespace
