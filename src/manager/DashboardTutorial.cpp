// The tutorial pages of the home screen. The current page is the highest one whose image is
// shown; no other page state is kept.
#include "manager/DashboardManager.h"
#include "manager/LanguageManager.h"
#include "manager/WidgetSwitch.h"

namespace manager {

namespace {

constexpr int kLastPage = 5;

// A text widget of a tutorial page and the key of its text. Page 6's widgets each take the key
// one step further than their own name.
struct PageText {
    int page;
    platform::Ref<platform::Text> DashboardManager::*widget;
    const char* key;
};

constexpr PageText kPageTexts[] = {
    {0, &DashboardManager::tutorial_1, "tutorial_1"},
    {1, &DashboardManager::tutorial_2, "tutorial_2"},
    {2, &DashboardManager::tutorial_3, "tutorial_3"},
    {3, &DashboardManager::tutorial_4, "tutorial_4"},
    {3, &DashboardManager::tutorial_4_combo, "tutorial_4_combo"},
    {4, &DashboardManager::tutorial_5_1, "tutorial_5_1"},
    {4, &DashboardManager::tutorial_5_2, "tutorial_5_2"},
    {5, &DashboardManager::tutorial_6_bonus, "tutorial_6_1"},
    {5, &DashboardManager::tutorial_6_1, "tutorial_6_2"},
    {5, &DashboardManager::tutorial_6_2, "tutorial_6_3"},
    {5, &DashboardManager::tutorial_6_3, "tutorial_6_4"},
    {5, &DashboardManager::tutorial_6_4, "tutorial_6_5"},
};

void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (platform::Object* target = object.get()) {
        target->SetActive(active);
    }
}

}  // namespace

void DashboardManager::SetTutorialButtonShown(const platform::Ref<platform::Button>& button,
                                              bool shown) {
    // Both flags, so that a hidden button neither draws nor reacts.
    SetButtonImageShown(button, shown);
    SetShown(button, shown);
}

void DashboardManager::OpenTutorial() {
    SetActive(tutorialBackground, true);
    SetActive(tutorialPanel, true);
    SetText(tutorial_1, LanguageManager::GetText("tutorial_1"));
    SetShown(tutorial_1, true);
    SetTutorialButtonShown(tutorialExit, true);
    SetShown(tutorialImages[0], true);
    SetTutorialButtonShown(nextFlip, true);
    if (platform::Button* exit = tutorialExit.get()) {
        exit->object().SetAsLastSibling();
    }
}

void DashboardManager::NextTutorialPage() {
    for (int page = 0; page <= kLastPage; ++page) {
        if (tutorialImages[page] && tutorialImages[page]->enabled) {
            rightChecker = page;
        }
    }
    if (rightChecker < 0 || rightChecker >= kLastPage) {
        return;
    }
    const int next = rightChecker + 1;
    SetShown(tutorialImages[rightChecker], false);
    SetShown(tutorialImages[next], true);
    // Earlier pages' texts stay as they are; the page image is drawn over them.
    for (const PageText& text : kPageTexts) {
        if (text.page == next) {
            SetText(this->*text.widget, LanguageManager::GetText(text.key));
            SetShown(this->*text.widget, true);
        }
    }
    SetTutorialButtonShown(nextFlip, next != kLastPage);
    SetTutorialButtonShown(tutorialPlay, next == kLastPage);
    SetTutorialButtonShown(backFlip, true);
}

void DashboardManager::PreviousTutorialPage() {
    for (int page = 0; page <= kLastPage; ++page) {
        if (tutorialImages[page] && tutorialImages[page]->enabled) {
            leftChecker = page;
        }
    }
    if (leftChecker < 1 || leftChecker > kLastPage) {
        return;
    }
    const int previous = leftChecker - 1;
    SetShown(tutorialImages[leftChecker], false);
    SetShown(tutorialImages[previous], true);
    // The texts keep what they received when their page was last reached forward.
    for (const PageText& text : kPageTexts) {
        SetShown(this->*text.widget, text.page == previous);
    }
    SetTutorialButtonShown(nextFlip, true);
    SetTutorialButtonShown(tutorialPlay, false);
    SetTutorialButtonShown(backFlip, previous != 0);
}

void DashboardManager::CloseTutorial() {
    SetActive(tutorialBackground, false);
    SetActive(tutorialPanel, false);
    SetTutorialButtonShown(nextFlip, false);
    SetTutorialButtonShown(tutorialPlay, false);
    SetTutorialButtonShown(backFlip, false);
    for (int page = 0; page <= kLastPage; ++page) {
        SetShown(tutorialImages[page], false);
    }
    SetTutorialButtonShown(tutorialExit, false);
    if (platform::Button* exit = tutorialExit.get()) {
        exit->object().SetAsFirstSibling();
    }
    for (const PageText& text : kPageTexts) {
        SetShown(this->*text.widget, false);
    }
}

}  // namespace manager
