#pragma once

#include "platform/PreferenceStore.h"

namespace manager {

// The kept ordinary game, set aside while the daily game is played: its keys move under a
// prefix of their own, where no screen reads them, and come back once no game is kept (the
// daily game finished). Nothing of it is lost, whenever the application ends between the two.
class KeptGameAside {
public:
    // Whether the kept game is an ordinary one (not a daily game).
    static bool OrdinaryKept(const platform::PreferenceStore& prefs);
    // Moves the kept game aside; the store then keeps no game.
    static void Put(platform::PreferenceStore& prefs);
    // Brings a game set aside back when no other game is kept; whether it did.
    static bool TakeBack(platform::PreferenceStore& prefs);
    static bool Held(const platform::PreferenceStore& prefs);

    // The prefix of the keys set aside.
    static constexpr const char* kPrefix = "aside.";
};

}  // namespace manager
