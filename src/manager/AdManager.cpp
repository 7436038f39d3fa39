/*
 * Creates the one AdManager on the first call to Instance, and passes SDK exception messages to
 * the debug log.
 */
#include "manager/AdManager.h"

#include "platform/Log.h"

namespace manager {

AdManager& AdManager::Instance() {
    if (!_instance) {
        _instance = std::make_unique<AdManager>();
    }
    return *_instance;
}

void AdManager::OnNativeExceptionReceivedFromSDK(const std::string& message) {
    platform::Log::Debug("[Ads] " + message);
}

}  // namespace manager
