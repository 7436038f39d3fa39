/*
 * Moves one game's preference keys under a prefix and back, so that another game can use the plain
 * names meanwhile. Put acts only when a game is kept and none is held, TakeBack only in the
 * opposite state, so neither overwrites the other's game. TO_HOME is the mark on both sides: under
 * its plain name, 1 means a game is kept; under the prefix, its presence means one is held.
 */
#include "manager/KeptGameAside.h"

#include <string>
#include <vector>

#include "conf/PrefKeys.h"

namespace manager {

using conf::PrefKeys;

namespace {

// The keys of the kept game: its board, shape and turn, and its log for the record.
bool KeptGameKey(const std::string& key) {
    for (const char* name : {PrefKeys::TO_HOME, PrefKeys::CURRENT_SCORE, PrefKeys::BAR_COUNT,
                             PrefKeys::STATE, PrefKeys::FORBIDDEN_MOVE, PrefKeys::SHAPE,
                             PrefKeys::BALLS_LENGTH, PrefKeys::SHAPE_BALLS_LENGTH,
                             PrefKeys::GAME_SEED, PrefKeys::GAME_DRAWS, PrefKeys::GAME_LOG,
                             PrefKeys::GAME_STARTED, PrefKeys::GAME_DAILY, PrefKeys::DAILY_PURSE}) {
        if (key == name) {
            return true;
        }
    }
    // With position 0, rfind can match only at the start, so this is a prefix test.
    return key.rfind(PrefKeys::BALL_PREFIX, 0) == 0 ||
           key.rfind(PrefKeys::SHAPE_BALL_PREFIX, 0) == 0;
}

bool GameKept(const platform::PreferenceStore& prefs) {
    return prefs.GetInt(PrefKeys::TO_HOME, 0) == 1;
}

}  // namespace

bool KeptGameAside::OrdinaryKept(const platform::PreferenceStore& prefs) {
    return GameKept(prefs) && prefs.GetInt(PrefKeys::GAME_DAILY, 0) != 1;
}

bool KeptGameAside::Held(const platform::PreferenceStore& prefs) {
    // Put moves this key with the rest, because a kept game has it set to 1.
    return prefs.HasKey(std::string(kPrefix) + PrefKeys::TO_HOME);
}

void KeptGameAside::Put(platform::PreferenceStore& prefs) {
    if (!GameKept(prefs) || Held(prefs)) {
        return;
    }
    // Names are gathered first: the next loop adds and deletes keys in the very store this one
    // walks.
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs.values()) {
        if (KeptGameKey(key)) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        prefs.SetValue(kPrefix + key, prefs.values().at(key));
        prefs.DeleteKey(key);
    }
    prefs.SetInt(PrefKeys::TO_HOME, 0);
    prefs.Save();
}

bool KeptGameAside::TakeBack(platform::PreferenceStore& prefs) {
    if (GameKept(prefs) || !Held(prefs)) {
        return false;
    }
    const std::string prefix = kPrefix;
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs.values()) {
        if (key.rfind(prefix, 0) == 0) {
            keys.push_back(key);
        }
    }
    // The finished daily game's keys are gone already; what is left of its log goes too.
    for (const auto& [key, value] : std::vector(prefs.values().begin(), prefs.values().end())) {
        // TO_HOME is left for the loop below, which overwrites it with the held value.
        if (KeptGameKey(key) && key != PrefKeys::TO_HOME) {
            prefs.DeleteKey(key);
        }
    }
    for (const std::string& key : keys) {
        // The prefix is 6 characters long, so "aside.X" comes back as "X".
        prefs.SetValue(key.substr(prefix.size()), prefs.values().at(key));
        prefs.DeleteKey(key);
    }
    prefs.Save();
    return true;
}

}  // namespace manager
