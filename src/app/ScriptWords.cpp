#include "app/ScriptWords.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace app {

std::string Shown(const std::string& text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kShownChars) {
            return shown + "...";
        }
        shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : text[i]);
    }
    return shown;
}

#if !defined(__cpp_lib_to_chars)
// strtof reads the same texts as from_chars once the leading signs and spaces that from_chars
// refuses are refused too.
bool Parse(const std::string& text, float& value) {
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    char* rest = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &rest);
    return errno == 0 && rest == text.c_str() + text.size();
}
#endif

}  // namespace app
