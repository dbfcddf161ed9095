#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace layer_check {
namespace {

// The folders that have a rule of their own: only app includes story; the other scene folders reach the story
// scenes through the screen links.
constexpr const char* kAppFolder = "app";
constexpr const char* kStoryFolder = "story";
constexpr const char* kLastRulesFolder = "game";

// The rank of a folder of src/ in the order; -1 for a folder that has no place in it.
int rankOf(const std::vector<std::string>& order, const std::string& folder) {
    auto it = std::find(order.begin(), order.end(), folder);
    return it == order.end() ? -1 : int(it - order.begin());
}

// The rank of each subfolder of src/game. A file of game/<a> may include its own folder, the files right in
// src/game and any folder listed before <a>, never one listed after it; the files right in src/game (the game
// data, GameManager, and the small record types and helpers every folder shares) stand under every folder, rank
// 0, and include no subfolder. The order runs from the rules that read only the profile and their own tables
// (the season calendar, the reviews, the decorations) up to the ones that ask every other: the named conditions
// read the whole game, so they come next to last, and the rules below ask them through game/NamedConditions.h;
// last comes the loading of the game data, which runs every folder's loader. -1 for a subfolder with no place.
constexpr const char* kGameFolder = "game";
int gameRankOf(const std::string& subfolder) {
    if (subfolder.empty()) return 0;
    static const char* const kOrder[] = {"seasons", "reviews", "decor",  "achievements", "upgrades",   "toppings",
                                         "art",     "days",    "orders", "net",          "settings",   "dialogue",
                                         "visits",  "social",  "money",  "garden",       "events",     "story",
                                         "quests",  "title",   "calm",   "night",        "conditions", "loading"};
    for (int rank = 0; rank < int(std::size(kOrder)); ++rank)
        if (subfolder == kOrder[rank]) return rank + 1;
    return -1;
}

struct Include {
    std::string file;    // relative to src/, "core/PlayerProfile.cpp"
    std::string header;  // as written, "game/GameManager.h"
    int line = 0;
};

std::string describe(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + " -> " + include.header;
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The quoted header of an `#include "..."` line; empty for any other line (angle-bracket includes name system
// and package headers, never our own).
std::string quotedInclude(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::string();
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::string();
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return std::string();
    const size_t end = line.find('"', at + 1);
    if (end == std::string::npos) return std::string();
    return line.substr(at + 1, end - at - 1);
}

bool isSourceFile(const std::filesystem::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    return kExtensions.count(path.extension().string()) != 0;
}

std::vector<Include> readIncludes(const std::filesystem::path& srcRoot) {
    std::vector<Include> includes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
        const std::string file = entry.path().lexically_relative(srcRoot).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::string header = quotedInclude(line);
            if (!header.empty()) includes.push_back({file, std::move(header), number});
        }
    }
    return includes;
}

std::string firstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// The folder of src/ the header lies in. "x/y.h" names folder x; a bare name or one starting with "." is
// relative to the including file. "" when the path leads out of src/.
std::string headerFolder(const Include& include) {
    const std::string& header = include.header;
    const bool relative =
        header.find('/') == std::string::npos || header.rfind("./", 0) == 0 || header.rfind("../", 0) == 0;
    if (!relative) return firstPart(header);
    const std::string resolved =
        (std::filesystem::path(include.file).parent_path() / header).lexically_normal().generic_string();
    if (resolved.rfind("..", 0) == 0) return std::string();
    return firstPart(resolved);
}

// The subfolder of src/game a path relative to src/ lies in: "" for a file right in src/game.
std::string gameSubfolder(const std::string& path) {
    const size_t first = path.find('/');
    const size_t second = path.find('/', first + 1);
    if (second == std::string::npos) return std::string();
    return path.substr(first + 1, second - first - 1);
}

// The game folder's own order, for an include from game to game; empty when the include keeps it. A subfolder
// without a place is reported once (`unplaced` keeps those reported).
std::string gameOrderProblem(const Include& include, std::set<std::string>& unplaced) {
    const std::string resolved =
        include.header.find('/') == std::string::npos || include.header.rfind(".", 0) == 0
            ? (std::filesystem::path(include.file).parent_path() / include.header).lexically_normal().generic_string()
            : include.header;
    const std::string from = gameSubfolder(include.file);
    const std::string to = gameSubfolder(resolved);
    if (from == to) return std::string();
    if (gameRankOf(from) < 0) {
        if (!unplaced.insert(from).second) return std::string();
        return "game folder " + from + " has no place in the game order (" + include.file + ")";
    }
    if (gameRankOf(to) < 0) return describe(include) + ": game folder " + to + " has no place in the game order";
    if (gameRankOf(to) <= gameRankOf(from)) return std::string();
    if (from.empty()) return describe(include) + ": a file of game itself includes the game folder " + to;
    return describe(include) + ": game/" + from + " includes the later game folder " + to;
}

struct AllowEntry {
    std::string file;
    std::string header;
    int line = 0;
    bool used = false;
};

// Whether the allow-list excuses the include; marks the entry used.
bool allowListed(std::vector<AllowEntry>& allowed, const Include& include) {
    auto entry = std::find_if(allowed.begin(), allowed.end(), [&](const AllowEntry& e) {
        return e.file == include.file && e.header == include.header;
    });
    if (entry == allowed.end()) return false;
    entry->used = true;
    return true;
}

std::vector<AllowEntry> readAllowList(const std::string& text, std::vector<std::string>& problems) {
    std::vector<AllowEntry> entries;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        const std::string where = "allow-list line " + std::to_string(number) + ": ";
        const size_t hash = content.find('#');
        const size_t arrow = content.find("->");
        if (hash == std::string::npos || trim(content.substr(hash + 1)).empty()) {
            problems.push_back(where + "no reason given (\"file -> header  # reason\")");
            continue;
        }
        if (arrow == std::string::npos || arrow > hash) {
            problems.push_back(where + "not of the form \"file -> header  # reason\"");
            continue;
        }
        AllowEntry entry{trim(content.substr(0, arrow)), trim(content.substr(arrow + 2, hash - arrow - 2)), number};
        if (entry.file.empty() || entry.header.empty()) {
            problems.push_back(where + "not of the form \"file -> header  # reason\"");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::vector<std::string> readFolderOrder(const std::string& text, std::vector<std::string>& problems) {
    std::vector<std::string> order;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string folder = trim(line);
        if (folder.empty() || folder[0] == '#') continue;
        const std::string where = "folder order line " + std::to_string(number) + ": ";
        if (folder.find_first_of(" \t/#") != std::string::npos)
            problems.push_back(where + "\"" + folder + "\" is not one folder name");
        else if (std::find(order.begin(), order.end(), folder) != order.end())
            problems.push_back(where + folder + " is listed twice");
        else order.push_back(folder);
    }
    if (rankOf(order, kLastRulesFolder) < 0) problems.push_back("folder order: game is missing");
    return order;
}

std::vector<std::string> findLayerProblems(const std::filesystem::path& srcRoot, const std::string& folderOrder,
                                           const std::string& allowList, GameOrder gameOrder) {
    std::vector<std::string> problems;
    const std::vector<std::string> order = readFolderOrder(folderOrder, problems);
    const int firstScene = rankOf(order, kLastRulesFolder) + 1;
    auto rank = [&order](const std::string& folder) { return rankOf(order, folder); };
    // A folder the order names must be there: a stale name would hide a folder that came back under it.
    for (const std::string& folder : order)
        if (!std::filesystem::is_directory(srcRoot / folder))
            problems.push_back("folder order names " + folder + ", which src/ does not have");
    std::vector<AllowEntry> allowed = readAllowList(allowList, problems);
    std::set<std::string> unknownFolders;
    std::set<std::string> unplacedGameFolders;
    for (const Include& include : readIncludes(srcRoot)) {
        const std::string from = firstPart(include.file);
        const std::string to = headerFolder(include);
        if (from == to && from == kGameFolder && gameOrder == GameOrder::Checked) {
            const std::string problem = gameOrderProblem(include, unplacedGameFolders);
            if (!problem.empty() && !allowListed(allowed, include)) problems.push_back(problem);
        }
        if (from == to) continue;
        if (rank(from) < 0) {
            if (unknownFolders.insert(from).second)
                problems.push_back("folder " + from + " has no place in the layer order (" + include.file + ")");
            continue;
        }
        if (rank(to) >= 0 && rank(to) < rank(from)) continue;  // a lower layer: always fine

        if (allowListed(allowed, include)) continue;
        if (to.empty()) {
            problems.push_back(describe(include) + ": leads out of src/");
        } else if (rank(to) < 0) {
            problems.push_back(describe(include) + ": folder " + to + " has no place in the layer order");
        } else if (to == kStoryFolder && rank(from) >= firstScene) {
            // The story scenes are app's to make; every other scene folder asks for them through the screen links.
            problems.push_back(describe(include) + ": only " + kAppFolder +
                               " includes story (game/ScreenLinks.h reaches it)");
        } else {
            problems.push_back(describe(include) + ": " + from + " includes the later layer " + to);
        }
    }

    for (const AllowEntry& entry : allowed)
        if (!entry.used)
            problems.push_back("allow-list line " + std::to_string(entry.line) + ": " + entry.file + " -> " +
                               entry.header + " allows nothing (no such include, or one the layers allow anyway)");
    std::sort(problems.begin(), problems.end());
    return problems;
}

std::vector<std::string> findRuleSuiteProblems(const std::string& suiteLinks, const std::string& ruleSuites) {
    struct Link {
        std::string set;
        std::string via;  // what pulls the scenes in
    };
    std::map<std::string, Link> links;
    std::istringstream linkLines(suiteLinks);
    std::string line;
    while (std::getline(linkLines, line)) {
        std::istringstream words(line);
        std::string set, suite;
        if (!(words >> set >> suite)) continue;
        std::string via;
        std::getline(words, via);
        links[suite] = {set, trim(via)};
    }

    std::vector<std::string> problems;
    std::set<std::string> listed;
    std::istringstream listLines(ruleSuites);
    for (int number = 1; std::getline(listLines, line); ++number) {
        const std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const std::string where = "rule-suites line " + std::to_string(number) + ": ";
        std::istringstream words(content);
        std::string first, suite, more;
        words >> first;
        const bool scenes = first == "scenes";
        if (scenes) words >> suite;
        else suite = first;
        if (suite.empty() || (words >> more)) {
            problems.push_back(where + "not of the form \"suite\" or \"scenes suite  # reason\"");
            continue;
        }
        if (!listed.insert(suite).second) problems.push_back(where + suite + " is listed twice");
        auto link = links.find(suite);
        if (link == links.end()) {
            problems.push_back(where + "there is no suite " + suite);
            continue;
        }
        const bool alone = link->second.set == "rules";
        if (scenes && line.find('#') == std::string::npos)
            problems.push_back(where + "no reason given for " + suite + " (\"scenes suite  # reason\")");
        if (scenes && alone)
            problems.push_back(where + suite + " links the rules alone now: list it plainly, so it stays so");
        if (!scenes && !alone)
            problems.push_back("suite " + suite + " is a rules suite but links the " + link->second.set +
                               (link->second.via.empty() ? std::string() : " through " + link->second.via));
    }
    for (const auto& [suite, link] : links) {
        if (listed.count(suite)) continue;
        if (link.set == "rules")
            problems.push_back("suite " + suite + " links the rules alone but rule-suites.txt does not list it");
        else if (suite.rfind("core_", 0) == 0 || suite.rfind("game_", 0) == 0)
            problems.push_back("suite " + suite + " is named for a rules folder but rule-suites.txt does not list it");
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace layer_check
