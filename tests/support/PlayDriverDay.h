#pragma once
// The play driver's hands through a counter day, as a player plays it: every customer listened to and answered,
// the order made in the drawer's kitchen and the boxes handed over, the welcome letter put away, the counter's
// lessons followed where the guide points (the tablet on the first evening, the quests app, the refusal), until
// the night shows. Each hand is a handler of PlayDriver::dayLoop: it returns whether it acted.
//
// Two ways of playing share the hands. The month's player asks an ordinary customer "What?" and for a hint until
// the words say the whole order and makes what the words say (a free pizza off the ticket); a visitor is
// answered with Okay when offered, else the first answer. The story's player takes every order as it is asked
// and makes it off the kitchen's ticket, and answers a story visitor with the answer that goes on with the story
// (support/StoryAnswers.h). Both check what they see: a customer asks only for toppings the shop has, and an
// ordinary customer's words say what the ticket holds.
//
// A day is played by playUntilNight(), under a DayEndGuard: a day that has not reached its night in its clock's
// length plus a margin ends the loop with the guard's report of what waits.
//
//     test_support::PlayDriverDay hands;
//     hands.beginDay(PlayDriverDay::Play::Well);
//     const std::string stalled = hands.playUntilNight(day);
//     ASSERT_EQ(stalled, "");
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "counter/CounterLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "decor/SpecialDeliveryLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/ZuzuzOrder.h"
#include "game/toppings/PlayerToppings.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/WarmerInventoryView.h"
#include "kitchen/ZuzuzWarmer.h"
#include "quests/DuvireViewItem.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialSystem.h"
#include "support/DayEndGuard.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "support/PlayDriverTablet.h"
#include "support/ShownText.h"
#include "support/SpokenOrder.h"
#include "support/StoryAnswers.h"
#include "ui/AdvLabel.h"

namespace test_support {

class PlayDriverDay {
public:
    using Vec2 = engine::Vec2;
    using Handler = PlayDriver::Handler;

    // How a day is played: every pizza well, every pizza spoilt (a topping left off, or burnt), or one ordinary
    // customer left to walk out.
    enum class Play { Well, Badly, LeaveOneUnserved };
    // Who is playing: the month's player (orders from the words) or the story's (orders off the ticket).
    enum class Player { Month, Story };

    // The lesson that comes with the tablet: its hand points at the tablet, then (the next step) at the Story app.
    static constexpr int kTabletLessonStep = 86;
    // The lesson of the tablet's quests app.
    static constexpr int kQuestsLessonFirstStep = 14;
    static constexpr int kQuestsLessonLastStep = 16;
    // The delivery app's lesson, from the tablet on the counter to the courier served.
    static constexpr int kDeliveryLessonFirstStep = 3;
    static constexpr int kDeliveryLessonLastStep = 11;
    static constexpr int kDeliveryKitchenFirstStep = 8;

    explicit PlayDriverDay(Player player = Player::Month) : player_(player) {}

    // ---- what the day saw (beginDay clears it) ----
    std::vector<std::string> visits;         // the ids of the story visits that spoke, in turn
    bool askedWhat = false;                  // the "What Tutorial" visitor was asked "What?"
    int guidedTaps = 0;                      // taps where the counter's guide pointed
    int ordinaryOrders = 0;                  // ordinary customers who ordered
    int ordersTaken = 0;                     // orders taken, from ordinary customers and visitors
    std::vector<std::string> clockAtOrders;  // the clock's reading at each order taken
    engine::RefPtr<Character> leftUnserved;  // the customer left to walk out
    // ---- over the whole play ----
    int ordersMade = 0;               // orders made in the kitchen
    bool tabletLessonTapped = false;  // the tablet was tapped as its lesson's hand showed
    double storyAppOpenedAt = -1;     // when the lesson's Story app was tapped, in the harness's seconds

    // A new day at the counter, played the given way.
    void beginDay(Play play) {
        visits.clear();
        askedWhat = false;
        guidedTaps = 0;
        questsLessonFollowed_ = false;
        play_ = play;
        leftUnserved = nullptr;
        ordinaryOrders = 0;
        ordersTaken = 0;
        clockAtOrders.clear();
    }
    // Lets go of the characters and what was asked of them (before the harness is reset: a new launch).
    void forget() {
        customer_ = nullptr;
        leftUnserved = nullptr;
        askedOrdinary_.clear();
    }
    // The character who spoke last.
    Character* customer() const { return customer_.get(); }

    // ---- the counter ----------------------------------------------------------------------------------------
    // The character whose figure or speech bubble holds the node.
    static Character* characterOf(engine::Node* node) {
        std::vector<Character*> characters;
        std::function<void(engine::Node*)> collect = [&](engine::Node* at) {
            if (auto* character = dynamic_cast<Character*>(at)) characters.push_back(character);
            for (engine::Node* child : at->getChildren()) collect(child);
        };
        collect(engine::testing::Harness::runningScene());
        for (engine::Node* at = node; at; at = at->getParent())
            for (Character* character : characters)
                if (at == character || at == character->getBubble()) return character;
        return nullptr;
    }
    // The words of the speech bubble that shows on the character, as the player reads them.
    static std::string bubbleText(Character* speaker) {
        engine::Node* bubble = speaker ? speaker->getBubble() : nullptr;
        if (!bubble) return "";
        std::vector<engine::Node*> places = bubble->getChildren();
        // A right-to-left language shows the line in clipped copies, one per row.
        if (engine::Node* row = PlayDriver::shown("line_0", bubble)) places = row->getChildren();
        for (engine::Node* place : places) {
            if (!dynamic_cast<AdvLabel*>(place)) continue;
            std::string text = shownText(place);
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c > 0 && c < ' ' && c != '\n'; }),
                       text.end());
            if (!text.empty()) return text;
        }
        return "";
    }

    // Taps an answer of the bubble that shows. While the guide dims the counter (the refusal lesson points at
    // the answers' second page and then at Refuse), the tap goes where its cut-out shows. The month's player asks
    // an ordinary customer "What?" and then for a hint until the words say the whole order, the visitor whose
    // order is unclear ("What Tutorial") "What?" once, then "Okay" when offered, else the first answer; the
    // story's player says Okay to an ordinary customer at once and gives a visitor the answer that goes on with
    // the story. Notes the visit of whoever speaks and what was heard.
    bool answerBubble() {
        const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_");
        if (answers.empty()) return false;
        if (PlayDriver::shown("tutorial_overlay")) {
            if (PlayDriverTablet::tapGuideCutOut(0.3f)) ++guidedTaps;
            return true;
        }
        Character* speaker = characterOf(answers.front());
        const auto answerOf = [&](int kind) -> engine::Node* {
            for (engine::Node* answer : answers)
                if (answer->getTag() == kind) return answer;
            return nullptr;
        };
        engine::Node* chosen = nullptr;
        if (speaker) {
            const CustomerVisit visit = speaker->getVisit();
            if (visit.isStoryVisit && (visits.empty() || visits.back() != visit.auxText))
                visits.push_back(visit.auxText);
            customer_ = speaker;
            heard_ = bubbleText(speaker);
            if (player_ == Player::Month) {
                if (!visit.isStoryVisit) chosen = answerOf(Character::KindHint);
                if (!chosen && !visit.isStoryVisit && !askedOrdinary_.count(visit.dialogueId))
                    chosen = answerOf(Character::KindWhat);
                if (chosen) askedOrdinary_[visit.dialogueId] = true;
                if (!chosen && visit.auxText == "What Tutorial" && !askedWhat) {
                    chosen = answerOf(Character::KindWhat);
                    askedWhat = chosen != nullptr;
                }
            } else if (visit.isStoryVisit) {
                chosen = storyAnswerOf(speaker, answers);
            }
            engine::Node* okay = answerOf(Character::KindOkay);
            if ((!chosen && okay) || (chosen && chosen == okay)) {
                // The order is taken: what was heard last is what the customer wants.
                EXPECT_FALSE(heard_.empty()) << "a customer orders with an empty bubble";
                orderHeard_ = heard_;
                orderOnTicket_ = false;
                if (!visit.orders.empty()) {
                    clockAtOrders.push_back(shownText(PlayDriver::shown("clockLabel")));
                    ++ordersTaken;
                }
                if (!visit.isStoryVisit) {
                    EXPECT_FALSE(visit.orders.empty()) << "a customer without an order says: " << heard_;
                    ++ordinaryOrders;
                }
            }
        }
        if (!chosen) chosen = answerOf(Character::KindOkay);
        // Someone asking for a free pizza says no toppings: the kitchen's ticket tells what to make.
        if (!chosen && (chosen = answerOf(Character::KindFreeOrder))) {
            orderOnTicket_ = true;
            ++ordersTaken;
        } else if (player_ == Player::Story && chosen && chosen->getTag() == Character::KindFreeOrder) {
            ++ordersTaken;
        }
        if (!chosen) chosen = answers.front();
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.3f);
        return true;
    }

    // Makes the order the customer asked for once the drawer is open on the kitchen: the pizzas the words said
    // (the month's player) or the ticket's (the story's, and a free pizza's).
    bool makeOrder() {
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (!kitchen) return false;
        // An order is made once; the next one comes after the drawer has closed.
        if (!kitchen->isKitchenOpen()) orderDone_ = false;
        if (orderDone_ || kitchen->getOrders().empty() || !kitchen->isKitchenOpen()) return false;
        if (PlayDriverKitchen::newestPizza()) return false;
        const engine::Size window = PlayDriver::windowSize();
        const Vec2 spot = PlayDriver::middleOf(PlayDriver::shown("zuzuzSpot_0"));
        if (spot.y < 0 || spot.y > window.height) return false;  // the drawer is still coming up
        orderDone_ = true;
        const bool offTicket = orderOnTicket_ || player_ == Player::Story;
        const std::vector<ZuzuzOrder> asked = offTicket ? kitchen->getOrders() : SpokenOrder::read(orderHeard_);
        if (customer_) expectMakeable(customer_->getVisit().orders);
        if (customer_ && !customer_->getVisit().orders.empty() && !offTicket)
            expectSameOrder(asked, customer_->getVisit().orders, orderHeard_);
        if (play_ == Play::LeaveOneUnserved && !leftUnserved && customer_ && !customer_->getVisit().isStoryVisit) {
            // This customer gets nothing: the drawer is left open until the patience runs out.
            leftUnserved = customer_;
            return true;
        }
        ++ordersMade;
        using Flaw = PlayDriverKitchen::Flaw;
        const Flaw flaw = play_ != Play::Badly ? Flaw::None : (ordersMade % 2 ? Flaw::MissingTopping : Flaw::Burnt);
        EXPECT_TRUE(PlayDriverKitchen::makeOrder(kitchen, asked, flaw))
            << "order " << ordersMade << ": " << orderHeard_;
        return true;
    }

    // Every topping a customer asks for is one the shop has.
    static void expectMakeable(const std::vector<ZuzuzOrder>& orders) {
        GameManager* manager = GameManager::getInstance();
        for (const ZuzuzOrder& order : orders)
            for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                for (int32_t id : *half) {
                    if (id == ToppingInfo::kSauceGroup || id >= ToppingInfo::kNoTopping) continue;
                    EXPECT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(id))
                        << "an order asks for topping " << id << ", which the shop does not have";
                }
    }
    // What the words said is what the customer wants: the same pizzas, halves, slices and bake.
    static void expectSameOrder(const std::vector<ZuzuzOrder>& heard, const std::vector<ZuzuzOrder>& wanted,
                                const std::string& words) {
        const auto toppings = [](const std::vector<int32_t>& half) {
            std::vector<int32_t> ids;
            for (int32_t id : half) ids.push_back(id == ToppingInfo::kSauceGroup ? ToppingInfo::kTomatoSauce : id);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            return ids;
        };
        ASSERT_EQ(heard.size(), wanted.size()) << words;
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(toppings(heard[i].firstHalf), toppings(wanted[i].firstHalf)) << words;
            EXPECT_EQ(toppings(heard[i].secondHalf), toppings(wanted[i].secondHalf)) << words;
            EXPECT_EQ(heard[i].slices, wanted[i].slices) << words;
            EXPECT_EQ(heard[i].wellDone, wanted[i].wellDone) << words;
        }
    }

    // Drags the boxes on the counter onto the customer who ordered.
    bool handOverBox() {
        const std::vector<engine::Node*> boxes = PlayDriver::shownWithPrefix("counterBox_");
        if (boxes.empty() || !customer_) return false;
        for (engine::Node* box : boxes)
            if (box->getNumberOfRunningActions() > 0) return false;  // still sliding onto the counter
        engine::Node* body = PlayDriver::shown("characterBody", customer_.get());
        if (!body) return false;
        PlayDriver::drag(PlayDriver::middleOf(boxes.front()), PlayDriver::middleOf(body), 10);
        PlayDriver::pass(0.5f);
        return true;
    }

    // The welcome letter that comes with the tablet: read, then put away with its close button.
    static bool closeLetter() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren()) {
            auto* letter = dynamic_cast<SpecialDeliveryLayer*>(child);
            if (!letter || letter->isClosing()) continue;
            EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("close", letter))) << "the letter's close button shows";
            PlayDriver::pass(0.3f);
            return true;
        }
        return false;
    }

    // The tablet's first lesson, on the evening it comes: the player follows the hand to the tablet on the
    // counter (once the guide's shade lets taps through) and on to the Story app, as a newcomer does.
    bool followTabletLesson() {
        const int step = TutorialSystem::getInstance()->step;
        if (step == kTabletLessonStep && !tabletLessonTapped && PlayDriver::shown("tutorial_hand")) {
            CounterLayer* counter = PlayDriver::shownOfKind<CounterLayer>();
            CounterQuestTablet* device = counter ? counter->getShopInterior()->getMypadDevice() : nullptr;
            if (!device) return false;
            PlayDriverKitchen::waitOutGuideOverlay();
            tabletLessonTapped = true;
            EXPECT_TRUE(PlayDriverTablet::tapBesideHand(device->getDevice()))
                << "the tablet shows beside the lesson's hand";
            PlayDriver::pass(1.5f);
            return true;
        }
        MypadLayer* tablet = step == kTabletLessonStep + 1 ? PlayDriverTablet::tablet() : nullptr;
        if (tablet && storyAppOpenedAt < 0) {
            PlayDriverKitchen::waitOutGuideOverlay();
            EXPECT_TRUE(PlayDriverTablet::tapBesideHand(tablet->getIcon(MypadLayer::kStory)))
                << "the lesson's app shows";
            storyAppOpenedAt = engine::testing::Harness::elapsedSeconds();
            PlayDriver::pass(0.5f);
            return true;
        }
        return false;
    }

    // The quests lesson a visitor begins: a tap where the guide's cut-out shows (the tablet on the counter, its
    // quests app, a reward to claim); once it ends, a tap beside the device puts the tablet away.
    bool followQuestsLesson() {
        const int step = TutorialSystem::getInstance()->step;
        if (step >= kQuestsLessonFirstStep && step <= kQuestsLessonLastStep) {
            if (!PlayDriverTablet::guideOverlay()) return false;
            if (PlayDriverTablet::tapGuideCutOut(1.0f)) ++guidedTaps;
            questsLessonFollowed_ = true;
            return true;
        }
        if (!questsLessonFollowed_ || !PlayDriverTablet::tablet()) return false;
        questsLessonFollowed_ = false;
        PlayDriverTablet::putAway();
        return true;
    }

    // The delivery app's lesson a courier begins: a tap where the guide's cut-out shows on the counter and the
    // tablet (the tablet, the app, Accept, the pick-up time), in the kitchen a tap on the warmer the hand points
    // at, and the warmer's popup closed once read.
    bool followDeliveryLesson() {
        TutorialSystem* lesson = TutorialSystem::getInstance();
        if (!lesson->active || lesson->step < kDeliveryLessonFirstStep || lesson->step > kDeliveryLessonLastStep)
            return false;
        // The first offer's card under the cut-out, the hand on its Accept: the player taps Accept.
        MypadLayer* tablet = PlayDriverTablet::tablet();
        if (tablet && PlayDriverTablet::guideOverlay() && PlayDriver::shown("tutorial_hand", tablet) &&
            !tablet->getDuvireItems().empty()) {
            if (engine::Node* accept = PlayDriver::shown("accept", tablet->getDuvireItems().front())) {
                PlayDriverKitchen::waitOutGuideOverlay();
                EXPECT_TRUE(PlayDriverTablet::tapBesideHand(accept)) << "Accept shows beside the lesson's hand";
                ++guidedTaps;
                PlayDriver::pass(1.0f);
                return true;
            }
        }
        if (PlayDriverTablet::guideOverlay()) {
            if (PlayDriverTablet::tapGuideCutOut(1.0f)) ++guidedTaps;
            return true;
        }
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (kitchen && PlayDriver::shown("spotlightOverlay") && kitchen->getWarmer() &&
            PlayDriver::shown("guideHand", kitchen)) {
            // The spotlight's shade lies over the whole kitchen and takes the tap where its hole shows the warmer.
            PlayDriver::tapAt(PlayDriver::middleOf(kitchen->getWarmer()));
            ++guidedTaps;
            PlayDriver::pass(1.0f);
            return true;
        }
        if (auto* popup = dynamic_cast<WarmerInventoryView*>(PlayDriver::shown("warmerInventory"))) {
            PlayDriver::pass(1.0f);  // the banner read
            if (engine::Node* close = PlayDriver::shown("close", popup)) {
                EXPECT_TRUE(PlayDriver::tap(close)) << "the warmer's popup closes";
            } else {
                // The courier's pick-up: the lesson's pizza picked from its slot, and Serve.
                for (int at = 0; at < 5; ++at) {
                    engine::ui::Button* slot = popup->getSlot(at);
                    if (!slot || !slot->isEnabled() || !PlayDriver::showing(slot)) continue;
                    EXPECT_TRUE(PlayDriver::tap(slot));
                    PlayDriver::pass(0.3f);
                    break;
                }
                EXPECT_TRUE(PlayDriver::tap(popup->getServeButton())) << "the warmer's popup serves the courier";
            }
            PlayDriver::pass(1.0f);
            return true;
        }
        // The kitchen's part of the lesson: its pizza is made already; the player follows the guide, not the
        // ticket.
        if (kitchen && (lesson->step == kDeliveryKitchenFirstStep || lesson->step == kDeliveryKitchenFirstStep + 1)) {
            if (passLessons()) return true;
            PlayDriver::pass(0.25f);
            return true;
        }
        return false;
    }

    // Taps through the guide's dimmed lessons.
    static bool passLessons() {
        if (!PlayDriver::onScreen("tapOverlay")) return false;
        PlayDriverKitchen::passLessons();
        return true;
    }

    // The handlers in the order a player looks: an answer, the letter, the lessons, the kitchen, the box; the
    // test's own handlers (`extra`) are asked before the kitchen.
    std::vector<Handler> handlers(const std::vector<Handler>& extra = {}) {
        std::vector<Handler> all{[this] { return answerBubble(); },         [] { return closeLetter(); },
                                 [this] { return followTabletLesson(); },   [this] { return followQuestsLesson(); },
                                 [this] { return followDeliveryLesson(); }, [] { return passLessons(); }};
        all.insert(all.end(), extra.begin(), extra.end());
        all.push_back([this] { return makeOrder(); });
        all.push_back([this] { return handOverBox(); });
        return all;
    }

    // Plays the counter of `day` until the night shows; "" then, else the day-end guard's report of what waits.
    std::string playUntilNight(int day, const std::vector<Handler>& extra = {}) {
        const DayEndGuard guard(day);
        const bool night = PlayDriver::dayLoop(
            handlers(extra), [] { return PlayDriver::onScreen("night"); }, guard.limitSeconds());
        return night ? std::string() : guard.report();
    }

private:
    // The answer to a story visitor that goes on with the story, told by where each shown answer leads.
    static engine::Node* storyAnswerOf(Character* speaker, const std::vector<engine::Node*>& answers) {
        std::vector<std::string> targets;
        std::vector<engine::Node*> nodes;
        for (engine::Node* answer : answers) {
            if (characterOf(answer) != speaker) continue;
            const size_t number = size_t(std::atoi(answer->getName().c_str() + 7));
            targets.push_back(number < speaker->answerTargets.size() ? speaker->answerTargets[number] : "");
            nodes.push_back(answer);
        }
        const int at = storyAnswer(targets);
        return at < 0 ? nullptr : nodes[size_t(at)];
    }

    Player player_;
    Play play_ = Play::Well;
    bool questsLessonFollowed_ = false;  // the quests lesson was followed and its tablet is still to be put away
    bool orderDone_ = false;
    bool orderOnTicket_ = false;                 // the last order was taken without words: read off the ticket
    std::string heard_;                          // the last words read off a bubble
    std::string orderHeard_;                     // the words the last order was taken on
    std::map<std::string, bool> askedOrdinary_;  // by the opening line of each ordinary visit
    engine::RefPtr<Character> customer_;
};

}  // namespace test_support
