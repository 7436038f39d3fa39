#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace ui {

// Gives the text widget on its object a text from a tag of the English tag-based texts, with the
// numbered placeholders "[1]", "[2]", ... filled from `values`. With `languaged` set, the tag is
// already the text and only the placeholders are filled.
class LanguageController : public platform::Component {
public:
    std::string languageTag;
    // Element i fills "[i + 1]"; none leaves the placeholders as they are.
    std::optional<std::vector<std::string>> values;

    void Start() override { SetLanguage(); }

    // Recomputes the text and writes it into the object's text widget, if it has one.
    void SetLanguage();
    void ChangeValues(std::optional<std::vector<std::string>> newValues);
    void ChangeTag(const std::string& tag, bool isLanguaged);

private:
    bool languaged = false;
};

}  // namespace ui
