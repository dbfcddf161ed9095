// Taking the customer's order and handing it to the kitchen: the register prints, the kitchen gets the order,
// the drawer slides out, the ticket drops in and the price is paid at once. Then the finished boxes are dragged
// from the counter onto the customer.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenLayer.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"

namespace counterorders_detail {

constexpr const char* kKitchenOpenKey = "kitchen_open_delay";

}  // namespace counterorders_detail

void CounterLayer::takeOrder(bool freeOrder) {
    namespace d = counterorders_detail;
    if (!shopInterior || !shopInterior->getCurrentCustomer()) return;
    if (order_.visit.orders.empty()) {
        char text[256];
        std::snprintf(text, sizeof text, "Empty order: %s, order(%d), phraseID(%s)", order_.visit.auxText.c_str(),
                      order_.visit.orderId, order_.visit.dialogueId.c_str());
        Analytics::sendGenericEvent(text);
        // A pizza on the house with nothing to make: no patience runs out for it, so the customer would wait
        // for ever. There is nothing to serve, and nothing was paid; the customer goes on their way.
        if (freeOrder) dismissCharacter(true);
        return;
    }
    shopInterior->printRegisterReceipt();
    scheduleOnce([this, freeOrder](float) { openKitchenForOrder(freeOrder); }, 0.0f, d::kKitchenOpenKey);
}

void CounterLayer::openKitchenForOrder(bool freeOrder) {
    namespace d = counterorders_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The visitor who asks to hide the ring: its box stands ready beside the kitchen.
    if (order_.visit.dialogueId == "Vday22_Zariz6_1") proposal_.createRingBox();
    bool helpers = true;
    bool secondOption = true;
    const std::string& who = order_.visit.characterName;
    if (who == "Weird") helpers = false;
    if (who == "Valentine_Girl") {
        const int progress = profile->getEventProgress("ZUZUZ_MY_HEART");
        if (progress == 4) helpers = false;
        if (progress == 1) secondOption = false;
    }
    const bool guided = day == 1 && tally_.firstOrderHints;

    if (kitchen) kitchen->setCurrentOrder(order_.visit.orders, guided, helpers, secondOption);
    if (drawer) {
        if (guided) drawer->lock();
        drawer->open(false, [this] { enterKitchenView(); });
    }
    if (hud_.eventButtons) hud_.eventButtons->setVisible(false);
    if (hud_.drawerEventButtons) hud_.drawerEventButtons->setVisible(false);
    if (hud_.openEventsArrow) hud_.openEventsArrow->setVisible(false);
    if (hud_.closeEventsArrow) hud_.closeEventsArrow->setVisible(false);

    dropOrderTicket();

    order_.basePrice = ledger().basePriceOf(order_.visit, freeOrder);
    order_.price = ledger().takeOrderPayment(order_.basePrice);
    hud_.refreshMoneyMeter();
    if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr)
        customer->storyValue = order_.price;
    // The register squashes and the price floats up from it.
    if (order_.price != 0 && shopInterior) shopInterior->playTipJarEffect(order_.price, false);
    order_.sinceOrdered = 0;
    const int point = orderFunnelPoint(order_.visit.auxText);
    if (point >= 0) Analytics::getInstance()->logFunnelPoint(point);
}

int CounterLayer::orderFunnelPoint(const std::string& visitId) {
    static const std::pair<const char*, int> kPoints[] = {{"New D1 1st Customer", 9},  {"New D1 2nd Customer", 15},
                                                          {"New D1 3rd Customer", 18}, {"New D2 1st Customer", 32},
                                                          {"New D2 2nd Customer", 35}, {"What Tutorial", 38},
                                                          {"New D2 4rd Customer", 41}, {"New D2 5th Customer", 44}};
    for (const auto& [id, point] : kPoints)
        if (visitId == id) return point;
    return -1;
}

// ---- the box drag ---------------------------------------------------------------------------------------------

void CounterLayer::addCounterListeners() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBoxTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onBoxTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onBoxTouchEnded(touch); };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onBoxTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    boxListener_ = touches;
}

bool CounterLayer::onBoxTouchBegan(engine::Touch* touch) {
    // During the proposal's cut scene a touch ends it first, and then counts as any touch.
    if (proposal_.isRunning()) proposal_.end();
    if (!boxDrag_.began(shopInterior, touch->getLocation())) return false;
    setCursor(CounterCursor::kGrab, CounterCursor::kNoTopping);
    return true;
}

void CounterLayer::onBoxTouchMoved(engine::Touch* touch) { boxDrag_.moved(shopInterior, touch); }

void CounterLayer::onBoxTouchEnded(engine::Touch*) {
    const CounterBoxDrag::Drop drop = boxDrag_.ended(shopInterior);
    if (drop == CounterBoxDrag::Drop::OnCustomer) serveOrder();
    if (drop != CounterBoxDrag::Drop::None) setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
}
