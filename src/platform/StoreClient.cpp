#include "platform/StoreClient.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"
#include "platform/StoreLeaderboards.h"
#include "platform/StoreUserStats.h"

namespace platform {

namespace store_client_detail {

// "user.txt" holds one number; a larger file is not ours and is replaced by a new user id.
constexpr size_t kMaxUserFileSize = 4096;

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
    engine::FileUtils::getInstance()->createDirectory(dataFolder_);
    if (!loadOrCreateUserId()) {
        engine::log("Store client: not running (cannot use %s)", dataFolder_.c_str());
        return false;
    }
    running_ = true;
    userStats_->open(dataFolder_ + "stats.txt");
    leaderboards_->open(dataFolder_ + "leaderboards.txt");
    return true;
}

void StoreClient::shutdown() {
    if (!running_) return;
    running_ = false;
    queue_.clear();
    liveTickets_.clear();
    userStats_->close();
    leaderboards_->close();
}

bool StoreClient::loadOrCreateUserId() {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = dataFolder_ + "user.txt";
    std::string text = files->getStringFromFileWithLimit(path, store_client_detail::kMaxUserFileSize);
    if (!text.empty()) {
        char* end = nullptr;
        unsigned long long id = std::strtoull(text.c_str(), &end, 10);
        if (id != 0 && end != text.c_str() && (*end == '\0' || *end == '\n')) {
            userId_ = id;
            return true;
        }
        engine::log("Store client: %s is damaged; making a new user id", path.c_str());
    }
    userId_ = store_client_detail::randomNonZero64();
    std::string line = std::to_string(userId_) + "\n";
    return files->writeDataToFileAtomically(std::vector<uint8_t>(line.begin(), line.end()), path);
}

std::string StoreClient::getPersonaName() const {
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
        for (size_t b = 0; b < 4; ++b) ticket[i + b] = uint8_t(word >> (8 * b));
    }
    uint32_t handle = nextTicket_++;
    if (nextTicket_ == 0) nextTicket_ = 1;
    liveTickets_.insert(handle);
    return handle;
}

bool StoreClient::cancelAuthTicket(uint32_t handle) { return liveTickets_.erase(handle) > 0; }

void StoreClient::activateOverlayToStore(uint32_t appId) {
    engine::log("Store client: no overlay to show the store page of app %u", appId);
}

}  // namespace platform
