// The start of the counter's day: the provisional session and the day's snapshot, the full-day clock, the HUD
// panels sliding into place, and the first customer.
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "quests/TutorialSystem.h"

namespace counterday_detail {

constexpr float kPanelSlideSeconds = 0.2f;
constexpr float kThreeDayIntroDelay = 1.0f;
constexpr const char* kThreeDayIntroKey = "ShowThreeDayIntroPopup";
// The chapter-5 morning that opens with the collection tutorial instead of a customer.
constexpr const char* kInvestigationMorning = "act1_octavia_conv3";

}  // namespace counterday_detail

void CounterLayer::startDay() {
    namespace d = counterday_detail;
    if (clock_.hasBegun()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->beginProvisionalSession();
    profile->saveCopyAs(kDaySnapshotFile);

    showTimeOfDay(1.0f);
    setClockMeridiem(true);
    if (hud_.patienceLabel) hud_.patienceLabel->setVisible(true);
    if (hud_.dayPanel) {
        const float width = hud_.dayPanel->getContentSize().width * hud_.dayPanel->getScaleX();
        for (engine::Node* panel :
             {static_cast<engine::Node*>(hud_.dayPanel), static_cast<engine::Node*>(hud_.happinessPanel)})
            if (panel) panel->runAction(engine::MoveBy::create(d::kPanelSlideSeconds, engine::Vec2(-width, 0)));
    }
    scheduleOnce([this](float) { showThreeDayIntroPopup(); }, d::kThreeDayIntroDelay, d::kThreeDayIntroKey);

    if (profile->getStoryProgress("Ch5") == d::kInvestigationMorning) {
        TutorialSystem::getInstance()->startInvestigationTutorial();
        // An integer like every other write of this key.
        profile->setInt("ch5_character_visited", 0, false);
        clock_.begin();
        return;
    }
    bringFirstCustomer();
}

void CounterLayer::bringFirstCustomer() {
    auto* wait = engine::DelayTime::create(
        DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getCustomerInterval(day));
    auto* arrive = engine::CallFunc::create([this] { callNextCustomer(); });
    auto* sequence = engine::Sequence::create(wait, arrive, engine::DelayTime::create(0.5f), nullptr);
    sequence->setTag(kArrivalActionTag);
    hold_.firstCustomerAction = runAction(sequence);
    clock_.begin();
}
