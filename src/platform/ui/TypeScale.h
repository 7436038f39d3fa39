#pragma once

#include <array>

namespace platform {

// The kinds of text the screens show. Every text of one role on a screen is drawn at one size.
enum class TextRole { Title, Heading, Body, Caption, Figure };

inline constexpr std::array kTextRoles{TextRole::Title, TextRole::Heading, TextRole::Body,
                                       TextRole::Caption, TextRole::Figure};

// Each step down the scale is this much smaller; a role goes down at most kMaxSteps.
inline constexpr float kTypeStep = 0.9f;
inline constexpr int kMaxTypeSteps = 5;

// The size of a role's texts in canvas units, `step` steps down from its own.
constexpr float RoleSize(TextRole role, int step = 0) {
    float size = 0;
    switch (role) {
        case TextRole::Title:
            size = 68;
            break;
        case TextRole::Heading:
            size = 44;
            break;
        case TextRole::Body:
            size = 34;
            break;
        case TextRole::Caption:
            size = 28;
            break;
        case TextRole::Figure:
            size = 40;
            break;
    }
    for (int i = 0; i < step; ++i) {
        size *= kTypeStep;
    }
    return size;
}

constexpr const char* RoleName(TextRole role) {
    switch (role) {
        case TextRole::Title:
            return "title";
        case TextRole::Heading:
            return "heading";
        case TextRole::Body:
            return "body";
        case TextRole::Caption:
            return "caption";
        case TextRole::Figure:
            return "figure";
    }
    return "body";
}

}  // namespace platform
