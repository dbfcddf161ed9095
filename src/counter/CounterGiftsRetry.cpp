// A failed challenge replays the day: the "Try Again!" popup of a special character or of the autumn quest, the
// silent replay after a steward's or Peppertiti's challenge, the fade to black that drops the day's provisional
// session and opens the counter again, and the notice the next counter shows for the stewards' challenge.
#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "counter/CounterRetryPopup.h"
#include "counter/StewardsFailLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"

namespace countergiftsretry_detail {

constexpr float kFadeSeconds = 1.8f;
constexpr float kNoticeFadeInSeconds = 0.3f;
constexpr const char* kStewardsFailed = "stewards_failed";
constexpr const char* kPeppertitiFailed = "peppertiti_failed";
constexpr const char* kAutumnQuestFailed = "autumn_quest_failed";

}  // namespace countergiftsretry_detail

// ---- the "Try Again!" popup ------------------------------------------------------------------------------------

void CounterLayer::showSpecialChallengeFailed() {
    showRetryPopup(CSVManager::getInstance()->getPopupLine("special_character_fail_retry_popup_body"), false);
}

void CounterLayer::showRestartDayFailedPopup() {
    showRetryPopup(I18N::translate("The customer is not satisfied with the pizza, please try again.",
                                   "Description for autumn quest failed popup."),
                   true);
}

void CounterLayer::showRetryPopup(const std::string& body, bool autumnQuestFailed) {
    if (CustomizedPopupLayer* popup = makeRetryPopup(
            body, [this, autumnQuestFailed](PopupView* shown) { retryDayAfterChallenge(shown, autumnQuestFailed); }))
        addChild(popup, kRetryPopupZ);
}

// ---- replaying the day -------------------------------------------------------------------------------------------

void CounterLayer::retryDayAfterChallenge(PopupView* popup, bool autumnQuestFailed) {
    replayDay(autumnQuestFailed ? countergiftsretry_detail::kAutumnQuestFailed : nullptr);
    // The popup goes at once, while the fade runs.
    if (popup && popup->getCloseButton() && !popup->isClosing()) popup->getCloseButton()->performClick();
}

void CounterLayer::onStewardChallengeFailed() { replayDay(countergiftsretry_detail::kStewardsFailed); }

void CounterLayer::onChallengeFailedExit() { replayDay(countergiftsretry_detail::kPeppertitiFailed); }

void CounterLayer::replayDay(const char* failedMark) {
    namespace d = countergiftsretry_detail;
    // One replay a counter: a second request (a second press, a second failing line) would stack a second fade.
    if (end_.replayStarted) return;
    end_.replayStarted = true;
    clock_.stop();
    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    black->setName("retryFade");
    addChild(black, kRetryFadeZ);
    const std::string mark = failedMark ? failedMark : "";
    auto replay = [mark] {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Everything since the day began is dropped. The replayed day's session opens at once, as the news show
        // opens it before a day's counter: what the counter books while it is built (a break-in's loss) belongs
        // to that day and goes with it, rather than landing in the saved progress once more on every retry. The
        // mark is written into the new day, after the drop, so the next counter finds it.
        profile->endProvisionalSession(false);
        profile->beginProvisionalSession();
        if (mark == d::kStewardsFailed) profile->setStewardsFailed(true);
        else if (mark == d::kPeppertitiFailed) profile->setPeppertitiFailed(true);
        else if (mark == d::kAutumnQuestFailed) profile->setAutumnQuestFailed(true);
        GameManager* manager = GameManager::getInstance();
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        DayScenes(*manager, *PlayerProfile::getInstance()).goToCounterScene(receipt.breakinDay, receipt.infestationDay);
    };
    black->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeIn::create(d::kFadeSeconds)),
                                              engine::CallFunc::create(replay), nullptr));
}

// ---- the next counter's notice -------------------------------------------------------------------------------------

engine::Node* CounterLayer::showFailedChallengeNotice(const std::string& mark) {
    namespace d = countergiftsretry_detail;
    if (mark != d::kStewardsFailed) return nullptr;
    engine::Node* popup = makeStewardsFailNotice(getScale());
    if (!popup) return nullptr;
    addChild(popup, kChallengePopupZ);
    popup->runAction(engine::FadeIn::create(d::kNoticeFadeInSeconds));
    return popup;
}
