// The day clock: the per-frame update of the counter and the time-of-day displays (the room's light, the sun
// meter, the clock and its AM/PM mark, the red blink of the last in-game hour).
#include <algorithm>
#include <cstdio>

#include "characters/Character.h"
#include "core/LanguageUtils.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "kitchen/KitchenLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Label.h"
#include "game/quests/DeliveryManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/days/ClockText.h"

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
    hud_.refreshMeters();
    fadeDrawerEdgeColumn();
    if (clock_.dayLength() > 0) DeliveryManager::getInstance()->update(clock_.dayFraction());
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
    runSteamCallbacks();
}

void CounterLayer::fadeDrawerEdgeColumn() {
    if (!kitchen || !drawer) return;
    const float drawerWidth = drawer->getContentSize().width;
    // The column fades out over the first sixth of the drawer's width as the kitchen slides in.
    hud_.fadeDrawerColumn(
        kitchen->getBoundingBox().getMidX() * kitchen->getScale() - drawerWidth * 0.5f + kitchen->getPositionX(),
        drawerWidth);
}

void CounterLayer::showTimeOfDay(float remaining) {
    const float r = std::clamp(remaining, 0.0f, 1.0f);
    if (shopInterior) shopInterior->setDaylight(r);
    hud_.showSunAndClock(r, ClockText::format(1.0f - r, clock_.closingHour(), false));
    switch (clock_.blinkFor(r)) {
    case CounterDayClock::Blink::None: hud_.stopClockBlink(); break;
    case CounterDayClock::Blink::LastHour: hud_.blinkClock(false); break;
    case CounterDayClock::Blink::DayOver: hud_.blinkClock(true); break;
    }
}

void CounterLayer::setClockMeridiem(bool pm) {
    hud_.setClockMeridiem(pm, usesTwentyFourHourClock(getGameLanguageCode(false)));
}

std::string CounterLayer::getClockText() const {
    std::string text = hud_.clockLabel ? hud_.clockLabel->getString() : std::string();
    if (hud_.meridiemLabel && !usesTwentyFourHourClock(getGameLanguageCode(false)))
        text += hud_.meridiemLabel->getString();
    return text;
}
