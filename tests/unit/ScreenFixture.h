#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "manager/LanguageManager.h"
#include "manager/Manager.h"
#include "platform/Object.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

// The real screens in a headless world with an empty store, English selected (as in every new
// world).
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        util::Singleton<manager::Manager>::ResetForNewRun();
        screens::RegisterScreens(tw.world);
    }

    platform::World& world() { return tw.world; }
    platform::PreferenceStore& prefs() { return tw.world.prefs(); }
    platform::HeadlessDevice& device() {
        return static_cast<platform::HeadlessDevice&>(tw.world.device());
    }

    // Loads the screen and runs its first frame.
    void Load(const std::string& screen) {
        tw.world.LoadScreen(screen);
        tw.Frames(1);
    }

    platform::Object& Named(const std::string& name) {
        platform::Object* object = tw.world.FindByName(name);
        if (!object) {
            ADD_FAILURE() << "no object named " << name;
            throw std::runtime_error(name);
        }
        return *object;
    }
    const std::string& TextOf(const std::string& name) {
        return Named(name).GetComponent<platform::Text>()->text();
    }
    bool ImageShown(const std::string& name) {
        return Named(name).GetComponent<platform::Image>()->enabled;
    }
    bool TextShown(const std::string& name) {
        return Named(name).GetComponent<platform::Text>()->enabled;
    }

    platform::Vec2 ScreenPoint(platform::Vec2 canvas) { return tw.world.CanvasToScreen(canvas); }

    // A finger pressed and lifted over the centre of the named object, then one frame.
    void Tap(const std::string& name) {
        const platform::Vec2 at = ScreenPoint(Named(name).WorldPosition());
        tw.world.events().Queue({platform::PointerEvent::Type::Down, 0, at});
        tw.world.events().Queue({platform::PointerEvent::Type::Up, 0, at});
        tw.Frames(1);
    }

    // One line per object: its name, active flag, the enabled flags of its components, the
    // clickable flag of a button and the content of a text.
    std::vector<std::string> WidgetStates() {
        std::vector<std::string> states;
        tw.world.ForEachObject([&](platform::Object& object) {
            std::string line = object.name() + (object.activeSelf() ? " active" : " inactive");
            for (const auto& component : object.components()) {
                line += component->enabled ? " on" : " off";
                if (auto* button = dynamic_cast<platform::Button*>(component.get())) {
                    line += button->clickable ? ":clickable" : ":locked";
                }
                if (auto* text = dynamic_cast<platform::Text*>(component.get())) {
                    line += ":\"" + text->text() + "\"";
                }
            }
            line += " #" + std::to_string(object.SiblingIndex());
            states.push_back(line);
        });
        return states;
    }

    TestWorld tw;
};
