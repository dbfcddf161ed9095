// The street crowd, the floating wave, the drop-in and smoke, the set flames, the music items and the
// interior reload.
#include <gtest/gtest.h>

#include "decor/DecorEffects.h"
#include "decor/InteriorFlames.h"
#include "decor/InteriorReload.h"
#include "decor/MusicItem.h"
#include "decor/StreetCrowd.h"
#include "engine/scene/ParticleSystem.h"
#include "interior/DecorViewFixture.h"

namespace decor_view_test {
namespace {

// Runs the crowd, the floating, drop-in and sparkle effects, the flames, the reload and the music
// list against the fixture's bare view. SetUp hangs a street of 1366 by 768 in that view and
// registers crowd and barrier frames of known size, so positions can be worked out by hand. The
// effects are free functions acting on a node the case passes in, while the crowd, the flames and
// the music list keep state between calls, so the order of steps within a case matters. The reload
// cases start from the profile and the catalogue.
class InteriorEffectsTest : public DecorViewTest {
protected:
    void SetUp() override {
        DecorViewTest::SetUp();
        street = engine::Sprite::create();
        street->setContentSize(engine::Size(kViewWidth, 768));
        shop->view->addChild(street.get());
        for (const char* name : {"crowd1", "crowd2", "crowd3", "crowd4", "crowd5"}) addFrame(name, 100, 80);
        addFrame("barrier", 50, 30);
    }
    engine::RefPtr<engine::Sprite> street;
};

TEST_F(InteriorEffectsTest, TheCrowdGrowsByTheHourThinsOutAndTheBarriersFollowIt) {
    StreetCrowd crowd;
    crowd.setBackground(street.get());
    crowd.startStreetPassers();
    auto shown = [&](bool left) {
        int count = 0;
        for (engine::Sprite* barrier : crowd.getBarriers(left)) count += barrier->isVisible();
        return count;
    };
    // (level, crowds left, crowds right, barriers shown left)
    const struct {
        // The rows run on one crowd, so each starts from the row before; a repeated 12 changes
        // nothing. On the left, 0, 1, 2 and 3 crowds go with 2, 3, 5 and 6 barriers.
        int level;
        size_t left, right;
        int barriersLeft;
    } steps[] = {{12, 1, 1, 3}, {12, 1, 1, 3}, {1, 2, 1, 5}, {2, 2, 2, 5}, {3, 3, 2, 6}, {7, 1, 0, 3}, {9, 0, 0, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE("level " + std::to_string(step.level));
        crowd.setCrowdLevel(step.level);
        EXPECT_EQ(crowd.getCrowds(true).size(), step.left);
        EXPECT_EQ(crowd.getCrowds(false).size(), step.right);
        EXPECT_EQ(shown(true), step.barriersLeft);
    }
    // The crowd lines up from the door outwards, each figure 90 % of its width after the one before.
    crowd.setCrowdLevel(1);
    ASSERT_EQ(crowd.getCrowds(true).size(), 2u);
    EXPECT_FLOAT_EQ(crowd.getCrowds(true)[0]->getPosition().x, 0.46f * kViewWidth);
    // The crowd frames are all 100 wide, whichever is drawn, so the second figure stands 90
    // further left: 628.36 and 538.36.
    EXPECT_FLOAT_EQ(crowd.getCrowds(true)[1]->getPosition().x, 0.46f * kViewWidth - 90);
}

TEST_F(InteriorEffectsTest, ACrowdChangeCallsEveryPasserBackBeforeTheNextWalk) {
    StreetCrowd crowd;
    crowd.setBackground(street.get());
    crowd.startStreetPassers();
    ASSERT_EQ(crowd.getPassers().size(), 2u);
    // Long enough for a walk to be under way, so that the call-back has something to undo.
    engine::testing::Harness::advance(30.0f);
    crowd.setCrowdLevel(12);
    const engine::Vec2 start(0.2122f * kViewWidth, 0.7285f * 768);
    // Nothing has moved since the level changed, so a passer stands either on the left starting
    // point, about (289.87, 559.49), or beyond 0.79 * 1366 = 1079.14 on the right.
    int atStart = 0;
    for (const auto& passer : crowd.getPassers())
        atStart += (passer->getPosition() - start).length() < 0.01f || passer->getPosition().x > 0.79f * kViewWidth;
    EXPECT_EQ(atStart, 2) << "each passer stands at the left end (the one sent right at the right end)";
    int walking = 0;
    for (const auto& passer : crowd.getPassers()) walking += passer->getActionByTag(StreetCrowd::kWalkTag) != nullptr;
    EXPECT_EQ(walking, 1);
}

TEST_F(InteriorEffectsTest, FloatingDecorationsRideOneSharedWave) {
    const float rise = 0.02f * kViewWidth;
    // (view clock, index, height above the base at once)
    const struct {
        // Each index shifts the wave by 0.4 s and a round takes 4 s. Index 5 starts 2 s in, at the
        // top, 27.32 above the base; clock 3.6 with index 1 makes 4 s, back at the base.
        float clock;
        int index;
        float lift;
    } cases[] = {{0, 0, 0}, {1, 0, 0.5f}, {0, 5, 1.0f}, {3, 0, 0.5f}, {3.6f, 1, 0}};
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        shop->view->addChild(node);
        node->setPosition(engine::Vec2(100, 200));
        decor_effects::startBobbing(node, c.index, c.clock, kViewWidth);
        EXPECT_NEAR(node->getPosition().y, 200 + c.lift * rise, 0.01f) << c.clock << " " << c.index;
    }
    // Two items four seconds apart in phase move together.
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    shop->view->addChild(a);
    shop->view->addChild(b);
    decor_effects::startBobbing(a, 0, 1.0f, kViewWidth);
    // Ten indexes of 0.4 s make exactly one round of 4 s, so both nodes should stay level over the
    // 6.3 s below.
    decor_effects::startBobbing(b, 10, 1.0f, kViewWidth);
    for (int i = 0; i < 7; ++i) {
        engine::testing::Harness::step(0.9f);
        EXPECT_NEAR(a->getPosition().y, b->getPosition().y, 0.5f);
    }
}

TEST_F(InteriorEffectsTest, ADropInFallsAfterItsDelayWithAPuffAndLandsOnItsSpot) {
    for (int i = 1; i <= 5; ++i) addFrame("Delivery Sprites/smoke" + std::to_string(i), 60, 60);
    engine::Sprite* item = engine::Sprite::create();
    item->setContentSize(engine::Size(80, 40));
    item->setAnchorPoint(engine::Vec2(0.2f, 0.3f));
    shop->view->addChild(item, 5);
    const float duration = decor_effects::dropInDecoration(item, engine::Vec2(300, 100), false, 0.5f, kViewHeight);
    EXPECT_NEAR(duration, 1.69f, 1e-4f);
    EXPECT_FALSE(item->isVisible());
    // While hidden it already waits at its starting height, a tenth of the view above the target:
    // 100 + 102.45 = 202.45.
    EXPECT_NEAR(item->getPosition().y, 100 + kViewHeight / 10, 0.01f);
    // 0.6 s is past the 0.5 s delay, so the puff is out; with the 1.2 s below the clock reaches
    // 1.8 s, beyond the 1.69 s reported.
    engine::testing::Harness::step(0.6f);
    EXPECT_EQ(shop->view->getChildrenCount(), 5u) << "street, counter, door frame, the item and its puff";
    engine::testing::Harness::advance(1.2f);
    EXPECT_TRUE(item->isVisible());
    EXPECT_NEAR(item->getPosition().x, 300, 0.01f);
    EXPECT_NEAR(item->getPosition().y, 100, 0.01f);
    EXPECT_FLOAT_EQ(item->getAnchorPoint().x, 0.2f) << "no reanchoring asked";
    EXPECT_EQ(shop->view->getChildrenCount(), 4u) << "the puff removed itself";
    EXPECT_NEAR(decor_effects::playSmokePuff(shop->view.get(), engine::Vec2(), 1, 40), 0.5f, 1e-4f);
}

TEST_F(InteriorEffectsTest, AReanchoredDropInLandsTheVisiblePixelsWhereTheyStood) {
    // A trimmed frame: 40x30 of visible pixels somewhere inside a 100x80 picture.
    engine::Image image(40, 30);
    engine::SpriteFrame* trimmed =
        engine::SpriteFrame::createWithTexture(engine::Texture2D::createWithImage(image), engine::Rect(0, 0, 40, 30),
                                               false, engine::Vec2(-20, -15), engine::Size(100, 80));
    engine::Sprite* item = engine::Sprite::createWithSpriteFrame(trimmed);
    item->setAnchorPoint(engine::Vec2(0, 0));
    item->setPosition(engine::Vec2(300, 100));
    shop->view->addChild(item);
    // Remembered as a box, because reanchoring changes anchor and position together and neither
    // can be compared alone.
    const engine::Rect before = item->getBoundingBox();
    decor_effects::dropInDecoration(item, item->getPosition(), true, 0, kViewHeight);
    // The 20 in the check is half of the 40 visible points. If the visible part starts at (10, 10)
    // in the picture, the anchor becomes 30 / 100 = 0.3 and 10 / 80 = 0.125.
    const engine::Vec2 visible = item->getOffsetPosition();
    EXPECT_NEAR(item->getAnchorPoint().x, (20 + visible.x) / 100, 1e-4f) << "the bottom centre of what shows";
    EXPECT_NEAR(item->getAnchorPoint().y, visible.y / 80, 1e-4f);
    engine::testing::Harness::advance(1.3f);
    EXPECT_NEAR(item->getBoundingBox().origin.x, before.origin.x, 0.01f);
    EXPECT_NEAR(item->getBoundingBox().origin.y, before.origin.y, 0.01f);
}

TEST_F(InteriorEffectsTest, GoldenPiecesSparkleOnePictureAfterAnother) {
    addFrame("fac_gold_body", 120, 90);
    addFrame("fac_gold_lid", 60, 20);
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("fac_gold_body");
    engine::Sprite* lid = engine::Sprite::createWithSpriteFrameName("fac_gold_lid");
    body->addChild(lid);
    shop->view->addChild(body);
    decor_effects::startGoldSparkle(body, 1.0f, kViewHeight);
    // Counts direct children only, so the lid's particles are not taken for the body's.
    auto sparkles = [](engine::Node* node) {
        int count = 0;
        for (engine::Node* child : node->getChildren())
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return count;
    };
    engine::testing::Harness::step(0.1f);
    EXPECT_EQ(sparkles(body), 1);
    EXPECT_EQ(sparkles(lid), 0) << "the second picture waits half a second";
    engine::testing::Harness::step(0.5f);
    EXPECT_EQ(sparkles(lid), 1);
    engine::testing::Harness::advance(1.0f);
    EXPECT_EQ(sparkles(body), 1) << "each picture sparkles once";
}

TEST_F(InteriorEffectsTest, FlamesLightUpForCompleteSetsAndGoOutWhenOnePieceLeaves) {
    std::string rows = itemLine(0, "1_SHOP_WALL", "WALL", "DEFAULT", "WALL", "wall_a") +
                       itemLine(18, "1_SHOP_WALL", "WALL", "", "WALL", "wall_b") +
                       itemLine(17, "2_SHOP_FLOOR", "FLOOR", "", "FLOOR", "floor_b");
    // Each piece gets a slot of its own, S127 to S132, so that none displaces another and all six
    // can stand at once.
    for (int id = 127; id <= 132; ++id)
        rows += itemLine(id, "0_SHOP_ITEM", "DECORATION", "", "S" + std::to_string(id), "fac_candle_piece");
    loadItems(rows);
    for (int id = 127; id <= 132; ++id) {
        profile->unlockDecor(id, WriteMode::Active);
        profile->activateDecor(id, WriteMode::Active);
    }
    profile->setCurrentWall(18, WriteMode::Active);
    profile->setCurrentFloor(17, WriteMode::Active);
    InteriorFlames flames;
    listen("BGM_CHECK");
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    ASSERT_TRUE(flames.hasCandleFlames());
    size_t sprites = 0;
    for (int group = 0; group < 3; ++group) sprites += flames.getCandleGroup(group)->getChildrenCount();
    EXPECT_EQ(sprites, 24u) << "twelve flames, each with its glow";
    EXPECT_EQ(flames.getCandleGroup(2)->getLocalZOrder(), 64);

    // A reference of its own keeps the group alive after the flames drop it, so its parent can
    // still be asked for.
    engine::RefPtr<engine::Node> lastGroup(flames.getCandleGroup(2));
    profile->deactivateDecor(130, WriteMode::Active);
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    EXPECT_FALSE(flames.hasCandleFlames());
    EXPECT_EQ(lastGroup->getParent(), nullptr) << "all twelve go, not only the missing piece's";
}

TEST_F(InteriorEffectsTest, AnUnchangedReloadPostsOnlyTheMusicCheckAndStillRebuilds) {
    addFrame("sprites/fac_reload_clock");
    loadItems(itemLine(0, "1_SHOP_WALL", "WALL", "DEFAULT", "WALL", "wall_a") +
              itemLine(0, "2_SHOP_FLOOR", "FLOOR", "DEFAULT", "FLOOR", "floor_a") +
              itemLine(0, "3_KITCHEN_PIZZABOX", "PIZZABOX", "DEFAULT", "PIZZABOX", "box_a", "BROWN") +
              itemLine(31, "0_SHOP_ITEM", "DECORATION", "", "WI", "fac_reload_clock"));
    profile->unlockDecor(31, WriteMode::Active);
    profile->activateDecor(31, WriteMode::Active);
    // The host already shows what the profile chooses, with .ccz after the floor and wall names
    // but not the box, so the reload finds nothing to swap.
    shop->floor = "floor_a.ccz";
    shop->wall = "wall_a.ccz";
    shop->box = "box_a";
    factory->createDecorNode(decor->getShopItem(31), true);
    engine::Node* before = factory->getPlacedDecor().at(0).node;
    // All three events are listened for, so a needless floor or box change would show up in the
    // log.
    for (const char* event : {"BGM_CHECK", "FLOOR_TEXTURE_CHANGED", "PIZZABOX_TEXTURE_CHANGED"}) listen(event);
    InteriorFlames flames;
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    EXPECT_EQ(takeLog(), "BGM_CHECK");
    ASSERT_EQ(placedIds(), std::vector<int>{31});
    EXPECT_NE(factory->getPlacedDecor()[0].node, before) << "the decoration was built again";

    profile->setCurrentFloor(7, WriteMode::Active);  // no such floor: nothing to swap to
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    EXPECT_EQ(shop->floor, "floor_a.ccz");
}

// A music item without sound that writes its stop into a log. With a null log onStop stays empty,
// which stands for an item without a stop action. The log is held by pointer and has to outlive
// the item.
struct TestRecord : MusicItem {
    explicit TestRecord(std::vector<std::string>* log, std::string name) {
        if (log) onStop = [log, name] { log->push_back("stop " + name); };
    }
};

TEST_F(InteriorEffectsTest, OneMusicItemPlaysAtATimeAndAPreviewSwitchesItsMusic) {
    // Declared before the records and so destroyed after them: a record takes itself off the list
    // when it ends, as the last check shows.
    MusicItemList list;
    TestRecord a(&log_, "a"), b(&log_, "b"), silent(nullptr, "c");
    a.registerWithInterior("Jazz", &list);
    b.registerWithInterior("Disco", &list);
    silent.registerWithInterior("Hum", &list);
    b.registerWithInterior("Disco", &list);
    EXPECT_EQ(list.getItems().size(), 3u) << "registering twice keeps one entry";
    listen("BGM_CHECK");

    b.playing = true;
    EXPECT_EQ(list.getPlayingMusicTrack(), "Disco");
    // The caller marks the item as playing first; toggleMusicItem then stops the other one and
    // posts the check, in that order.
    a.playing = true;
    list.toggleMusicItem(&a, shop->view.get());
    EXPECT_EQ(takeLog(), "stop b BGM_CHECK") << "an item without a stop action is skipped";
    EXPECT_EQ(list.getPlayingMusicTrack(), "Jazz");
    list.musicItemsEnabled = false;
    EXPECT_EQ(list.getPlayingMusicTrack(), "");

    list.previewMode = true;
    // currentMusic is what plays now and musicAtBuild what to go back to, so both start on the
    // same title.
    list.musicAtBuild = list.currentMusic = "Title";
    list.toggleMusicItem(&a, shop->view.get());
    EXPECT_EQ(list.currentMusic, "Jazz");
    list.toggleMusicItem(&a, shop->view.get());
    EXPECT_EQ(list.currentMusic, "Title") << "tapping the playing item goes back to the preview's own music";
    {
        // Lives only to the end of this block, and its end removes the entry; a pointer left
        // behind would make the size 4.
        TestRecord gone(nullptr, "d");
        gone.registerWithInterior("Polka", &list);
    }
    EXPECT_EQ(list.getItems().size(), 3u);
}

}  // namespace
}  // namespace decor_view_test
