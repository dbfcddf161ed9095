// Funds and gems have one writer: outside the money rules (src/game/money) and the profile's own storage, no
// source writes either balance into the profile, by its setters or by its storage key. The start scenes of
// src/app are the one exception: they are development switches that set up a demonstration profile before any
// play, as a reset does. Any receiver is looked at, so that a profile reached through another name is caught too.
// Two calls of the same name that are not the profile's are let through, each only where it lives: the kitchen
// asking its host to charge or refund (src/kitchen), and an achievement record's gem reward read from the table
// (the achievement system). The kitchen's exception holds only while every host books that money through the
// day's ledger or charges nothing, which the second check makes sure of.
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

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool mayWrite(const std::string& relative) {
    return startsWith(relative, "src/game/money/") || startsWith(relative, "src/core/PlayerProfile") ||
           startsWith(relative, "src/app/");
}

struct Source {
    std::string relative;
    std::string text;
};

// Every .cpp and .h under src/ that is not allowed to write the balances.
std::vector<Source> sourcesOutsideTheMoneyRules() {
    const std::filesystem::path root = sourceDir();
    std::vector<Source> sources;
    if (!std::filesystem::is_directory(root / "src/game/money")) return sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::string relative = entry.path().lexically_relative(root).generic_string();
        if (mayWrite(relative)) continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({std::move(relative), text.str()});
    }
    return sources;
}

// A call that has the shape of a balance write but is known not to be one, in the one place it is made.
bool isKnownOtherCall(const std::string& relative, const std::string& line) {
    static const std::regex kitchenHost(R"(\bdelegate\s*->\s*addFunds\s*\()");
    static const std::regex achievementReward(R"(\binfo\s*\.\s*setGems\s*\()");
    if (startsWith(relative, "src/kitchen/") && std::regex_search(line, kitchenHost)) return true;
    return relative == "src/game/achievements/AchievementSystem.cpp" && std::regex_search(line, achievementReward);
}

TEST(MoneyWriters, OnlyTheMoneyRulesWriteFundsAndGemsIntoTheProfile) {
    const std::vector<Source> sources = sourcesOutsideTheMoneyRules();
    ASSERT_FALSE(sources.empty()) << "no source tree at " << sourceDir();
    const std::regex setter(R"((->|\.)\s*(set|add)(Funds|Gems)(Permanently)?\s*\()");
    const std::regex byKey(R"((->|\.)\s*set(U?Int|Long)\s*\(\s*"(funds|gems)\")");
    std::vector<std::string> found;
    for (const Source& source : sources) {
        std::istringstream in(source.text);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const bool write = std::regex_search(line, byKey) ||
                               (std::regex_search(line, setter) && !isKnownOtherCall(source.relative, line));
            if (write) found.push_back(source.relative + ":" + std::to_string(number) + ": " + line);
        }
    }
    std::string text;
    for (const std::string& hit : found) text += "\n  " + hit;
    EXPECT_TRUE(found.empty()) << "funds or gems written outside src/game/money:" << text;
}

// The body of the function whose opening brace is at `open`, without its braces; empty when unbalanced.
std::string bodyFrom(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        else if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return {};
}

TEST(MoneyWriters, EveryKitchenHostBooksItsFundsThroughTheDayLedgerOrChargesNothing) {
    const std::vector<Source> sources = sourcesOutsideTheMoneyRules();
    ASSERT_FALSE(sources.empty()) << "no source tree at " << sourceDir();
    const std::regex definition(R"(\baddFunds\s*\(\s*int(32_t)?\s*\w*\s*\)\s*(override\s*)?\{)");
    const std::regex blank(R"(^\s*$)");
    const std::regex throughTheLedger(R"(\b(DayLedger::getInstance\(\)|ledger\(\))\s*\.\s*adjustFunds\s*\()");
    int hosts = 0;
    std::vector<std::string> found;
    for (const Source& source : sources) {
        for (std::sregex_iterator match(source.text.begin(), source.text.end(), definition), end; match != end;
             ++match) {
            ++hosts;
            const size_t open = size_t(match->position()) + size_t(match->length()) - 1;
            const std::string body = bodyFrom(source.text, open);
            if (std::regex_search(body, blank) || std::regex_search(body, throughTheLedger)) continue;
            found.push_back(source.relative + ": addFunds {" + body + "}");
        }
    }
    EXPECT_GT(hosts, 0) << "no kitchen host's addFunds found; the check looks for the wrong shape";
    std::string text;
    for (const std::string& hit : found) text += "\n  " + hit;
    EXPECT_TRUE(found.empty()) << "a kitchen host moves funds some other way than the day's ledger:" << text;
}

}  // namespace money_writers_test
