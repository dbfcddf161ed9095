#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace layer_check {
namespace {

// The rank of each folder of src/: a higher rank may include a lower one. Every folder above the game rules
// shares the last rank, including those that hold nothing yet. -1 for a folder that has no place in the order.
constexpr int kLaterFolders = 4;
constexpr const char* kAppFolder = "app";
constexpr const char* kStoryFolder = "story";
int rankOf(const std::string& folder) {
    static const std::map<std::string, int> kFirstLayers = {{"engine", 0}, {"platform", 1}, {"core", 2}, {"game", 3}};
    static const std::set<std::string> kLater = {"app",    "characters", "counter", "decor", "events",
                                                 "garden", "kitchen",    "net",     "night", "quests",
                                                 "social", "story",      "title",   "ui"};
    if (auto found = kFirstLayers.find(folder); found != kFirstLayers.end()) return found->second;
    return kLater.count(folder) ? kLaterFolders : -1;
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

// The folder cycles among the later folders: each strongly connected group of two or more folders, with one
// include that makes each of its links.
void findCycles(const std::map<std::pair<std::string, std::string>, Include>& links,
                std::vector<std::string>& problems) {
    std::map<std::string, std::vector<std::string>> next;
    for (const auto& [link, include] : links) next[link.first].push_back(link.second);

    // Tarjan's algorithm; the tree has a handful of folders, so recursion depth is no concern.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> groups;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = counter++;
        stack.push_back(folder);
        onStack.insert(folder);
        for (const std::string& to : next[folder]) {
            if (!index.count(to)) {
                visit(to);
                low[folder] = std::min(low[folder], low[to]);
            } else if (onStack.count(to)) {
                low[folder] = std::min(low[folder], index[to]);
            }
        }
        if (low[folder] != index[folder]) return;
        std::set<std::string> group;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            group.insert(member);
        } while (member != folder);
        if (group.size() > 1) groups.push_back(std::move(group));
    };
    for (const auto& [folder, targets] : next)
        if (!index.count(folder)) visit(folder);

    for (const std::set<std::string>& group : groups) {
        std::string text = "folder cycle among";
        for (const std::string& folder : group) text += " " + folder;
        text += ":";
        for (const auto& [link, include] : links)
            if (group.count(link.first) && group.count(link.second)) text += " [" + describe(include) + "]";
        problems.push_back(text);
    }
}

}  // namespace

std::vector<std::string> findLayerProblems(const std::filesystem::path& srcRoot, const std::string& allowList) {
    std::vector<std::string> problems;
    std::vector<AllowEntry> allowed = readAllowList(allowList, problems);
    std::map<std::pair<std::string, std::string>, Include> laterLinks;  // (from folder, to folder) -> one include

    std::set<std::string> unknownFolders;
    for (const Include& include : readIncludes(srcRoot)) {
        const std::string from = firstPart(include.file);
        const std::string to = headerFolder(include);
        if (from == to) continue;
        if (rankOf(from) < 0) {
            if (unknownFolders.insert(from).second)
                problems.push_back("folder " + from + " has no place in the layer order (" + include.file + ")");
            continue;
        }
        const bool upward = rankOf(to) > rankOf(from);
        const bool between = rankOf(from) == kLaterFolders && rankOf(to) == kLaterFolders;
        if (rankOf(to) >= 0 && !upward && !between) continue;  // an earlier layer: always fine

        if (allowListed(allowed, include)) continue;
        if (to.empty()) {
            problems.push_back(describe(include) + ": leads out of src/");
        } else if (rankOf(to) < 0) {
            problems.push_back(describe(include) + ": folder " + to + " has no place in the layer order");
        } else if (upward) {
            problems.push_back(describe(include) + ": " + from + " includes the later layer " + to);
        } else if (to == kStoryFolder && from != kAppFolder) {
            // The story scenes are app's to make; every other folder asks for them through the screen links.
            problems.push_back(describe(include) + ": only app includes story (game/ScreenLinks.h reaches it)");
        } else {
            laterLinks.emplace(std::make_pair(from, to), include);
        }
    }
    findCycles(laterLinks, problems);

    for (const AllowEntry& entry : allowed)
        if (!entry.used)
            problems.push_back("allow-list line " + std::to_string(entry.line) + ": " + entry.file + " -> " +
                               entry.header + " allows nothing (no such include, or one the layers allow anyway)");
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace layer_check
