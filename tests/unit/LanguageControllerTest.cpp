/*
 * Checks what a label component writes into the text widget beside it: at start, after a tag or
 * value change, and after a language change. MakeLabel puts a label into the fixture's world and
 * runs a frame, and TextOf reads the widget back. ChangeTag and ChangeValues refresh the widget at
 * once, while a plain write to languageTag on a started label waits for the manager's
 * ChangeLanguage.
 */
#include <optional>

#include "ScreenFixture.h"
#include "ui/LanguageController.h"

namespace {

using ui::LanguageController;

class Labels : public ScreenFixture {
  protected:
    // A label on a fresh object with a text widget, started.
    LanguageController& MakeLabel(const std::string& tag = "", bool withText = true) {
        platform::Object& object = world().CreateObject("label");
        if (withText) {
            object.AddComponent<platform::Text>();
        }
        auto& label = object.AddComponent<LanguageController>();
        // The tag has to be set before the frame below, because the label starts in that frame and
        // takes its first text from it.
        label.languageTag = tag;
        tw.Frames(1);
        return label;
    }
    static const std::string& TextOf(const LanguageController& label) {
        return label.object().GetComponent<platform::Text>()->text();
    }
};

TEST_F(Labels, StartFillsTheTextFromTheTag) {
    EXPECT_EQ(TextOf(MakeLabel("")), "");
    EXPECT_EQ(TextOf(MakeLabel("gameTitle")), "Fourfall");
    EXPECT_EQ(TextOf(MakeLabel("noSuchTag")), "noSuchTag");
}

TEST_F(Labels, TagsAndValuesRefreshTheText) {
    struct Case {
        const char* tag;
        bool languaged;
        std::optional<std::vector<std::string>> values;
        const char* shown;
    };
    const Case cases[] = {
        {"version", false, std::vector<std::string>{"2.5"}, "Version 2.5"},
        {"version", false, std::nullopt, "Version [1]"},
        {"Score [1] of [2], [1]", true, std::vector<std::string>{"3", "9"}, "Score 3 of 9, 3"},
        {"Score [1]", true, std::nullopt, "Score [1]"},
        // A finished text is not looked up, even when it names a tag.
        {"gameTitle", true, std::nullopt, "gameTitle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        LanguageController& label = MakeLabel();
        label.ChangeValues(c.values);
        label.ChangeTag(c.tag, c.languaged);
        EXPECT_EQ(TextOf(label), c.shown);
    }

    LanguageController& label = MakeLabel();
    // The label keeps its finished text with the placeholder still in it: "[1] gold" becomes "20
    // gold" with values, and "[1] gold" returns once they are taken away.
    label.ChangeTag("[1] gold", true);
    label.ChangeValues(std::vector<std::string>{"20"});
    EXPECT_EQ(TextOf(label), "20 gold");
    label.ChangeValues(std::nullopt);
    EXPECT_EQ(TextOf(label), "[1] gold");

    MakeLabel("gameTitle", false).ChangeTag("version", false);  // no text widget: nothing to do
}

TEST_F(Labels, ChangeLanguageRefreshesActiveLabelsFromTheEnglishTexts) {
    LanguageController& title = MakeLabel("gameTitle");
    LanguageController& back = MakeLabel("gameTitle");
    LanguageController& hidden = MakeLabel("gameTitle");
    hidden.object().SetActive(false);
    manager::LanguageManager::SetLanguage("TR");
    manager::Manager::Instance()->ChangeLanguage();
    EXPECT_EQ(TextOf(title), "Fourfall");

    back.languageTag = "backLabel";
    hidden.languageTag = "backLabel";
    // Both labels were retagged without a refresh; this call reaches the active one, and the
    // inactive one keeps its old text.
    manager::Manager::Instance()->ChangeLanguage();
    EXPECT_EQ(TextOf(back), "Back");
    EXPECT_EQ(TextOf(hidden), "Fourfall");
}

}  // namespace
