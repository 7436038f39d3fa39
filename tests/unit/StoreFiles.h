#pragma once

// What the store tests do to the file beside the game, and read from its log.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/Log.h"

// Runs `sql` on the file through a connection of its own: another program's hand.
inline void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The errors among the lines logged.
inline std::vector<std::string> Errors(const platform::LogCapture& log) {
    std::vector<std::string> errors;
    for (const platform::LogLine& line : log.lines()) {
        if (line.level == platform::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}
