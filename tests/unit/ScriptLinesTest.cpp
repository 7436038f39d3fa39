/*
 * Feeds ScriptLines real files and compares what Next() gives, call by call, with the expected
 * statuses and texts. Each table entry is written to a temporary file, opened as a descriptor and
 * read by ReadAll to its end or first failure. A second test covers what cannot be read as a
 * script: a directory and a missing file.
 */
#include "app/ScriptLines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using app::ScriptLines;
using Status = ScriptLines::Status;

// What Next() gives, call after call, until the end or the first failure.
std::vector<std::pair<Status, std::string>> ReadAll(ScriptLines& lines) {
    std::vector<std::pair<Status, std::string>> read;
    for (;;) {
        std::string line;
        const Status status = lines.Next(line);
        // The text is blanked at the end, so no case depends on what Next leaves in it there. For
        // a line too long it is kept: the cases expect its first kMaxLineBytes bytes.
        read.emplace_back(status, status == Status::End ? "" : line);
        if (status != Status::Line) {
            return read;
        }
    }
}

// The name holds only the process id, so just one TempFile may live at a time. The stream is a
// temporary, closed at the end of its statement, so the content is on disk before the test opens
// the file.
struct TempFile {
    explicit TempFile(const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::string path = std::filesystem::temp_directory_path() /
                       ("fourfall-script-" + std::to_string(getpid()) + ".script");
};

TEST(ScriptLines, SplitsLinesAndStopsAtOneLongerThanAllowed) {
    const std::size_t max = ScriptLines::kMaxLineBytes;
    const std::string longest(max, 'x');
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::pair<Status, std::string>> read;
    };
    const Case cases[] = {
        {"empty", "", {{Status::End, ""}}},
        {"lines",
         "a b\n\nc\r\n",
         {{Status::Line, "a b"}, {Status::Line, ""}, {Status::Line, "c\r"}, {Status::End, ""}}},
        {"last line without its end",
         "a\nb",
         {{Status::Line, "a"}, {Status::Line, "b"}, {Status::End, ""}}},
        {"the longest line",
         longest + "\nz\n",
         {{Status::Line, longest}, {Status::Line, "z"}, {Status::End, ""}}},
        {"one byte too long",
         "a\n" + longest + "y\nz\n",
         {{Status::Line, "a"}, {Status::TooLong, longest}}},
        {"too long and unended",
         std::string(3 * max, '\0'),
         {{Status::TooLong, std::string(max, '\0')}}},
    };
    for (const Case& c : cases) {
        TempFile file(c.content);
        ScriptLines lines(::open(file.path.c_str(), O_RDONLY), true);
        EXPECT_EQ(ReadAll(lines), c.read) << c.what;
    }
}

TEST(ScriptLines, ReadErrorsAndDirectoriesAreReported) {
    const std::string folder = std::filesystem::temp_directory_path();
    // A directory can be opened for reading; only the read fails, so the error shows at Next() and
    // not before.
    ScriptLines lines(::open(folder.c_str(), O_RDONLY), true);
    std::string line;
    EXPECT_EQ(lines.Next(line), Status::ReadError);
    EXPECT_EQ(lines.error(), "Is a directory");

    std::string error;
    EXPECT_EQ(ScriptLines::Open(folder, error), nullptr);
    EXPECT_EQ(error, "the script " + folder + " is a directory, not a script");
    EXPECT_EQ(ScriptLines::Open(folder + "/no-such-script", error), nullptr);
    EXPECT_EQ(error, "cannot read the script " + folder +
                         "/no-such-script: No such file or "
                         "directory");
}

}  // namespace
