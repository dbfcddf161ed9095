/*
 * Keeps ranked boards in memory and mirrors them into one tab-separated text file. open() reads,
 * sorts and numbers the entries; findLeaderboard() and uploadScore() change boards_ and have
 * save() rewrite the whole file. An operation does its work during the call and posts only the
 * finished result to the client's queue, so later changes do not alter an answer already waiting.
 * Handles are positions in boards_, so while the file is open boards may be added at the end but
 * not removed or reordered.
 */
#include "platform/StoreLeaderboards.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "platform/StoreClient.h"

namespace platform {

namespace store_leaderboards_detail {

// A line per board and per score of this machine's players: a real file is a few kilobytes.
constexpr size_t kMaxFileSize = 4 * 1024 * 1024;

// An empty last field is lost: "entry\t5\t10\t" gives three fields, not four. parse() therefore
// accepts an entry without a user name.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    return fields;
}

// Names go into the file as they are, so a tab or line break would split the line on the next
// read.
bool usableName(const std::string& name) { return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos; }

// User names are mended rather than refused, so an odd name cannot break up its entry's line:
// "Ann\tB" is saved as "Ann B".
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// A user id: a non-zero decimal number, all of the text.
bool readUserId(const std::string& text, uint64_t& id) {
    // strtoull alone would take leading spaces and a sign, and turn "-1" into
    // 18446744073709551615, so the digits are checked first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    id = std::strtoull(text.c_str(), nullptr, 10);
    return errno != ERANGE && id != 0;
}

// Scores may be negative, so the end pointer does the checking: "12x" stops at the x and is
// refused. 2147483648 fits a long long but not an int32_t and is refused too. On failure `score`
// keeps its old value.
bool readScore(const std::string& text, int32_t& score) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    score = int32_t(value);
    return true;
}

// Ranks follow position alone, so ties do not share one: scores 50, 50, 30 get ranks 1, 2, 3. The
// entries must already be sorted, and this must run again after each insertion or removal.
void renumber(std::vector<LeaderboardEntry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i].globalRank = int(i) + 1;
}

}  // namespace store_leaderboards_detail

// Runs while the StoreClient is still being constructed, so it may only keep the reference and not
// use it.
StoreLeaderboards::StoreLeaderboards(StoreClient& client) : client_(client) {}

void StoreLeaderboards::open(const std::string& filePath) {
    namespace detail = store_leaderboards_detail;
    filePath_ = filePath;
    boards_.clear();
    // A damaged or oversized file is set aside and its backup read; with no good copy, what still reads of
    // the damaged one is kept.
    file_ = std::make_unique<engine::KeptFile>(filePath_, detail::kMaxFileSize, [](const std::vector<uint8_t>& bytes) {
        std::vector<Board> ignored;
        return parse(std::string(bytes.begin(), bytes.end()), ignored);
    });
    const engine::KeptFile::Reading reading = file_->read();
    // The result is ignored on purpose: lines that read are kept even when others do not.
    parse(std::string(reading.bytes.begin(), reading.bytes.end()), boards_);
    for (Board& b : boards_) {
        // Must be stable: save() writes entries in rank order, so file order tells which of two
        // equal scores came first. Ranks are not in the file and are counted anew.
        std::stable_sort(b.entries.begin(), b.entries.end(),
                         [](const LeaderboardEntry& x, const LeaderboardEntry& y) { return x.score > y.score; });
        detail::renumber(b.entries);
    }
}

bool StoreLeaderboards::parse(const std::string& text, std::vector<Board>& boards) {
    namespace detail = store_leaderboards_detail;
    // Lines: "board<TAB>name", then its entries as "entry<TAB>user id<TAB>score<TAB>user name", each ended by
    // a newline. Fills what reads; true when every line read and the file was not cut short. The file always
    // holds a board when it is written, so an empty one is damage.
    bool whole = !text.empty() && text.back() == '\n';
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields = detail::splitTabs(line);
        // A board line opens a board, and the entry lines after it go to the last one opened. A
        // repeated name makes a second board; findLeaderboard() then finds the first.
        if (fields.size() == 2 && fields[0] == "board" && detail::usableName(fields[1])) {
            boards.push_back({fields[1], {}});
            continue;
        }
        LeaderboardEntry entry;
        if ((fields.size() == 3 || fields.size() == 4) && fields[0] == "entry" && !boards.empty() &&
            detail::readUserId(fields[1], entry.userId) && detail::readScore(fields[2], entry.score)) {
            if (fields.size() == 4) entry.userName = fields[3];
            boards.back().entries.push_back(entry);
            continue;
        }
        // A bad line is skipped and reading goes on; it only makes the result false.
        whole = false;
    }
    return whole;
}

// With no boards left every old handle is unknown, and without file_ save() fails instead of
// writing.
void StoreLeaderboards::close() {
    boards_.clear();
    filePath_.clear();
    file_.reset();
}

bool StoreLeaderboards::save() const {
    namespace detail = store_leaderboards_detail;
    std::string text;
    for (const Board& b : boards_) {
        text += "board\t" + b.name + "\n";
        for (const LeaderboardEntry& e : b.entries) {
            text += "entry\t" + std::to_string(e.userId) + "\t" + std::to_string(e.score) + "\t" +
                    detail::oneLine(e.userName) + "\n";
        }
    }
    // The boards in memory keep their change when the write fails; the next save writes all of
    // them again.
    const bool saved = file_ && file_->write(std::vector<uint8_t>(text.begin(), text.end()));
    if (!saved) engine::logOnce("store-leaderboards-save", "Store client: cannot save %s", filePath_.c_str());
    return saved;
}

// Zero must be refused before the subtraction, which would otherwise wrap. The pointer leads into
// boards_, so adding a board may leave it dangling.
StoreLeaderboards::Board* StoreLeaderboards::board(LeaderboardHandle handle) {
    if (handle == 0 || handle > boards_.size()) return nullptr;
    return &boards_[handle - 1];
}

const StoreLeaderboards::Board* StoreLeaderboards::board(LeaderboardHandle handle) const {
    if (handle == 0 || handle > boards_.size()) return nullptr;
    return &boards_[handle - 1];
}

StoreCallId StoreLeaderboards::findLeaderboard(const std::string& name, std::function<void(LeaderboardHandle)> done) {
    if (!client_.isRunning()) return 0;
    LeaderboardHandle handle = 0;
    if (store_leaderboards_detail::usableName(name)) {
        auto it = std::find_if(boards_.begin(), boards_.end(), [&](const Board& b) { return b.name == name; });
        if (it == boards_.end()) {
            boards_.push_back({name, {}});
            save();
            // The new board is last, so the size is its index plus one: a third board gets handle
            // 3. A failed save does not withhold the handle.
            handle = boards_.size();
        } else {
            handle = LeaderboardHandle(it - boards_.begin()) + 1;
        }
    }
    // The answer is queued even when `done` is empty or the name was unusable, so the caller still
    // gets an id.
    return client_.callbackQueue().post([done = std::move(done), handle] {
        if (done) done(handle);
    });
}

std::string StoreLeaderboards::getLeaderboardName(LeaderboardHandle handle) const {
    const Board* b = board(handle);
    return b ? b->name : "";
}

int StoreLeaderboards::getLeaderboardEntryCount(LeaderboardHandle handle) const {
    const Board* b = board(handle);
    return b ? int(b->entries.size()) : 0;
}

StoreCallId StoreLeaderboards::uploadScore(LeaderboardHandle handle, LeaderboardUploadMethod method, int32_t score,
                                           std::function<void(const LeaderboardUploadResult&)> done) {
    Board* b = board(handle);
    if (!client_.isRunning() || !b) return 0;
    const uint64_t me = client_.getUserId();
    LeaderboardUploadResult result;
    result.leaderboard = handle;
    result.score = score;

    auto mine =
        std::find_if(b->entries.begin(), b->entries.end(), [me](const LeaderboardEntry& e) { return e.userId == me; });
    // Taken now because the old entry is erased below. Without an old entry the field keeps its
    // default.
    if (mine != b->entries.end()) result.globalRankPrevious = mine->globalRank;
    // The test for a missing entry comes first, so mine->score is not read through end(). With
    // keep-best an equal score does not replace, so the player keeps the earlier place among ties.
    const bool replace =
        mine == b->entries.end() || method == LeaderboardUploadMethod::ForceUpdate || score > mine->score;
    if (replace) {
        LeaderboardEntry entry{me, client_.getPersonaName(), 0, score};
        // Erasing invalidates `mine` and moves later entries up, so the new place is searched for
        // only afterwards. A forced equal score thus moves behind the others that share it.
        if (mine != b->entries.end()) b->entries.erase(mine);
        // After every entry that reached an equal or better score first.
        auto at = std::find_if(b->entries.begin(), b->entries.end(),
                               [score](const LeaderboardEntry& e) { return e.score < score; });
        // With scores 90, 70, 50 a new 70 goes in before the 50 and gets rank 3. When no score is
        // lower, `at` is end() and the entry is appended.
        b->entries.insert(at, entry);
        store_leaderboards_detail::renumber(b->entries);
        result.scoreChanged = true;
        // scoreChanged tells of the board in memory, success of the file: after a failed write the
        // first is true and the second false.
        result.success = save();
    } else {
        result.success = true;
    }
    // Looked up by user id, which serves both the entry just inserted and the one left in place.
    for (const LeaderboardEntry& e : b->entries) {
        if (e.userId == me) result.globalRankNew = e.globalRank;
    }
    return client_.callbackQueue().post([done = std::move(done), result] {
        if (done) done(result);
    });
}

StoreCallId StoreLeaderboards::downloadEntries(LeaderboardHandle handle, LeaderboardRange range, int start, int end,
                                               std::function<void(const std::vector<LeaderboardEntry>&)> done) {
    const Board* b = board(handle);
    if (!client_.isRunning() || !b) return 0;
    const uint64_t me = client_.getUserId();
    const auto& all = b->entries;
    auto mine = std::find_if(all.begin(), all.end(), [me](const LeaderboardEntry& e) { return e.userId == me; });

    // Index range [first, last) into the ranked entries.
    long first = 0, last = 0;
    switch (range) {
    case LeaderboardRange::Global:
        // Ranks count from 1 and include the end, indexes count from 0 and exclude it: ranks 2 to
        // 4 become first 1, last 4. A start below 1 counts as 1.
        first = std::max(1, start) - 1;
        last = end;
        break;
    case LeaderboardRange::GlobalAroundUser:
        if (mine != all.end()) {
            // With the player at index 5, start -2 and end 2 give first 3 and last 8, five entries
            // with the player in the middle. A player without an entry leaves both at 0, so the
            // answer is empty.
            long at = long(mine - all.begin());
            first = at + start;
            last = at + end + 1;
        }
        break;
    case LeaderboardRange::Friends:
        if (mine != all.end()) {
            first = long(mine - all.begin());
            last = first + 1;
        }
        break;
    }
    // The window is cut at the ends of the board, not shifted: at index 1, -2 to 2 gives -1 to 4,
    // cut to 0 to 4. If last ends up at or below first, the loop adds nothing.
    first = std::max(0L, first);
    last = std::min(long(all.size()), last);
    std::vector<LeaderboardEntry> entries;
    for (long i = first; i < last; ++i) entries.push_back(all[size_t(i)]);
    // The closure owns copies of the entries, so the board may change or close before delivery.
    return client_.callbackQueue().post([done = std::move(done), entries = std::move(entries)] {
        if (done) done(entries);
    });
}

}  // namespace platform
