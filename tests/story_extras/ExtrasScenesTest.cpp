// The chapter extras' screens in the running engine, read as the player sees them: the two boards, the weekly
// ad chooser, the picture wall, the counter column's two buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ExtrasFixture.h"
#include "core/KeyValueStorage.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/story/PictureWall.h"
#include "game/story/RiderIdRanking.h"
#include "quests/TutorialHints.h"
#include "story/CharacterCollectionView.h"
#include "story/Ch3LeaderboardLayer.h"
#include "story/Ch4PromoAdLayer.h"
#include "story/Ch5LeaderBoard.h"
#include "game/story/PromoAdWeek.h"
#include "core/PlayerProfile.h"
#include "game/RestaurantTitle.h"

namespace {

using story_extras_test::ExtrasSceneTest;

class ExtrasScenes : public ExtrasSceneTest {
protected:
    void pushAndShow(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        ASSERT_EQ(running(), scene);
    }
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        step(0.5f);
    }
};

TEST_F(ExtrasScenes, TheFigContestBoardRanksTheFourShops) {
    profile->setDay(20);
    profile->setCh5FigStartDay(20);  // Keh's first day: -2 points
    profile->setChapter5FigPizzasMade(3);
    pushAndShow(Ch5LeaderBoard::createScene(nullptr));
    const std::string names[] = {"Revovure's Rarities", "Cicero's Curios"};
    // The player (3) first, Cicero (0.4) and Revovure (0) next, Keh last with no bar and a 0.
    EXPECT_EQ(text(find(find("row1"), "name")), names[1]);
    EXPECT_EQ(text(find(find("row2"), "name")), names[0]);
    EXPECT_EQ(text(find(find("row0"), "score")), "3");
    EXPECT_EQ(text(find(find("row1"), "score")), "0");
    EXPECT_EQ(text(find(find("row3"), "score")), "0");
    EXPECT_FALSE(find(find("row3"), "bar")->isVisible());
    EXPECT_GE(find(find("row1"), "bar")->getContentSize().width, 0.0f);
    pressEscape();
    EXPECT_EQ(running(), scene_);
}

TEST_F(ExtrasScenes, TheRiderIdBoardShowsTheRankAndRemembersItWasSeen) {
    profile->setChapter3Progress(20);
    profile->setChapter3Ranking(1);
    pushAndShow(Ch3LeaderboardLayer::createScene({9, 8, 7, 6, 5, 4, 3, 2, 1}, nullptr));
    EXPECT_EQ(text(find("myRankValue")), "1");
    EXPECT_EQ(text(find(find("plate0"), "name")), RestaurantTitle(*PlayerProfile::getInstance()).get());
    EXPECT_EQ(text(find(find("plate1"), "name")), "Ambrosia");
    EXPECT_NE(find(find("avatar0"), "crown"), nullptr);
    EXPECT_EQ(find("plate10"), nullptr);
    // The rivals got their titles, none of them the player's.
    for (const std::string& title : RiderIdRanking::storedRivalTitles()) {
        EXPECT_FALSE(title.empty());
        EXPECT_NE(title, RestaurantTitle(*PlayerProfile::getInstance()).get());
    }
    EXPECT_EQ(profile->getActiveStorage()->getLong(RiderIdRanking::kSeenRankKey, 0), 1);
}

TEST_F(ExtrasScenes, WeekOneIsFreeWithTheLessonAndABuyClosesBeforeTheVisitorGoesOn) {
    profile->setFunds(700);
    bool done = false;
    Ch4PromoAdLayer* chooser =
        Ch4PromoAdLayer::create(1, false, engine::Vec2(100, 700), engine::Vec2(300, 700), [&done] { done = true; });
    ASSERT_NE(chooser, nullptr);
    scene_->addChild(chooser, 1000);
    step(0.1f);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(chooser->getCard(slot)->getButton()->getCaption()->getString(), "Free!");
    EXPECT_EQ(TutorialSystem::getInstance()->step, Ch4PromoAdLayer::kLessonStep);
    EXPECT_NE(find(chooser, tutorial_hints::kTappingHandName), nullptr);
    // No close button in the set weeks: Escape leaves it open.
    pressEscape();
    EXPECT_FALSE(chooser->isClosing());
    step(1.0f);  // past the lesson overlay's guard
    click(chooser->getCard(1)->getButton());
    step(1.0f);
    EXPECT_EQ(TutorialSystem::getInstance()->step, 0);
    EXPECT_EQ(profile->getFunds(), 700);
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "1_0_1");
    EXPECT_EQ(find("promoAds"), nullptr);
    EXPECT_TRUE(done);
}

TEST_F(ExtrasScenes, OnlyTheBossWeekClosesOnEscapeAndALateWeekOpensNothing) {
    profile->setChapter4Progress(31 + 13);
    int done = 0;
    const struct {
        int week;
        bool close;
        bool closedByEscape;
    } cases[] = {{2, false, false}, {PromoAdWeek::bossWeek(44), true, true}};
    for (const auto& c : cases) {
        Ch4PromoAdLayer* chooser =
            Ch4PromoAdLayer::create(c.week, c.close, engine::Vec2(), engine::Vec2(), [&done] { ++done; });
        ASSERT_NE(chooser, nullptr) << c.week;
        scene_->addChild(chooser, 1000);
        step(0.1f);
        // Each opening offers the three again, none bought, at the tier's price.
        EXPECT_FALSE(profile->getBool("promo_ad0_bought", true));
        EXPECT_EQ(chooser->getCard(0)->getButton()->getCaption()->getString().find("Free"), std::string::npos);
        pressEscape();
        EXPECT_EQ(find("promoAds") == nullptr, c.closedByEscape) << c.week;
        if (!c.closedByEscape) chooser->removeFromParent();
        step(0.1f);
    }
    EXPECT_EQ(done, 2);
    // A boss week past the table's end: nothing opens, and the visitor goes on at once.
    EXPECT_EQ(Ch4PromoAdLayer::create(PromoAdWeek::bossWeek(31 + 40), true, engine::Vec2(), engine::Vec2(),
                                      [&done] { ++done; }),
              nullptr);
    EXPECT_EQ(done, 3);
}

TEST_F(ExtrasScenes, ThePictureWallFromLockedToMet) {
    pushAndShow(CharacterCollectionView::createScene(nullptr));
    auto* wall = dynamic_cast<CharacterCollectionView*>(find("pictureWall"));
    ASSERT_NE(wall, nullptr);
    for (const PictureWall::Visitor& visitor : PictureWall::visitors())
        ASSERT_NE(wall->getPicture(visitor.name), nullptr);
    EXPECT_NE(find(wall, "brickwall"), nullptr);
    // A new player's pictures are all locked: the detail says "???" and the hint.
    click(wall->getPicture("Penwick"));
    EXPECT_EQ(text(find(wall->getDetailLayer(), "title")), "???");
    EXPECT_FALSE(wall->getWallLayer()->isVisible());
    click(find(wall->getDetailLayer(), "back"));
    EXPECT_TRUE(wall->getWallLayer()->isVisible());
    pressEscape();
    ASSERT_EQ(running(), scene_);

    // Penwick came by: his picture is met and new; opening it clears the mark and tells the menus once.
    int told = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        PictureWall::kViewedEvent, [&told](engine::EventCustom*) { ++told; });
    profile->setCharacterCounter("Penwick", 1);
    profile->getActiveStorage()->setUInt("collectible_character_counter", 1);
    profile->getActiveStorage()->setString("special_character_mark", "Penwick");
    pushAndShow(CharacterCollectionView::createScene(nullptr));
    wall = dynamic_cast<CharacterCollectionView*>(find("pictureWall"));
    ASSERT_NE(wall, nullptr);
    engine::Node* penwick = wall->getPicture("Penwick");
    ASSERT_NE(find(penwick, "new_mark"), nullptr);
    // The mark stands beside the frame, not over it.
    const engine::Rect mark = find(penwick, "new_mark")->getBoundingBox();
    const engine::Rect frame(engine::Vec2::ZERO, penwick->getContentSize());
    EXPECT_FALSE(mark.intersectsRect(frame));
    EXPECT_EQ(find(wall->getPicture("Dorvan"), "new_mark"), nullptr);
    click(penwick);
    EXPECT_EQ(text(find(wall->getDetailLayer(), "title")), "Penwick");
    EXPECT_EQ(find(penwick, "new_mark"), nullptr);
    click(find(wall->getDetailLayer(), "back"));
    click(penwick);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(PictureWall::newMark(), "");
    EXPECT_EQ(profile->getPrevCollectibleCharacterCounter(), 1u);
}

TEST_F(ExtrasScenes, TheColumnsRiderIdAndFigContestButtons) {
    CounterEventButtonLayer* column = CounterEventButtonLayer::create();
    ASSERT_NE(column, nullptr);
    scene_->addChild(column);
    // Not in chapter 3's contest, nor the fig contest: neither button.
    column->addOrderUpButton(false);
    column->addFigContestButton();
    EXPECT_EQ(column->getVisibleButtonCount(), 0);

    profile->setChapter3Progress(12);
    profile->setChapter3Ranking(7);  // the player last saw 30
    column->addOrderUpButton(false);
    engine::Node* riderId = column->findButton("ORDER_UP");
    ASSERT_NE(riderId, nullptr);
    EXPECT_TRUE(riderId->getChildByTag(CounterEventButtonLayer::kBadgeTag)->isVisible());
    click(riderId);
    EXPECT_NE(find("riderIdBoard"), nullptr);
    EXPECT_FALSE(riderId->getChildByTag(CounterEventButtonLayer::kBadgeTag)->isVisible());
    pressEscape();
    ASSERT_EQ(running(), scene_);
    // Forced at progress 4 the button exists but takes no room.
    column->removeButton("ORDER_UP");
    profile->setChapter3Progress(4);
    column->addOrderUpButton(true);
    EXPECT_FALSE(column->findButton("ORDER_UP")->isVisible());
    EXPECT_EQ(column->getVisibleButtonCount(), 0);

    profile->setCh5FigStartDay(3);
    profile->setChapter5FigPizzasMade(12);
    column->addFigContestButton();
    engine::Node* fig = column->findButton("CH5_FIG");
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(text(fig->getChildByName("countLabel")), "12/75");
    profile->setChapter5FigPizzasMade(13);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("CH5_FIG_CHECK");
    EXPECT_EQ(text(fig->getChildByName("countLabel")), "13 / 75");
    click(fig);
    EXPECT_NE(find("ch5LeaderBoard"), nullptr);
}

}  // namespace
