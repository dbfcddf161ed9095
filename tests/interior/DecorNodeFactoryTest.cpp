// The decoration node factory: table sets and their decorations, slot displacement, the picture paths
// (layered animations, parted pictures), counter and door-frame repaints, tags and the gold sparkle, and the
// sheets a placed decoration holds.
#include "decor/DecorNodeFactory.h"

#include <gtest/gtest.h>

#include "core/SharedConstants.h"
#include "interior/DecorViewFixture.h"

namespace decor_view_test {
namespace {

// Feeds hand-made records to the node factory on the fixture's bare view and checks what ends up
// placed. A case first registers the frames it wants to exist, then calls createDecorNode, whose
// second argument is false for a still view, and reads back the placed list, the nodes' children
// and the number of users of a sheet. The placed list keeps building order, which the cases use to
// find a node by index. Sheet users and the profile lie outside the factory, so both can be
// checked after a decoration is gone.
class DecorNodeFactoryTest : public DecorViewTest {};

// Finds the table decoration among the placed ones. A decoration still waiting for tables is not
// in that list, so the answer is null until a table set stands.
engine::Node* tableHolder(DecorNodeFactory& factory) {
    for (const PlacedDecor& placed : factory.getPlacedDecor())
        if (placed.info.subType == "T_ITEM") return placed.node;
    return nullptr;
}

TEST_F(DecorNodeFactoryTest, TableDecorationsWaitForTablesAndMoveWithThem) {
    for (int i = 1; i <= 5; ++i) addFrame("sprites/fac_vase" + std::to_string(i));
    for (const char* tables : {"tables_bistro", "tables_round_wood", "tables_festive"})
        addFrame(std::string("sprites/") + tables);
    factory->createDecorNode(record(60, "T_ITEM", "fac_vase", "T_ITEM"), true);
    EXPECT_EQ(factory->getPendingTableItems().size(), 1u);
    EXPECT_EQ(tableHolder(*factory), nullptr);

    // (table set, where the first decoration stands as shares of the view width)
    const struct {
        const char* tables;
        // Both are shares of the width, with y counted downwards: 0.298 puts the piece 0.298 *
        // 1366 = 407.07 below the holder's origin.
        float x, y;
    } cases[] = {
        {"tables_bistro", 0.212f, 0.298f}, {"tables_round_wood", 0.214f, 0.277f}, {"tables_festive", 0.203f, 0.303f}};
    int id = 56;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tables);
        factory->createDecorNode(record(id++, "TABLES", c.tables, "TABLES"), true);
        EXPECT_TRUE(factory->getPendingTableItems().empty());
        // Looked up again for each set, since the change of tables rebuilds the decoration and an
        // earlier pointer would be stale.
        engine::Node* holder = tableHolder(*factory);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->getChildrenCount(), 5u);
        engine::Node* first = holder->getChildByTag(0);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->getPosition().x, c.x * kViewWidth, 0.01f);
        EXPECT_NEAR(first->getPosition().y, -c.y * kViewWidth, 0.01f);
        int tableDecorations = 0;
        for (const PlacedDecor& placed : factory->getPlacedDecor()) tableDecorations += placed.info.subType == "T_ITEM";
        EXPECT_EQ(tableDecorations, 1) << "the decoration is rebuilt, not doubled";
    }
}

TEST_F(DecorNodeFactoryTest, AStillViewShowsAnimatedTableDecorationsOnTheirFirstFrame) {
    for (int i = 1; i <= 5; ++i)
        for (const char* n : {"_01", "_02", "_03"}) addFrame("sprites/fac_candle" + std::to_string(i) + n);
    addFrame("sprites/fac_tables");
    factory->createDecorNode(record(56, "TABLES", "fac_tables", "TABLES"), false);
    factory->createDecorNode(record(59, "T_ITEM", "fac_candle", "T_ITEM", "", 3), false);
    engine::Node* holder = tableHolder(*factory);
    ASSERT_NE(holder, nullptr);
    // Three frames of 0.1 s make a round of 0.3 s, so a running animation would be in its seventh
    // round after 2 s.
    engine::testing::Harness::advance(2.0f);
    for (engine::Node* piece : holder->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(piece);
        ASSERT_NE(sprite, nullptr);
        const std::string first = "sprites/fac_candle" + std::to_string(sprite->getTag() + 1) + "_01";
        EXPECT_TRUE(sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(first)));
    }
}

TEST_F(DecorNodeFactoryTest, ASlotConflictTakesDownEveryClashingDecorationAndOnlyALiveViewWritesIt) {
    // Headings without rows: the catalogue is loaded but knows no items, and the records below
    // come from the case alone.
    loadItems("");
    addFrame("sprites/fac_left");
    addFrame("sprites/fac_right");
    addFrame("sprites/fac_both");
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "live");
        // Takes down item 33 of the pass before, which would otherwise clash with the slots that
        // 31 and 32 need.
        factory->clearPlacedDecorations();
        shop->preview = preview;
        // The live pass ends with both switched off, so each pass switches them on again before it
        // measures.
        for (int id : {31, 32}) profile->activateDecor(id, WriteMode::Active);
        factory->createDecorNode(record(31, "DECORATION", "fac_left", "WI", "FacSheetA"), true);
        factory->createDecorNode(record(32, "DECORATION", "fac_right", "WII", "FacSheetB"), true);
        EXPECT_EQ(users("FacSheetA"), 1);
        // WI and WII can be filled together, but WIII clashes with both, so one new piece has to
        // displace two.
        factory->createDecorNode(record(33, "DECORATION", "fac_both", "WIII"), true);
        EXPECT_EQ(placedIds(), std::vector<int>{33});
        EXPECT_EQ(users("FacSheetA"), 0) << "a displaced decoration lets its sheet go";
        EXPECT_EQ(users("FacSheetB"), 0);
        // The expected value is the flag itself: a live view switches the displaced items off in
        // the profile, a preview leaves them on.
        EXPECT_EQ(profile->isDecorActivated(31), preview);
        EXPECT_EQ(profile->isDecorActivated(32), preview);
    }
}

TEST_F(DecorNodeFactoryTest, LayerModesPutTheStillPictureUnderOrOverTheAnimation) {
    addFrame("sprites/fac_juke_static");
    addFrame("sprites/fac_juke01");
    addFrame("sprites/fac_juke02");
    // The last argument is the layer mode, and the slots differ so that no piece displaces
    // another.
    factory->createDecorNode(record(44, "DECORATION", "fac_juke", "AR", "", 2, 1), true);
    factory->createDecorNode(record(45, "DECORATION", "fac_juke", "GB", "", 2, 2), true);
    factory->createDecorNode(record(46, "DECORATION", "fac_juke", "LS", "", 2, 3), true);
    ASSERT_EQ(factory->getPlacedDecor().size(), 3u);
    engine::Node* still = factory->getPlacedDecor()[0].node;
    engine::Node* moving = factory->getPlacedDecor()[1].node;
    engine::Node* plain = factory->getPlacedDecor()[2].node;
    EXPECT_NE(still->getChildByName("Animation"), nullptr) << "mode 1: the animation lies on the still picture";
    EXPECT_EQ(moving->getName(), "Animation");
    EXPECT_EQ(moving->getChildrenCount(), 1u) << "mode 2: the still picture rides on the animation";
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    // At 0.1 s a frame, 0.15 s falls in the middle of the second picture's turn.
    engine::testing::Harness::step(0.15f);
    const auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(still->getChildByName("Animation"))
                    ->isFrameDisplayed(frames->getSpriteFrameByName("sprites/fac_juke02")));
    EXPECT_TRUE(
        dynamic_cast<engine::Sprite*>(moving)->isFrameDisplayed(frames->getSpriteFrameByName("sprites/fac_juke02")));
}

TEST_F(DecorNodeFactoryTest, PartedPicturesStackAndMissingPicturesPlaceNothingAndHoldNoSheet) {
    addFrame("sprites/fac_shelf-part01");
    addFrame("sprites/fac_shelf-part02");
    addFrame("sprites/fac_shelf-part03");
    // Only the numbered parts exist, no plain fac_shelf. Three parts give two children because one
    // part is the placed node itself.
    factory->createDecorNode(record(48, "DECORATION", "fac_shelf", "LC", "FacShelfSheet"), true);
    ASSERT_EQ(placedIds(), std::vector<int>{48});
    EXPECT_EQ(factory->getPlacedDecor()[0].node->getChildrenCount(), 2u);
    EXPECT_EQ(users("FacShelfSheet"), 1);

    // No picture at all, and a decoration whose own class is still to come: nothing placed, no sheet kept.
    factory->createDecorNode(record(49, "DECORATION", "fac_nothing_drawn", "WII", "FacLostSheet"), true);
    factory->createDecorNode(record(51, "DECORATION", "counter_fan", "CI", "FacFanSheet"), true);
    EXPECT_EQ(placedIds(), std::vector<int>{48});
    // The sheet has to be let go on the failing path too, as no placed entry exists that could
    // release it later.
    EXPECT_EQ(users("FacLostSheet"), 0);
    EXPECT_EQ(users("FacFanSheet"), 0);
}

TEST_F(DecorNodeFactoryTest, CounterAndDoorFrameRepaintTheViewsOwnSprites) {
    addFrame("sprites/fac_counter", 1366, 400);
    addFrame("sprites/fac_door01");
    addFrame("sprites/fac_door02");
    addFrame("sprites/fac_jar_01", 60, 80);
    factory->createDecorNode(record(170, "COUNTER", "fac_counter", "COUNTER"), true);
    factory->createDecorNode(record(136, "DOORFRAME", "fac_door", "DOOR_FRAME", "", 2), true);
    factory->createDecorNode(record(24, "TIPS_JAR", "fac_jar", "TJ"), true);
    const auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(shop->counter->isFrameDisplayed(frames->getSpriteFrameByName("sprites/fac_counter")));
    EXPECT_TRUE(shop->doorFrame->isFrameDisplayed(frames->getSpriteFrameByName("sprites/fac_door01")));
    EXPECT_EQ(placedIds(), (std::vector<int>{136, 24})) << "the door frame is kept without a node, the counter not";
    ASSERT_NE(factory->getTipJar(), nullptr);
    // The jar is the counter's child, so its position is a share of the counter's width: 0.166 *
    // 1366 = 226.76.
    EXPECT_EQ(factory->getTipJar()->getParent(), shop->counter.get());
    EXPECT_NEAR(factory->getTipJar()->getPosition().x, 0.166f * kCounterWidth, 0.01f);
    EXPECT_EQ(shop->tipJarsShown, 1);
}

TEST_F(DecorNodeFactoryTest, NeonTagsAndTheGoldSparkle) {
    for (const char* name : {"fac_neon_sign", "fac_neon_slice", "fac_gold_bust", "fac_gold_floor", "fac_plain_gold"})
        addFrame(std::string("sprites/") + name);
    DecorItemInfo sign = record(27, "OPENSIGN", "fac_neon_sign", "OS", "NEON");
    DecorItemInfo slice = record(299, "DECORATION", "fac_neon_slice", "WI", "FacNeonSheet,NEON");
    DecorItemInfo bust = record(335, "DECORATION", "fac_gold_bust", "RS");
    DecorItemInfo floor = record(336, "DECORATION", "fac_gold_floor", "LS");
    DecorItemInfo plain = record(397, "DECORATION", "fac_plain_gold", "GB");
    // All three share the set name, so what keeps two of them from sparkling must be the floor
    // category and the id.
    bust.setName = floor.setName = plain.setName = "GOLDEN_SET";
    floor.category = "2_SHOP_FLOOR";
    for (const DecorItemInfo& item : {sign, slice, bust, floor, plain}) factory->createDecorNode(item, true);
    ASSERT_EQ(factory->getPlacedDecor().size(), 5u);
    const auto& placed = factory->getPlacedDecor();
    EXPECT_EQ(placed[0].node->getTag(), 102);
    EXPECT_EQ(factory->getNeonOpenSign(), placed[0].node);
    EXPECT_EQ(placed[1].node->getTag(), 103);
    EXPECT_EQ(users("FacNeonSheet"), 1) << "NEON names no sheet, the other word does";
    EXPECT_TRUE(placed[2].node->isScheduled("gold_effect_0"));
    EXPECT_FALSE(placed[3].node->isScheduled("gold_effect_0")) << "a golden floor does not sparkle";
    EXPECT_FALSE(placed[4].node->isScheduled("gold_effect_0")) << "nor do items 397 and 398";
}

TEST_F(DecorNodeFactoryTest, TheTelevisionShowsTheOtherChannelInAboutOneBuildInAHundred) {
    for (const char* name : {"sprites/fac_tv", "tv_news01", "tv_news02", "tv_noid01", "tv_noid02"}) addFrame(name);
    // A fixed seed makes the thousand draws the same in each run, so the count cannot pass one day
    // and fail the next.
    setRandomSeed(7);
    int otherChannel = 0;
    for (int build = 0; build < 1000; ++build) {
        // Each build takes the same slot and so replaces the set before it; true and false
        // alternate so that both kinds of view are drawn.
        factory->createDecorNode(record(25, "DECORATION", "fac_tv", "WIII"), build % 2 == 0);
        engine::Node* set = factory->getPlacedDecor().back().node;
        ASSERT_EQ(set->getChildrenCount(), 1u);
        otherChannel += set->getChildren().front()->getName() == "tv_noid";
    }
    // One in a hundred over 1000 builds means about 10, with a spread of about 3, so 3 to 24 is
    // accepted.
    EXPECT_GT(otherChannel, 2);
    EXPECT_LT(otherChannel, 25);
}

TEST_F(DecorNodeFactoryTest, AnAnimationOfOneFrameHoldsItWithItsPause) {
    addFrame("sprites/fac_blink01");
    // The record promises two frames but only the first is registered, which leaves an animation
    // of one.
    DecorItemInfo blink = record(40, "DECORATION", "fac_blink", "CEILING_FRONT", "", 2);
    blink.animValueA = 1.5f;
    factory->createDecorNode(blink, true);
    ASSERT_EQ(placedIds(), std::vector<int>{40});
    auto* sprite = dynamic_cast<engine::Sprite*>(factory->getPlacedDecor()[0].node);
    ASSERT_NE(sprite, nullptr);
    // Four steps of 0.8 s make 3.2 s, more than two pauses of 1.5 s, so a loop that ended or
    // started a second action would show.
    for (int i = 0; i < 4; ++i) {
        engine::testing::Harness::step(0.8f);
        EXPECT_TRUE(sprite->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("sprites/fac_blink01")));
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(DecorNodeFactoryTest, ClearingTakesEverythingDownAndTheFactoryLetsItsSheetsGo) {
    addFrame("sprites/fac_clock");
    addFrame("sprites/fac_window");
    factory->createDecorNode(record(31, "DECORATION", "fac_clock", "WI", "FacClockSheet"), true);
    factory->createDecorNode(record(39, "DECORATION", "fac_window", "WINDOW_CURTAIN", "FacWindowSheet"), true);
    engine::Node* clock = factory->getPlacedDecor()[0].node;
    EXPECT_EQ(clock->getParent(), shop->view.get());
    factory->clearPlacedDecorations();
    EXPECT_TRUE(factory->getPlacedDecor().empty());
    EXPECT_EQ(users("FacClockSheet"), 0);
    // Placed once more so that this time the factory's end, not clearing, has to release the
    // sheet.
    factory->createDecorNode(record(39, "DECORATION", "fac_window", "WINDOW_CURTAIN", "FacWindowSheet"), true);
    // The fixture resets the same pointer again in TearDown, which does nothing once it is empty.
    factory.reset();
    EXPECT_EQ(users("FacWindowSheet"), 0);
}

}  // namespace
}  // namespace decor_view_test
