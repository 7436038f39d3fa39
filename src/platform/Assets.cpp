#include "platform/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

std::shared_ptr<AssetReader>& CurrentReader() {
    static std::shared_ptr<AssetReader> reader =
        std::make_shared<FileAssetReader>(Assets::DefaultFolder());
    return reader;
}

}  // namespace

std::optional<std::string> FileAssetReader::Read(const std::string& path) {
    std::ifstream file(folder_ + "/" + path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void Assets::SetReader(std::shared_ptr<AssetReader> reader) {
    CurrentReader() = std::move(reader);
}

std::optional<std::string> Assets::ReadText(const std::string& name) {
    return Read("text/" + name + ".xml");
}

std::optional<std::string> Assets::Read(const std::string& path) {
    std::optional<std::string> content = CurrentReader()->Read(path);
    if (!content) {
        Log::Error("Asset '" + path + "' could not be read");
        return std::nullopt;
    }
    if (content->size() > kMaxAssetBytes) {
        Log::Error("Asset '" + path + "' is larger than " + std::to_string(kMaxAssetBytes) +
                   " bytes and was refused");
        return std::nullopt;
    }
    return content;
}

std::string Assets::DefaultFolder() {
    if (const char* folder = std::getenv("FOURFALL_ASSETS")) {
        return folder;
    }
#ifdef FOURFALL_DEFAULT_ASSETS
    return FOURFALL_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace platform
