#pragma once
// The play tests' watch over a counter day: a day must reach its night within its clock's length plus a margin.
// A day whose night does not come in that time has stalled (a customer nobody can serve, a lesson that waits
// for a tap nothing shows, a popup with no way out), and the guard says what the screen holds: the scene, the
// clock, the shop's line and the customer at the counter with what it waits for, the visitors the day still
// has, the drawer and its ticket, the popups and the guide's overlays.
//
//     test_support::DayEndGuard guard(day);
//     while (!night) { ...; if (guard.expired()) { ADD_FAILURE() << guard.report(); break; } }
#include <string>
#include <typeinfo>
#include <vector>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "counter/CounterDayClock.h"
#include "counter/CounterLayer.h"
#include "counter/CounterVisitQueue.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/days/DayLength.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialSystem.h"
#include "support/PlayDriver.h"
#include "support/ShownText.h"
#include "ui/PopupView.h"

namespace test_support {

class DayEndGuard {
public:
    // Game seconds a day may run past its clock's length: the last customer's order made and handed over after
    // closing, the shop closing and the day's last visitors and lessons.
    static constexpr float kMarginSeconds = 300.0f;
    // The first days' clock follows the customers served instead of time; those days get this many lengths.
    static constexpr float kScriptedDayLengths = 3.0f;

    // Watches day `day` from now on.
    explicit DayEndGuard(int day) : day_(day), start_(engine::testing::Harness::elapsedSeconds()) {}

    // The game seconds the day has to reach its night.
    float limitSeconds() const {
        const float length =
            DayLength(GameManager::getInstance()->dayLengths(), *PlayerProfile::getInstance()).seconds(day_);
        return length * (day_ <= CounterDayClock::kLastScriptedDay ? kScriptedDayLengths : 1.0f) + kMarginSeconds;
    }
    // Game seconds since the guard began watching.
    double spent() const { return engine::testing::Harness::elapsedSeconds() - start_; }
    bool expired() const { return spent() > limitSeconds(); }

    // Why the day is still going: the screen, the clock and everything that waits.
    std::string report() const {
        std::string text = "day " + std::to_string(day_) + " has not reached its night after " +
                           std::to_string(int(spent())) + " s (its limit " + std::to_string(int(limitSeconds())) +
                           " s); the scene shows " + PlayDriver::firstNamedChild() + ": " +
                           PlayDriver::screenOutline(2);
        text += "\n" + waiting();
        return text;
    }

    // What waits on screen, one line per part of the counter.
    static std::string waiting() {
        std::string text;
        CounterLayer* counter = PlayDriver::shownOfKind<CounterLayer>();
        if (!counter) counter = findCounter();
        if (counter) {
            text += "  clock: " + shownText(PlayDriver::any("clockLabel")) +
                    (counter->isClockRunning() ? " (running)" : " (stopped)") + "\n";
            if (ShopInteriorController* shop = counter->getShopInterior()) {
                text += "  line:";
                for (Character* customer : shop->getCustomerQueue()) text += " " + describe(customer);
                if (shop->getCustomerQueue().empty()) text += " nobody";
                if (shop->areCustomersLeaving()) text += " (customers leaving)";
                text += "; boxes on the counter: " + std::to_string(shop->getCounterBoxes().size()) + "\n";
            }
            const CounterVisitQueue& visits = counter->getVisitQueue();
            text += "  still to come: " + std::to_string(visits.priorityVisits().size()) + " first, " +
                    std::to_string(visits.timedVisits().size()) + " timed, " +
                    std::to_string(visits.closingVisits().size()) + " at closing\n";
            if (DrawerLayer* drawer = counter->getDrawer())
                text += std::string("  drawer: ") + (drawer->isOpen() ? "open" : "closed");
            if (KitchenLayer* kitchen = counter->getKitchen())
                text += ", ticket of " + std::to_string(kitchen->getOrders().size()) + " pizzas";
            text += "\n";
        } else {
            text += "  no counter on the scene\n";
        }
        text += "  popups:";
        bool popups = false;
        collect(engine::testing::Harness::runningScene(), [&](engine::Node* node) {
            if (!dynamic_cast<PopupView*>(node) || !PlayDriver::showing(node)) return;
            popups = true;
            text += std::string(" ") + typeid(*node).name() + "(" + node->getName() + ")";
        });
        if (!popups) text += " none";
        TutorialSystem* guide = TutorialSystem::getInstance();
        text += "\n  guide: step " + std::to_string(guide->step) + (guide->active ? " (active)" : "") +
                (PlayDriver::shown("tutorial_overlay") ? ", dimmed overlay" : "") +
                (PlayDriver::shown("tapOverlay") ? ", tap overlay" : "") +
                (PlayDriver::shown("tutorial_hand") ? ", hand" : "");
        return text;
    }

private:
    static std::string describe(Character* customer) {
        if (!customer) return "?";
        const CustomerVisit visit = customer->getVisit();
        std::string text = visit.characterName.empty() ? visit.appearance : visit.characterName;
        if (visit.isStoryVisit) text += "[" + visit.dialogueId + "]";
        if (customer->orderTaken) text += " ordered";
        if (customer->served) text += " served";
        if (customer->leaving) text += " leaving";
        if (customer->getBubble() && PlayDriver::showing(customer->getBubble())) {
            text += " says \"" + bubbleWords(customer) + "\" (answers:";
            for (engine::Node* answer : PlayDriver::shownWithPrefix("answer_", customer->getBubble()))
                text += " " + std::to_string(answer->getTag());
            text += ")";
        }
        return text;
    }
    static std::string bubbleWords(Character* customer) {
        std::string words;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (words.empty()) words = shownText(child);
        return words.size() > 60 ? words.substr(0, 60) + "..." : words;
    }
    static CounterLayer* findCounter() {
        CounterLayer* found = nullptr;
        collect(engine::testing::Harness::runningScene(), [&](engine::Node* node) {
            if (!found) found = dynamic_cast<CounterLayer*>(node);
        });
        return found;
    }
    template <class F>
    static void collect(engine::Node* node, const F& each) {
        if (!node) return;
        each(node);
        for (engine::Node* child : node->getChildren()) collect(child, each);
    }

    int day_;
    double start_;
};

}  // namespace test_support
