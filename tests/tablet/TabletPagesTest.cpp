// The tablet's three pages as the player reads them: the quest rows (claimable, claimed, tip amounts, a fresh
// set for an empty slot, the claim and its flights), the reviews (the rating written, the windows, the shop's
// name) and the delivery cards (pizza lines, reward, accepting one, the warmer's explanation, the lesson's
// demonstration order).
#include <string>
#include <vector>

#include "TabletFixture.h"
#include "counter/DeliveryEventListener.h"
#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "quests/DuvireViewItem.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;

std::string labelText(engine::Node* root, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(root ? Harness::findByName(root, name) : nullptr);
    return label ? label->getString() : std::string("<none>");
}

class TabletQuests : public tablet_test::TabletTest {
protected:
    engine::Node* row(MypadLayer* tablet, int slot) { return tablet->getQuestRows().at(size_t(slot)); }
    AdvButton* claimOf(MypadLayer* tablet, int slot) {
        return dynamic_cast<AdvButton*>(row(tablet, slot)->getChildByName("claim"));
    }
};

TEST_F(TabletQuests, RowsShowWhatEachSlotReached) {
    fillSlots();
    profile->setDailyQuestCurrentAmount(1, 5);  // reached while the tablet was closed
    profile->setDailyQuestCurrentAmount(3, 20);
    profile->setDailyQuestState(3, QuestManager::kClaimed);
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getQuestRows().size(), 5u);

    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kReached) << "stored as claimable";
    EXPECT_TRUE(claimOf(tablet, 1)->isEnabled());
    EXPECT_FALSE(claimOf(tablet, 4)->isEnabled()) << "a running quest cannot be claimed";

    // The claimed row: half opacity, "Complete" with its check, no bar, its button disabled.
    EXPECT_EQ(claimOf(tablet, 3)->getOpacity(), 127);
    EXPECT_FALSE(claimOf(tablet, 3)->isEnabled());
    EXPECT_TRUE(row(tablet, 3)->getChildByName("complete"));
    EXPECT_TRUE(row(tablet, 3)->getChildByName("check"));
    EXPECT_FALSE(row(tablet, 3)->getChildByName("bar"));

    EXPECT_EQ(labelText(row(tablet, 2), "amounts"), "0/15") << "tips are kept in hundredths";
    EXPECT_EQ(labelText(row(tablet, 1), "amounts"), "5/5");
}

TEST_F(TabletQuests, AnEmptySlotDrawsAFreshSetForEverySlot) {
    fillSlots();
    profile->setDailyQuest(3, 0, "NONE", 0);
    profile->setDailyQuestCurrentAmount(1, 4);
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    for (int slot = 0; slot < 5; ++slot) EXPECT_NE(quests->getQuest(slot).type, QuestManager::kTypeNone) << slot;
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(1), 0u) << "the old set is gone";
}

TEST_F(TabletQuests, ClaimingPaysRefreshesTheRowAndHandsTheLessonOn) {
    fillSlots();
    profile->setDailyQuestCurrentAmount(1, 5);
    const int funds = profile->getFunds();
    TutorialSystem::getInstance()->step = 16;
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    claimOf(tablet, 1)->performClick();
    EXPECT_EQ(profile->getFunds(), funds + 800);
    EXPECT_NE(TutorialSystem::getInstance()->step, 16);
    Harness::stepFrames(2);
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kClaimed);
    EXPECT_EQ(claimOf(tablet, 1)->getOpacity(), 127);
    claimOf(tablet, 1)->performClick();
    EXPECT_EQ(profile->getFunds(), funds + 800) << "a claimed quest pays once";
}

TEST_F(TabletQuests, TokenFlightsAreCappedAtTen) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    auto flying = [] {
        int count = 0;
        for (engine::Node* child : running()->getChildren()) count += child->getName() == "flying_reward";
        return count;
    };
    struct Case {
        int amount, copies;
    };
    for (const Case& c : {Case{25, 10}, Case{3, 3}, Case{0, 0}}) {
        tablet->playRewardFlight(engine::Vec2(600, 300), c.amount, "ui/zuzuz_pass_token");
        Harness::stepFrames(1);
        EXPECT_EQ(flying(), c.copies) << c.amount;
        Harness::advance(6.0f);
        EXPECT_EQ(flying(), 0) << "each copy removes itself on arrival";
    }
}

class TabletReviews : public tablet_test::TabletTest {
protected:
    void review(int stars, int window, const std::string& name = "Keh") {
        ZuzuzRecipe record;
        record.stars = stars;
        record.windowStyle = uint8_t(window);
        record.reviewerName = name;
        ZuzuzReviewHistory::getInstance()->records.push_back(record);
    }
    void SetUp() override {
        TabletTest::SetUp();
        profile->setChapter2Progress(1);
        profile->setOverallRating(3);
    }
};

TEST_F(TabletReviews, TheRatingIsWrittenOnlyWithReviews) {
    struct Case {
        std::vector<int> stars;
        uint32_t rating;
        const char* count;
    };
    for (const Case& c : {Case{{}, 3, "0 Reviews"}, Case{{5, 4, 4}, 4, "3 Reviews"}, Case{{5, 4}, 5, "2 Reviews"}}) {
        ZuzuzReviewHistory::getInstance()->records.clear();
        profile->setOverallRating(3);
        for (int s : c.stars) review(s, 1);
        MypadLayer* tablet = open();
        ASSERT_TRUE(tablet);
        EXPECT_EQ(profile->getOverallRating(), c.rating) << c.count;
        engine::Node* page = tablet->getPage(MypadLayer::kPieChart);
        EXPECT_EQ(labelText(page, "review_count"), c.count);
        tablet->close();
        Harness::stepFrames(2);
    }
}

TEST_F(TabletReviews, CardsShowStarsAWindowPerKindAndTheNameAsWritten) {
    review(4, 12, "[gem] Pies");
    review(2, 9);
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    engine::Node* page = tablet->getPage(MypadLayer::kPieChart);
    ASSERT_TRUE(page);
    EXPECT_TRUE(Harness::findByName(page, "MyPad Layer Sprites/review_pizzawindow_brown")) << "kind 12";
    EXPECT_TRUE(Harness::findByName(page, "MyPad Layer Sprites/review_pizzawindow_blue"));
    auto* name = dynamic_cast<engine::Label*>(Harness::findByName(page, "name"));
    ASSERT_TRUE(name);
    EXPECT_NE(name->getString().find("[gem] Pies"), std::string::npos) << "brackets shown, no icon";
}

TEST_F(TabletReviews, ARenameIsStoredAndAnEmptyNameRestoresTheOldOne) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    engine::ui::TextField* field = tablet->getShopNameField();
    ASSERT_TRUE(field);
    const std::string before = game->getRestaurantTitle();
    EXPECT_EQ(field->getString(), before);

    field->setString("");
    tablet->onShopNameEvent(field, engine::ui::TextField::EventType::DETACH_WITH_IME);
    EXPECT_EQ(field->getString(), before);
    EXPECT_EQ(game->getRestaurantTitle(), before);

    tablet->getEditPencil()->performClick();
    EXPECT_FALSE(tablet->getEditPencil()->isVisible());
    field->setString("Tony's [Pies]");
    tablet->onShopNameEvent(field, engine::ui::TextField::EventType::DETACH_WITH_IME);
    EXPECT_EQ(game->getRestaurantTitle(), "Tony's [Pies]") << "stored as typed";
    EXPECT_TRUE(tablet->getEditPencil()->isVisible());
    Harness::stepFrames(1);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_LE(field->getMaxLength(), MypadLayer::kMaxShopNameLetters) << "a name never grows past the sign";
}

class HeardStarts : public DeliveryEventListener {
public:
    void onDeliveryStarted(int id) override { started.push_back(id); }
    std::vector<int> started;
};

class TabletDeliveries : public tablet_test::TabletTest {
protected:
    void SetUp() override {
        TabletTest::SetUp();
        profile->setDuvireUnlocked();
        game->loadToppings("toppings.csv");
        for (const char* code : {"tms", "ch"})
            profile->setHasTopping(game->getToppingByCode(code).keyName, true, WriteMode::Active);
    }
};

TEST_F(TabletDeliveries, ACardCountsItsPizzasByNameAndShowsWholeFunds) {
    DuvireViewItem* card =
        DuvireViewItem::create(1, 1250, 0.5f, {"Margherita", "Pepperoni", "Margherita"}, 2, nullptr, "");
    ASSERT_TRUE(card);
    EXPECT_EQ(labelText(card, "count"), "x3");
    EXPECT_EQ(labelText(card->getChildByName("line0"), "times"), "x2");
    EXPECT_EQ(labelText(card->getChildByName("line1"), "times"), "x1");
    EXPECT_EQ(labelText(card->getChildByName("line2"), "times"), "<none>") << "an empty third line";
    EXPECT_EQ(labelText(card, "amount"), "12");

    struct Case {
        int status;
        bool reward, accept, progress, completed, enabled;
    };
    for (const Case& c : {Case{0, true, false, true, false, true}, Case{2, true, true, false, false, true},
                          Case{3, true, true, false, false, false}, Case{4, false, false, false, true, true}}) {
        card->setStatus(c.status);
        EXPECT_EQ(card->getRewardPanel()->isVisible(), c.reward) << c.status;
        EXPECT_EQ(card->getAcceptButton()->isVisible(), c.accept) << c.status;
        EXPECT_EQ(card->getProgressPanel()->isVisible(), c.progress) << c.status;
        EXPECT_EQ(card->getCompletedLabel()->isVisible(), c.completed) << c.status;
        EXPECT_EQ(card->isEnabled(), c.enabled) << c.status;
    }
}

TEST_F(TabletDeliveries, AcceptingOneOfThreeMovesItFirstAndTellsTheCounterOnce) {
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    ASSERT_EQ(deliveries->getOrders().size(), 3u);
    HeardStarts counter;
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getDuvireItems().size(), 3u);
    DuvireViewItem* second = tablet->getDuvireItems()[1];
    second->getAcceptButton()->performClick();
    EXPECT_EQ(counter.started, std::vector<int>{1});
    EXPECT_EQ(deliveries->getOrders()[1].state, DeliveryOrder::kAccepted);
    EXPECT_EQ(tablet->getDuvireItems().front(), second);
    EXPECT_EQ(second->getStatus(), DuvireViewItem::kAccepted);
    for (DuvireViewItem* other : {tablet->getDuvireItems()[1], tablet->getDuvireItems()[2]})
        EXPECT_EQ(other->getStatus(), DuvireViewItem::kMissed);
    Harness::advance(1.0f);
    EXPECT_LT(second->getPositionX(), tablet->getDuvireItems()[1]->getPositionX());
    tablet->getDuvireItems()[1]->getAcceptButton()->performClick();
    EXPECT_EQ(counter.started.size(), 1u) << "one order at a time";
}

TEST_F(TabletDeliveries, WithoutTheWarmerThePageExplainsItEvenWithOrders) {
    DeliveryManager::getInstance()->generateOrders(600);
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    EXPECT_TRUE(tablet->getDuvireItems().empty());
    EXPECT_TRUE(Harness::findByName(tablet->getPage(MypadLayer::kDuVire), "warmer_text"));
}

TEST_F(TabletDeliveries, TheLessonsDemonstrationOrderChangesNoRealOrder) {
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    HeardStarts counter;
    MypadLayer* tablet = open("", false, false, true);
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getDuvireItems().size(), 1u);
    TutorialSystem::getInstance()->step = 5;
    tablet->getDuvireItems().front()->getAcceptButton()->performClick();
    EXPECT_EQ(tablet->getDuvireItems().front()->getStatus(), DuvireViewItem::kAccepted);
    EXPECT_NE(TutorialSystem::getInstance()->step, 5);
    EXPECT_TRUE(counter.started.empty());
    for (const DeliveryOrder& order : deliveries->getOrders()) EXPECT_EQ(order.state, DeliveryOrder::kOffered);
}

}  // namespace
