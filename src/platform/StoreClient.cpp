/*
 * Carries the client from start to stop. init() settles the folder, removes leftovers of broken
 * saves, obtains the user id and only then opens statistics and leaderboards on their files in
 * that folder. running_ decides what the rest gives out: without it no ticket is made and the user
 * id reads as 0. shutdown() drops queued answers and live tickets before it closes the two stores,
 * and the destructor goes the same way.
 */
#include "platform/StoreClient.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeptFile.h"
#include "platform/GameSettings.h"
#include "platform/StoreLeaderboards.h"
#include "platform/StoreUserStats.h"

namespace platform {

namespace store_client_detail {

// The store's files in its folder. "user.txt" holds one number; a larger file is not ours.
constexpr const char* kUserFile = "user.txt";
constexpr const char* kStatsFile = "stats.txt";
constexpr const char* kLeaderboardsFile = "leaderboards.txt";
constexpr size_t kMaxUserFileSize = 4096;

// The user id of a whole "user.txt" (a non-zero decimal number and its newline), else 0.
uint64_t readUserId(const std::string& text) {
    // The place of the first non-digit: for "42\n" it is 2 and the rest must be exactly one
    // newline, so "42\r\n" gives 0. Empty text has no such place and passes on to strtoull, which
    // makes it 0 as well.
    const size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || (digits != std::string::npos && text.compare(digits, std::string::npos, "\n") != 0)) return 0;
    // strtoull reports overflow through errno and does not clear it on success, so an older ERANGE
    // would spoil a good id.
    errno = 0;
    const unsigned long long id = std::strtoull(text.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : id;
}

// Zero stands for "no id" in readUserId() and getUserId(), so a zero draw is repeated.
uint64_t randomNonZero64() {
    std::random_device device;
    uint64_t value = 0;
    while (value == 0) value = (uint64_t(device()) << 32) | device();
    return value;
}

}  // namespace store_client_detail

StoreClient::StoreClient(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)),
      userStats_(std::make_unique<StoreUserStats>(*this)),
      leaderboards_(std::make_unique<StoreLeaderboards>(*this)) {
    // File names are appended directly to the folder, so it must end in a slash. An empty one
    // stays empty, which tells init() to look the folder up.
    if (!dataFolder_.empty() && dataFolder_.back() != '/') dataFolder_ += '/';
}

StoreClient::~StoreClient() { shutdown(); }

bool StoreClient::init() {
    if (running_) return true;
    if (!GameSettings::getInstance().storeEnabled()) {
        engine::log("Store client: not running (switched off by FORNALIA_STORE)");
        return false;
    }
    if (dataFolder_.empty()) dataFolder_ = engine::FileUtils::getInstance()->getWritablePath() + "store/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(dataFolder_);
    // Saves cut off by a crash or a kill leave temporary files of the store's own files; nothing else in the
    // folder is touched.
    if (int removed = files->removeLeftoverTemporaryFiles(
            dataFolder_,
            {store_client_detail::kUserFile, store_client_detail::kStatsFile, store_client_detail::kLeaderboardsFile});
        removed > 0)
        engine::log("Store client: removed %d temporary files of interrupted saves", removed);
    // Failing here leaves running_ false and neither store opened, so init() may be called again.
    if (!loadOrCreateUserId()) {
        engine::log("Store client: not running (cannot use %s)", dataFolder_.c_str());
        return false;
    }
    running_ = true;
    userStats_->open(dataFolder_ + store_client_detail::kStatsFile);
    leaderboards_->open(dataFolder_ + store_client_detail::kLeaderboardsFile);
    return true;
}

// nextTicket_ is not reset, so a handle from before a restart does not at once name a new ticket.
void StoreClient::shutdown() {
    if (!running_) return;
    running_ = false;
    queue_.clear();
    liveTickets_.clear();
    userStats_->close();
    leaderboards_->close();
}

bool StoreClient::loadOrCreateUserId() {
    namespace detail = store_client_detail;
    engine::KeptFile file(dataFolder_ + detail::kUserFile, detail::kMaxUserFileSize,
                          [](const std::vector<uint8_t>& bytes) {
                              return detail::readUserId(std::string(bytes.begin(), bytes.end())) != 0;
                          });
    const engine::KeptFile::Reading reading = file.read();
    userId_ = detail::readUserId(std::string(reading.bytes.begin(), reading.bytes.end()));
    if (userId_ != 0) return true;
    if (reading.damaged) engine::log("Store client: %s is damaged; making a new user id", file.path().c_str());
    userId_ = detail::randomNonZero64();
    std::string line = std::to_string(userId_) + "\n";
    // An id that could not be stored makes init() fail, since the next start would make a
    // different one.
    return file.write(std::vector<uint8_t>(line.begin(), line.end()));
}

std::string StoreClient::getPersonaName() const {
    // The entry belongs to the C library and a later lookup may overwrite it; returning a
    // std::string copies the name.
    if (const struct passwd* entry = getpwuid(getuid())) {
        if (entry->pw_name && entry->pw_name[0]) return entry->pw_name;
    }
    for (const char* var : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(var);
        if (value && value[0]) return value;
    }
    return "Player";
}

uint32_t StoreClient::getAuthSessionTicket(std::vector<uint8_t>& ticket) {
    ticket.clear();
    if (!running_) return 0;
    std::random_device device;
    ticket.resize(64);
    for (size_t i = 0; i < ticket.size(); i += 4) {
        uint32_t word = device();
        // Lowest byte first: the word 0x11223344 is laid down as 44 33 22 11. Sixteen words fill
        // the 64 bytes.
        for (size_t b = 0; b < 4; ++b) ticket[i + b] = uint8_t(word >> (8 * b));
    }
    uint32_t handle = nextTicket_++;
    // After handle 4294967295 the counter wraps to 0, which callers read as failure, so it is
    // skipped.
    if (nextTicket_ == 0) nextTicket_ = 1;
    liveTickets_.insert(handle);
    return handle;
}

bool StoreClient::cancelAuthTicket(uint32_t handle) { return liveTickets_.erase(handle) > 0; }

void StoreClient::activateOverlayToStore(uint32_t appId) {
    engine::log("Store client: no overlay to show the store page of app %u", appId);
}

}  // namespace platform
