#pragma once
// The shipped story as data, for the story's checks: the stories table read straight from data/tables (every
// line with its answer targets), the source tree's texts, and a walk of the answer graph from a visit's opening
// that gathers every action a player can reach by answering. Tests of this suite run the real game's start-up
// for everything else (the visit table, the conditions, the action table).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/dialogue/DialogueAction.h"

namespace story_check {

// The tree the suite was built from (CTest sets it); "." when run by hand from the tree's top.
inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("FORNALIA_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> splitFields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

// Every answer target of every line of the stories table, by line id.
inline std::map<std::string, std::vector<std::string>> storyTargets() {
    constexpr size_t kFirstTarget = 4, kTargetStride = 3, kOptions = 3;
    std::map<std::string, std::vector<std::string>> targets;
    std::istringstream table(readFile(sourceDir() / "data" / "tables" / "stories.csv"));
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitFields(line, '#');
        std::vector<std::string>& answers = targets[fields[0]];
        for (size_t option = 0; option < kOptions; ++option) {
            const size_t at = kFirstTarget + option * kTargetStride;
            if (at < fields.size() && !fields[at].empty()) answers.push_back(fields[at]);
        }
    }
    return targets;
}

// Every text of the source tree's code (src/), joined: where the code names an action or a variable. A line
// that is only a comment is left out: a note that names an action does not run it.
inline std::string sourceTexts() {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::istringstream file(readFile(entry.path()));
        for (std::string line; std::getline(file, line);) {
            const size_t code = line.find_first_not_of(" \t");
            if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
            all += line;
            all += '\n';
        }
    }
    return all;
}

// Every text of the data tables, joined.
inline std::string tableTexts() {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() / "data" / "tables"))
        if (entry.path().extension() == ".csv") all += readFile(entry.path());
    return all;
}

// A line id with a bracketed count ("come[3]") stands for each of its choices ("come1" ... "come3").
inline std::vector<std::string> choicesOf(const std::string& id) {
    const size_t open = id.find('['), close = id.find(']');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return {id};
    const int count = std::max(1, std::atoi(id.substr(open + 1, close - open - 1).c_str()));
    std::vector<std::string> choices;
    for (int n = 1; n <= count; ++n) choices.push_back(id.substr(0, open) + std::to_string(n) + id.substr(close + 1));
    return choices;
}

// What a player can reach by answering, from some opening lines: the lines passed and the targets that are
// actions ("do:...", "go:Ch5:..."). `targets` may also hold an action's entry: the lines it goes on to say.
struct Reach {
    std::set<std::string> lines;
    std::set<std::string> actions;
    std::set<std::string> missingLines;  // named but not in the table
};

inline Reach reachFrom(const std::map<std::string, std::vector<std::string>>& targets,
                       const std::vector<std::string>& openings) {
    Reach reach;
    std::vector<std::string> open;
    for (const std::string& id : openings)
        for (const std::string& choice : choicesOf(id)) open.push_back(choice);
    while (!open.empty()) {
        const std::string id = open.back();
        open.pop_back();
        if (id.empty() || reach.lines.count(id)) continue;
        if (dialogue_action::read(id)) {
            // An action that goes on to say a line carries the conversation on there.
            if (!reach.actions.insert(id).second) continue;
            if (const auto said = targets.find(id); said != targets.end())
                for (const std::string& line : said->second) open.push_back(line);
            continue;
        }
        const auto line = targets.find(id);
        if (line == targets.end()) {
            reach.missingLines.insert(id);
            continue;
        }
        reach.lines.insert(id);
        for (const std::string& target : line->second)
            for (const std::string& choice : choicesOf(target)) open.push_back(choice);
    }
    return reach;
}

// The expected gaps: "kind name | reason" a line; '#' starts a comment. Reasons are required.
struct GapList {
    std::map<std::string, std::string> reasons;  // "kind name" -> reason
    std::vector<std::string> malformed;
};

inline GapList readGaps(const std::filesystem::path& path) {
    GapList gaps;
    std::istringstream in(readFile(path));
    std::string line;
    auto trim = [](std::string text) {
        const size_t first = text.find_first_not_of(" \t\r");
        const size_t last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find(" | ");
        const std::string key = trim(line.substr(0, bar));
        const std::string reason = bar == std::string::npos ? std::string() : trim(line.substr(bar + 3));
        if (reason.empty() || key.find(' ') == std::string::npos) gaps.malformed.push_back(line);
        else gaps.reasons[key] = reason;
    }
    return gaps;
}

}  // namespace story_check
