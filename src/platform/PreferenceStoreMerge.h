#pragma once

#include <optional>

#include "platform/PreferenceStore.h"

namespace platform {

// The value to write for a key under `rule` (see PreferenceStore::MergeWhenShared): `mine` is
// the store's value now, `base` what the store last wrote or read for the key, `theirs` what
// the file holds now; none for a key that is absent. A counter adds mine - base to theirs, a best
// keeps the higher of theirs and mine once another writer changed it (untouched, mine is written,
// also a lower one). Values of another type than the rule's are not merged: mine is written as
// it is.
PreferenceStore::Value MergedValue(const PreferenceStore::MergeRule& rule,
                                   const std::optional<PreferenceStore::Value>& base,
                                   const std::optional<PreferenceStore::Value>& theirs,
                                   const PreferenceStore::Value& mine);

}  // namespace platform
