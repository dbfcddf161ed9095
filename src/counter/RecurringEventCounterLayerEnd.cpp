// The end of a timed session: after each customer the next one, or the result popup; the quit question of the
// menu's home button and Escape; and the way back to the scene that opened the session. Both ways out commit
// the session's provisional profile, so what it earned and the trial it spent stay.
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/RecurringEventCounterLayer.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "events/TimeAttackCompletePopup.h"
#include "game/GameManager.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/seasons/SeasonCalendar.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "ui/TransitionOverlay.h"

namespace recurringend_detail {

constexpr float kWipeSeconds = 0.75f;
constexpr float kWipeStagger = 1.0f;
constexpr float kPromptFadeSeconds = 0.3f;
// The event's task kind that counts finished sessions.
constexpr int kSessionTask = 2;
constexpr const char* kEndSound = "Audio/Finishing the order positive";
constexpr const char* kTitleMusic = "Audio/Title Screen";

}  // namespace recurringend_detail

void RecurringEventCounterLayer::advanceSession() {
    if (run_->hasMoreCustomers()) {
        auto* next =
            engine::Sequence::create(engine::DelayTime::create(kNextCustomerDelay), engine::CallFunc::create([this] {
                                         currentVisit_ = nextVisit();
                                         spawnCustomer(currentVisit_);
                                     }),
                                     nullptr);
        next->setTag(kNextCustomerActionTag);
        runAction(next);
        return;
    }
    endSession();
}

void RecurringEventCounterLayer::endSession() {
    namespace d = recurringend_detail;
    if (!run_->finish()) return;
    if (SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive())
        EventTaskTracker::addProgress(d::kSessionTask, TimeAttackSessionRun::kFinishedSessionTaskAmount);
    AudioManager::getInstance()->playEffect(d::kEndSound);
    resultPopup_ = TimeAttackCompletePopup::create(session_, run_->score(), getMeterPositionA(),
                                                   hud_.moneyMeter ? hud_.moneyMeter->getPosition() : engine::Vec2());
    if (resultPopup_) {
        resultPopup_->onExit = [this] {
            TransitionOverlay* wipe = TransitionOverlay::create(false, d::kWipeSeconds, d::kWipeStagger, 0.0f,
                                                                [this] { returnFromSession(); });
            if (wipe) addChild(wipe, kOverlayZ);
            else returnFromSession();
        };
        addChild(resultPopup_, kOverlayZ);
    }
    // What the session earned, the spent trial and the new best become the saved profile.
    PlayerProfile::getInstance()->endProvisionalSession(true);
    if (!resultPopup_) {
        engine::log("Time attack: the result of session %d could not be shown", session_);
        returnFromSession();
    }
}

void RecurringEventCounterLayer::returnFromSession() {
    namespace d = recurringend_detail;
    if (returnToTitle_) {
        AudioManager* audio = AudioManager::getInstance();
        audio->playMusic(d::kTitleMusic);
        audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    }
    engine::Director::getInstance()->popScene();
}

void RecurringEventCounterLayer::showQuitPrompt() {
    namespace d = recurringend_detail;
    // One question at a time: a second Quit would commit and leave twice.
    if (isQuitPromptOpen() || quitting_ || run_->isFinished()) return;
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("time_attack_session_quit"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"), [this](bool quit) {
            if (quit) quitSession();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
    addChild(prompt, kQuitPromptZ);
    quitPrompt_ = prompt;
}

bool RecurringEventCounterLayer::isQuitPromptOpen() const { return quitPrompt_ && quitPrompt_->getParent(); }

void RecurringEventCounterLayer::quitSession() {
    if (quitting_ || run_->isFinished()) return;
    quitting_ = true;
    // No score is kept and no medal paid; the earnings so far and the spent trial stay.
    PlayerProfile::getInstance()->endProvisionalSession(true);
    DayRunState::getInstance().specialVisitorPending = false;
    stopActionByTag(kNextCustomerActionTag);
    DayScenes::goToTitleScene();
}
