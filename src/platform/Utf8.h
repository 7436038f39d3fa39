#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Replaces every byte of `text` that is not part of a well-formed UTF-8 sequence (stray
// continuation bytes, cut or overlong sequences, surrogates, code points above U+10FFFF) with
// U+FFFD. Returns the offset of the first such byte, or std::string::npos when there was none.
std::size_t ReplaceInvalidUtf8(std::string& text);

}  // namespace platform
