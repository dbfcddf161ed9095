// The counter column's RiderId button in chapter 3: it opens the RiderId board over a picture of the counter,
// and breathes with a badge while the story's rank differs from the rank the player last saw on the board.
#include "counter/CounterEventButtonLayer.h"
#include "core/PlayerProfile.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/story/RiderIdRanking.h"
#include "ui/CounterEventButton.h"

namespace counter_order_up_button_detail {

constexpr const char* kButtonId = "ORDER_UP";
// The button belongs to chapter 3 from the invitation to the contest to the chapter's end.
constexpr uint32_t kFirstProgress = 5, kLastProgress = 32;
// At this progress a forced button exists but stays out of sight.
constexpr uint32_t kHiddenProgress = 4;
constexpr float kBreathSeconds = 0.5f, kBreathGrowth = 1.1f, kBreathShrink = 0.9f;

// Grows, settles, shrinks and settles again, forever.
engine::Action* breathing(float scale) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(kBreathSeconds, scale * kBreathGrowth)),
        engine::EaseSineIn::create(engine::ScaleTo::create(kBreathSeconds, scale)),
        engine::EaseSineOut::create(engine::ScaleTo::create(kBreathSeconds, scale * kBreathShrink)),
        engine::EaseSineIn::create(engine::ScaleTo::create(kBreathSeconds, scale)), nullptr));
}

}  // namespace counter_order_up_button_detail

void CounterEventButtonLayer::addOrderUpButton(bool force) {
    namespace d = counter_order_up_button_detail;
    const uint32_t progress = PlayerProfile::getInstance()->getChapter3Progress();
    if (!force && (progress < d::kFirstProgress || progress > d::kLastProgress)) return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::create("ui/riderid_icon");
    if (!button) return;
    button->setName("riderIdButton");
    // The rivals stand in a fresh order each time the counter is built.
    const std::vector<int> rivals = RiderIdRanking::shuffledRivals();
    button->setClickCallback([this, button, rivals](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        setBadge(button, false, false);
        button->stopAllActions();
        if (engine::Scene* board =
                screen_links::call(&screen_links::Slots::riderIdBoardScene, rivals, hostViews().picture))
            engine::Director::getInstance()->pushScene(board);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    if (progress == d::kHiddenProgress) {
        const engine::Size size = button->getContentSize();
        button->setPosition(-0.5f * size.width, -0.5f * size.height);
        button->setVisible(false);
        return;
    }
    const bool unseen = RiderIdRanking::hasUnseenRank();
    setBadge(button, unseen, false);
    if (unseen) button->runAction(d::breathing(button->getScale()));
}
