// The line of customers waiting at the counter: five spots in front of it, the front one at the counter and the
// others zig-zagging behind, smaller the further back they stand.
#include <array>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/ScreenHelpers.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"

namespace shop_queue_detail {

// Bounds the spot tables, not the queue: a sixth customer can still be queued, but
// getQueueSlotPosition has no spot for it and answers zero.
constexpr size_t kSpots = 5;
// Where each spot stands, as shares of the counter's width: the normal zig-zag and its mirror.
constexpr std::array<float, kSpots> kNormalSpots = {0.162f, 0.262f, 0.062f, 0.212f, 0.112f};
// Mirrored about the front share of 0.162: 0.262 trades with 0.062 and 0.212 with 0.112. The front
// spot is the same in both, so a change of layout only moves those behind to the other side.
constexpr std::array<float, kSpots> kAlternateSpots = {0.162f, 0.062f, 0.262f, 0.112f, 0.212f};
// Customers of kind 2 stand this share of the counter's width further right when served.
constexpr float kKindTwoShift = 0.09f;
// The hop of an advance is this share of the counter's width.
constexpr float kHopShare = 0.01f;

float frameHeight(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name)->getOriginalSize().height;
}
float frameWidth(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name)->getOriginalSize().width;
}

bool isSmallWalkIn(const Character* customer) {
    return Character::isDuzaderBodiiOrOats(customer->getVisit().appearance);
}

}  // namespace shop_queue_detail

using namespace shop_queue_detail;

// Answers in this view's coordinates, or zero without a counter or past the last spot. On a
// counter 1000 wide, index 1 stands at x 262 in the normal layout and at 62 in the mirrored one.
engine::Vec2 ShopInteriorController::getQueueSlotPosition(unsigned index) const {
    if (index >= kSpots || !_counter) return engine::Vec2::ZERO;
    const engine::Size counterSize = _counter->getContentSize();
    const float share = _queueLayoutAlternate ? kAlternateSpots[index] : kNormalSpots[index];
    const float h = _venueKind == 2 ? 0.324f : 0.424f;
    // Goes through world space because the share is measured on the counter while the customers
    // are placed in the view. Only the y is used.
    const engine::Vec2 edge =
        convertToNodeSpace(_counter->convertToWorldSpace(engine::Vec2(0, h * counterSize.height)));
    return engine::Vec2(counterSize.width * share, edge.y);
}

// Index 0 is full size, index 1 is 0.96 and index 4 is 0.90, so there is a larger step right
// behind the front.
float ShopInteriorController::getQueueSlotScale(int index) {
    if (index <= 0) return 1.0f;
    return 0.98f - 0.02f * float(index);
}

// Puts the customer in the list, then in the scene. Without atFront it joins the back; secondPlace
// counts only together with atFront and a queue that is not empty. Those already waiting keep
// their positions until advanceQueue moves them.
void ShopInteriorController::placeQueuedCustomer(Character* customer, bool atFront, bool secondPlace, float xOffset) {
    if (!customer || !_counter) return;
    size_t index = 0;
    if (!atFront) {
        _customerQueue.push_back(customer);
        index = _customerQueue.size() - 1;
    } else if (secondPlace && !_customerQueue.empty()) {
        _customerQueue.insert(_customerQueue.begin() + 1, customer);
        index = 1;
    } else {
        _customerQueue.push_front(customer);
    }

    const bool small = isSmallWalkIn(customer);
    // Small walk-ins become children of the counter and are drawn behind it. The others stand in
    // the room, with a lower order the further back they are, so nearer customers cover them.
    if (small) _counter->addChild(customer, -1);
    else addChild(customer, 100 - int(index));
    customer->interior = this;

    // The bubble hangs in the room above and right of the front spot, clear of the top buttons and the gift
    // icon beside them.
    const engine::Size counterSize = _counter->getContentSize();
    // The bubble is worked out for the front spot even when the customer joins further back,
    // because it is kept as the customer moves up.
    const engine::Vec2 front = getQueueSlotPosition(0) + engine::Vec2(xOffset, 0);
    const float a = getAspectScale();
    const float buttonHeight = frameHeight("ui/hudbutton_top_normal");
    const float giftWidth = frameWidth("ui/giftbox_icon");
    // The margins are sizes on screen, divided by the view's scale to fit the bubble's local
    // units: a button 100 high at aspect 1 in a view scaled to 0.5 gives 240.
    const float marginY = 1.2f * a * buttonHeight / getScaleY();
    const float marginX = (a * giftWidth + 0.2f * a * buttonHeight) / getScaleX();
    const float width = customer->getContentSize().width;
    const bool lonelyTwin = customer->getVisit().appearance == "TomatoTwin" && customer->members.empty();
    // Moves the bubble's left edge only. For a customer 200 wide it starts at 180, or at 300 for
    // the lone twin; the same amount is added to the bubble's width, so its right edge stays put.
    const float d = lonelyTwin ? -0.5f * width : 0.1f * width;
    // A desktop window has no notch: the safe area starts at the visible origin.
    const float inset = engine::Director::getInstance()->getVisibleOrigin().x / getScaleX();
    // A child of the counter needs the counter's anchor height added to its y, and stands 15% of
    // the counter's height higher. The bubble is lowered by the same lift to make up for it.
    const float lift = small ? 0.15f * counterSize.height : 0.0f;
    const float anchorTerm = small ? _counter->getAnchorPoint().y * counterSize.height : 0.0f;
    engine::Rect bubble(
        width - d, marginY - lift,
        getContentSize().width - front.x + d - (width - customer->getAnchorPointInPoints().x) - marginX - inset,
        getContentSize().height - front.y - 2 * marginY);
    customer->setDialogueBubbleRect(bubble);

    customer->setScale(getQueueSlotScale(int(index)));
    const engine::Vec2 spot = getQueueSlotPosition(unsigned(index));
    customer->setPosition(spot.x + xOffset, spot.y + anchorTerm + lift);

    // The bubble moves left by as much as the customer moves right, 90 on a counter 1000 wide, so
    // it stays where it was in the room. The sums match because the front customer has scale 1.
    if (index == 0 && customer->getVisit().gender == 2) {
        const float shift = kKindTwoShift * counterSize.width;
        customer->setPosition(customer->getPosition() + engine::Vec2(shift, 0));
        bubble.origin.x -= shift;
        customer->setDialogueBubbleRect(bubble);
    }
}

void ShopInteriorController::placeDuvireCustomer(Character* customer) {
    if (!customer) return;
    // Cancels the front spot's x, so the customer stands a third of the way across the view: with
    // a width of 1200 and the spot at 162, the offset is 238 and x is 400.
    const float xOffset = getContentSize().width / 3 - getQueueSlotPosition(0).x;
    placeQueuedCustomer(customer, true, false, xOffset);
    customer->lowerBody();
    // The rider's scooter comes in the rider's colours: the last two letters of the rider's name ("m1", "f2").
    const std::string& rider = customer->getVisit().characterName;
    driveInDuvireScooter(rider.size() >= 2 ? rider.substr(rider.size() - 2) : rider, true);
}

// Takes out the front customer but does not move the others up; advanceQueue does that afterwards.
// An empty queue still sends the vehicles away.
void ShopInteriorController::dismissFrontCustomer() {
    if (!_customerQueue.empty()) {
        Character* customer = _customerQueue.front();
        _customerQueue.pop_front();
        // Duzader drives off only after his closing visits.
        const std::string& visit = customer->getVisit().dialogueId;
        if (visit == "duzader_succeed" || visit == "duzader_wintermint_succeed" || visit == "duzader_fail")
            driveOutDuzaderVan();
        // Comes last because the visit text read above belongs to the customer.
        customer->removeFromParent();
    }
    // Whoever was served, the rider's vehicle and the powered car leave (each only when there).
    driveOutDuvireVehicle();
    driveOutPoweredZuzuzCar();
}

// Sends each customer to the spot of its present index, so the one who was served must be out of
// the list already. The layout flips even when nobody waits.
void ShopInteriorController::advanceQueue() {
    _queueLayoutAlternate = !_queueLayoutAlternate;
    if (_customerQueue.empty()) return;
    _queueShuffling = true;
    const float counterWidth = _counter->getContentSize().width;
    const size_t last = _customerQueue.size() - 1;
    for (size_t i = 0; i < _customerQueue.size(); ++i) {
        Character* customer = _customerQueue[i];
        // Drops a walk still under way, which would otherwise pull towards the old spot.
        customer->stopAllActions();
        customer->setCascadeOpacityEnabled(true);
        customer->setCascadeColorEnabled(true);
        engine::Vec2 target = getQueueSlotPosition(unsigned(i));
        // Someone who queued further back has not had the front spot's shift yet, so it is made up
        // for here, bubble included.
        if (i == 0 && customer->getVisit().gender == 2) {
            const float shift = kKindTwoShift * counterWidth;
            target.x += shift;
            engine::Rect bubble = customer->bubbleRect;
            bubble.origin.x -= shift;
            customer->setDialogueBubbleRect(bubble);
        }
        const engine::Vec2 mid = (customer->getPosition() + target) * 0.5f;
        const float hop = customer->getVisit().appearance == "f040" ? 0.0f : kHopShare * counterWidth;
        const int place = int(i);
        auto walk = engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(0.3f, mid)),
                                             engine::EaseSineOut::create(engine::MoveTo::create(0.3f, target)));
        // Up, down twice as far, and up again adds up to nothing, so the walk still ends on its
        // target. A counter 1000 wide gives +10, -10 and 0, over the same 0.6 s as the walk.
        auto jump = engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveBy::create(0.15f, engine::Vec2(0, hop))),
            engine::EaseSineIn::create(engine::MoveBy::create(0.3f, engine::Vec2(0, -2 * hop))),
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/customer_up"); }),
            engine::EaseSineOut::create(engine::MoveBy::create(0.15f, engine::Vec2(0, hop))));
        auto together = engine::Spawn::create(
            walk, jump, engine::ScaleTo::create(0.6f, getQueueSlotScale(place)),
            engine::CallFunc::create([customer, place] { customer->setLocalZOrder(100 - place); }));
        // The front customer sets off after 0.5 s, the next after 1.2, then 1.4 and so on. Waits
        // grow with the index, so the last in line also finishes last and may clear
        // _queueShuffling for all.
        const float wait = i == 0 ? 0.5f : 1.0f + 0.2f * float(i);
        const bool isLast = i == last;
        customer->runAction(engine::Sequence::create(engine::DelayTime::create(wait), together,
                                                     engine::DelayTime::create(0.5f),
                                                     engine::CallFunc::create([this, customer, place, isLast] {
                                                         if (place == 0 && !_customersLeaving)
                                                             customer->replayCurrentDialogue(false);
                                                         if (isLast) _queueShuffling = false;
                                                     })));
    }
}

// Goes from the back to the front, so erasing an entry does not shift the ones still to be looked
// at.
void ShopInteriorController::sendAwayWaitingCustomers() {
    for (int i = int(_customerQueue.size()) - 1; i >= 0; --i) {
        Character* customer = _customerQueue[size_t(i)];
        if (customer->staysAtClosing || customer->orderTaken) continue;
        // The customer at the counter stays unless it is still on its way there.
        if (i == 0 && !_queueShuffling) continue;
        // Both are set before any exit starts: the flag keeps advanceQueue from replaying the
        // front dialogue, and the count tells the last one out.
        _customersLeaving = true;
        ++_customersWalkingOut;
        // Leaves the list at once, while the node stays in the scene until its exit animation
        // ends.
        _customerQueue.erase(_customerQueue.begin() + i);
        // Exits are staggered by place in the line: index 1 goes after 0.25 s, index 4 after 1 s.
        customer->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f * float(i)),
                                                     engine::CallFunc::create([this, customer] {
                                                         customer->playExitAnimation(
                                                             [this, customer] {
                                                                 customer->removeFromParent();
                                                                 // Only the last one out lets the front customer speak again.
                                                                 if (--_customersWalkingOut <= 0) {
                                                                     _customersWalkingOut = 0;
                                                                     _customersLeaving = false;
                                                                 }
                                                             },
                                                             0.75f);
                                                     })));
    }
}

// Passes over customers already marked as leaving, so it can differ from frontCustomerNode, which
// gives the head of the queue whatever its state. Null when nobody else is waiting.
Character* ShopInteriorController::getCurrentCustomer() const {
    for (Character* customer : _customerQueue)
        if (!customer->leaving) return customer;
    return nullptr;
}

// Gives the visit's appearance, not its characterName, and an empty string when there is no
// current customer.
std::string ShopInteriorController::getCurrentCustomerName() const {
    const Character* customer = getCurrentCustomer();
    return customer ? customer->getVisit().appearance : std::string();
}

engine::Node* ShopInteriorController::frontCustomerNode() const {
    return _customerQueue.empty() ? nullptr : _customerQueue.front();
}
