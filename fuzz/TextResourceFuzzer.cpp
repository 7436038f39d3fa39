// Hostile text resources: the fuzz input is served, from memory, as both of the game's XML text
// resources, and both lookups are asked for every text the game shows, in both languages.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manager/LanguageManager.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "util/Language.h"

namespace {

class MemoryReader : public platform::AssetReader {
public:
    std::optional<std::string> Read(const std::string&, std::string&) override { return text; }
    std::string text;
};

std::shared_ptr<MemoryReader> reader = std::make_shared<MemoryReader>();

const char* const kKeys[] = {
    "tutorial_1",   "tutorial_2",   "tutorial_3",   "tutorial_4",   "tutorial_5_1",
    "tutorial_5_2", "tutorial_6_1", "tutorial_6_2", "tutorial_6_3", "tutorial_6_4",
    "tutorial_6_5", "gamesPlayed",  "totalScore",   "average",      "projectManager",
    "art",          "programming",  "paused",       "gameOver",     "score",
    "highScore",    "goldEarned",   "TextKey",      "EN",           "",
};
const char* const kTags[] = {"gameTitle",          "version", "backLabel",
                             "projectManagerName", "artName", "programmingName",
                             "Language",           "a",       ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    platform::Assets::SetReader(reader);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reader->text.assign(reinterpret_cast<const char*>(data), size);

    manager::LanguageManager texts;
    for (const char* language : {"EN", "TR", "EN"}) {
        texts.Select(language);
        for (const char* key : kKeys) {
            // A text handed out stays valid until the language changes: read it after the
            // other lookups of this language.
            const std::string& text = texts.Text(key);
            texts.Text("absent");
            volatile std::size_t length = text.size();
            (void)length;
        }
    }

    util::Language tags;
    const std::vector<std::string> values = {"[2]", "value", ""};
    for (const char* tag : kTags) {
        tags.Text(tag, nullptr);
        tags.Text(tag, &values);
    }
    return 0;
}
