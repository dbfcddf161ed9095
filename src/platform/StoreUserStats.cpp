#include "platform/StoreUserStats.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/KeptFile.h"
#include "platform/StoreClient.h"

namespace platform {

namespace store_user_stats_detail {
// A line per achievement and per statistic: a real file is a few kilobytes (the game has about sixty
// achievements and a handful of statistics).
constexpr size_t kMaxFileSize = 1024 * 1024;
// A store's names of achievements and statistics are short identifiers.
constexpr size_t kMaxNameBytes = 128;

// A whole number of the int32 range, all of the text.
bool readInt(const std::string& text, int32_t& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
    value = int32_t(number);
    return true;
}

bool readFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return *end == '\0';
}

// The file's first line. It is there so that no file the game writes is empty: an empty file is damage.
constexpr const char* kHeader = "# store statistics";

// Lines: the header (or any line starting with "#"), then "achievement<TAB>name", "int<TAB>name<TAB>value",
// "float<TAB>name<TAB>value", each ended by a newline. Fills what reads; true when every line read and the
// file was not cut short.
bool parse(const std::string& text, std::set<std::string>& achievements, std::map<std::string, int32_t>& ints,
           std::map<std::string, float>& floats) {
    bool whole = !text.empty() && text.back() == '\n';
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        if (line.empty() || line.back() == '\t') fields.clear();  // an empty last field
        int32_t number = 0;
        float real = 0.0f;
        if (fields.size() == 2 && fields[0] == "achievement" && !fields[1].empty()) {
            achievements.insert(fields[1]);
        } else if (fields.size() == 3 && fields[0] == "int" && !fields[1].empty() && readInt(fields[2], number)) {
            ints[fields[1]] = number;
        } else if (fields.size() == 3 && fields[0] == "float" && !fields[1].empty() && readFloat(fields[2], real)) {
            floats[fields[1]] = real;
        } else {
            whole = false;
        }
    }
    return whole;
}

bool isWhole(const std::vector<uint8_t>& bytes) {
    std::set<std::string> achievements;
    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;
    return parse(std::string(bytes.begin(), bytes.end()), achievements, ints, floats);
}

}  // namespace store_user_stats_detail

StoreUserStats::StoreUserStats(StoreClient& client) : client_(client) {}

void StoreUserStats::addListener(Listener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void StoreUserStats::removeListener(Listener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Answers look the listeners up when they are delivered, so a listener removed in the meantime gets nothing.
void StoreUserStats::deliver(const std::function<void(Listener&)>& call) {
    client_.callbackQueue().post([this, call] {
        std::vector<Listener*> current = listeners_;
        for (Listener* listener : current) {
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) call(*listener);
        }
    });
}

void StoreUserStats::open(const std::string& filePath) {
    namespace detail = store_user_stats_detail;
    filePath_ = filePath;
    received_ = false;
    achievements_.clear();
    intStats_.clear();
    floatStats_.clear();
    // A damaged or oversized file is set aside and its backup read; with no good copy, what still reads of
    // the damaged one is kept, and the next save writes a new file beside the one set aside.
    file_ = std::make_unique<engine::KeptFile>(filePath_, detail::kMaxFileSize, detail::isWhole);
    const engine::KeptFile::Reading reading = file_->read();
    detail::parse(std::string(reading.bytes.begin(), reading.bytes.end()), achievements_, intStats_, floatStats_);
    storedAchievements_ = achievements_;
}

void StoreUserStats::close() {
    received_ = false;
    filePath_.clear();
    file_.reset();
}

bool StoreUserStats::usable(const std::string& name) const {
    return received_ && client_.isRunning() && !name.empty() && name.size() <= store_user_stats_detail::kMaxNameBytes &&
           name.find_first_of("\t\r\n") == std::string::npos;
}

bool StoreUserStats::requestCurrentStats() {
    if (!client_.isRunning()) return false;
    const uint32_t appId = client_.getAppId();
    client_.callbackQueue().post([this] { received_ = true; });
    deliver([appId](Listener& l) { l.onUserStatsReceived(appId, StoreResult::Ok); });
    return true;
}

bool StoreUserStats::getAchievement(const std::string& name, bool& achieved) const {
    if (!usable(name)) return false;
    achieved = achievements_.count(name) > 0;
    return true;
}

bool StoreUserStats::setAchievement(const std::string& name) {
    if (!usable(name)) return false;
    achievements_.insert(name);
    return true;
}

bool StoreUserStats::clearAchievement(const std::string& name) {
    if (!usable(name)) return false;
    achievements_.erase(name);
    return true;
}

std::string StoreUserStats::getAchievementDisplayAttribute(const std::string& name, const std::string& key) const {
    if (!usable(name)) return "";
    return key == "name" ? name : "";
}

bool StoreUserStats::getStat(const std::string& name, int32_t& value) const {
    if (!usable(name)) return false;
    auto it = intStats_.find(name);
    value = it == intStats_.end() ? 0 : it->second;
    return true;
}

bool StoreUserStats::getStat(const std::string& name, float& value) const {
    if (!usable(name)) return false;
    auto it = floatStats_.find(name);
    value = it == floatStats_.end() ? 0.0f : it->second;
    return true;
}

bool StoreUserStats::setStat(const std::string& name, int32_t value) {
    if (!usable(name)) return false;
    intStats_[name] = value;
    return true;
}

bool StoreUserStats::setStat(const std::string& name, float value) {
    if (!usable(name)) return false;
    floatStats_[name] = value;
    return true;
}

std::string StoreUserStats::serialise() const {
    std::string text = std::string(store_user_stats_detail::kHeader) + "\n";
    for (const auto& name : achievements_) text += "achievement\t" + name + "\n";
    for (const auto& [name, value] : intStats_) text += "int\t" + name + "\t" + std::to_string(value) + "\n";
    for (const auto& [name, value] : floatStats_) {
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", double(value));
        text += "float\t" + name + "\t" + number + "\n";
    }
    return text;
}

bool StoreUserStats::storeStats() {
    if (!client_.isRunning() || !received_) return false;
    const std::string text = serialise();
    // A file past the size it is read back at would be set aside as damaged at the next start, and every
    // unlock in it lost: such a store is refused and the good file kept.
    const bool fits = text.size() <= store_user_stats_detail::kMaxFileSize;
    if (!fits)
        engine::log("Store statistics not saved: %zu bytes would pass the file's bound of %zu", text.size(),
                    store_user_stats_detail::kMaxFileSize);
    const bool saved = fits && file_ && file_->write(std::vector<uint8_t>(text.begin(), text.end()));
    const uint32_t appId = client_.getAppId();
    const StoreResult result = saved ? StoreResult::Ok : StoreResult::Fail;
    deliver([appId, result](Listener& l) { l.onUserStatsStored(appId, result); });
    if (saved) {
        for (const auto& name : achievements_) {
            if (!storedAchievements_.count(name)) {
                deliver([appId, name](Listener& l) { l.onAchievementStored(appId, name); });
            }
        }
        storedAchievements_ = achievements_;
    }
    return true;
}

}  // namespace platform
