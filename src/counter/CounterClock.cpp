// The day clock: the per-frame update of the counter and the time-of-day displays (the room's light, the sun
// meter, the clock and its AM/PM mark, the red blink of the last in-game hour).
#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "kitchen/KitchenLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/days/ClockText.h"

namespace counterclock_detail {

constexpr float kSunTintSeconds = 0.2f;
constexpr float kSlowBlinkSeconds = 1.0f;
constexpr float kFastBlinkSeconds = 0.15f;
constexpr int kFastBlinks = 2;
constexpr int kBlinkActionTag = 7102;

engine::FiniteTimeAction* setColor(engine::Node* node, const engine::Color3B& color) {
    return engine::CallFunc::create([node, color] { node->setColor(color); });
}

}  // namespace counterclock_detail

void CounterLayer::update(float dt) {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (clock_.hasBegun()) order_.sinceOrdered += dt;
    if (clock_.isRunning() && clock_.hasBegun()) {
        // The contest final's day lasts until its six judges have judged.
        clock_.holdBeforeClosing(contestJudgesToCome());
        const CounterDayClock::Tick tick = clock_.advance(dt);
        showTimeOfDay(clock_.remaining());
        if (tick.ovenSparks && kitchen) kitchen->showStoveSpark();
        if (tick.closing) closeShopAtClosingTime();
        else rollWalkIn();
    } else if (customer && customer->patienceStarted && clock_.dayLength() > 0) {
        showTimeOfDay(clock_.remaining());
    }
    if (customer && hud_.patienceLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(customer->getPatience() * 100.0f));
        hud_.patienceLabel->setString(text);
    }
    refreshMeters();
    fadeDrawerEdgeColumn();
    if (clock_.dayLength() > 0) DeliveryManager::getInstance()->update(clock_.dayFraction());
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
    runSteamCallbacks();
}

void CounterLayer::fadeDrawerEdgeColumn() {
    if (!hud_.drawerEventButtons || !kitchen || !drawer) return;
    const float drawerWidth = drawer->getContentSize().width;
    if (drawerWidth <= 0) return;
    // The column fades out over the first sixth of the drawer's width as the kitchen slides in.
    const float x =
        kitchen->getBoundingBox().getMidX() * kitchen->getScale() - drawerWidth * 0.5f + kitchen->getPositionX();
    if (x < 0) {
        const float opacity = 255.0f - std::min(std::fabs(x / (drawerWidth / 6.0f)) * 255.0f, 255.0f);
        hud_.drawerEventButtons->setOpacity(static_cast<uint8_t>(opacity));
        hud_.drawerEventButtons->setVisible(opacity > 0);
    } else {
        hud_.drawerEventButtons->setVisible(true);
        hud_.drawerEventButtons->setOpacity(255);
    }
}

void CounterLayer::showTimeOfDay(float remaining) {
    namespace d = counterclock_detail;
    const float r = std::clamp(remaining, 0.0f, 1.0f);
    if (shopInterior) shopInterior->setDaylight(r);
    if (hud_.sunMeter) {
        hud_.sunMeter->setPercentage(r * 100.0f);
        const engine::Color3B wanted = CounterDayClock::sunColor(r);
        if (hud_.sunMeter->getNumberOfRunningActions() == 0 && hud_.sunMeter->getColor() != wanted)
            hud_.sunMeter->runAction(engine::TintTo::create(d::kSunTintSeconds, wanted));
    }
    if (hud_.clockLabel) {
        hud_.clockLabel->setString(ClockText::format(1.0f - r, clock_.closingHour(), false));
        placeMeridiemLabel();
    }
    switch (clock_.blinkFor(r)) {
    case CounterDayClock::Blink::None: stopClockBlink(); break;
    case CounterDayClock::Blink::LastHour: blinkClock(false); break;
    case CounterDayClock::Blink::DayOver: blinkClock(true); break;
    }
}

void CounterLayer::placeMeridiemLabel() {
    if (!hud_.clockLabel || !hud_.meridiemLabel) return;
    hud_.meridiemLabel->setPosition(
        hud_.clockLabel->getPositionX() + hud_.clockLabel->getContentSize().width * hud_.clockLabel->getScaleX(),
        hud_.clockLabel->getPositionY());
}

void CounterLayer::blinkClock(bool finalBlink) {
    namespace d = counterclock_detail;
    if (!hud_.clockLabel) return;
    engine::Node* labels[] = {hud_.clockLabel, hud_.meridiemLabel};
    if (finalBlink) {
        for (engine::Node* label : labels) {
            if (!label) continue;
            label->setColor(CounterDayClock::kClockWarningColor);
            label->stopAllActions();
            auto* blink = engine::Sequence::create(d::setColor(label, CounterDayClock::kClockColor),
                                                   engine::DelayTime::create(d::kFastBlinkSeconds),
                                                   d::setColor(label, CounterDayClock::kClockWarningColor),
                                                   engine::DelayTime::create(d::kFastBlinkSeconds), nullptr);
            auto* twice = engine::Repeat::create(blink, d::kFastBlinks);
            twice->setTag(d::kBlinkActionTag);
            label->runAction(twice);
        }
        hud_.clockBlinking = false;
        return;
    }
    if (hud_.clockBlinking) return;
    hud_.clockBlinking = true;
    for (engine::Node* label : labels) {
        if (!label) continue;
        auto* blink = engine::Sequence::create(
            d::setColor(label, CounterDayClock::kClockWarningColor), engine::DelayTime::create(d::kSlowBlinkSeconds),
            d::setColor(label, CounterDayClock::kClockColor), engine::DelayTime::create(d::kSlowBlinkSeconds), nullptr);
        auto* forever = engine::RepeatForever::create(blink);
        forever->setTag(d::kBlinkActionTag);
        label->runAction(forever);
    }
}

void CounterLayer::stopClockBlink() {
    hud_.clockBlinking = false;
    for (engine::Node* label :
         {static_cast<engine::Node*>(hud_.clockLabel), static_cast<engine::Node*>(hud_.meridiemLabel)}) {
        if (!label) continue;
        label->stopAllActions();
        label->setColor(CounterDayClock::kClockColor);
    }
}

void CounterLayer::setClockMeridiem(bool pm) {
    if (!hud_.meridiemLabel) return;
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) {
        hud_.meridiemLabel->setString("");
        return;
    }
    hud_.meridiemLabel->setString(pm ? I18N::translate("PM", "Post Meridiem time mark for 12h time format")
                                     : I18N::translate("AM", "Ante Meridiem time mark for 12h time format"));
    placeMeridiemLabel();
}
