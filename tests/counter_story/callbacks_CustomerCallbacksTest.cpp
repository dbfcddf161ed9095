// The customer's callbacks to the counter: the mood face, the patience switch, the review onto the last pizza,
// the kitchen's lessons, the special box, the robot's leave with the box hint, the plant, vase and note, and the
// gifts after which the giver leaves (or nobody, when nobody stands at the counter).
#include <gmock/gmock.h>

#include "counter_story/CounterStoryHooksFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialSystem.h"

namespace counter_story_hooks_test {
namespace {

engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

TEST_F(CounterStoryHooksTest, TheMoodFaceFollowsTheMoodsThatHaveOne) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    auto* face = dynamic_cast<engine::Sprite*>(named("happinessFace"));
    ASSERT_NE(face, nullptr);
    struct Case {
        int mood;
        const char* face;  // nullptr: the face stays as it was
    };
    const Case cases[] = {
        {0, "Counter/UI2_happiness_happy"},
        {4, "Counter/UI2_happiness_happy"},
        {1, "Counter/UI2_happiness_meh"},
        {5, "Counter/UI2_happiness_meh"},
        {6, "Counter/UI2_happiness_meh"},
        {2, "Counter/UI2_happiness_mad"},
        {3, nullptr},
        {7, nullptr},
        {12, nullptr},
    };
    for (const Case& c : cases) {
        counter->onMoodChanged(2);  // mad first, so an unchanged face is told apart
        counter->onMoodChanged(c.mood);
        EXPECT_EQ(face->getSpriteFrame(), frame(c.face ? c.face : "Counter/UI2_happiness_mad")) << "mood " << c.mood;
    }
}

TEST_F(CounterStoryHooksTest, PatienceRunsOnlyWhileTheDayClockRuns) {
    ownTheTablet();  // no delivery man opens the day
    CounterLayer* counter = CounterSceneTest::openCounter(4);
    ASSERT_NE(counter, nullptr);
    // Before the first customer of the day has been picked the clock stands still.
    EXPECT_FALSE(counter->isClockRunning());
    EXPECT_FALSE(counter->canStartPatience());
    ASSERT_TRUE(stepUntilTheClockRuns(counter)) << "the first customer of the day comes";
    EXPECT_TRUE(counter->canStartPatience());
}

TEST_F(CounterStoryHooksTest, AReviewLandsOnTheNewestServedPizzaWithTheCustomersVoice) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    KitchenLayer* kitchen = counter->getKitchen();
    ASSERT_NE(kitchen, nullptr);
    // Nothing served yet: nothing to review, and nothing breaks.
    counter->postReview(1, "BDP Customer", 2, 0);
    EXPECT_TRUE(kitchen->getServedZuzuz().empty());

    // A plain customer's review: the first score the review table has a general line for.
    ZuzuzRecipe unrated;
    unrated.stars = 0;
    kitchen->addServedZuzuz(ZuzuzRecipe());
    kitchen->addServedZuzuz(unrated);
    int stars = 0;
    for (int score = 1; score <= 5 && stars == 0; ++score) {
        counter->postReview(score, "", 2, 0);
        if (kitchen->getLastServedZuzuz()->stars == score) stars = score;
    }
    ASSERT_GT(stars, 0) << "the review table holds no general review";
    EXPECT_EQ(kitchen->getLastServedZuzuz()->voiceClass, 2);
    EXPECT_EQ(kitchen->getServedZuzuz().front().stars, ZuzuzRecipe().stars);
}

TEST_F(CounterStoryHooksTest, StoryLinesArmTheKitchensLessonsForTheComingOrder) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    KitchenLayer* kitchen = counter->getKitchen();
    ASSERT_NE(kitchen, nullptr);
    ASSERT_FALSE(kitchen->isHalfHalfTutorialPending());
    counter->startHalfAndHalfTutorial();
    EXPECT_TRUE(kitchen->isHalfHalfTutorialPending());

    struct Case {
        bool on;
        bool armed;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
        counter->setPepperoniTutorial(c.on);
        EXPECT_EQ(kitchen->isPepperoniTutorialPending(), c.armed) << "on " << c.on;
    }
    // The lesson waits for the kitchen: nothing of it shows at the counter yet.
    EXPECT_EQ(named("dialogBanner"), nullptr);
}

// A customer's line that tells the player to tap the tablet moves the tutorial on.
TEST_F(CounterStoryHooksTest, ACustomersTapTheTabletLineMovesTheTutorialOn) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    Character* customer = placeCustomer(counter);
    ASSERT_NE(customer, nullptr);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->startDuvireIntro();
    ASSERT_EQ(tutorial->step, 3);
    customer->chainAction("do:tap_mypad");
    EXPECT_EQ(tutorial->step, 4);
}

// The pepperoni lesson is followed from the dough: raw pizzas already on the spots go back, their dough paid
// back, when the lesson is armed.
TEST_F(CounterStoryHooksTest, ArmingThePepperoniLessonClearsTheRawPizzasAndPaysTheirDoughBack) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    KitchenLayer* kitchen = counter->getKitchen();
    ASSERT_NE(kitchen, nullptr);
    counter->getDrawer()->open(false, [] {});
    step(1.0f);
    const int32_t before = PlayerProfile::getInstance()->getFunds();
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_0);  // a dough onto the free spot
    step(1.5f);
    const auto pizzasOnSpots = [kitchen] {
        int count = 0;
        for (engine::Node* child : kitchen->getChildren()) count += child->getName() == "zuzuz";
        return count;
    };
    ASSERT_EQ(pizzasOnSpots(), 1);
    const int32_t charged = before - PlayerProfile::getInstance()->getFunds();
    counter->setPepperoniTutorial(true);
    EXPECT_EQ(pizzasOnSpots(), 0);
    EXPECT_EQ(PlayerProfile::getInstance()->getFunds(), before) << "the dough's " << charged << " is paid back";
    EXPECT_TRUE(kitchen->isPepperoniTutorialPending());
}

TEST_F(CounterStoryHooksTest, TheRobotsSpecialBoxesMatchTheOrderAndHisLeaveHintsOnlyForZarazuvu) {
    struct Case {
        const char* visitId;
        bool hint;
    };
    for (const Case& c : {Case{"Zarazuvu", true}, Case{"DuVire", false}, Case{"", false}}) {
        SCOPED_TRACE(c.visitId);
        CounterLayer* counter = openCounter(4);
        ASSERT_NE(counter, nullptr);
        ShopInteriorController* interior = counter->getShopInterior();
        Character* robot = placeCustomer(counter);
        Character* customer = placeCustomer(counter, c.visitId);
        ASSERT_NE(robot, nullptr);
        ASSERT_NE(customer, nullptr);
        CustomerVisit visit;
        visit.auxText = c.visitId;
        visit.orders.resize(2);
        counter->setPendingVisit(visit);

        counter->showMegabyteZuzuzBox();
        int shown = 0;
        for (const auto& box : interior->getCounterBoxes())
            if (box->isVisible()) ++shown;
        EXPECT_EQ(shown, 2);
        counter->dismissMegabyte();
        EXPECT_EQ(interior->getCurrentCustomer(), customer);
        EXPECT_EQ(interior->getTutorialHand() != nullptr, c.hint);
    }
}

TEST_F(CounterStoryHooksTest, ThePlantVaseAndNoteHooksRunTheirCallbacks) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    int done = 0;
    const std::function<void()> count = [&done] { ++done; };
    counter->waterCounterPlant(count);
    counter->harvestCounterPlant(count);
    counter->showNotePopup("Note", "Thank you!", count);
    // Without a pot on the counter the plant's steps go on at once; the note waits on the counter until read.
    EXPECT_EQ(done, 2);
    EXPECT_NE(counter->getShopInterior()->getCounterNote(), nullptr);
    // The hooks without a callback, and empty callbacks, only log.
    counter->hideCounterPlantStatus();
    counter->markCounterPlantReady();
    counter->celebrateFlowerVase();
    counter->waterCounterPlant(nullptr);
    counter->showNotePopup("", "", nullptr);
}

TEST_F(CounterStoryHooksTest, ANewPizzaBoxIsOwnedAndInUseAndTheGiverLeavesAfterItShows) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    Character* giver = placeCustomer(counter);
    ASSERT_NE(giver, nullptr);
    int reloads = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ShopInteriorController::kInteriorReloadEvent, [&reloads](engine::EventCustom*) { ++reloads; });

    counter->unlockAndUseZuzuzBox(32);
    EXPECT_TRUE(profile->isZuzuzBoxUnlocked(32));
    EXPECT_EQ(profile->getCurrentZuzuzBox(), 32u);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(giver->leaving);  // the box is shown first
    advance(2.0f);
    EXPECT_TRUE(giver->leaving);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// With nobody at the counter when the interior calls back, the plant, box and delivery steps send nobody away.
TEST_F(CounterStoryHooksTest, GiftsWithNobodyAtTheCounterSendNobodyAway) {
    struct Case {
        const char* name;
        std::function<void(CounterLayer*)> give;
    };
    const Case cases[] = {
        {"plant", [](CounterLayer* c) { c->unlockCounterDecor(64); }},
        {"box", [](CounterLayer* c) { c->unlockAndUseZuzuzBox(32); }},
        {"delivery", [](CounterLayer* c) { c->showPurchasedItems(true, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterLayer* counter = openCounter(5);
        ASSERT_NE(counter, nullptr);
        const int departedBefore = counter->getDepartedCustomerCount();
        c.give(counter);
        advance(2.0f);
        EXPECT_EQ(counter->getDepartedCustomerCount(), departedBefore);
        EXPECT_EQ(counter->getShopInterior()->getCurrentCustomer(), nullptr);
    }
}

// After the delivery the delivery man goes at once from day 4 on, unless the autumn gift box is on the counter.
TEST_F(CounterStoryHooksTest, TheDeliveryManSaysGoodbyeOnTheFirstDaysAndBesideTheAutumnBox) {
    struct Case {
        int day;
        bool autumnBox;
        bool sentAway;
    };
    for (const Case& c : {Case{3, false, false}, Case{4, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " box " << c.autumnBox);
        CounterLayer* counter = openCounter(c.day);
        ASSERT_NE(counter, nullptr);
        profile->setBool("HAS_AUTUMN_GIFTBOX", c.autumnBox, false);
        // Held here: once he has gone the counter lets him go, and he is still asked whether he left.
        engine::RefPtr<Character> deliveryMan(placeCustomer(counter, "Delivery Man"));
        ASSERT_NE(deliveryMan.get(), nullptr);
        // He came with his box on the counter; opening it delivers what it holds before he goes on.
        counter->getShopInterior()->showDeliveryBox();
        counter->showPurchasedItems(false, true);
        advance(3.0f);
        EXPECT_EQ(deliveryMan->leaving, c.sentAway);
    }
}

}  // namespace
}  // namespace counter_story_hooks_test
