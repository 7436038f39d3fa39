#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence that starts at `at`, or 0 when none does.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range of the second byte, narrower than 80..BF where it rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::size_t ReplaceInvalidUtf8(std::string& text) {
    std::size_t first = std::string::npos;
    std::string fixed;
    std::size_t copied = 0;  // text before this offset is already in `fixed`
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        if (length > 0) {
            at += length;
            continue;
        }
        if (first == std::string::npos) {
            first = at;
            fixed.reserve(text.size() + 16);
        }
        fixed.append(text, copied, at - copied).append(kReplacement);
        copied = ++at;
    }
    if (first != std::string::npos) {
        fixed.append(text, copied, std::string::npos);
        text = std::move(fixed);
    }
    return first;
}

}  // namespace platform
