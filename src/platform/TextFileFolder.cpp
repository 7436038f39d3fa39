/*
 * Puts a text on disk whole or not at all: it goes to a neighbouring file first, and a rename then
 * gives it the final name. In the result either the path or the error text is empty.
 */
#include "platform/TextFileFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

Device::Shared WriteTextFile(const std::string& folder, const std::string& name,
                             const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return {"", "cannot make the folder " + folder + ": " + error.message()};
    }
    const fs::path path = fs::path(folder) / name;
    // Written beside the file and moved over it, so that a failed write leaves no half file.
    const fs::path partial = fs::path(path).concat(".partial");
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        // Tested after close(), which flushes: a full disk may show up only there.
        if (!file) {
            fs::remove(partial, error);
            return {"", "cannot write " + partial.string()};
        }
    }
    fs::rename(partial, path, error);
    if (error) {
        // Kept first, because the remove below overwrites `error`.
        const std::string why = error.message();
        fs::remove(partial, error);
        return {"", "cannot write " + path.string() + ": " + why};
    }
    return {path.string(), ""};
}

}  // namespace platform
