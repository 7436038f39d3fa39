/*
 * Offers one shared object through which int and string settings are read and written by key.
 */
#pragma once

#include <string>

namespace conf {

// A small accessor over the preference store.
class Options {
public:
    static constexpr const char* ON = "on";
    static constexpr const char* OFF = "off";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* LANGUAGE = "language";

    static Options& Instance();

    // The type of `def` picks the overload, so a bool or a float goes to the int one.
    int GetOption(const std::string& type, int def) const;
    std::string GetOption(const std::string& type, const std::string& def) const;
    void SetOption(const std::string& type, int option);
    void SetOption(const std::string& type, const std::string& option);
};

}  // namespace conf
