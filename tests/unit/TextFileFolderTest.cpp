// The folder that exported replays are written to: what is already there is never written
// through, blocked on or replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestFolder.h"
#include "platform/TextFileFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that can't be opened reads as empty text, so an
// empty result alone doesn't prove that the file exists.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TextFileFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }

    // A directory is listed in no fixed order, so the names are sorted to compare with a list.
    // Every entry is taken, so a temporary file left behind would show up.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFolder dir{"fourfall-share"};
    // Members are built in this order, each from the one before. `base` is the parent, so a test
    // can put a file outside `folder` that Names doesn't list.
    const fs::path base = dir.path();
    const fs::path folder = base / "shared";
};

// Whatever was planted under the name (by the player, another program or an attacker) stays as
// it was, and the replay goes to a name of its own beside it.
TEST_F(TextFileFolderTest, WhatIsPlantedUnderTheNameIsLeftAlone) {
    // `plant` sets up what is in the way before the write, and `kept` checks after it that the
    // same thing is still there, unchanged.
    struct Case {
        const char* what;
        std::function<void(const fs::path& planted, const fs::path& outside)> plant;
        std::function<void(const fs::path& planted, const fs::path& outside)> kept;
    };
    const Case cases[] = {
        {"a link to a file outside",
         [](const fs::path& planted, const fs::path& outside) {
             // The unnamed stream closes at the end of the statement, so the text is in the file
             // before anything is linked to it.
             std::ofstream(outside) << "the player's own";
             fs::create_symlink(outside, planted);
         },
         [](const fs::path& planted, const fs::path& outside) {
             EXPECT_TRUE(fs::is_symlink(planted));
             EXPECT_EQ(ReadText(outside), "the player's own");
         }},
        {"a link to a file not there yet",
         [](const fs::path& planted, const fs::path& outside) {
             // Opening this link to create a file would make the file at its target, which is why
             // the check is that `outside` still doesn't exist.
             fs::create_symlink(outside, planted);
         },
         [](const fs::path&, const fs::path& outside) { EXPECT_FALSE(fs::exists(outside)); }},
        {"a named pipe",
         [](const fs::path& planted, const fs::path&) {
             // Opening a pipe for writing normally blocks until a reader comes, so a writer that
             // simply opened the name would hang here.
             ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
         },
         [](const fs::path& planted, const fs::path&) { EXPECT_TRUE(fs::is_fifo(planted)); }},
        {"an empty directory",
         [](const fs::path& planted, const fs::path&) { fs::create_directory(planted); },
         [](const fs::path& planted, const fs::path&) { EXPECT_TRUE(fs::is_directory(planted)); }},
        {"another game's replay",
         [](const fs::path& planted, const fs::path&) {
             // The text must differ from the one written below, because a file with the same text
             // counts as the same game and keeps its name.
             std::ofstream(planted) << "fourfall replay 1\nanother game\n";
         },
         [](const fs::path& planted, const fs::path&) {
             EXPECT_EQ(ReadText(planted), "fourfall replay 1\nanother game\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link and not what it points to, so the file outside is removed
        // separately below.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path planted = folder / "fourfall-1-5120.txt";
        const fs::path outside = base / "outside.txt";
        fs::remove(outside);
        c.plant(planted, outside);

        const platform::Device::Shared shared =
            platform::WriteTextFile(folder.string(), "fourfall-1-5120.txt", "this game\n");
        ASSERT_EQ(shared.error, "");
        // The number goes before the extension: fourfall-1-5120.txt is taken, so the text lands in
        // fourfall-1-5120-2.txt.
        EXPECT_EQ(shared.where, (folder / "fourfall-1-5120-2.txt").string());
        EXPECT_EQ(ReadText(shared.where), "this game\n");
        // '-' sorts before '.', so the numbered name comes first in the sorted list.
        EXPECT_EQ(Names(),
                  (std::vector<std::string>{"fourfall-1-5120-2.txt", "fourfall-1-5120.txt"}))
            << "nothing but the two names";
        c.kept(planted, outside);
    }
}

// Two games ending in the same second with the same score keep a file each; the same game
// exported again is the file it already has.
TEST_F(TextFileFolderTest, NamesNeverCollideAndTheSameGameKeepsItsFile) {
    const std::string name = "fourfall-20261223-000000-5120.txt";
    const auto first = platform::WriteTextFile(folder.string(), name, "game one\n");
    // Same name, other text: this one goes to -2. The repeat of game one matches the first file
    // and adds none, and game three finds both names taken by other texts and goes to -3.
    const auto second = platform::WriteTextFile(folder.string(), name, "game two\n");
    const auto again = platform::WriteTextFile(folder.string(), name, "game one\n");
    const auto third = platform::WriteTextFile(folder.string(), name, "game three\n");
    EXPECT_EQ(first.where, (folder / name).string());
    EXPECT_EQ(second.where, (folder / "fourfall-20261223-000000-5120-2.txt").string());
    EXPECT_EQ(again.where, first.where);
    EXPECT_EQ(third.where, (folder / "fourfall-20261223-000000-5120-3.txt").string());
    EXPECT_EQ(ReadText(first.where), "game one\n");
    EXPECT_EQ(ReadText(second.where), "game two\n");
    EXPECT_EQ(ReadText(third.where), "game three\n");
    // Four calls, three different texts, three files.
    EXPECT_EQ(Names().size(), 3u) << "no temporary file is left";
}

}  // namespace
