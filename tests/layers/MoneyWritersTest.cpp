// Funds and gems have one writer: outside the money rules (src/game/money) and the profile's own storage, no
// source writes either balance into the profile. The start scenes of src/app are the one exception: they are
// development switches that set up a demonstration profile before any play, as a reset does. Any receiver is
// looked at, so that a profile reached through another name is caught too; two methods of the same name that
// are not the profile's are let through by their receivers: the kitchen's host (it books through the day's
// ledger) and an achievement record's gem reward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace money_writers_test {

std::filesystem::path sourceDir() {
    const char* fromEnvironment = std::getenv("FORNALIA_SOURCE_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

bool mayWrite(const std::string& relative) {
    return relative.rfind("src/game/money/", 0) == 0 || relative.rfind("src/core/PlayerProfile", 0) == 0 ||
           relative.rfind("src/app/", 0) == 0;
}

TEST(MoneyWriters, OnlyTheMoneyRulesWriteFundsAndGemsIntoTheProfile) {
    const std::filesystem::path root = sourceDir();
    ASSERT_TRUE(std::filesystem::is_directory(root / "src/game/money")) << "no source tree at " << root;
    const std::regex write(R"((->|\.)\s*(set|add)(Funds|Gems)(Permanently)?\s*\()");
    const std::regex notTheProfile(R"(\b(delegate\s*->\s*addFunds|info\s*\.\s*setGems)\s*\()");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        if (mayWrite(relative)) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, write) && !std::regex_search(line, notTheProfile))
                found.push_back(relative + ":" + std::to_string(number) + ": " + line);
    }
    std::string text;
    for (const std::string& hit : found) text += "\n  " + hit;
    EXPECT_TRUE(found.empty()) << "funds or gems written outside src/game/money:" << text;
}

}  // namespace money_writers_test
