#pragma once

#include <string>

#include "platform/Device.h"
#include "platform/PreferenceStore.h"

namespace manager {

// The language the player reads, "EN" or "TR": the stored "language" once the player has chosen
// one, the device's language until then (a stored value that is neither code counts as no
// choice).
std::string ChosenLanguage(const platform::PreferenceStore& prefs, const platform::Device& device);

// Selects the chosen language in the text store.
void SelectChosenLanguage(const platform::PreferenceStore& prefs, const platform::Device& device);

}  // namespace manager
