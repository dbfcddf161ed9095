// The account's requests of the server API and the statistics identity's reset. Until the server client
// carries them, every request answers as a game without a server does: "not done", on the next frame, so
// a caller's waiting state always ends. What can be done on this computer alone is done here for real.
#include <memory>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Scheduler.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerAPI.h"

namespace serverapi_account_detail {

// The summary of the last login answer, kept while the program runs.
// stand-in: the server client keeps it with the login answer it belongs to.
std::unique_ptr<RemoteProfileSummary>& keptSummary() {
    static std::unique_ptr<RemoteProfileSummary> summary;
    return summary;
}

// Answers `callback` with false on the next frame, as an unanswered request does.
void answerNotDone(std::function<void(bool)> callback) {
    if (!callback) return;
    engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [callback = std::move(callback)] { callback(false); });
}

// The files of the local game that a logout removes.
constexpr const char* kSaveFiles[] = {"profile.dat", "profile.dat.bak", "last_day.dat"};
constexpr const char* kDataRevisionKey = "data_revision";
constexpr const char* kEmailKey = "brindlex_email";

}  // namespace serverapi_account_detail

const RemoteProfileSummary* ServerAPI::getRemoteProfileSummary() const {
    return serverapi_account_detail::keptSummary().get();
}

void ServerAPI::setRemoteProfileSummary(const RemoteProfileSummary* summary) {
    auto& kept = serverapi_account_detail::keptSummary();
    kept = summary ? std::make_unique<RemoteProfileSummary>(*summary) : nullptr;
}

void ServerAPI::deletePlayer(std::function<void(bool)> callback) {
    // stand-in: the server client sends the account's deletion request and answers with its result.
    serverapi_account_detail::answerNotDone(std::move(callback));
}

void ServerAPI::removeAllUserData(std::function<void(bool)> callback) {
    // stand-in: the server client asks the server to remove the account's play data and answers with its result.
    serverapi_account_detail::answerNotDone(std::move(callback));
}

void ServerAPI::resetLocalAccount(bool logout) {
    namespace d = serverapi_account_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    profile->endProvisionalSession(false);
    clearAccount();
    d::keptSummary().reset();
    profile->setString(d::kEmailKey, "", true);
    profile->setDataRevision(0);
    if (logout) {
        // The account's game left with the account: a new game here, in the same language, for the same player.
        const std::string language = profile->getCurrentLanguage();
        const int32_t birthDate = profile->getPlayerBirthDate();
        if (!profile->isKeptInMemory()) {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            for (const char* name : d::kSaveFiles) files->removeFile(files->getWritablePath() + name);
        }
        manager->resetGameData(true);
        profile->setCurrentLanguage(language);
        profile->setPlayerBirthDate(birthDate);
        profile->save();
    } else {
        // The progress stays on this computer without an account.
        profile->save();
        profile->saveCopyAs("profile.dat.bak");
    }
    manager->reloadData();
}
