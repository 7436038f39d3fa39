#pragma once

#include <memory>
#include <string>

namespace manager {

// The hooks of the advert service; the game shows no adverts, so they are empty.
class AdManager {
public:
    static AdManager& Instance();

    void Create() {}
    void Tick(float deltaTime) { (void)deltaTime; }
    void ShowInterstitial() {}
    void OnNativeExceptionReceivedFromSDK(const std::string& message);

private:
    static inline std::unique_ptr<AdManager> _instance;
};

}  // namespace manager
