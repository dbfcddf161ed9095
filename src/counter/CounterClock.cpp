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
#include "game/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"

namespace counterclock_detail {

// The days whose clock follows the customers served instead of time.
constexpr int kLastScriptedDay = 3;
constexpr float kSunTintSeconds = 0.2f;
constexpr float kSlowBlinkSeconds = 1.0f;
constexpr float kFastBlinkSeconds = 0.15f;
constexpr int kFastBlinks = 2;
// Below this remaining part the day is over: the clock blinks its last twice.
constexpr float kDayOverFraction = 0.001f;
constexpr int kBlinkActionTag = 7102;

engine::FiniteTimeAction* setColor(engine::Node* node, const engine::Color3B& color) {
    return engine::CallFunc::create([node, color] { node->setColor(color); });
}

}  // namespace counterclock_detail

void CounterLayer::update(float dt) {
    namespace d = counterclock_detail;
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (dayStarted) sinceOrder += dt;
    if (clockRunning && dayStarted) {
        if (day > d::kLastScriptedDay) elapsed += dt;
        else elapsed = scriptedProgress + 1.0f;
        showTimeOfDay(1.0f - elapsed / dayLength);
        if (ovenSparkSecond >= 0 && elapsed > static_cast<float>(ovenSparkSecond)) {
            ovenSparkSecond = -1;
            if (kitchen) kitchen->showStoveSpark();
        }
        if (elapsed > dayLength) {
            elapsed = dayLength;
            clockRunning = false;
            closeShopAtClosingTime(customer);
        } else {
            rollWalkIn();
        }
    } else if (customer && customer->patienceStarted && dayLength > 0) {
        showTimeOfDay(1.0f - elapsed / dayLength);
    }
    if (customer && patienceLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(customer->getPatience() * 100.0f));
        patienceLabel->setString(text);
    }
    refreshMeters();
    fadeDrawerEdgeColumn();
    if (dayLength > 0) DeliveryManager::getInstance()->update(std::min(elapsed / dayLength, 1.0f));
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
    runSteamCallbacks();
}

void CounterLayer::fadeDrawerEdgeColumn() {
    if (!drawerEventButtons || !kitchen || !drawer) return;
    const float drawerWidth = drawer->getContentSize().width;
    if (drawerWidth <= 0) return;
    // The column fades out over the first sixth of the drawer's width as the kitchen slides in.
    const float x =
        kitchen->getBoundingBox().getMidX() * kitchen->getScale() - drawerWidth * 0.5f + kitchen->getPositionX();
    if (x < 0) {
        const float opacity = 255.0f - std::min(std::fabs(x / (drawerWidth / 6.0f)) * 255.0f, 255.0f);
        drawerEventButtons->setOpacity(static_cast<uint8_t>(opacity));
        drawerEventButtons->setVisible(opacity > 0);
    } else {
        drawerEventButtons->setVisible(true);
        drawerEventButtons->setOpacity(255);
    }
}

void CounterLayer::showTimeOfDay(float remaining) {
    namespace d = counterclock_detail;
    const float r = std::clamp(remaining, 0.0f, 1.0f);
    if (shopInterior) shopInterior->setDaylight(r);
    if (sunMeter) {
        sunMeter->setPercentage(r * 100.0f);
        const engine::Color3B wanted = r > 0.25f ? kSunDayColor : (r > 0.125f ? kSunEveningColor : kSunLateColor);
        if (sunMeter->getNumberOfRunningActions() == 0 && sunMeter->getColor() != wanted)
            sunMeter->runAction(engine::TintTo::create(d::kSunTintSeconds, wanted));
    }
    if (clockLabel) {
        clockLabel->setString(GameManager::getInstance()->formatClockTime(1.0f - r, closingHour, false));
        placeMeridiemLabel();
    }
    if (static_cast<float>(closingHour) * r < 1.0f) blinkClock(r < d::kDayOverFraction);
    else stopClockBlink();
}

void CounterLayer::placeMeridiemLabel() {
    if (!clockLabel || !meridiemLabel) return;
    meridiemLabel->setPosition(
        clockLabel->getPositionX() + clockLabel->getContentSize().width * clockLabel->getScaleX(),
        clockLabel->getPositionY());
}

void CounterLayer::blinkClock(bool finalBlink) {
    namespace d = counterclock_detail;
    if (!clockLabel) return;
    engine::Node* labels[] = {clockLabel, meridiemLabel};
    if (finalBlink) {
        for (engine::Node* label : labels) {
            if (!label) continue;
            label->setColor(kClockWarningColor);
            label->stopAllActions();
            auto* blink = engine::Sequence::create(
                d::setColor(label, kClockColor), engine::DelayTime::create(d::kFastBlinkSeconds),
                d::setColor(label, kClockWarningColor), engine::DelayTime::create(d::kFastBlinkSeconds), nullptr);
            auto* twice = engine::Repeat::create(blink, d::kFastBlinks);
            twice->setTag(d::kBlinkActionTag);
            label->runAction(twice);
        }
        clockBlinking = false;
        return;
    }
    if (clockBlinking) return;
    clockBlinking = true;
    for (engine::Node* label : labels) {
        if (!label) continue;
        auto* blink = engine::Sequence::create(
            d::setColor(label, kClockWarningColor), engine::DelayTime::create(d::kSlowBlinkSeconds),
            d::setColor(label, kClockColor), engine::DelayTime::create(d::kSlowBlinkSeconds), nullptr);
        auto* forever = engine::RepeatForever::create(blink);
        forever->setTag(d::kBlinkActionTag);
        label->runAction(forever);
    }
}

void CounterLayer::stopClockBlink() {
    clockBlinking = false;
    for (engine::Node* label : {static_cast<engine::Node*>(clockLabel), static_cast<engine::Node*>(meridiemLabel)}) {
        if (!label) continue;
        label->stopAllActions();
        label->setColor(kClockColor);
    }
}

void CounterLayer::setClockMeridiem(bool pm) {
    if (!meridiemLabel) return;
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) {
        meridiemLabel->setString("");
        return;
    }
    meridiemLabel->setString(pm ? I18N::translate("PM", "Post Meridiem time mark for 12h time format")
                                : I18N::translate("AM", "Ante Meridiem time mark for 12h time format"));
    placeMeridiemLabel();
}
