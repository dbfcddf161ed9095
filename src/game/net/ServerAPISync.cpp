// The cloud-save decision of the server API: what a login's data say about the account's cloud copy, and
// which progress the game goes on with. What the server says is checked before it is believed: a summary or a
// copy that holds no game is refused, and a copy whose day is not the one its summary claims is never taken
// without the player's choice. A cloud copy is never taken without reading it whole first, this computer's
// game is kept under a name of its own before it is replaced, and an account's cloud save is never written
// over by another account's progress without the player's choice.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DataBuffer.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/KeyValueStorage.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/days/DayScenes.h"
#include "game/net/Analytics.h"
#include "game/net/LoginData.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerCommandTable.h"

namespace server_api_sync_detail {

// A number past 32 bits is held at the nearest end, never wrapped into a small one that looks like a game.
int32_t numberOf(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end()) return 0;
    const long long value = std::strtoll(it->second.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::string textOf(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
}

void post(const char* event) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, nullptr);
}

// Whether the figures are those of a game: a day the game reaches, funds and gems not below 0.
bool holdsAGame(int64_t day, int64_t funds, int64_t gems) {
    return day >= 1 && day <= ServerAPI::kHighestDay && funds >= 0 && gems >= 0;
}

// Whether every value of the copy that a typed server write could set is one the table lets it hold; each one
// that is not is logged by its key (the key is the table's own; the value is the server's and is not logged).
bool holdsOnlyAllowedValues(const velmora::KeyValueStorage& copy, const ServerCommandTable& table) {
    bool allowed = true;
    for (const auto& [key, bounds] : table.profileKeys()) {
        if (!copy.hasKey(key) || ServerCommandTable::holdsValue(bounds, copy.getString(key, ""))) continue;
        engine::log("[SYNC] the cloud copy's %s is not a value it holds", key.c_str());
        allowed = false;
    }
    return allowed;
}

// Whether this computer's saved game shows the same day, funds and gems as the cloud's summary, compared as
// the server keeps them (funds in whole hundreds, nothing below 0): two such copies are the same game as far
// as the player can tell, and asking which to keep would be a question without a difference.
bool sameProgressAsCloud(const PlayerProfile& profile, const RemoteProfileSummary& remote) {
    return int64_t(profile.getSavedDay()) == remote.day && std::max(0, profile.getSavedFunds() / 100) == remote.funds &&
           std::max(0, profile.getSavedGems()) == remote.gems;
}

// A kept game's age from its name, "<anything>-20240611-153012" or "<anything>-20240611-153012-3": the date
// and time, then the number within that second (1 for none).
constexpr size_t kDateLength = 15;
std::pair<std::string, long> ageOf(const std::string& path) {
    const std::string stem = ServerAPI::kReplacedGameFileName + std::string("-");
    const size_t at = path.rfind(stem);
    if (at == std::string::npos) return {std::string(), 0};
    const std::string rest = path.substr(at + stem.size());
    const long number = rest.size() > kDateLength + 1 ? std::strtol(rest.c_str() + kDateLength + 1, nullptr, 10) : 1;
    return {rest.substr(0, kDateLength), number};
}

}  // namespace server_api_sync_detail

void ServerAPI::handleLoginData(const std::map<std::string, std::string>& data, uint32_t dataRevision) {
    namespace d = server_api_sync_detail;
    auto summary = std::make_unique<RemoteProfileSummary>();
    summary->dataRevision = dataRevision;
    summary->data["profile"] = d::textOf(data, "profile");
    summary->playerId = d::textOf(data, "player_id");
    summary->day = d::numberOf(data, "progress1");
    summary->funds = d::numberOf(data, "progress2");
    summary->gems = d::numberOf(data, "progress3");
    summary->username = d::textOf(data, "username");
    summary->avatar = d::textOf(data, "avatar");
    remoteSummary_ = std::move(summary);
    engine::log("> data revision: %u", dataRevision);
    appendToGameLog("> data revision: " + std::to_string(dataRevision));
    appendToGameLog("> BrindlexID: " + remoteSummary_->playerId);
    appendToGameLog("> Progress (days): " + std::to_string(remoteSummary_->day));
    appendToGameLog("> Progress (funds): " + std::to_string(remoteSummary_->funds));
    appendToGameLog("> Progress (gems): " + std::to_string(remoteSummary_->gems));
    resolveSync();
}

void ServerAPI::uploadLocalAndAnnounce() {
    saveUserData(false, false, nullptr);
    server_api_sync_detail::post(kAccountChangedEvent);
}

void ServerAPI::resolveSync() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!remoteSummary_ || remoteSummary_->playerId.empty()) {
        engine::log("%s", kInvalidRemoteText);
        Analytics::sendGenericEvent(kInvalidRemoteText);
        finishSync();
        return;
    }
    const CloudCopy cloud = checkRemoteCopy();
    if (cloud == CloudCopy::Damaged) {
        refuseRemoteCopy();
        return;
    }
    // A copy whose day is not the one its summary claims is shown to the player, never taken unasked.
    const bool adoptUnasked = cloud != CloudCopy::Differs;
    const RemoteProfileSummary& remote = *remoteSummary_;
    const std::string localId = profile->getBrindlexId();
    const uint32_t localRevision = static_cast<uint32_t>(profile->getDataRevision());
    if (!localId.empty()) {
        if (localId != remote.playerId) {
            // Signed in to another account: its cloud save is its own. Nothing goes up until the player chose.
            Analytics::sendGenericEvent("[SYNC] [NEW] logged in from " + localId + " to " + remote.playerId);
            showSyncConflict();
            return;
        }
        if (localRevision >= remote.dataRevision) uploadLocalAndAnnounce();
        else if (adoptUnasked) adoptRemoteProfile();
        else showSyncConflict();
        return;
    }
    if (profile->getDay() < static_cast<uint32_t>(remote.day) && adoptUnasked) {
        adoptRemoteProfile();
        return;
    }
    // A first sign-in on this computer with progress as far as the cloud's or further: the account is taken
    // over here.
    profile->setBrindlexId(remote.playerId);
    Analytics::getInstance()->registerSyncId(remote.playerId);
    if (localRevision < remote.dataRevision) profile->setDataRevision(remote.dataRevision);
    if (remote.dataRevision == 0 || server_api_sync_detail::sameProgressAsCloud(*profile, remote))
        uploadLocalAndAnnounce();
    else showSyncConflict();
}

ServerAPI::CloudCopy ServerAPI::checkRemoteCopy() {
    namespace d = server_api_sync_detail;
    RemoteProfileSummary& remote = *remoteSummary_;
    const auto body = remote.data.find("profile");
    const bool hasBody = body != remote.data.end() && !body->second.empty();
    if (!hasBody && remote.dataRevision == 0) return CloudCopy::None;
    if (!d::holdsAGame(remote.day, int64_t(remote.funds) * 100, remote.gems)) {
        engine::log("[SYNC] the cloud summary holds no game");
        return CloudCopy::Damaged;
    }
    if (!hasBody) return CloudCopy::Sound;
    DataBuffer bytes(body->second.data(), static_cast<unsigned>(body->second.size()));
    const int version = bytes.readByte();
    const velmora::KeyValueStorage copy(bytes, version);
    if (copy.status != velmora::KeyValueStorage::Ok) {
        engine::log("[SYNC] the cloud copy does not read");
        return CloudCopy::Damaged;
    }
    if (!d::holdsOnlyAllowedValues(copy, ServerCommandTable::shared())) return CloudCopy::Damaged;
    // The figures as the profile reads them (a copy without one holds the profile's starting value).
    const int64_t day = uint32_t(copy.getLong("day", 1));
    const int32_t funds = copy.getLong("funds", 0);
    const int32_t gems = copy.getLong("gems", PlayerProfile::kStartingGems);
    if (!d::holdsAGame(day, funds, gems)) {
        engine::log("[SYNC] the cloud copy holds no game");
        return CloudCopy::Damaged;
    }
    if (day == remote.day) return CloudCopy::Sound;
    engine::log("[SYNC] the cloud copy is day %lld, its summary day %d", static_cast<long long>(day), remote.day);
    remote.day = int32_t(day);
    remote.funds = funds / 100;
    remote.gems = gems;
    return CloudCopy::Differs;
}

void ServerAPI::refuseRemoteCopy() {
    engine::log("%s", kInvalidRemoteText);
    Analytics::sendGenericEvent(kInvalidRemoteText);
    tellLoadingError();
    finishSync();
}

std::vector<std::string> ServerAPI::keptReplacedGames() {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::string prefix = std::string(kReplacedGameFileName) + "-";
    std::vector<std::string> kept;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(error)) kept.push_back(folder + name);
    }
    // The names carry the date and time, so their order is their age; within one second the numbered ones
    // ("-2", "-3", ...) came later, in the order of their numbers.
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return server_api_sync_detail::ageOf(a) < server_api_sync_detail::ageOf(b);
    });
    return kept;
}

bool ServerAPI::keepReplacedGame() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string staged = files->getWritablePath() + kReplacedGameFileName;
    const std::string date = utcFileStamp();
    // Within one second each later copy takes the next number after those kept, never a lower one a removal
    // left free, so the names keep telling the order.
    long number = 0;
    for (const std::string& kept : keptReplacedGames()) {
        const auto age = server_api_sync_detail::ageOf(kept);
        if (age.first == date) number = std::max(number, age.second);
    }
    const std::string suffix = "-" + date + (number > 0 ? "-" + std::to_string(number + 1) : std::string());
    // A copy an earlier run could not move is a replaced game as well: it goes aside before this one is written.
    if (files->isFileExist(staged) && files->renameAside(staged, suffix).empty()) return false;
    if (!PlayerProfile::getInstance()->saveCopyAs(kReplacedGameFileName)) return false;
    const std::string aside = files->renameAside(staged, suffix);
    if (aside.empty()) return false;
    engine::log("Kept this computer's game as %s", aside.substr(aside.find_last_of('/') + 1).c_str());
    std::vector<std::string> kept = keptReplacedGames();
    for (size_t i = 0; i + kKeptReplacedGames < kept.size(); ++i) files->removeFile(kept[i]);
    return true;
}

void ServerAPI::showSyncConflict() {
    engine::RefPtr<ServerAPI> self(this);
    engine::Scene* scene = screen_links::call(&screen_links::Slots::syncConflictScene, [self](bool useCloud) {
        self->syncChoiceOpen_ = false;
        engine::Director::getInstance()->popScene();
        if (useCloud) {
            self->adoptRemoteProfile();
            return;
        }
        // This computer's progress stays and becomes the account's: it goes up under the account, with a
        // revision above the cloud copy's so the next sign-in keeps it.
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (const RemoteProfileSummary* remote = self->remoteSummary_.get()) {
            profile->setBrindlexId(remote->playerId);
            if (static_cast<uint32_t>(profile->getDataRevision()) < remote->dataRevision)
                profile->setDataRevision(remote->dataRevision);
        }
        self->uploadLocalAndAnnounce();
        self->finishSync();
    });
    if (!scene) {
        // Without a chooser nothing is decided: this computer's progress stays and nothing goes up.
        finishSync();
        return;
    }
    syncChoiceOpen_ = true;
    engine::Director::getInstance()->pushScene(scene);
}

void ServerAPI::tellLoadingError() {
    const std::string text = I18N::translateNoComment(login_data::kLoadingErrorText);
    appendToGameLog(std::string("Error: ") + login_data::kLoadingErrorText);
    screen_links::call(&screen_links::Slots::floatingText, text);
}

bool ServerAPI::adoptRemoteProfile() {
    if (!remoteSummary_) return false;
    const RemoteProfileSummary& remote = *remoteSummary_;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->endProvisionalSession(false);
    const std::string language = profile->getCurrentLanguage();
    const std::string email = profile->getBrindlexEmail();
    const int32_t birthDate = profile->getPlayerBirthDate();

    // The cloud copy is read whole into a storage of its own first: a copy that does not read leaves this
    // computer's progress as it is.
    const std::string& bytes = remote.data.count("profile") ? remote.data.at("profile") : std::string();
    if (!bytes.empty()) {
        DataBuffer trial(bytes.data(), static_cast<unsigned>(bytes.size()));
        const int version = trial.readByte();
        velmora::KeyValueStorage parsed(trial, version);
        if (parsed.status != velmora::KeyValueStorage::Ok || !profile->getMainStorage() ||
            !server_api_sync_detail::holdsOnlyAllowedValues(parsed, ServerCommandTable::shared())) {
            engine::log("%s", kInvalidRemoteText);
            Analytics::sendGenericEvent(kInvalidRemoteText);
            tellLoadingError();
            finishSync();
            return false;
        }
        // This computer's game is kept before it is replaced (a profile kept in memory has no file to keep).
        if (!profile->isKeptInMemory() && !keepReplacedGame()) {
            engine::log("[SYNC] this computer's game could not be kept; the cloud copy is not taken");
            tellLoadingError();
            finishSync();
            return false;
        }
        DataBuffer adopted(bytes.data(), static_cast<unsigned>(bytes.size()));
        adopted.readByte();
        profile->getMainStorage()->parse(adopted, version);
    }
    profile->setBrindlexId(remote.playerId);
    profile->setUsername(remote.username);
    profile->setBrindlexEmail(email);
    profile->setAvatarString(remote.avatar);
    Analytics::getInstance()->registerSyncId(remote.playerId);
    profile->setDataRevision(remote.dataRevision);
    // The adopted game's statistics id; the client's batches, cache files and day record stay as they are.
    Analytics::getInstance()->setUserId(profile->getAnalyticsId());
    if (profile->getCurrentLanguage() != language) {
        loadTranslationFile(getGameLanguageCode(false));
        if (accountChanges_.reloadData) accountChanges_.reloadData();
    }
    profile->setPlayerBirthDate(birthDate);
    if (profile->getDay() > 1) profile->setFreshInstall(false);
    profile->save();
    finishSync();
    return true;
}

void ServerAPI::finishSync() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->isRizevadUnlocked()) requestNews(nullptr);
    if (!profile->isIntroCompleted()) {
        profile->setIntroCompleted(true);
        profile->save();
    }
    if (syncHandOver_) {
        // A copy: the hand-over may replace itself while it runs.
        std::function<void()> handOver = syncHandOver_;
        handOver();
        return;
    }
    DayScenes::goToTitleScene();
}
