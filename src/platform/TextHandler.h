#pragma once

#include <string>

namespace platform {

// Components that derive from this receive typed text (UTF-8, from the system's keyboard or
// input method), delivered by World::TypeText like keys: in creation order, to live components
// on active objects, until one uses it.
struct TextHandler {
    virtual ~TextHandler() = default;
    virtual bool HandleText(const std::string& text) = 0;
};

}  // namespace platform
