// Hostile saved games: the store holds a waiting game ("toHome" 1) whose record comes from the
// fuzz input, and the real game screen restores it and is played for a few hundred frames.
//
// The input is text, one item a line; lines that do not parse are skipped:
//   int KEY VALUE | float KEY VALUE | string KEY VALUE   a stored value (the record)
//   tap | drag FROM TO | click NAME | pointer down|move|up X Y [ID] | frames N | background
// FROM and TO are fractions of the screen width, X and Y screen pixels, NAME a widget's name.
// After the input's own frames the game runs on until a few hundred frames have passed; after
// every frame the board must be consistent, and falling balls must come to rest.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/BoardChecker.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

using platform::PointerEvent;

constexpr int kMinFrames = 300;
constexpr int kMaxFrames = 600;
constexpr int kMaxLines = 400;
constexpr int kMaxMovingFrames = 240;
constexpr float kMaxPointer = 10000;  // pixels, or fractions of the screen width

template <class T>
bool Number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

// Accepts what strtof accepts, infinities and NaN included: a stored float can be anything.
bool Float(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// A whole number; one beyond the int range is taken as the nearest end of it, so that the
// extremes are easy to reach.
std::optional<int> StoredInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (rest != end) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        return text[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return error == std::errc() ? std::optional<int>(value) : std::nullopt;
}

// Pointer positions come from the screen: finite, and not far outside it.
bool Position(const std::string& text, float& value) {
    return Float(text, value) && std::isfinite(value) && std::abs(value) <= kMaxPointer;
}

class Session {
public:
    Session()
        : world_(std::make_unique<platform::MemoryPreferenceStore>(),
                 std::make_unique<platform::HeadlessDevice>(),
                 std::make_unique<platform::HeadlessAudio>()) {
        util::Singleton<manager::Manager>::ResetForNewRun();
        screens::RegisterScreens(world_);
        world_.random().Seed(1);
    }

    void Store(const std::vector<std::string>& words, const std::string& line) {
        platform::PreferenceStore& prefs = world_.prefs();
        if (words.size() < 2) {
            return;
        }
        if (words[0] == "string") {
            // The value is the rest of the line after one blank, spaces included.
            const std::size_t keyEnd =
                line.find(words[1], line.find("string") + 6) + words[1].size();
            prefs.SetString(words[1], keyEnd < line.size() ? line.substr(keyEnd + 1) : "");
        } else if (words.size() == 3 && words[0] == "int") {
            if (std::optional<int> value = StoredInt(words[2])) {
                prefs.SetInt(words[1], *value);
            }
        } else if (words.size() == 3 && words[0] == "float") {
            float value = 0;
            if (Float(words[2], value)) {
                prefs.SetFloat(words[1], value);
            }
        }
    }

    void Start() {
        world_.prefs().SetInt(conf::PrefKeys::TO_HOME, 1);
        world_.LoadScreen("Game");
        Frame();
    }

    void Act(const std::vector<std::string>& words) {
        const std::string& what = words[0];
        const float width = static_cast<float>(world_.device().ScreenWidth());
        const float boardY = 815;
        if (what == "tap") {
            Send(PointerEvent::Type::Down, width / 2, boardY);
            Send(PointerEvent::Type::Up, width / 2, boardY);
        } else if (what == "drag" && words.size() == 3) {
            float from = 0;
            float to = 0;
            if (Position(words[1], from) && Position(words[2], to)) {
                Send(PointerEvent::Type::Down, from * width, boardY);
                for (int i = 1; i <= 8; ++i) {
                    Send(PointerEvent::Type::Move, (from + (to - from) * i / 8) * width, boardY);
                }
                Send(PointerEvent::Type::Up, to * width, boardY);
            }
        } else if (what == "click" && words.size() == 2) {
            if (platform::Object* widget = world_.FindByName(words[1])) {
                const platform::Vec2 at = world_.CanvasToScreen(widget->WorldPosition());
                Send(PointerEvent::Type::Down, at.x, at.y);
                Send(PointerEvent::Type::Up, at.x, at.y);
            }
        } else if (what == "pointer" && (words.size() == 4 || words.size() == 5)) {
            float x = 0;
            float y = 0;
            int id = 0;
            if (!Position(words[2], x) || !Position(words[3], y) ||
                (words.size() == 5 && !Number(words[4], id))) {
                return;
            }
            const PointerEvent::Type type = words[1] == "down"   ? PointerEvent::Type::Down
                                            : words[1] == "move" ? PointerEvent::Type::Move
                                                                 : PointerEvent::Type::Up;
            world_.events().Queue({type, id, {x, y}});
            Frame();
        } else if (what == "frames" && words.size() == 2) {
            int frames = 0;
            if (Number(words[1], frames)) {
                for (int i = 0; i < frames && frames_ < kMaxFrames; ++i) {
                    Frame();
                }
            }
        } else if (what == "background") {
            world_.PauseApplication(true);
            world_.PauseApplication(false);
        }
    }

    void Finish() {
        while (frames_ < kMinFrames) {
            Frame();
        }
    }

    bool Done() const { return frames_ >= kMaxFrames; }

private:
    void Send(PointerEvent::Type type, float x, float y) {
        world_.events().Queue({type, 0, {x, y}});
        Frame();
    }

    void Frame() {
        world_.Frame(1.0f / 60);
        ++frames_;
        if (auto* gm = world_.FindObjectOfType<manager::GameManager>()) {
            std::string fault = checker_.Check(*gm);
            // Balls fall the height of the board in about half a second.
            const bool falling =
                gm->State() == manager::GameManager::MOVING && world_.time().timeScale > 0;
            movingFrames_ = falling ? movingFrames_ + 1 : 0;
            if (fault.empty() && movingFrames_ > kMaxMovingFrames) {
                fault = "the balls have not come to rest in " + std::to_string(kMaxMovingFrames) +
                        " frames";
            }
            if (!fault.empty()) {
                std::fprintf(stderr, "after frame %d: %s\n", frames_, fault.c_str());
                std::abort();
            }
        }
    }

    platform::World world_;
    app::BoardChecker checker_;
    int frames_ = 0;
    int movingFrames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game's chatter would cost more than the game.
    platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::vector<std::string>> actions;
    Session session;
    std::string line;
    for (int count = 0; count < kMaxLines && std::getline(input, line); ++count) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        if (words[0] == "int" || words[0] == "float" || words[0] == "string") {
            session.Store(words, line);
        } else {
            actions.push_back(std::move(words));
        }
    }
    session.Start();
    for (const auto& words : actions) {
        if (session.Done()) {
            break;
        }
        session.Act(words);
    }
    session.Finish();
    return 0;
}
