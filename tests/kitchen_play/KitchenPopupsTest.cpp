// The kitchen's two popups on their own (the oven booster offer and the no-more-undos offer): what each button
// does at the edge of what the player can afford, what is reported to the kitchen and when, and that each
// counts its live instances; then the kitchen's side: one popup of each kind at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "kitchen_play/OvenToppingsFixture.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/NotEnoughUndoPopup.h"
#include "ui/OilOvenLayer.h"

namespace oven_toppings_test {

using engine::testing::Harness;

// Opens each offer by pushing its scene, works its buttons with simulated mouse and keys, and
// checks what reaches the kitchen: a result code through the booster offer's callback, events from
// the undo offer. The profile shows who pays, since the booster offer changes nothing in it while
// the undo offer takes the gems itself. The last tests build a real kitchen and press twice in
// quick succession, with liveCount() showing that only one popup came of it. A pushed scene needs
// a step before it is the running one, so the helpers step before they look for the popup.
class KitchenPopupsTest : public OvenToppingsTest {
protected:
    // Pushes the booster offer as the kitchen does and lets it come on screen.
    OilOvenLayer* openBoosterOffer() {
        // Each result the offer reports is appended to the list, so a test sees a second report as
        // well as a wrong one. The codes seen in these tests are 1 for paying, 3 for using a coin
        // and 0 for closing without a choice.
        engine::Scene* scene = OilOvenLayer::createScene(
            nullptr, [this](int32_t result) { reported.push_back(result); }, delegate.gemMeter, delegate.moneyMeter);
        EXPECT_NE(scene, nullptr);
        // The helper returns a pointer, so a fatal ASSERT cannot be used in it; it records the
        // failure and returns null, which the tests then assert on.
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return findPopup<OilOvenLayer>();
    }
    NotEnoughUndoPopup* openUndoOffer() {
        engine::Scene* scene = NotEnoughUndoPopup::createScene(nullptr, delegate.gemMeter, delegate.moneyMeter);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return findPopup<NotEnoughUndoPopup>();
    }
    // Looks only at the direct children of the running scene and returns the first of the wanted
    // type. Null means that the popup has closed or that its scene is not running yet.
    template <class T>
    static T* findPopup() {
        engine::Scene* running = Harness::runningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        return nullptr;
    }
    static std::string toast() {
        FloatingTextLayer* shared = FloatingTextLayer::getShared();
        // An empty string stands for no toast, also when the shared layer or its label does not
        // exist.
        return shared && shared->getLabel() ? shared->getLabel()->getString() : "";
    }

    std::vector<int32_t> reported;
};

TEST_F(KitchenPopupsTest, BoosterPayButtonTakesExactlyTheFundsItNeedsAndChargesNothingItself) {
    struct Case {
        int32_t funds;
        std::vector<int32_t> reported;
        std::string toast;
        bool closed;
    };
    // The two cases sit on either side of the price: 700 is just enough, so the offer reports 1
    // and closes, while 699 reports nothing, shows the toast and leaves the offer open.
    const std::vector<Case> cases = {
        {700, {1}, "", true},
        {699, {}, "Not Enough Funds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        reported.clear();
        profile->setFunds(c.funds);
        // Without coins the offer shows the pay button; with coins left it shows the coin button
        // in its place.
        profile->setOilBoosterCoins(0);
        OilOvenLayer* popup = openBoosterOffer();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->getPayButton()->isVisible());
        EXPECT_FALSE(popup->getCoinButton()->isVisible());
        input().tapNode(popup->getPayButton());
        step(0.5f);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(findPopup<OilOvenLayer>() == nullptr, c.closed);
        // The kitchen charges; the offer never does.
        EXPECT_EQ(profile->getFunds(), c.funds);
        // A refused offer is still on the scene stack and has to be popped before the next round.
        // An accepted one has already closed, and another pop would take away the scene below it.
        if (!c.closed) engine::Director::getInstance()->popScene();
        step(0.1f);
    }
}

TEST_F(KitchenPopupsTest, WithBoosterCoinsOnlyTheCoinButtonShowsAndReportsACoin) {
    // There is plenty of money here, so it is the coins alone that hide the pay button.
    profile->setFunds(100000);
    profile->setOilBoosterCoins(2);
    OilOvenLayer* popup = openBoosterOffer();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getPayButton()->isVisible());
    ASSERT_TRUE(popup->getCoinButton()->isVisible());
    auto* left = dynamic_cast<AdvLabel*>(popup->getCoinButton()->getChildByName("itemsLeft"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getString(), "Item Left: 2");
    input().tapNode(popup->getCoinButton());
    step(0.5f);
    EXPECT_EQ(reported, std::vector<int32_t>{3});
    EXPECT_EQ(profile->getOilBoosterCoins(), 2) << "the kitchen spends the coin, not the offer";
    EXPECT_EQ(OilOvenLayer::liveCount(), 0);
}

TEST_F(KitchenPopupsTest, ClosingTheBoosterOfferReportsNothingChosen) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "close button");
        reported.clear();
        OilOvenLayer* popup = openBoosterOffer();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(OilOvenLayer::liveCount(), 1);
        if (escape) input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        else input().tapNode(popup->getCloseButton());
        step(0.5f);
        // Comparing the whole list also proves that closing reports once, not twice.
        EXPECT_EQ(reported, std::vector<int32_t>{0});
        EXPECT_EQ(OilOvenLayer::liveCount(), 0);
    }
}

TEST_F(KitchenPopupsTest, BoosterTextNamesTheBoostsTwoMinutes) {
    OilOvenLayer* popup = openBoosterOffer();
    ASSERT_NE(popup, nullptr);
    auto* body = dynamic_cast<AdvLabel*>(popup->getWindow()->getChildByName("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->getString().find("120 seconds"), std::string::npos) << body->getString();
    EXPECT_FALSE(engineLog.contains("placeholder")) << "every picture of the offer has a recipe";
}

TEST_F(KitchenPopupsTest, UndoOfferBuysFiveUndosForFiveGemsAndTellsTheKitchenBeforeClosing) {
    struct Case {
        int32_t gems;
        uint32_t undosBefore;
        int32_t gemsAfter;
        uint32_t undosAfter;
        std::string events;
        std::string toast;
    };
    // Two undos before and five after show that the amount is set, since adding would give 7. With
    // 4 gems nothing may change: no event, no gems taken, no undos given.
    const std::vector<Case> cases = {
        {5, 2, 0, 5, "UNDO_AMOUNT_UPDATED:open UNDO_ACTIVATED:open UNDO_ACTIVATED_2:open", ""},
        {4, 0, 4, 0, "", "Not enough Zuzuz Gems."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        profile->setGems(c.gems);
        profile->setUndoAmount(c.undosBefore);
        // The log is searched for the gem spending below, and the line written in the first round
        // would otherwise be found in the second.
        engineLog.clear();
        NotEnoughUndoPopup* popup = openUndoOffer();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> heard;
        std::vector<engine::EventListenerCustom*> listeners;
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {"UNDO_AMOUNT_UPDATED", "UNDO_ACTIVATED", "UNDO_ACTIVATED_2"})
            listeners.push_back(dispatcher->addCustomEventListener(name, [&heard, name](engine::EventCustom*) {
                // The popup is looked up at the moment the event arrives, so the recorded word
                // tells whether the kitchen heard of the purchase while the offer was still up. A
                // popup that is already gone also counts as closing.
                NotEnoughUndoPopup* open = findPopup<NotEnoughUndoPopup>();
                heard.push_back(std::string(name) + (open && !open->isClosing() ? ":open" : ":closing"));
            }));
        input().tapNode(popup->getBuyButton());
        step(0.5f);
        // The listeners hold a reference to this round's list of heard events, so they must go
        // before the round ends.
        for (engine::EventListenerCustom* listener : listeners) dispatcher->removeEventListener(listener);

        std::string events;
        // Joined into one string, the events are checked for number, order and popup state in a
        // single comparison.
        for (const std::string& word : heard) events += (events.empty() ? "" : " ") + word;
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(profile->getGems(), c.gemsAfter);
        EXPECT_EQ(profile->getUndoAmount(), c.undosAfter) << "the amount is set to 5, not raised by 5";
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(engineLog.contains("Analytics: spent gems 5"), c.gems >= 5);
        EXPECT_EQ(NotEnoughUndoPopup::liveCount(), c.gems >= 5 ? 0 : 1);
        if (NotEnoughUndoPopup::liveCount() > 0) engine::Director::getInstance()->popScene();
        step(0.1f);
    }
}

TEST_F(KitchenPopupsTest, UndoOfferShowsTheUndoButtonWithPlusFiveAndTheTimeToMidnight) {
    NotEnoughUndoPopup* popup = openUndoOffer();
    ASSERT_NE(popup, nullptr);
    const std::string text = popup->getMessageLabel()->getString();
    EXPECT_NE(text.find("You have no more Undos for today."), std::string::npos) << text;
    EXPECT_EQ(text.find("%s1"), std::string::npos) << "the time is filled in";
    auto* plus = dynamic_cast<AdvLabel*>(Harness::findByName(popup, "plusFive"));
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getString(), "+5");
    EXPECT_FALSE(engineLog.contains("placeholder")) << "every picture of the offer has a recipe";
}

// ---- the kitchen opens one of each at a time -----------------------------------------------------------------

TEST_F(KitchenPopupsTest, KitchenOpensOneBoosterOfferAtATimeAndNoneWhileArranging) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    auto* ovenButton = View::partAs<AdvButton>(kitchen, "ovenButton");
    ASSERT_NE(ovenButton, nullptr);
    // While arranging is allowed the oven button must not open the offer, so the click below has
    // to leave the live count at 0.
    kitchen->setArrangeAllowed(true);
    ovenButton->performClick();
    step(0.1f);
    EXPECT_EQ(OilOvenLayer::liveCount(), 0) << "the drawer is arranging containers";
    kitchen->setArrangeAllowed(false);

    // Two quick presses of the oven button.
    ovenButton->performClick();
    ovenButton->performClick();
    step(0.1f);
    EXPECT_EQ(OilOvenLayer::liveCount(), 1);
    OilOvenLayer* popup = findPopup<OilOvenLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCoinMeter() != nullptr, true);
    input().tapNode(popup->getCloseButton());
    step(0.5f);
    EXPECT_EQ(OilOvenLayer::liveCount(), 0);
    // The close button reports 0 to the kitchen, which must not start the boost on that result.
    EXPECT_FALSE(View::part(kitchen, "ovenSpeedTimer")->isVisible()) << "closing chose nothing";
    EXPECT_TRUE(ovenButton->isEnabled());
}

TEST_F(KitchenPopupsTest, KitchenOpensOneUndoOfferAtATime) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    // The undo tool in hand with no undo left, and a dough on the spot to use it on.
    profile->setUndoAmount(0);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UNDO_ACTIVATED");
    // The pizzas already there are noted first, so that the new dough can be told from them
    // afterwards.
    const std::vector<Zuzuz*> before = View::pizzas(kitchen);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_0);
    step(1.5f);
    Zuzuz* pizza = View::newcomer(kitchen, before);
    ASSERT_NE(pizza, nullptr);
    // The view is moved before the point is converted, because the same screen point serves all
    // three taps of this test.
    View::bringIntoView(kitchen, pizza->getPosition());
    const engine::Vec2 onPizza = View::screen(kitchen, pizza->getPosition());

    // Two quick presses on the pizza, before the offer comes up.
    input().tap(onPizza);
    input().tap(onPizza);
    // Checked before any step: the offer counts as live as soon as it is made, and the second tap
    // has added none.
    EXPECT_EQ(NotEnoughUndoPopup::liveCount(), 1);
    step(0.1f);
    ASSERT_NE(findPopup<NotEnoughUndoPopup>(), nullptr);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_EQ(NotEnoughUndoPopup::liveCount(), 0);
    input().tap(onPizza);
    EXPECT_EQ(NotEnoughUndoPopup::liveCount(), 1) << "a new one once the last has gone";
    // Lets the scene of the last offer come on before the test ends.
    step(0.1f);
}

}  // namespace oven_toppings_test
