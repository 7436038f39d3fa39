#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace app {

// How much of a script's text an error message repeats.
inline constexpr std::size_t kShownChars = 200;

// `text` as an error message shows it: its first kShownChars characters, control characters
// as '?'.
std::string Shown(const std::string& text);

// Reads the whole of `text` as a number of type T; false when the text is anything else or out
// of the type's range.
template <class T>
bool Parse(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

#if !defined(__cpp_lib_to_chars)
// This standard library reads no floats with from_chars (the browser build's).
bool Parse(const std::string& text, float& value);
#endif

}  // namespace app
