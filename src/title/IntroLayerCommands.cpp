// What the title asks the game server for on every entry: the commands kept for the player (gifts, unlocks,
// story corrections, typed writes) and the offer-wall rewards; each answer is applied at once. An entry that
// an answer itself brought about asks nothing again.
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "engine/base/SaturatingAdd.h"
#include "engine/events/EventCustom.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/Analytics.h"
#include "game/net/ChapterGrants.h"
#include "game/net/ServerAPI.h"
#include "game/title/ServerCommandRules.h"
#include "game/net/ServerCommandTable.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "title/IntroLayer.h"

namespace intro_layer_commands_detail {

constexpr int kCommandsTimeoutSeconds = 20;
constexpr int kOfferWallTimeoutSeconds = 120;

// The gift notices and rank-reward popups not shown yet, the title that shows them, and whether a return to the
// title is under way.
std::vector<GotFundsRecord>& pendingNotices() {
    static std::vector<GotFundsRecord> notices;
    return notices;
}
std::vector<int>& pendingRankRewards() {
    static std::vector<int> places;
    return places;
}
IntroLayer* newestTitle = nullptr;
bool titleComingBack = false;
// The title is entered again because an answer changed the progress: that entry does not ask the server
// again. An answer that keeps changing something would otherwise bring the title back, and with it the same
// answer, for as long as the server repeats it.
bool returnByCommands = false;
bool entryByCommands = false;

// The one pending return to the title, checked every frame. The answers often come before the title is on
// stage: it is built behind the loading screen, or fades in; a scene change asked for then would be undone
// when the loading screen hands over or the fade ends, and the title would never come back. So the return
// waits until the newest title is the running scene; when that title goes first, the player has moved on and
// the next scene is built from the changed profile anyway.
constexpr const char* kReturnKey = "serverCommandsReturnToTitle";
int returnTarget = 0;

enum class TitleStage { OnStage, NotYet, Gone };
TitleStage newestTitleStage() {
    if (!newestTitle) return TitleStage::Gone;
    engine::Director* director = engine::Director::getInstance();
    const bool changing = director->getNextScene() && director->getNextScene() != director->getRunningScene();
    return !changing && director->getRunningScene() == newestTitle->getScene() ? TitleStage::OnStage
                                                                               : TitleStage::NotYet;
}

// True when the return is done or dropped, so the check stops.
bool returnToTitleIfOnStage() {
    switch (newestTitleStage()) {
    case TitleStage::NotYet: return false;
    case TitleStage::Gone: return true;
    case TitleStage::OnStage:
        returnByCommands = true;
        DayScenes::goToTitleScene();
        return true;
    }
    return true;
}

void returnToTitleWhenOnStage() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kReturnKey, &returnTarget);
    if (returnToTitleIfOnStage()) return;
    scheduler->schedule(
        [](float) {
            if (returnToTitleIfOnStage())
                engine::Director::getInstance()->getScheduler()->unschedule(kReturnKey, &returnTarget);
        },
        &returnTarget, 0.0f, false, kReturnKey);
}

}  // namespace intro_layer_commands_detail

ServerCommandRules IntroLayer::commandRules() {
    namespace d = intro_layer_commands_detail;
    ServerCommandRules::Hooks hooks;
    hooks.showRewardNotice = [](const std::string& currency, int32_t amount) {
        // Gifts of one currency share one box showing their total: a thousand gifts are one box, not a
        // thousand boxes over the title.
        for (GotFundsRecord& notice : d::pendingNotices()) {
            if (notice.code != currency) continue;
            notice.amount = engine::saturatingAdd(notice.amount, amount);
            return;
        }
        d::pendingNotices().push_back({currency, amount});
    };
    hooks.goToTitle = [] {
        d::titleComingBack = true;
        d::returnToTitleWhenOnStage();
    };
    return ServerCommandRules(*GameManager::getInstance(), *PlayerProfile::getInstance(), ServerCommandTable::shared(),
                              std::move(hooks));
}

void IntroLayer::onProgressUpdatedRemotely() {
    namespace d = intro_layer_commands_detail;
    // A chapter command changed the progress: the title comes back as after any answer that changed something,
    // so the entry it brings about asks the server nothing again.
    d::titleComingBack = true;
    d::returnToTitleWhenOnStage();
}

void IntroLayer::noteTitleEntered() {
    namespace d = intro_layer_commands_detail;
    d::newestTitle = this;
    d::titleComingBack = false;
    d::entryByCommands = d::returnByCommands;
    d::returnByCommands = false;
}

void IntroLayer::noteTitleGone() {
    namespace d = intro_layer_commands_detail;
    if (d::newestTitle != this) return;
    d::newestTitle = nullptr;
    // No title is coming to show them on: the gifts themselves are kept, their notices go.
    if (!d::titleComingBack) {
        d::pendingNotices().clear();
        d::pendingRankRewards().clear();
    }
}

void IntroLayer::queueRankRewardPopup(int place) { intro_layer_commands_detail::pendingRankRewards().push_back(place); }

void IntroLayer::showPendingRewardNotices() {
    namespace d = intro_layer_commands_detail;
    // A later answer of this entry may still bring the title back: the notices wait for every answer.
    if (d::newestTitle != this || d::titleComingBack || commandAnswersAwaited_ > 0 || !isRunning() ||
        (d::pendingNotices().empty() && d::pendingRankRewards().empty()))
        return;
    std::vector<GotFundsRecord> due = std::move(d::pendingNotices());
    d::pendingNotices().clear();
    for (const GotFundsRecord& notice : due) {
        // The record goes to the handler as the event's payload; the handler frees it, the event ends here.
        engine::EventCustom event("GOT_FUNDS_INFORM");
        event.setUserData(new GotFundsRecord(notice));
        onGotFundsInform(&event);
    }
    const std::vector<int> places = std::move(d::pendingRankRewards());
    d::pendingRankRewards().clear();
    for (int place : places) showTimeAttackRankReward(place);
}

void IntroLayer::sendForStatisticsUser(ServerMessage& request, int timeoutSeconds,
                                       bool (IntroLayer::*apply)(ServerMessage*)) {
    // Asked only for a known statistics user, once per entry of the player's own; the title is the request's
    // owner, alive until its answer.
    const uint32_t userId = Analytics::getInstance()->getUserId();
    if (userId == 0 || intro_layer_commands_detail::entryByCommands) return;
    request.setUserId(userId);
    ++commandAnswersAwaited_;
    const std::string address = platform::GameSettings::getInstance().serverUrl();
    ServerConnection::getInstance()->send(request, this, timeoutSeconds, address, [this, apply](ServerMessage* answer) {
        --commandAnswersAwaited_;
        return (this->*apply)(answer);
    });
}

void IntroLayer::askServerAPI(void (ServerAPI::*ask)(ServerAPI::AnswerCallback),
                              bool (IntroLayer::*apply)(ServerMessage*)) {
    if (intro_layer_commands_detail::entryByCommands) return;
    // The layer stays alive until its answer: the server API owns the request, not the title. The callback holds
    // it, so a request given up (never answered) lets it go too.
    ++commandAnswersAwaited_;
    (ServerAPI::getInstance()->*ask)([this, self = engine::RefPtr<IntroLayer>(this), apply](ServerMessage* answer) {
        --commandAnswersAwaited_;
        (this->*apply)(answer);
    });
}

void IntroLayer::requestServerCommands() {
    GetServerCommands request;
    sendForStatisticsUser(request, intro_layer_commands_detail::kCommandsTimeoutSeconds,
                          &IntroLayer::applyServerCommands);
}

void IntroLayer::requestServerCommandsForAccount() {
    askServerAPI(&ServerAPI::requestCommandsForAccount, &IntroLayer::applyServerCommands);
}

void IntroLayer::requestCustomServerCommands() {
    GetServerCommandsCustom request;
    sendForStatisticsUser(request, intro_layer_commands_detail::kCommandsTimeoutSeconds,
                          &IntroLayer::applyCustomServerCommands);
}

void IntroLayer::requestCustomServerCommandsForAccount() {
    askServerAPI(&ServerAPI::requestCustomCommandsForAccount, &IntroLayer::applyCustomServerCommands);
}

void IntroLayer::requestOfferWallRewards() {
    GetOfferWallRewardCommands request;
    sendForStatisticsUser(request, intro_layer_commands_detail::kOfferWallTimeoutSeconds,
                          &IntroLayer::applyOfferWallRewards);
}

bool IntroLayer::applyServerCommands(ServerMessage* answer) {
    if (ServerCommandRules::isCommandList(answer))
        commandRules().applyServerCommands(ServerCommandRules::commandsOf(answer));
    return true;
}

bool IntroLayer::applyCustomServerCommands(ServerMessage* answer) {
    if (ServerCommandRules::isCustomList(answer))
        commandRules().applyCustomServerCommands(ServerCommandRules::customCommandsOf(answer));
    return true;
}

bool IntroLayer::applyOfferWallRewards(ServerMessage* answer) {
    if (ServerCommandRules::isOfferWallList(answer))
        commandRules().applyOfferWallRewards(ServerCommandRules::offerWallRewardsOf(answer));
    return true;
}

void IntroLayer::grantChapter1Content() { chapter_grants::grantChapter1Content(); }
void IntroLayer::grantChapter2Content() { chapter_grants::grantChapter2Content(); }
void IntroLayer::grantChapter3Content() { chapter_grants::grantChapter3Content(); }
void IntroLayer::grantChapter4Content() { chapter_grants::grantChapter4Content(); }
void IntroLayer::grantUpgradeById(int32_t upgradeId) { chapter_grants::grantUpgradeById(upgradeId); }
void IntroLayer::completeAchievementById(int32_t achievementId) {
    chapter_grants::completeAchievementById(achievementId);
}
