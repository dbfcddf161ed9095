// The save upload of the server API and the answer it posts for the night's "game saved" notice.
#include <map>
#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

void ServerAPI::saveUserData(bool logout, bool showNotice, std::function<void(bool)> callback) {
    // A skipped save is not queued: the next save point tries again. A profile without saved money is never
    // uploaded, so an empty game cannot overwrite the account's copy on the server.
    if (!hasSession() || savePending_ || PlayerProfile::getInstance()->getSavedFunds() < 1) {
        if (callback) callback(false);
        return;
    }
    secondsSinceLastPing_ = 0.0f;
    savePending_ = true;
    std::map<std::string, std::string> entries;
    if (logout) entries["logout"] = "true";
    // stand-in: the cloud-save work raises the data revision and adds the packed profile, its summary and the
    // shop and garden layouts to the request.
    constexpr int kSaveTimeoutSeconds = 15;
    sendToGameServer(SaveUserDataMessage(getSession(), 0, entries), kSaveTimeoutSeconds,
                     [this, showNotice, callback = std::move(callback)](ServerMessage* answer) {
        auto* result = dynamic_cast<SaveUserDataResultMessage*>(answer);
        const bool stored = result != nullptr;
        if (showNotice)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kGameSavedEvent, result);
        savePending_ = false;
        secondsSinceLastPing_ = 0.0f;
        if (callback) callback(stored);
    });
}
