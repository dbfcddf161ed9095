// The counter column's pizza-pass button: from day 7 of the truffle season, its countdown to the season's
// end, the badge and the pulse while a reward waits, and the pass's own screen on a click.
#include "core/CalendarDates.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "game/GameManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "ui/CounterEventButton.h"

namespace counter_pass_button_detail {

constexpr const char* kButtonId = "ZUZUZ_PASS_ENTRANCE";

// Sets badge and pulse together from one reading of the pass, so the two agree; a button without a
// badge child still pulses or stops.
void applyBadgeRule(CounterEventButton* button) {
    const bool claimable = ZuzuzPassManager::getInstance()->hasClaimableReward();
    if (engine::Node* badge = button->getChildByTag(CounterEventButtonLayer::kBadgeTag)) badge->setVisible(claimable);
    if (claimable) button->startPulse();
    else button->stopPulse();
}

}  // namespace counter_pass_button_detail

void CounterEventButtonLayer::addZuzuzPassButton() {
    namespace d = counter_pass_button_detail;
    ZuzuzPassManager* pass = ZuzuzPassManager::getInstance();
    const ZuzuzPassSeason season = pass->getCurrentSeason();
    // A second call while the button stands in the column ends here, so neither a duplicate button
    // nor a second listener is added.
    if (!pass->showsCounterButton(GameManager::getInstance()->getDay()) || findButton(d::kButtonId)) return;
    CounterEventButton* button =
        CounterEventButton::createWithCountdown("ui/pizzapass_icon", getDateTimeThisYear(season.endDate));
    if (!button) return;
    button->setName("zuzuzPassButton");
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) openZuzuzPass();
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The callback holds a bare pointer, so it compares it with the column's present button before
    // using it; a later button under the same id doesn't match either.
    keepListener(dispatcher->addCustomEventListener(ZuzuzPassLayer::kCheckEvent, [this, button](engine::EventCustom*) {
        // A button whose countdown ended has left the column.
        if (findButton(d::kButtonId) == button) d::applyBadgeRule(button);
    }));
    // Sending the check once gives the new button its first state by the same path as later
    // checks. It has to follow both the hidden badge and the listener, or the badge would stay
    // hidden until the next check.
    dispatcher->dispatchCustomEvent(ZuzuzPassLayer::kCheckEvent);
}

void CounterEventButtonLayer::openZuzuzPass() {
    // Under a parent that is not a CounterLayer the pass still opens, with both meter positions at
    // zero.
    auto* host = dynamic_cast<CounterLayer*>(getParent());
    const engine::Vec2 gems = host ? host->getMeterPositionA() : engine::Vec2::ZERO;
    const engine::Vec2 money = host ? host->getMoneyMeterPosition() : engine::Vec2::ZERO;
    if (engine::Scene* scene = ZuzuzPassLayer::createScene(gems, money))
        engine::Director::getInstance()->pushScene(scene);
}
