/*
 * Finds the assets folder and reads assets through one process-wide reader, which SetReader can
 * replace. A read goes from Assets::Read to the current reader, and for files on disk on to
 * AssetFile; the reason for a failure travels back in `problem` and is logged here once.
 */
#include "platform/Assets.h"

#include <cstdlib>
#include <filesystem>

#include "platform/AssetFile.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::shared_ptr<AssetReader>& CurrentReader() {
    // Built on the first call, so the default folder is worked out once and later changes to the
    // environment do not move it.
    static std::shared_ptr<AssetReader> reader =
        std::make_shared<FileAssetReader>(Assets::DefaultFolder());
    return reader;
}

#ifdef FOURFALL_INSTALLED_ASSETS
// An installed game's assets lie at a fixed place relative to its binary, wherever the package
// put both; empty when this binary has none there (a build that is not installed).
std::string InstalledFolder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    // Joined as text: /usr/bin with ../share/fourfall becomes /usr/share/fourfall.
    const std::filesystem::path folder =
        (binary.parent_path() / FOURFALL_INSTALLED_ASSETS).lexically_normal();
    // A folder without a `text` directory inside does not count as the game's assets.
    return std::filesystem::is_directory(folder / "text", error) ? folder.string() : "";
}
#endif

}  // namespace

std::optional<std::string> FileAssetReader::Read(const std::string& path, std::string& problem) {
    AssetFile file(folder_, path, Assets::kMaxAssetBytes);
    std::optional<std::string> content = file.ReadAll();
    // Taken after ReadAll, which may set a reason of its own; when opening failed, the
    // constructor's reason is still there.
    problem = file.problem();
    return content;
}

void Assets::SetReader(std::shared_ptr<AssetReader> reader) {
    CurrentReader() = std::move(reader);
}

std::optional<std::string> Assets::Read(const std::string& path) {
    std::string problem;
    std::optional<std::string> content = CurrentReader()->Read(path, problem);
    if (!content) {
        Log::Error("Asset '" + path + "' " + (problem.empty() ? "could not be read" : problem));
        return std::nullopt;
    }
    // Repeated here because a reader given to SetReader need not check sizes itself. Exactly
    // kMaxAssetBytes is still accepted.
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
#ifdef FOURFALL_INSTALLED_ASSETS
    if (std::string installed = InstalledFolder(); !installed.empty()) {
        return installed;
    }
#endif
#ifdef FOURFALL_DEFAULT_ASSETS
    return FOURFALL_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace platform
