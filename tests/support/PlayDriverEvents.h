#pragma once
// The play driver's hands at the event counters (the castle's nights, the food truck, the timed session): the
// speaking customer's answer tapped, the ordered pizzas made in the drawer's kitchen, the boxes dragged from the
// counter onto the customer, and at the truck a bowl of shaved ice shaved and dropped on the customer. Each
// handler returns whether it acted, for PlayDriver::dayLoop.
//
//     test_support::PlayDriverEvents serve;
//     PlayDriver::dayLoop(serve.handlers(), [] { return PlayDriver::shown("night") != nullptr; }, 600.0f);
#include <string>
#include <vector>

#include "characters/Character.h"
#include "counter/EventCounterLayer.h"
#include "counter/RecurringEventCounterLayer.h"
#include "decor/ShavedIceMachine.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"
#include "kitchen/KitchenLayer.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"

namespace test_support {

class PlayDriverEvents {
public:
    // The shop of the event counter on screen, or null.
    static ShopInteriorController* interiorOnScreen() {
        engine::Scene* scene = engine::testing::Harness::runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* counter = dynamic_cast<EventCounterLayer*>(child)) return counter->getShopInterior();
            if (auto* session = dynamic_cast<RecurringEventCounterLayer*>(child)) return session->getShopInterior();
        }
        return nullptr;
    }

    // Taps the Okay of the speaking customer's bubble (the first answer when there is no Okay).
    bool answer() {
        ShopInteriorController* shop = interiorOnScreen();
        Character* customer = shop ? shop->getCurrentCustomer() : nullptr;
        if (!customer || !customer->getBubble() || !PlayDriver::showing(customer->getBubble())) return false;
        engine::Node* chosen = nullptr;
        for (engine::Node* answer : PlayDriver::shownWithPrefix("answer_", customer->getBubble()))
            if (!chosen || answer->getTag() == Character::KindOkay) chosen = answer;
        if (!chosen || chosen->getNumberOfRunningActions() > 0) return false;
        customer_ = customer;
        ++answers;
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.3f);
        return true;
    }

    // Makes what the kitchen's ticket asks for once the drawer has come up.
    bool makeOrder() {
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (!kitchen || !kitchen->isKitchenOpen()) {
            made_ = false;
            return false;
        }
        if (made_ || kitchen->getOrders().empty() || PlayDriverKitchen::newestPizza()) return false;
        const engine::Vec2 spot = PlayDriver::middleOf(PlayDriver::shown("zuzuzSpot_0"));
        if (spot.y < 0 || spot.y > PlayDriver::windowSize().height) return false;  // still coming up
        made_ = true;
        ++orders;
        EXPECT_TRUE(PlayDriverKitchen::makeOrder(kitchen)) << "order " << orders;
        return true;
    }

    // Drags the first box waiting on the counter onto the customer who ordered.
    bool handOver() {
        ShopInteriorController* shop = interiorOnScreen();
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (!shop || !customer_ || shop->getCounterBoxes().empty() || (kitchen && kitchen->isKitchenOpen()))
            return false;
        engine::Sprite* box = shop->getCounterBoxes().front().get();
        if (!PlayDriver::showing(box) || box->getNumberOfRunningActions() > 0) return false;
        if (!PlayDriver::showing(customer_->body.get()) || customer_->served) return false;
        PlayDriver::drag(PlayDriver::middleOf(box), PlayDriver::middleOf(customer_->body.get()), 10);
        PlayDriver::pass(0.5f);
        ++handed;
        return true;
    }

    // At the truck: a tap shaves a bowl of ice; once it is ready it is dropped on a customer who has had the
    // pizza, once per customer.
    bool shavedIce() {
        ShopInteriorController* shop = interiorOnScreen();
        ShavedIceMachine* machine = shop ? shop->getShavedIceMachine() : nullptr;
        if (!machine || !PlayDriver::showing(machine) || !customer_ || !customer_->served || iced_ == customer_)
            return false;
        if (machine->getState() == ShavedIceMachine::kReady) {
            PlayDriver::tapAt(PlayDriver::middleOf(machine) + engine::Vec2(0, machine->getContentSize().height * 0.3f));
            return PlayDriver::waitUntil([&] { return machine->getState() == ShavedIceMachine::kBowlReady; }, 6.0f);
        }
        if (machine->getState() != ShavedIceMachine::kBowlReady || !PlayDriver::showing(customer_->body.get()))
            return false;
        PlayDriver::drag(PlayDriver::middleOf(machine->getBowl()), PlayDriver::middleOf(customer_->body.get()), 10);
        PlayDriver::pass(0.5f);
        iced_ = customer_;
        ++bowls;
        return true;
    }

    // The handlers in the order a player looks: a lesson to tap through, an answer, the kitchen, the box, the ice.
    std::vector<PlayDriver::Handler> handlers(bool withIce = false) {
        std::vector<PlayDriver::Handler> all{[] {
                                                 if (!PlayDriver::shown("tapOverlay")) return false;
                                                 PlayDriverKitchen::passLessons();
                                                 return true;
                                             },
                                             [this] { return answer(); }, [this] { return makeOrder(); },
                                             [this] { return handOver(); }};
        if (withIce) all.push_back([this] { return shavedIce(); });
        return all;
    }

    int answers = 0;
    int orders = 0;
    int handed = 0;
    int bowls = 0;

private:
    engine::RefPtr<Character> customer_;
    engine::RefPtr<Character> iced_;
    bool made_ = false;
};

}  // namespace test_support
