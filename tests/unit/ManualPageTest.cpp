// The manual page keeps up with the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/CommandLine.h"

TEST(ManualPage, ListsEveryOptionOfTheUsage) {
    std::ifstream file(std::string(FOURFALL_SOURCE_ASSETS) + "/../linux/fourfall.6");
    ASSERT_TRUE(file) << "the manual page reads";
    std::stringstream page;
    page << file.rdbuf();
    const std::string usage = app::CommandLine::Usage();
    const std::regex option("--([a-z]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        ++options;
        // An entry of its own: a line of the page that starts with the option in bold.
        const std::regex entry("(^|\n)\\.B[IR]? \\\\-\\\\-" + (*it)[1].str() + "\\b");
        EXPECT_TRUE(std::regex_search(page.str(), entry))
            << "--" << (*it)[1] << " has no entry of its own";
    }
    EXPECT_GT(options, 5);
    EXPECT_NE(page.str().find("replays/"), std::string::npos) << "the replays folder";
}
