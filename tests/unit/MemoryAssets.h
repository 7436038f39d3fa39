#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Assets.h"

// Assets served from memory, counting reads. Install() makes it the process's asset reader; the
// destructor of ScopedMemoryAssets puts the reader of the real assets folder back.
class MemoryAssetReader : public platform::AssetReader {
public:
    std::optional<std::string> Read(const std::string& path, std::string& problem) override {
        ++reads;
        auto found = files.find(path);
        if (found == files.end()) {
            problem = "is missing";
            return std::nullopt;
        }
        return found->second;
    }

    std::map<std::string, std::string> files;
    int reads = 0;
};

struct ScopedMemoryAssets {
    ScopedMemoryAssets() { platform::Assets::SetReader(reader); }
    ~ScopedMemoryAssets() {
        platform::Assets::SetReader(
            std::make_shared<platform::FileAssetReader>(platform::Assets::DefaultFolder()));
    }

    std::shared_ptr<MemoryAssetReader> reader = std::make_shared<MemoryAssetReader>();
};
