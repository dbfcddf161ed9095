// The save upload of the server API, the answer it posts for the night's "game saved" notice, and logging
// out on this computer.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/decor/DecorManager.h"
#include "game/net/Analytics.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

namespace server_api_save_detail {
constexpr int kSaveTimeoutSeconds = 15;
// The files of the local game that a logout removes.
constexpr const char* kLocalGameFiles[] = {"profile.dat.bak", "profile.dat", "last_day.dat"};
}  // namespace server_api_save_detail

std::map<std::string, std::string> ServerAPI::saveEntries() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // The figures of the saved game, not of a day in progress.
    const std::string day = std::to_string(profile->getSavedDay());
    std::map<std::string, std::string> entries = {
        {"profile0", "gz" + profile->packMainStorage()},
        {"progress1", day},
        {"progress2", std::to_string(std::max(0, profile->getSavedFunds() / 100))},
        {"progress3", std::to_string(std::max(0, profile->getSavedGems()))},
        {"interior", decor->getShopLayoutString()},
        {"day", day},
        {"chapter", std::to_string(profile->getCurrentChapter())},
    };
    // The garden text always holds its 24 beds, so it is never left out.
    const std::string garden = decor->getGardenLayoutString();
    if (!garden.empty()) entries["garden"] = garden;
    return entries;
}

void ServerAPI::sendSaveRequest(const std::map<std::string, std::string>& entries, uint32_t dataRevision,
                                AnswerCallback onAnswer) {
    sendToGameServer(SaveUserDataMessage(getSession(), dataRevision, entries),
                     server_api_save_detail::kSaveTimeoutSeconds, std::move(onAnswer));
}

void ServerAPI::saveUserData(bool logout, bool showNotice, std::function<void(bool)> callback) {
    // A skipped save is not queued: the next save point tries again. A profile without saved money is never
    // uploaded, so an empty game cannot overwrite the account's copy on the server.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!hasSession() || savePending_ || profile->getSavedFunds() < 1) {
        if (callback) callback(false);
        return;
    }
    std::map<std::string, std::string> entries = saveEntries();
    if (logout) entries["logout"] = "true";
    secondsSinceLastPing_ = 0.0f;
    savePending_ = true;
    // The revision goes up whether or not this save arrives, so the next one is always newer than any the
    // server may have stored.
    const uint32_t revision = static_cast<uint32_t>(profile->getDataRevision()) + 1;
    profile->setDataRevision(revision);
    sendSaveRequest(entries, revision, [this, showNotice, callback = std::move(callback)](ServerMessage* answer) {
        auto* result = dynamic_cast<SaveUserDataResultMessage*>(answer);
        // Only a "stored" answer is a save: anything else, the notice says "not saved" and the caller hears false
        // (a logout then keeps the files on this computer).
        const bool stored = result && result->isStored();
        if (showNotice)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kGameSavedEvent,
                                                                                       stored ? result : nullptr);
        savePending_ = false;
        secondsSinceLastPing_ = 0.0f;
        if (callback) callback(stored);
    });
}

void ServerAPI::logout() {
    namespace d = server_api_save_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string language = profile->getCurrentLanguage();
    const int32_t birthDate = profile->getPlayerBirthDate();
    if (!profile->isKeptInMemory()) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* name : d::kLocalGameFiles) {
            const std::string path = files->getWritablePath() + name;
            if (files->isFileExist(path)) files->removeFile(path);
        }
    }
    if (accountChanges_.newGame) accountChanges_.newGame();
    if (isDataCollectionAllowed())
        Analytics::getInstance()->sendResetDataLog("LOG_OUT", profile->getBrindlexId(), profile->getDay());
    Analytics::getInstance()->reset();
    profile->setCurrentLanguage(language);
    profile->setPlayerBirthDate(birthDate);
    profile->setFreshInstall(false);
    profile->setIntroCompleted(true);
    profile->setBool("HAS_HANDLED_15YO_PLAYERS", true, true);
    profile->save();
    profile->saveCopyAs("profile.dat");
}
