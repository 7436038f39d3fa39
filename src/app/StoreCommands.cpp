/*
 * Carries out the script commands that write straight to the preference store. Each command checks
 * its words before it writes, so a refused one leaves the store as it was and returns the message.
 * The words must include the command's own at index 0. Shapes and boards are turned into store
 * entries, written through GameManager, and then the recorded log is forgotten.
 */
#include "app/StoreCommands.h"

#include <cctype>
#include <optional>

#include "app/ScriptWords.h"
#include "game/SavedGame.h"
#include "manager/GameManager.h"

namespace app {

std::string SetPrefNumber(platform::PreferenceStore& prefs, const std::vector<std::string>& words) {
    if (words.size() != 3) {
        return words[0] + " needs a key and a value";
    }
    // Any command word other than pref-int takes the float path. Parse must use up the whole word,
    // so "3.5" or "12x" is refused as an int.
    if (words[0] == "pref-int") {
        int value = 0;
        if (!Parse(words[2], value)) {
            return "not a whole number: " + Shown(words[2]);
        }
        prefs.SetInt(words[1], value);
    } else {
        float value = 0;
        if (!Parse(words[2], value)) {
            return "not a number: " + Shown(words[2]);
        }
        prefs.SetFloat(words[1], value);
    }
    return "";
}

std::string SetPrefString(platform::PreferenceStore& prefs, const std::vector<std::string>& words,
                          const std::string& line) {
    if (words.size() < 2) {
        return "pref-string needs a key";
    }
    // The value is the rest of the line, spaces included.
    const std::size_t keyAt = line.find(words[1], line.find(words[0]) + words[0].size());
    // The key is searched for after the command word, so a key like "pref" is not found inside it.
    // In "pref-string pref a b" the key is at 12, and the text from 16 on trims to "a b".
    std::string value = line.substr(keyAt + words[1].size());
    // With nothing but blanks, the first erase empties the text, and the second then starts at
    // npos + 1, which is 0, so an empty string is stored.
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    prefs.SetString(words[1], value);
    return "";
}

std::string DeletePref(platform::PreferenceStore& prefs, const std::vector<std::string>& words) {
    if (words.size() != 2) {
        return "pref-delete needs a key";
    }
    prefs.DeleteKey(words[1]);
    return "";
}

std::string WriteShape(platform::PreferenceStore& prefs, const std::vector<std::string>& words) {
    const std::size_t count = words.size();
    const auto kind = count == 3 && words[1].size() == 1 && std::isdigit(words[1][0])
                          ? game::ShapeKindOf(words[1][0] - '0')
                          : std::nullopt;
    std::vector<game::Colour> colours;
    // Bad letters are dropped here and caught by the size comparison: one bad letter in three
    // leaves two colours against three letters.
    for (char letter : count == 3 ? words[2] : std::string()) {
        const std::optional<game::Colour> colour = game::ColourOfLetter(letter);
        if (colour && game::IsOrdinary(*colour)) {
            colours.push_back(*colour);
        }
    }
    // A kind is set only when there are three words, so testing it first keeps words[2] in range.
    if (!kind || colours.size() != words[2].size() ||
        static_cast<int>(colours.size()) != game::FootprintOf(*kind).count) {
        return "shape needs a kind from 0 to 4 and a colour letter (R, Y, P, B, G) for "
               "each of its balls";
    }
    manager::GameManager::WriteRecord(prefs, game::EntriesOf(game::SpawnedShape(*kind, colours)));
    manager::GameRecorder::Forget(prefs);
    return "";
}

void WriteBoard(platform::PreferenceStore& prefs, const game::Board& board) {
    manager::GameManager::WriteRecord(prefs, game::EntriesOf(game::SavedBoard(board)));
    // A board made by hand is no game that a seed and moves play again: the kept game's log
    // goes, and the game played on from here leaves no record.
    manager::GameRecorder::Forget(prefs);
}

}  // namespace app
