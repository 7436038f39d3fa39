#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

// A fresh folder for the running test, named after the test and the process (the tests run as
// parallel processes), removed when it goes.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  (prefix + "-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~TestFolder() { std::filesystem::remove_all(folder_); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }
    // Where the game's store is kept in it.
    std::string StorePath() const { return (folder_ / "prefs.sqlite").string(); }

private:
    std::filesystem::path folder_;
};
