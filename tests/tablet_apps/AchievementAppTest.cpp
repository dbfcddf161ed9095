// The achievements app: lists that recycle eight rows however long they are, a claim that pays once and is
// kept, and Claim All that pays a linked pair once and flies the gems from where they are seen.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TabletAppsFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "quests/tablet/AchievementLayer.h"
#include "quests/tablet/AchievementViewItem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"

namespace {

using engine::testing::Harness;
using tablet_test::Ach;
constexpr int kStory = 1;

class AchievementAppTest : public tablet_test::AchievementAppTest {
    using AchievementAppTest_Base = tablet_test::AchievementAppTest;

protected:
    void SetUp() override {
        AchievementAppTest_Base::SetUp();
        gemsHeard_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            AchievementLayer::GEMS_EVENT,
            [this](engine::EventCustom* event) { heard_.push_back(*static_cast<int*>(event->getUserData())); });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(gemsHeard_);
        AchievementAppTest_Base::TearDown();
    }

    AchievementLayer* open(int category) {
        AchievementLayer* app = AchievementLayer::create("10:30");
        if (!app) return nullptr;
        scene_->addChild(app);
        app->selectCategory(category);
        return app;
    }
    // n open Story achievements (ids from 101, the lower ids further along).
    static std::vector<Ach> story(int n) {
        std::vector<Ach> rows;
        for (int i = 1; i <= n; ++i) rows.push_back(Ach{.id = 100 + i, .target = 100, .reached = i});
        return rows;
    }
    // The records the row views show now, checked against where a record belongs: r h + (r + 1) gap.
    static std::vector<int> shownRecords(AchievementLayer* app, int category) {
        std::vector<int> shown;
        const auto [first, last] = app->getWindow(category);
        const auto& rows = app->getRowViews(category);
        const float gap = app->getRowGap();
        for (size_t k = 0; k < rows.size(); ++k) {
            const int r = last - int(k);
            const float h = rows[k]->getContentSize().height;
            EXPECT_EQ(rows[k]->getAchievement().id, app->getRecords(category)[size_t(r)].id);
            EXPECT_NEAR(rows[k]->getPositionY(), r * h + (r + 1) * gap, 0.01f) << "record " << r;
            shown.push_back(r);
        }
        EXPECT_EQ(last - first + 1, int(rows.size()));
        return shown;
    }

    std::vector<int> heard_;

private:
    engine::EventListenerCustom* gemsHeard_ = nullptr;
};

// Each summary card writes its title, "Collected" and the counts inside its margins, the last two apart, all
// dark enough on the card to read (4.5:1).
TEST_F(AchievementAppTest, SummaryCardsWriteReadablyInsideTheirMargins) {
    useAchievements(story(3));
    AchievementLayer* app = open(0);
    ASSERT_NE(app, nullptr);
    for (const char* name : {"ALL", "STORY", "PROGRESSION", "EVENT", "OTHER"}) {
        SCOPED_TRACE(name);
        auto* card = dynamic_cast<engine::Sprite*>(Harness::findByName(app, std::string("card_") + name));
        ASSERT_NE(card, nullptr);
        const engine::Size size = card->getContentSize();
        const float margin = 0.04f * size.width;
        engine::Rect boxes[3];
        const char* labels[] = {"title", "collected", "counts"};
        for (int i = 0; i < 3; ++i) {
            auto* label = dynamic_cast<AdvLabel*>(Harness::findByName(card, labels[i]));
            ASSERT_NE(label, nullptr) << labels[i];
            boxes[i] = label->getBoundingBox();
            EXPECT_GE(boxes[i].getMinX(), margin) << labels[i];
            EXPECT_LE(boxes[i].getMaxX(), size.width - margin) << labels[i];
            EXPECT_GE(boxes[i].getMinY(), 0) << labels[i];
            EXPECT_LE(boxes[i].getMaxY(), size.height - margin) << labels[i];
            EXPECT_GE(tablet_test::contrastOf(label->getColor(), tablet_test::colourUnder(card, boxes[i])), 4.5f)
                << labels[i];
        }
        EXPECT_FALSE(boxes[1].intersectsRect(boxes[2])) << "\"Collected\" and the counts apart";
    }
    app->removeFromParent();
}

// However long the list, it holds at most eight rows; scrolled to its top and back, every achievement shows,
// each at its own place, and no row shows one twice.
TEST_F(AchievementAppTest, ListsRecycleEightRowsAndShowEveryRecordOnceInPlace) {
    for (int n : {5, 8, 30}) {
        SCOPED_TRACE(n);
        useAchievements(story(n));
        AchievementLayer* app = open(kStory);
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(int(app->getRecords(kStory).size()), n);
        EXPECT_EQ(int(app->getRowViews(kStory).size()), std::min(n, 8));
        engine::ui::ScrollView* list = app->getListView(kStory);
        ASSERT_NE(list, nullptr);
        const float top = list->getContentSize().height - list->getInnerContainer()->getContentSize().height;
        const float rowH = app->getRowViews(kStory).front()->getContentSize().height;

        std::set<int> seen;
        auto look = [&] {
            const std::vector<int> shown = shownRecords(app, kStory);
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
            seen.insert(shown.begin(), shown.end());
        };
        look();
        // To the bottom of the list (container y up to 0) and back to the top, a third of a row at a time.
        const float step = rowH / 3;
        for (float y = top; y <= 0; y += step) {
            list->setInnerContainerPosition(engine::Vec2(0, y));
            look();
        }
        for (float y = 0; y >= top; y -= step) {
            list->setInnerContainerPosition(engine::Vec2(0, y));
            look();
        }
        EXPECT_EQ(int(seen.size()), n);
        EXPECT_EQ(app->getWindow(kStory).second, n - 1) << "back at the top";
        app->removeFromParent();
    }
}

// Claim pays the gems once, tells the counter, keeps the claim in the saved profile and greys the row.
TEST_F(AchievementAppTest, ClaimingOnePaysOnceSavesAndGreysTheRow) {
    useAchievements({Ach{.id = 1, .target = 5, .reached = 5, .state = 1, .gems = 7}, Ach{.id = 2}});
    const int gemsBefore = PlayerProfile::getInstance()->getGems();
    AchievementLayer* app = open(kStory);
    ASSERT_NE(app, nullptr);
    Harness::step(0.1f);
    AchievementViewItem* top = app->getRowViews(kStory).front();
    ASSERT_EQ(top->getAchievement().id, 1);
    EXPECT_TRUE(app->getClaimAllButton(kStory)->isEnabled());

    Harness::input().tapNode(top->getClaimButton());
    Harness::input().tapNode(top->getClaimButton());
    Harness::advance(1.0f);
    EXPECT_EQ(PlayerProfile::getInstance()->getGems(), gemsBefore + 7);
    EXPECT_EQ(heard_, std::vector<int>{7});
    EXPECT_EQ(Harness::findByName(top, "title")->getOpacity(), 127);
    EXPECT_EQ(top->getClaimButton()->getCaption()->getString(), "Claimed");
    EXPECT_FALSE(app->getClaimAllButton(kStory)->isEnabled());

    PlayerProfile::destroyInstance();
    PlayerProfile::getInstance()->load();
    EXPECT_TRUE(PlayerProfile::getInstance()->isAchievementReported(1)) << "the claim was saved";
    EXPECT_EQ(PlayerProfile::getInstance()->getGems(), gemsBefore + 7);
}

// Claim All pays an achievement and the one that follows it once each, even when both are listed; gems
// seen in a row fly from it, the rest from the bottom row; the claims are saved.
TEST_F(AchievementAppTest, ClaimAllPaysALinkedPairOnceAndFliesFromWhereTheGemsAre) {
    std::vector<Ach> rows = story(12);
    rows.push_back(Ach{.id = 20, .target = 5, .reached = 5, .state = 1, .gems = 3});
    rows.push_back(Ach{.id = 21, .target = 5, .reached = 5, .state = 1, .gems = 11, .follows = 20});
    useAchievements(rows);
    const int gemsBefore = PlayerProfile::getInstance()->getGems();
    AchievementLayer* app = open(kStory);
    ASSERT_NE(app, nullptr);
    const int n = int(app->getRecords(kStory).size());
    ASSERT_EQ(n, 14);

    // Scroll until the top claimable row has left the rows and the other is still shown.
    engine::ui::ScrollView* list = app->getListView(kStory);
    const float rowH = app->getRowViews(kStory).front()->getContentSize().height;
    float y = list->getInnerContainer()->getPositionY();
    while (app->getWindow(kStory).second == n - 1 && y < 0) {
        y += rowH / 4;
        list->setInnerContainerPosition(engine::Vec2(0, y));
    }
    ASSERT_EQ(app->getWindow(kStory).second, n - 2);

    Harness::input().tapNode(app->getClaimAllButton(kStory));
    EXPECT_EQ(PlayerProfile::getInstance()->getGems(), gemsBefore + 14) << "3 + 11, each once";
    EXPECT_EQ(app->getGemMeter()->getAnimationCount(), 2) << "one flight from the row, one from the bottom";
    EXPECT_EQ(heard_, (std::vector<int>{11, 3}))
        << "the lower one pays for itself, the one it follows pays only itself";
    EXPECT_FALSE(app->getClaimAllButton(kStory)->isEnabled());

    PlayerProfile::destroyInstance();
    PlayerProfile::getInstance()->load();
    EXPECT_TRUE(PlayerProfile::getInstance()->isAchievementReported(20));
    EXPECT_TRUE(PlayerProfile::getInstance()->isAchievementReported(21));
}

}  // namespace

namespace {

// The player's way through the app by taps and keys: the Story tab, one row's Claim, Claim All, Escape.
TEST_F(AchievementAppTest, APlayerClaimsARowThenTheRestAndLeavesWithEscape) {
    useAchievements({Ach{.id = 1, .target = 5, .reached = 5, .state = 1, .gems = 2},
                     Ach{.id = 2, .target = 5, .reached = 5, .state = 1, .gems = 4, .follows = 1},
                     Ach{.id = 3, .target = 5, .reached = 1, .hidden = true}});
    const int gemsBefore = PlayerProfile::getInstance()->getGems();
    engine::Scene* pushed = AchievementLayer::createScene("10:30");
    ASSERT_NE(pushed, nullptr);
    engine::Director::getInstance()->pushScene(pushed);
    Harness::step(0.1f);
    auto* app = dynamic_cast<AchievementLayer*>(pushed->getChildren().front());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getCurrentCategory(), 0) << "opens on the summary";

    ASSERT_TRUE(Harness::input().tapNode(app->getCategoryButton(kStory)));
    EXPECT_EQ(app->getCurrentCategory(), kStory);
    EXPECT_TRUE(Harness::findByName(app, "page_STORY")->isVisible());
    EXPECT_FALSE(Harness::findByName(app, "page_ALL")->isVisible());
    const auto& rows = app->getRowViews(kStory);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dynamic_cast<AdvLabel*>(Harness::findByName(rows.back(), "description"))->getString(), "Hidden");

    ASSERT_TRUE(Harness::input().tapNode(rows.front()->getClaimButton()));
    Harness::advance(0.5f);
    ASSERT_TRUE(Harness::input().tapNode(app->getClaimAllButton(kStory)));
    Harness::advance(0.5f);
    EXPECT_EQ(PlayerProfile::getInstance()->getGems(), gemsBefore + 6);
    EXPECT_EQ(heard_.size(), 2u);

    Harness::input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    Harness::advance(0.5f);
    EXPECT_EQ(Harness::runningScene(), scene_);
    EXPECT_EQ(enabledNotices_, 1);
}

}  // namespace
