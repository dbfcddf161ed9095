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
constexpr float kTicketDropSeconds = 0.5f;
constexpr float kTicketPulseWait = 10.0f;
constexpr float kTicketPulseStep = 0.35f;
constexpr float kTicketPulseScale = 1.5f;
constexpr float kBoxSlideBackSeconds = 0.8f;
constexpr int kNoTopping = 30;
constexpr int kArrowCursor = 0;
constexpr int kGrabCursor = 2;

// A node's box in world coordinates (the boxes and customers sit in the scaled shop view).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect local = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return local;
    const engine::Vec2 a = parent->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMinY()));
    const engine::Vec2 b = parent->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace counterorders_detail

void CounterLayer::takeOrder(bool freeOrder) {
    namespace d = counterorders_detail;
    if (!shopInterior || !shopInterior->getCurrentCustomer()) return;
    if (currentVisit.orders.empty()) {
        char text[256];
        std::snprintf(text, sizeof text, "Empty order: %s, order(%d), phraseID(%s)", currentVisit.auxText.c_str(),
                      currentVisit.orderId, currentVisit.dialogueId.c_str());
        Analytics::sendGenericEvent(text);
        return;
    }
    shopInterior->printRegisterReceipt();
    scheduleOnce([this, freeOrder](float) { openKitchenForOrder(freeOrder); }, 0.0f, d::kKitchenOpenKey);
}

void CounterLayer::openKitchenForOrder(bool freeOrder) {
    namespace d = counterorders_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // stand-in: the Valentine ring box comes to the counter here with the proposal.
    bool helpers = true;
    bool secondOption = true;
    const std::string& who = currentVisit.characterName;
    if (who == "Weird") helpers = false;
    if (who == "Valentine_Girl") {
        const int progress = profile->getEventProgress("ZUZUZ_MY_HEART");
        if (progress == 4) helpers = false;
        if (progress == 1) secondOption = false;
    }
    const bool guided = day == 1 && firstDayHints;

    if (kitchen) kitchen->setCurrentOrder(currentVisit.orders, guided, helpers, secondOption);
    if (drawer) {
        if (guided) drawer->lock();
        drawer->open(false, [this] { enterKitchenView(); });
    }
    if (eventButtons) eventButtons->setVisible(false);
    if (drawerEventButtons) drawerEventButtons->setVisible(false);
    if (openEventsArrow) openEventsArrow->setVisible(false);
    if (closeEventsArrow) closeEventsArrow->setVisible(false);

    if (orderTicket) {
        orderTicket->stopAllActions();
        orderTicket->setVisible(true);
        const float height = getContentSize().height;
        orderTicket->setPosition(orderTicket->getPositionX(), height + orderTicket->getContentSize().height);
        orderTicket->runAction(engine::EaseExponentialOut::create(
            engine::MoveTo::create(d::kTicketDropSeconds, engine::Vec2(orderTicket->getPositionX(), height))));
        if (!profile->getBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", false)) {
            auto pulse = [](float to) {
                return engine::EaseSineInOut::create(engine::ScaleTo::create(d::kTicketPulseStep, to));
            };
            orderTicket->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::DelayTime::create(d::kTicketPulseWait), pulse(d::kTicketPulseScale),
                                         pulse(1.0f), pulse(d::kTicketPulseScale), pulse(1.0f), nullptr)));
        }
    }

    orderBasePrice = DayLedger::basePriceOf(currentVisit, freeOrder);
    orderPrice = ledger().takeOrderPayment(orderBasePrice);
    refreshMoneyMeter();
    if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr)
        customer->storyValue = orderPrice;
    // stand-in: the register squashes and the price floats up from it once the register is reachable.
    sinceOrder = 0;
    const int point = orderFunnelPoint(currentVisit.auxText);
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
    boxTouchListener = touches;
}

bool CounterLayer::onBoxTouchBegan(engine::Touch* touch) {
    namespace d = counterorders_detail;
    if (!shopInterior) return false;
    // stand-in: a touch during the Valentine proposal ends its cut scene first, with the proposal.
    bool hit = false;
    for (const auto& box : shopInterior->getCounterBoxes()) {
        if (!box || !box->isVisible()) continue;
        if (box->getNumberOfRunningActions() > 0) return false;
        if (d::worldBox(box.get()).containsPoint(touch->getLocation())) hit = true;
    }
    if (!hit) return false;
    boxDragIdle = false;
    boxDragActive = true;
    boxDragged = false;
    boxTouchStart = touch->getLocation();
    setCursor(d::kGrabCursor, d::kNoTopping);
    return true;
}

void CounterLayer::onBoxTouchMoved(engine::Touch* touch) {
    if (!boxDragActive || !shopInterior) return;
    if (!boxDragged) {
        if (touch->getLocation().distance(boxTouchStart) <= GameManager::getInstance()->getDragThreshold()) return;
        boxDragged = true;
    }
    for (const auto& box : shopInterior->getCounterBoxes()) {
        engine::Node* parent = box->getParent();
        if (!parent) continue;
        const engine::Vec2 delta =
            parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
        box->setPosition(box->getPosition() + delta);
    }
}

void CounterLayer::onBoxTouchEnded(engine::Touch*) {
    namespace d = counterorders_detail;
    if (boxDragActive && boxDragged && shopInterior) {
        bool delivered = false;
        Character* customer = shopInterior->getCurrentCustomer();
        const auto& boxes = shopInterior->getCounterBoxes();
        if (customer && customer->body && !boxes.empty()) {
            const engine::Rect figure = d::worldBox(customer->body.get());
            const engine::Rect serving(figure.getMidX() - 0.4f * figure.size.width, figure.getMinY(),
                                       0.8f * figure.size.width, figure.size.height);
            delivered = serving.intersectsRect(d::worldBox(boxes.front().get())) ||
                        serving.intersectsRect(d::worldBox(boxes.back().get()));
        }
        if (delivered) serveOrder();
        else shopInterior->slideCounterBoxes();
        setCursor(d::kArrowCursor, d::kNoTopping);
    }
    boxDragActive = false;
    boxDragIdle = true;
    boxDragged = false;
}
