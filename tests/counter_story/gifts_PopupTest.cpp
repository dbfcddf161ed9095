// Gifts with the gift popup over a picture of the counter (oil booster coins, the autumn game-makers' decoration)
// and the autumn gift box handed to the current customer: what the player is given, what the popup shows, and
// that only the right stranger takes the box.
#include "game/dialogue/DialogueSystem.h"
#include "counter_story/GiftsCounterFixture.h"
#include "game/decor/DecorManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "ui/CustomizedPopupLayer.h"

namespace gifts_test {
namespace {

class GiftsPopupTest : public GiftsCounterTest {
protected:
    // The gift popup in the scene pushed over the counter; null when none is shown.
    static CustomizedPopupLayer* giftPopup() {
        // The cast also yields null when nothing is found, so callers must check the result before
        // using it.
        return dynamic_cast<CustomizedPopupLayer*>(Harness::findByName("giftPopup"));
    }
    // Only direct children count, and the order of -1 is part of the test: it draws the picture
    // beneath the popup's children of order zero and above.
    static bool hasPictureBehind(CustomizedPopupLayer* popup) {
        for (engine::Node* child : popup->getChildren())
            if (dynamic_cast<engine::RenderTexture*>(child) && child->getLocalZOrder() == -1) return true;
        return false;
    }
    // Read from the sprite frame cache, so the expected width follows the artwork. The frame is
    // used without a check and must already be loaded.
    static float giftFrameWidth() {
        return engine::SpriteFrameCache::getInstance()
            ->getSpriteFrameForSprite("ui/frames/frame_giftbox")
            ->getOriginalSize()
            .width;
    }
};

TEST_F(GiftsPopupTest, CoinsAreGivenInFullWhetherThePopupStaysOrIsClosedAtOnce) {
    for (bool closeAtOnce : {false, true}) {
        SCOPED_TRACE(closeAtOnce ? "closed at once" : "left open");
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        // Reset on each pass so that both start from 2 coins and end at 2 + 3 = 5.
        profile->setOilBoosterCoins(2);
        counter->giveOilBoosterCoins(3);
        // Read before any frame has run, so the coins must be added within the call itself.
        EXPECT_EQ(profile->getOilBoosterCoins(), 5) << "the coins do not wait for the popup";
        stepFrames(1);

        CustomizedPopupLayer* popup = giftPopup();
        ASSERT_NE(popup, nullptr);
        // The counter's parent is the scene it lives in, so a different running scene shows that
        // another one was pushed on top.
        EXPECT_NE(Harness::runningScene(), counter->getParent()) << "the popup is pushed in a scene of its own";
        EXPECT_TRUE(popup->shownAsScene);
        EXPECT_TRUE(hasPictureBehind(popup)) << "a picture of the counter behind the popup";
        const std::vector<std::string> texts = textsUnder(popup);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Congratulations!\nYou've got:"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "x 3"), texts.end());
        EXPECT_NE(Harness::findByName(popup, "giftCoin"), nullptr);
        // The cast drops the fraction, so a window with a whole-number width is not failed by it:
        // a frame 333 wide gives 266.4, and 266 is enough.
        EXPECT_GE(popup->getWindow()->getContentSize().width, static_cast<int>(0.8f * giftFrameWidth()));

        if (closeAtOnce) {
            popup->getCloseButton()->performClick();
            // Closing takes some time, so half a second is run before asking which scene is on
            // top.
            step(0.5f);
            EXPECT_EQ(Harness::runningScene(), counter->getParent()) << "closing pops back to the counter";
        }
        // Reached in both passes: closing the popup must neither pay the coins a second time nor
        // take them back.
        EXPECT_EQ(profile->getOilBoosterCoins(), 5);
    }
}

TEST_F(GiftsPopupTest, TheGameMakersGiftEquipsItsPlatesEvenWhenTheyAreUpAndTheShopRedraws) {
    constexpr int32_t kPlates = 365;
    for (bool alreadyUp : {false, true}) {
        SCOPED_TRACE(alreadyUp ? "already up" : "new");
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        // Done before the listener is added, so a redraw caused by this preparation is not
        // counted.
        if (alreadyUp) DecorManager::getInstance()->equipItem(kPlates);
        int reloads = 0;
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // The callback writes to a counter local to this pass, so the listener has to be removed
        // before the pass ends; left registered, it would later write to a variable that no longer
        // exists.
        auto* listener = dispatcher->addCustomEventListener(ShopInteriorController::kInteriorReloadEvent,
                                                            [&](engine::EventCustom*) { ++reloads; });

        counter->giveGamedevGift();
        stepFrames(1);
        dispatcher->removeEventListener(listener);

        EXPECT_TRUE(profile->isDecorUnlocked(kPlates));
        EXPECT_TRUE(profile->isDecorActivated(kPlates));
        // Exactly one in both passes: plates that are already up must still cause a redraw, and
        // new ones must not cause two.
        EXPECT_EQ(reloads, 1);
        CustomizedPopupLayer* popup = giftPopup();
        ASSERT_NE(popup, nullptr);
        engine::Node* row = Harness::findByName(popup, "giftIconRow");
        ASSERT_NE(row, nullptr);
        // Stops the test when the row is empty, because front() on an empty list is undefined.
        ASSERT_EQ(row->getChildrenCount(), 1u);
        engine::Node* icon = row->getChildren().front();
        EXPECT_EQ(icon->getName(), "icons/accent_wall_plates");
        EXPECT_FLOAT_EQ(icon->getScale(), 0.65f);
        // The row is as wide as the scaled icon, not the full-size one: an icon 100 wide gives a
        // row of 65, with the icon centred at 32.5.
        EXPECT_FLOAT_EQ(row->getContentSize().width, icon->getContentSize().width * 0.65f);
        EXPECT_FLOAT_EQ(icon->getPositionX(), 0.5f * row->getContentSize().width) << "a lone icon sits in the middle";
        EXPECT_TRUE(icon->getChildren().empty()) << "no count for a single icon";
        const std::string name = DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", kPlates).label;
        // With no label for the item there is no text to look for, so the name is only checked
        // when there is one.
        if (!name.empty()) {
            const std::vector<std::string> texts = textsUnder(popup);
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << "the decoration's name";
        }
    }
}

// One stranger at the counter, the line expected on the order ticket and whether the box changes
// hands.
struct GiftBoxCase {
    const char* stranger;
    const char* answer;
    bool taken;
};

TEST_F(GiftsPopupTest, OnlyTheRightStrangerTakesTheAutumnGiftBox) {
    DialogueSystem* lines = DialogueSystem::getInstance();
    // One line is added under each of the three keys, so every outcome can be told apart by its
    // text.
    lines->addLine("Oh, for me? Thank you!", "autumn21_stranger_correct", {}, {});
    lines->addLine("I have one just like it.", "autumn21_stranger_same", {}, {});
    lines->addLine("That is not mine.", "autumn21_stranger_wrong", {}, {});
    // Two strangers take the box, and the other two refuse it with different lines, so a refusal
    // with the wrong reason fails as well.
    const GiftBoxCase cases[] = {
        {"m038", "Oh, for me? Thank you!", true},
        {"DeliveryMan", "Oh, for me? Thank you!", true},
        {"f003", "I have one just like it.", false},
        {"m001", "That is not mine.", false},
    };
    for (const GiftBoxCase& c : cases) {
        SCOPED_TRACE(c.stranger);
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        ShopInteriorController* shop = counter->getShopInterior();
        // The box on the counter and the profile's flag are separate pieces of state. Both are set
        // on each pass, because a stranger who takes the box hides the one and clears the other.
        shop->placeCounterGiftBox();
        profile->setBool("HAS_AUTUMN_GIFTBOX", true, false);
        Character* customer = placeCustomer(counter, c.stranger);
        ASSERT_NE(customer, nullptr);

        counter->tryGiveAutumnGiftbox();
        // Gives the answer time to reach the ticket before it is read.
        step(0.3f);

        // Guards the back() call below, which needs at least one line.
        ASSERT_FALSE(customer->getOrderTicketLines().empty());
        EXPECT_EQ(customer->getOrderTicketLines().back(), c.answer);
        ASSERT_NE(shop->getCounterGiftBox(), nullptr);
        // A box that is taken is hidden, not removed, which is why the pointer is required to be
        // non-null even then.
        EXPECT_EQ(shop->getCounterGiftBox()->isVisible(), !c.taken);
        EXPECT_EQ(profile->getBool("HAS_AUTUMN_GIFTBOX", false), !c.taken);
    }
}

TEST_F(GiftsPopupTest, NoCustomerNoHandOver) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->getShopInterior()->placeCounterGiftBox();
    profile->setBool("HAS_AUTUMN_GIFTBOX", true, false);
    counter->tryGiveAutumnGiftbox();
    // The same wait as in the test with customers, so a hand-over that happens late would still be
    // noticed.
    step(0.3f);
    EXPECT_TRUE(counter->getShopInterior()->getCounterGiftBox()->isVisible());
    EXPECT_TRUE(profile->getBool("HAS_AUTUMN_GIFTBOX", false));
}

}  // namespace
}  // namespace gifts_test
