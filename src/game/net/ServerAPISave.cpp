// The save upload of the server API and the answer it posts for the night's "game saved" notice.
#include <utility>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/ServerAPI.h"

void ServerAPI::saveUserData(bool logout, bool showNotice, std::function<void(bool)> callback) {
    // A skipped save is not queued: the next save point tries again. A profile without saved money is never
    // uploaded, so an empty game cannot overwrite the account's copy on the server.
    if (!hasSession() || savePending_ || PlayerProfile::getInstance()->getSavedFunds() < 1) {
        if (callback) callback(false);
        return;
    }
    secondsSinceLastPing_ = 0.0f;
    savePending_ = true;
    ServerRequest request;
    request.messageId = kSaveUserDataMessageId;
    request.fields["session"] = getSession();
    if (logout) request.fields["logout"] = "true";
    request.timeoutSeconds = 15;
    // stand-in: the server work raises the data revision and adds the packed profile, its summary and the
    // shop and garden layouts to the request.
    transport().send(request, [this, showNotice, callback = std::move(callback)](const ServerAnswer& answer) {
        const bool stored = answer.messageId == ServerAnswer::kSaveUserDataResultId;
        if (showNotice) {
            SaveUserDataResultMessage result(answer.number == SaveUserDataResultMessage::kStored);
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kGameSavedEvent,
                                                                                       stored ? &result : nullptr);
        }
        savePending_ = false;
        secondsSinceLastPing_ = 0.0f;
        if (callback) callback(stored);
    });
}
