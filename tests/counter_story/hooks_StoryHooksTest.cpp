// The counter's story, reward and HUD hooks: story gifts with their popups, seeds, fertilizer and toppings,
// the truffle, scripted visits, the tutorial highlight, the event-button row, the player's portrait, the
// kitchen opened for arranging and the three-day event's introduction.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/events/ThreeDayIntro.h"
#include "counter/CounterStoryGift.h"
#include "counter/DrawerLayer.h"
#include "counter_story/CounterStoryHooksFixture.h"
#include "engine/testing/Harness.h"
#include "game/ToppingStock.h"
#include "game/orders/OrderWords.h"
#include "kitchen/KitchenLayer.h"
#include "ui/PopupView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/visits/QuestSystem.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/toppings/PlayerToppings.h"

namespace counter_story_hooks_test {
namespace {

using ::testing::ElementsAreArray;

// The icons of the gift popup's row, each with the amount written beside it (0 without a label).
std::vector<std::pair<std::string, int>> rowOf(engine::Node* row) {
    // A null row reads as an empty list, so a popup without a row fails the comparison with the
    // expected icons instead of crashing the test.
    std::vector<std::pair<std::string, int>> icons;
    if (!row) return icons;
    for (engine::Node* icon : row->getChildren()) {
        int amount = 0;
        // The label is written as "x 4", so the first two characters are skipped before the number
        // is read: "x 4" gives 4. The text must have at least two characters, as substr throws
        // past the end of a shorter one.
        if (auto* label = dynamic_cast<engine::Label*>(icon->getChildByName("amount")))
            amount = std::atoi(label->getString().substr(2).c_str());
        // The node's own name is the icon's path, such as "icons/garden_tomato". The pairs keep
        // the order of the children, and the tests compare that order too.
        icons.emplace_back(icon->getName(), amount);
    }
    return icons;
}

// Whether some label under the node reads exactly this text.
bool showsText(engine::Node* node, const std::string& text) {
    // The node itself is tested before its children, depth first. The whole text must match, so a
    // name with an amount behind it is not found by the name alone. The node must not be null.
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

// The first button under the node other than `except`.
AdvButton* firstButton(engine::Node* node, const engine::Node* except) {
    // Each child is tested before its own children, so an outer button wins over one nested in it.
    // The excluded button is passed over, but the nodes below it are still searched. Visibility
    // plays no part.
    for (engine::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<AdvButton*>(child); button && button != except) return button;
        if (AdvButton* found = firstButton(child, except)) return found;
    }
    return nullptr;
}

// A copy of the three seed counts the gifts are checked against, taken by value so that a reading
// from before a gift can be compared with one from after it.
std::map<int, int> seedsOf(const PlayerProfile* profile) {
    return {{8, profile->getCounterGardenSeed(8)},
            {1, profile->getCounterGardenSeed(1)},
            {9, profile->getCounterGardenSeed(9)}};
}

// What each gift gives is the gift's own rule (CounterStoryGiftTest); here the counter grants it and shows it.
TEST_F(CounterStoryHooksTest, StoryGiftsRaiseTheSeedsAndShowTheirRowOfIcons) {
    // The last key names no gift. It goes through the same checks, so whatever forKey returns for
    // an unknown key must match what the counter grants and shows.
    for (const char* key :
         {"plantlady_dust", "zaror_50", "zaror_100", "zaror_150", "zaror_200", "zaror_250", "no_such_gift"}) {
        SCOPED_TRACE(key);
        // The box checks below work in both directions: a gift without the box must leave box 32
        // neither current nor unlocked. A box left from an earlier key would break them, so every
        // key starts from reset progress.
        profile->resetProgress(true);
        const CounterStoryGift gift = CounterStoryGift::forKey(key);
        CounterLayer* counter = openCounter(5);
        ASSERT_NE(counter, nullptr);
        // Read after the counter has opened, so that only the gift itself can account for a
        // difference.
        const std::map<int, int> before = seedsOf(profile);
        counter->showItemGiftPopup(key);
        stepFrames(1);
        const std::map<int, int> after = seedsOf(profile);
        for (int seed : {8, 1, 9}) {
            // All seeds of one gift share one amount. A seed the gift does not list must stay
            // where it was, so its expected difference is 0 and a gift that raises the wrong plant
            // fails too.
            const bool raised = std::find(gift.seeds.begin(), gift.seeds.end(), seed) != gift.seeds.end();
            EXPECT_EQ(after.at(seed) - before.at(seed), raised ? gift.seedAmount : 0) << "seed " << seed;
        }
        EXPECT_EQ(profile->getCurrentZuzuzBox() == 32u, gift.zarorBox);
        EXPECT_EQ(profile->isZuzuzBoxUnlocked(32), gift.zarorBox);

        // The popup is pushed over a picture of the counter, in a scene of its own, with the gift's row: an amount
        // is written beside each icon of more than one.
        ASSERT_NE(runningScene(), counterScene);
        EXPECT_NE(Harness::findByName(runningScene(), "giftPopup"), nullptr);
        std::vector<std::pair<std::string, int>> shown;
        // An amount of 1 is expected as 0, because such an icon has no label and rowOf reports a
        // missing label as 0. Amounts of 1 and 4 are therefore expected as 0 and 4.
        for (const auto& [icon, amount] : gift.icons) shown.emplace_back(icon, amount > 1 ? amount : 0);
        EXPECT_THAT(rowOf(Harness::findByName(runningScene(), "giftIconRow")), ElementsAreArray(shown));
    }
    // Every icon of the row has its picture.
    EXPECT_FALSE(log.contains("drawing a placeholder")) << log.lines.front();
}

TEST_F(CounterStoryHooksTest, TheIconRowIsCentredOnItsWidthWithOneGapBetweenNeighbours) {
    // One icon with amount 1 and one with 4 cover both label cases in a single row; the 10 is the
    // gap between them.
    engine::Node* row = CounterGiftPopups::iconRow({{"icons/garden_garlic", 1}, {"icons/garden_tomato", 4}}, 10);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getChildrenCount(), 2u);
    engine::Node* first = row->getChildren().at(0);
    engine::Node* second = row->getChildren().at(1);
    // The content size does not include the node's scale, so the drawn width is worked out here
    // with the row's icon scale of 0.65. Two icons 100 wide would be drawn 65 wide each, giving a
    // row of 65 + 10 + 65 = 140.
    const float w1 = first->getContentSize().width * 0.65f, w2 = second->getContentSize().width * 0.65f;
    EXPECT_FLOAT_EQ(row->getContentSize().width, w1 + w2 + 10);
    // The row takes its height from an icon's drawn height, and the first one stands for it here.
    EXPECT_FLOAT_EQ(row->getContentSize().height, first->getContentSize().height * 0.65f);
    // Positions are the icons' centres measured from the row's left edge. With two icons drawn 65
    // wide and the gap of 10 they are 32.5 and 107.5.
    EXPECT_FLOAT_EQ(first->getPositionX(), w1 / 2);
    EXPECT_FLOAT_EQ(second->getPositionX(), w1 + 10 + w2 / 2);
    // One item carries no amount; more than one does.
    EXPECT_EQ(first->getChildByName("amount"), nullptr);
    auto* label = dynamic_cast<engine::Label*>(second->getChildByName("amount"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "x 4");
}

TEST_F(CounterStoryHooksTest, SeedAndFertilizerGiftsAlwaysWriteTheirAmount) {
    // One gift to try: give hands it over, stock reads the count it should raise, and name also
    // decides further down which icon is looked for.
    struct Case {
        const char* name;
        std::function<void(CounterLayer*)> give;
        std::function<int()> stock;
        int amount;
    };
    // The gifts and the stock readers in the table below have this number written out, so all of
    // them must change together or the icon check looks for another plant.
    const int plant = 8;
    // The picture's name is built from the plant's name in the table, so the check follows a
    // renamed plant.
    const std::string seedIcon = "icons/garden_" + CSVManager::getInstance()->getGardenPlant(plant).name;
    const Case cases[] = {
        {"one seed", [](CounterLayer* c) { c->giveGardenSeeds(8, 1); },
         [this] { return profile->getCounterGardenSeed(8); }, 1},
        {"seeds", [](CounterLayer* c) { c->giveGardenSeeds(8, 6); },
         [this] { return profile->getCounterGardenSeed(8); }, 6},
        {"fertilizer", [](CounterLayer* c) { c->giveFertilizer(1); },
         [this] { return profile->getCounterGardenFertilizerCount(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterLayer* counter = openCounter(5);
        ASSERT_NE(counter, nullptr);
        // The profile is not reset between the cases, and the first two raise the same seed, so
        // only the difference from this reading can be compared.
        const int before = c.stock();
        c.give(counter);
        stepFrames(1);
        EXPECT_EQ(c.stock() - before, c.amount);
        engine::Node* popup = Harness::findByName(runningScene(), "giftPopup");
        ASSERT_NE(popup, nullptr);
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName(popup, "amount"));
        ASSERT_NE(label, nullptr);
        // Here a single item is labelled as well: one seed reads "x 1", whereas the icon row of
        // the story gifts leaves an amount of 1 without a label.
        EXPECT_EQ(label->getString(), "x " + std::to_string(c.amount));
        // The case is recognised by its name. Renaming the "fertilizer" case without changing this
        // line would make it look for the seed icon.
        const std::string icon = std::string(c.name) == "fertilizer" ? "icons/garden_fertilizer" : seedIcon;
        EXPECT_NE(Harness::findByName(popup, icon), nullptr);
    }
    EXPECT_FALSE(log.contains("drawing a placeholder"));
}

TEST_F(CounterStoryHooksTest, ToppingGiftsFillTheStockAndNameTheTopping) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    const int garlic = 18;  // a garden topping: its stock is counted
    const int before = ToppingStock::amount(*PlayerProfile::getInstance(), garlic);
    counter->giveToppingStock(garlic, 12);
    stepFrames(1);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), garlic), before + 12);
    engine::Node* popup = Harness::findByName(runningScene(), "giftPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(Harness::findByName(popup, "topping"), nullptr);
    // The name and the amount stand in one label, so the expected text is put together in full
    // before the exact comparison.
    EXPECT_TRUE(showsText(popup, OrderWords::toppingName(garlic, false, false, false) + " +12"));
    EXPECT_FALSE(log.contains("drawing a placeholder"));
}

TEST_F(CounterStoryHooksTest, TheTruffleIsTheStorysForBulkBuyingOrThePlayersForGood) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    GameManager* manager = GameManager::getInstance();
    const int truffle = 26;
    // The story's flag is kept under the topping's code, not its number, so the code is looked up
    // first to build the key.
    const std::string code = manager->getToppingById(truffle).code;
    counter->unlockToppingForStory(truffle);
    // The story's grant is seen as this flag turning true. It concerns bulk buying only and does
    // not make the topping the player's own.
    EXPECT_TRUE(profile->isStoryContentLocked("can_bulk_purchase_topping_" + code));
    EXPECT_EQ(runningScene(), counterScene);  // no popup

    // The story's grant above must not have given the player the topping. The next call also
    // depends on this, because the pass's card is shown only for a topping not yet owned.
    ASSERT_FALSE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(truffle));
    counter->unlockToppingForever(truffle);
    stepFrames(1);
    EXPECT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(truffle));
    EXPECT_NE(Harness::findByName(runningScene(), "passPicture"), nullptr);
    // Takes the first popup's scene away, so the second call starts from the counter again and its
    // popup is not mixed up with the pass's card.
    engine::Director::getInstance()->popScene();
    stepFrames(1);

    // Owned already: the topping's picture and name instead of the pass's card.
    counter->unlockToppingForever(truffle);
    stepFrames(1);
    EXPECT_NE(Harness::findByName(runningScene(), "topping"), nullptr);
    EXPECT_TRUE(showsText(runningScene(), OrderWords::toppingName(truffle, false, false, false)));
    EXPECT_FALSE(log.contains("drawing a placeholder"));
}

TEST_F(CounterStoryHooksTest, AScriptedVisitGoesFirstOnlyWhenItsNumberNamesOne) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    // Finds the lowest number from 1 to 999 that the visit table really holds, so the test does
    // not depend on a particular visit. The result's own number is compared with the one asked
    // for, since the lookup returns a visit in any case.
    int known = 0;
    for (int number = 1; number < 1000 && known == 0; ++number)
        if (QuestSystem::getInstance()->findVisitByNumber(number).number == number) known = number;
    ASSERT_GT(known, 0) << "the visit table holds no numbered visit";

    // A reference, so the calls below show through it without asking again; the earlier size is
    // therefore kept as a number of its own.
    const std::vector<VisitDefinition>& priority = counter->getVisitQueue().priorityVisits();
    const size_t before = priority.size();
    // Neither 99999 nor 0 names a visit, and the queue must stay as long as it was.
    counter->setupVisitChain(99999);
    counter->setupVisitChain(0);
    EXPECT_EQ(priority.size(), before);
    counter->setupVisitChain(known);
    ASSERT_EQ(priority.size(), before + 1);
    // The new visit must stand at the front. The size alone would not tell it from one added at
    // the end.
    EXPECT_EQ(priority.front().number, known);
}

TEST_F(CounterStoryHooksTest, TheTutorialHighlightCircleIsForTheSwapButtonAndTheRefusalLessonIsLarger) {
    struct Case {
        const char* nodeName;
        int step;
        bool banner;
    };
    // The first two cases differ only in the node's name and the last two only in the step, so
    // circle and size are tested apart from each other.
    for (const Case& c : {Case{"answer", 0, false}, Case{"swap_button", 0, false}, Case{"swap_button", 111, true}}) {
        SCOPED_TRACE(testing::Message() << c.nodeName << " step " << c.step);
        CounterLayer* counter = openCounter(5);
        ASSERT_NE(counter, nullptr);
        // The step is set before the counter is asked to point, since the size of the highlight
        // and the banner depend on it.
        TutorialSystem::getInstance()->step = c.step;
        engine::Node* button = engine::Node::create();
        button->setName(c.nodeName);
        // The sides differ on purpose of the check: only then can a circle be told from a
        // highlight of the button's shape. The three cases expect 140 x 56, 140 x 140 and 180 x
        // 180.
        button->setContentSize(engine::Size(100, 40));
        button->setPosition(300, 200);
        counter->addChild(button);

        counter->pointTutorialAt(nullptr);  // nothing to point at: nothing happens
        EXPECT_EQ(counter->getChildByName("tutorial_overlay"), nullptr);
        counter->pointTutorialAt(button);
        auto* overlay = dynamic_cast<TutorialOverlay*>(counter->getChildByName("tutorial_overlay"));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getLocalZOrder(), 4);
        EXPECT_EQ(named("dialogBanner") != nullptr, c.banner);
        advance(1.0f);  // the cut-out has shrunk to its size
        // The swap button gets a circle as wide as the highlight; any other button a highlight of its shape.
        const bool circle = std::string(c.nodeName) == "swap_button";
        const float factor = c.step == 111 ? 1.8f : 1.4f;
        // The bounding box includes the node's scale, so it gives the size after the shrinking and
        // not the size the shape was made with.
        const engine::Rect cut = overlay->getCutOut()->getBoundingBox();
        EXPECT_NEAR(cut.size.width, 100 * factor, 1.0f);
        EXPECT_NEAR(cut.size.height, (circle ? 100 : 40) * factor, 1.0f);
        EXPECT_NE(Harness::findByName(overlay, "tutorial_hand"), nullptr);
        // The tutorial system is one shared object that outlives this counter, so step 111 would
        // otherwise carry over into whatever runs next.
        TutorialSystem::getInstance()->step = 0;
    }
}

TEST_F(CounterStoryHooksTest, WithoutTheEventRowTheSummerHookAndTheRefreshDoNothing) {
    // This counter type is built without the event row, which the null check below confirms before
    // anything else is tried.
    RowlessCounter* counter = openCounter<RowlessCounter>(5);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(named("eventButtons"), nullptr);
    engine::Node* openArrow = named("openEventsArrow");
    engine::Node* closeArrow = named("closeEventsArrow");
    ASSERT_TRUE(openArrow && closeArrow);
    // Both arrows are made visible by hand, so a refresh that went on to set them without a row
    // would show as a change.
    openArrow->setVisible(true);
    closeArrow->setVisible(true);
    // The refresh is called through the delegate interface and then through the counter's own
    // type; neither may fail on the missing row.
    CharacterDelegate* delegate = counter;
    delegate->refreshEventButtons();
    counter->refreshEventButtons();
    EXPECT_TRUE(openArrow->isVisible());
    EXPECT_TRUE(closeArrow->isVisible());
}

TEST_F(CounterStoryHooksTest, TheOwnPortraitIsMadeOnceAndShownAgain) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getChildByName("own_avatar"), nullptr);
    counter->showAvatarButton();
    engine::Node* avatar = counter->getChildByName("own_avatar");
    ASSERT_NE(avatar, nullptr);
    // The anchor is the portrait's top left corner, so a y equal to the counter's height puts its
    // upper edge on the counter's upper edge.
    EXPECT_EQ(avatar->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(avatar->getPositionY(), counter->getContentSize().height);
    // Hidden by hand so that the second call has something to do: it must bring this same node
    // back.
    avatar->setVisible(false);
    counter->showAvatarButton();
    EXPECT_TRUE(avatar->isVisible());
    // Looking the name up gives one node even if there were two, so the children are counted to
    // rule out a second portrait on top of the first.
    int portraits = 0;
    for (engine::Node* child : counter->getChildren())
        if (child->getName() == "own_avatar") ++portraits;
    EXPECT_EQ(portraits, 1);
}

// Once the social app is open the counter shows the player's own portrait from the start of the day, and the
// bears' lesson (step 113) puts its hand on it.
TEST_F(CounterStoryHooksTest, WithTheSocialAppOpenThePortraitShowsAndTheBearsLessonPointsAtIt) {
    // This must come before the counter opens, because the portrait is expected without any call
    // to showAvatarButton.
    PlayerProfile::getInstance()->setRizevadUnlocked(true, WriteMode::Active);
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    engine::Node* avatar = counter->getChildByName("own_avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->isVisible());

    TutorialSystem::getInstance()->startCounterButtonTutorial();
    EXPECT_EQ(TutorialSystem::getInstance()->step, 113);
    engine::Scene* scene = counter->getScene();
    engine::Node* hand = nullptr;
    // The hand is a direct child of the scene and not of the counter, so a search among the
    // counter's children would miss it.
    for (engine::Node* child : scene->getChildren())
        if (child->getName() == tutorial_hints::kTappingHandName) hand = child;
    ASSERT_NE(hand, nullptr) << "the lesson's hand shows";
    const engine::Size size = avatar->getContentSize();
    // The portrait and the hand have different parents, so both points are turned into world space
    // before they are compared. Starting from half the content size gives the centre whatever the
    // portrait's anchor is.
    const engine::Vec2 centre = avatar->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Vec2 at = hand->getParent()->convertToWorldSpace(hand->getPosition());
    EXPECT_NEAR(at.x, centre.x, 1.0f);
    EXPECT_NEAR(at.y, centre.y, 1.0f);
}

// Between orders the counter's "Kitchen" button opens the kitchen for rearranging its containers, with the
// way back in its place.
TEST_F(CounterStoryHooksTest, TheKitchenButtonOpensTheKitchenForArrangingWithItsWayBack) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    engine::Node* back = named("drawerCloseButton");
    engine::Node* kitchenButton = named("kitchenPreparationButton");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(kitchenButton, nullptr);
    // The two buttons take turns: one is visible exactly when the other is not. The starting state
    // is checked first, so that the changes after the taps mean something.
    ASSERT_FALSE(back->isVisible());
    ASSERT_TRUE(kitchenButton->isVisible());
    ASSERT_TRUE(engine::testing::Harness::input().tapNode(kitchenButton));
    // The drawer's state is read only after time for its movement; the same wait follows the tap
    // on the way back.
    advance(2.0f);
    EXPECT_TRUE(counter->getDrawer()->isOpen());
    EXPECT_TRUE(counter->getKitchen()->isArrangeAllowed()) << "the containers can be moved and emptied";
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(kitchenButton->isVisible());
    ASSERT_TRUE(engine::testing::Harness::input().tapNode(back));
    advance(2.0f);
    EXPECT_FALSE(counter->getDrawer()->isOpen());
    EXPECT_TRUE(kitchenButton->isVisible());
}

TEST_F(CounterStoryHooksTest, TheAutumnGiftBoxFadesInOnTheCounter) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    counter->showAutumnGiftbox();
    // The flag is stored at once and does not wait for the fade.
    EXPECT_TRUE(profile->getBool("HAS_AUTUMN_GIFTBOX", false));
    engine::Sprite* box = counter->getShopInterior()->getCounterGiftBox();
    ASSERT_NE(box, nullptr);
    // Straight after the call the box already exists but is fully transparent; 0.3 seconds later
    // it must be fully opaque, so a longer fade would fail here.
    EXPECT_EQ(box->getOpacity(), 0);
    step(0.3f);
    EXPECT_EQ(box->getOpacity(), 255);
}

TEST_F(CounterStoryHooksTest, DepartedCustomersAreCountedForTheStory) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    CharacterDelegate* delegate = counter;
    EXPECT_EQ(delegate->getDepartedCustomerCount(), 0);
    // Two customers are placed so that the second dismissal still finds somebody to send away.
    ASSERT_NE(placeCustomer(counter), nullptr);
    ASSERT_NE(placeCustomer(counter), nullptr);
    ASSERT_TRUE(counter->dismissCharacter(false));
    advance(1.5f);  // the walk out and the moment after it
    EXPECT_EQ(delegate->getDepartedCustomerCount(), 1) << "counted once the customer has walked out";
    ASSERT_TRUE(counter->dismissCharacter(false));
    advance(1.5f);
    EXPECT_EQ(delegate->getDepartedCustomerCount(), 2);
    // The day's tally must agree with the count the story reads through the delegate.
    EXPECT_EQ(counter->getDayTally().customersGone, 2);
}

TEST_F(CounterStoryHooksTest, TheLaterScenesOfTheStoryHooksHandBackAtOnce) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    // The callback holds this counter by reference, and it must still be 0 while the chooser is
    // open.
    int closed = 0;
    // The week's ad chooser hands back once it has closed.
    counter->showPromoAdPopup(2, true, [&closed] { ++closed; });
    EXPECT_EQ(closed, 0);
    auto* chooser = dynamic_cast<PopupView*>(engine::testing::Harness::findByName("promoAds"));
    ASSERT_NE(chooser, nullptr);
    chooser->getCloseButton()->performClick();
    step(1.0f);
    EXPECT_EQ(closed, 1);
    // The other form of the call, with an empty callback, which has to be accepted. That it leaves
    // the counter's scene running is checked at the end.
    counter->showPromoAdPopup(2, false, nullptr);
    // The pick-up from the warmer starts a new hand-over: the boxed flag is cleared.
    counter->onZuzuzBoxed(true);
    // The flag is confirmed as set first; otherwise the check after the pick-up would pass without
    // anything having been cleared.
    ASSERT_TRUE(counter->getOrder().boxedFromWarmer);
    counter->openPickupOrder();
    EXPECT_FALSE(counter->getOrder().boxedFromWarmer);
    // The timeline and the plant are checked only through the last line: neither call may put
    // another scene over the counter.
    counter->openTabletTimeline();
    counter->replaceCounterPlant(64);
    EXPECT_EQ(runningScene(), counterScene);
}

// The castle guest's leave brings the next customer half a second later, only while one stands at the counter.
TEST_F(CounterStoryHooksTest, TheCastleGuestsLeaveBringsTheNextCustomerWhenOneStandsThere) {
    for (bool customerThere : {true, false}) {
        SCOPED_TRACE(customerThere ? "a customer at the counter" : "nobody at the counter");
        CounterLayer* counter = openCounter(5);
        ASSERT_NE(counter, nullptr);
        if (customerThere) {
            ASSERT_NE(placeCustomer(counter), nullptr);
        }
        // Read after the customer has been placed, so the customer already standing there is not
        // taken for the next one.
        const size_t before = counter->getShopInterior()->getCustomerQueue().size();
        counter->dismissCastleGuest();
        // The two steps lie on either side of the half second: at 0.3 nobody new may have come,
        // and at 0.7 the queue is one longer, or unchanged if nobody stood at the counter.
        step(0.3f);
        EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), before);
        step(0.4f);
        EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), before + (customerThere ? 1 : 0));
    }
}

// The three-day introduction's window, with the remote configuration faked.
TEST_F(CounterStoryHooksTest, TheThreeDayIntroductionShowsOnlyInsideItsWindow) {
    // One row of conditions with the expected outcome; shown is checked against the rule itself
    // and against the opened counter.
    struct Case {
        const char* name;
        int day;
        bool enabled, inWindow, seen;
        const char* eventId;
        int ownedDecoration;  // 0: none
        bool shown;
    };
    // Days 2 and 6 are the first and last days of the window, and 1 and 7 lie just outside it. The
    // remaining rows use day 3 and spoil one condition each, so a failure points at the condition
    // that was missed.
    const Case cases[] = {
        {"day 2, all set", 2, true, true, false, "", 0, true},
        {"day 6", 6, true, true, false, "", 0, true},
        {"day 1", 1, true, true, false, "", 0, false},
        {"day 7", 7, true, true, false, "", 0, false},
        {"switched off", 3, false, true, false, "", 0, false},
        {"outside the dates", 3, true, false, false, "", 0, false},
        {"seen before", 3, true, true, true, "", 0, false},
        {"event running", 3, true, true, false, "3Day_1", 0, false},
        {"reward 350 owned", 3, true, true, false, "", 350, false},
        {"reward 351 owned", 3, true, true, false, "", 351, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration and the profile are prepared before the counter opens, because the
        // start of its day is what reads them.
        configureThreeDayEvent(c.enabled, c.inWindow);
        profile->setBool("3d_event_has_seen", c.seen, true);
        profile->setThreeDayEventId(c.eventId);
        // With 0 in the row neither number matches and no decoration is unlocked.
        for (int decoration : {350, 351})
            if (decoration == c.ownedDecoration) profile->unlockDecor(decoration, WriteMode::Persistent);
        // The rule is asked before the counter opens. Showing the introduction marks it as seen
        // and starts the event, after which the answer would be no.
        EXPECT_EQ(three_day_intro::isDue(c.day, *profile, *RemoteConfig::getInstance()), c.shown);
        ASSERT_NE(openCounter(c.day), nullptr);
        // The day's start asks after a second.
        advance(1.2f);
        stepFrames(1);
        EXPECT_EQ(Harness::findByName(runningScene(), "threeDayIntro") != nullptr, c.shown);
        // Only a shown introduction has a scene of its own to pop. In the other rows the counter
        // is the running scene and must stay.
        if (runningScene() != counterScene) engine::Director::getInstance()->popScene();
        stepFrames(1);
        // The seen flag and the event id are written anew for each row, but decorations are only
        // added. This reset is the one step here that can take them back before the next row.
        profile->resetProgress(true);
    }
}

TEST_F(CounterStoryHooksTest, TheThreeDayIntroductionStartsTheEventOnceAndOkayLeadsBackToTheCounter) {
    configureThreeDayEvent(true, true);
    ASSERT_NE(openCounter(3), nullptr);
    // The day's start asks after a second.
    advance(1.2f);
    stepFrames(1);
    ASSERT_NE(runningScene(), counterScene);
    // The event has already begun while the introduction is on screen, before "Okay" is pressed:
    // its id, the seen flag and the start time are all set.
    EXPECT_EQ(profile->getThreeDayEventId(), "3Day_1");
    EXPECT_TRUE(profile->getBool("3d_event_has_seen", false));
    EXPECT_NE(profile->getThreeDayEventStartTime(), 0u);
    // The event row belongs to the counter, which is no longer the running scene, so it is looked
    // up in the counter's scene.
    auto* row = dynamic_cast<CounterEventButtonLayer*>(Harness::findByName(counterScene, "eventButtons"));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->findButton("THREE_DAY_EVENT"), nullptr);

    auto* intro = dynamic_cast<CustomizedPopupLayer*>(Harness::findByName(runningScene(), "threeDayIntro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->getCloseButton()->isVisible());
    EXPECT_NE(Harness::findByName(intro, "threeDayPicture"), nullptr);
    EXPECT_FALSE(log.contains("drawing a placeholder"));
    // The close button is hidden but still among the popup's nodes, and the search does not look
    // at visibility, so it has to be excluded by hand.
    AdvButton* okay = firstButton(intro, intro->getCloseButton());
    ASSERT_NE(okay, nullptr);
    okay->performClick();
    advance(1.0f);
    // The event's own popup takes the scene over; closing it leads back to the counter.
    auto* event = dynamic_cast<PopupView*>(Harness::findByName(runningScene(), "threeDayEvent"));
    ASSERT_NE(event, nullptr);
    event->getCloseButton()->performClick();
    advance(1.0f);
    EXPECT_EQ(runningScene(), counterScene);

    // Never twice: the next day's counter opens without it.
    EXPECT_FALSE(three_day_intro::isDue(3, *profile, *RemoteConfig::getInstance()));
    // Day 3 is used again and lies inside the window, so it is the seen flag and the running event
    // that keep the introduction away, not the day.
    ASSERT_NE(openCounter(3), nullptr);
    advance(1.2f);
    stepFrames(1);
    EXPECT_EQ(runningScene(), counterScene);
    EXPECT_EQ(Harness::findByName("threeDayIntro"), nullptr);
}

}  // namespace
}  // namespace counter_story_hooks_test
