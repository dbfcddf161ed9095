// The cloud-save decision of the server API: what a login's data say about the account's cloud copy, and
// which progress the game goes on with. A cloud copy is never taken without reading it whole first, this
// computer's progress is kept in "profile.local.dat" before it is replaced, and an account's cloud save is
// never written over by another account's progress without the player's choice.
#include <cstdlib>
#include <memory>
#include <string>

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
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/net/Analytics.h"
#include "game/net/LoginData.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerAPI.h"

namespace server_api_sync_detail {

int32_t numberOf(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? 0 : static_cast<int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::string textOf(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
}

void post(const char* event) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, nullptr);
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
        if (localRevision < remote.dataRevision) adoptRemoteProfile();
        else uploadLocalAndAnnounce();
        return;
    }
    if (profile->getDay() < static_cast<uint32_t>(remote.day)) {
        adoptRemoteProfile();
        return;
    }
    // A first sign-in on this computer with progress as far as the cloud's or further: the account is taken
    // over here.
    profile->setBrindlexId(remote.playerId);
    Analytics::getInstance()->registerSyncId(remote.playerId);
    if (localRevision < remote.dataRevision) profile->setDataRevision(remote.dataRevision);
    if (remote.dataRevision == 0) uploadLocalAndAnnounce();
    else showSyncConflict();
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
        if (parsed.status != velmora::KeyValueStorage::Ok || !profile->getMainStorage()) {
            engine::log("%s", kInvalidRemoteText);
            Analytics::sendGenericEvent(kInvalidRemoteText);
            tellLoadingError();
            finishSync();
            return false;
        }
        // This computer's progress is kept before it is replaced (a profile kept in memory has no file to keep).
        if (!profile->isKeptInMemory() && !profile->saveCopyAs(kLocalCopyFileName)) {
            tellLoadingError();
            finishSync();
            return false;
        }
        DataBuffer adopted(bytes.data(), static_cast<unsigned>(bytes.size()));
        adopted.readByte();
        profile->getMainStorage()->parse(adopted, version);
    } else if (!profile->isKeptInMemory()) {
        profile->saveCopyAs(kLocalCopyFileName);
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
        GameManager::getInstance()->reloadData();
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
    GameManager::getInstance()->goToTitleScene();
}
