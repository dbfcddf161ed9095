// The decor_items shop as a player meets it: the shipped catalogue and pictures, the profile the start scene
// seeds, and the player's touches. Flick the globe, press the roly-poly when its turn on the counter comes,
// play the band and then the samba stage (the shop's music follows), water the pot, and take an order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/DecorItemsProfile.h"
#include "core/AudioManager.h"
#include "decor/AntiqueRegister.h"
#include "decor/CarnivalInstruments.h"
#include "decor/CounterDeliveryBox.h"
#include "decor/CounterPlant.h"
#include "decor/DecorItemFrames.h"
#include "decor/DecorItemsShowcase.h"
#include "decor_items/DecorItemsFixture.h"
#include "decor/GlobeDecor.h"
#include "decor/HoppyRolyPoly.h"
#include "decor/LuckyLittleEnsamble.h"
#include "decor/OwlSeerCrystal.h"
#include "decor/TablesSingle.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "interior/ShopViewFixture.h"
#include "support/SilentAudioPlayer.h"

namespace decor_items_scene_test {
namespace {

using decor_items_test::paintOnScreen;

class DecorItemsSceneTest : public shop_view_test::ShopView {
protected:
    void SetUp() override {
        ShopView::SetUp();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        SheetHolds::getInstance()->load("UI Sprites");  // loaded at start-up: the pointing hand is in it
        seedDecorItemsProfile();
        showcase = DecorItemsShowcase::create();
        ASSERT_NE(showcase, nullptr);
        scene_->addChild(showcase);
        engine::testing::Harness::advance(0.5f);
    }
    void TearDown() override {
        SheetHolds::getInstance()->unload("UI Sprites");
        ShopView::TearDown();
    }
    engine::Node* placed(int id) const {
        for (const PlacedDecor& item : showcase->getShop()->getPlacedDecor())
            if (item.info.id == id) return item.node;
        return nullptr;
    }

    DecorItemsShowcase* showcase = nullptr;
};

// The painted part of the picture `frame` that `node` shows, on screen.
engine::Rect paintedOnScreen(const engine::Node* node, const engine::SpriteFrame* frame) {
    const engine::Rect rect = decor_item::opaqueRect(frame);
    const engine::Vec2 a = node->convertToWorldSpace(rect.origin);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(rect.getMaxX(), rect.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
engine::Rect paintedOnScreen(const engine::Node* node, const std::string& frame) {
    return paintedOnScreen(node, engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

TEST_F(DecorItemsSceneTest, FloorPiecesStandAsLargeAsTheTablesAndTheOwlPerchesByItsCrystal) {
    auto* tables = dynamic_cast<TablesSingle*>(placed(511));
    ASSERT_NE(tables, nullptr);
    float tableHeight = 0;
    tables->forEachTable([&](engine::Sprite* table, int) {
        tableHeight = std::max(tableHeight, paintedOnScreen(table, table->getSpriteFrame()).size.height);
    });
    ASSERT_GT(tableHeight, 0);
    // A standing globe and a teddy on its stool are about a table's height, not a wardrobe's.
    for (const auto& [id, frame] : {std::pair<int, const char*>{506, "sprites/Globe/base"},
                                    std::pair<int, const char*>{512, "sprites/teddy_lifeguard01"}}) {
        engine::Node* piece = placed(id);
        ASSERT_NE(piece, nullptr) << id;
        EXPECT_LE(paintedOnScreen(piece, frame).size.height, 1.5f * tableHeight) << frame;
    }

    auto* crystal = dynamic_cast<OwlSeerCrystal*>(placed(508));
    ASSERT_NE(crystal, nullptr);
    const engine::Rect stand = paintedOnScreen(crystal, "sprites/OwlSeerCrystal/base");
    const engine::Rect owl = paintedOnScreen(crystal->getOwl(), "sprites/OwlSeerCrystal/owl_01");
    EXPECT_TRUE(stand.containsPoint(engine::Vec2(owl.getMidX(), owl.getMinY() + 1)))
        << "the owl sits on the crystal's cushion, not in the air beside it";
}

TEST_F(DecorItemsSceneTest, ThePlayerPlaysWithEachPieceAndTheShopAnswers) {
    // The gift box waits with its hand.
    ASSERT_NE(showcase->getGiftBox(), nullptr);
    EXPECT_NE(showcase->getGiftBox()->getPointingHand(), nullptr);

    auto* globe = dynamic_cast<GlobeDecor*>(placed(506));
    ASSERT_NE(globe, nullptr);
    const float before = globe->getAngle();
    const engine::Vec2 at = paintOnScreen(globe, "sprites/Globe/base");
    input().drag({at, at - engine::Vec2(30, 0), at - engine::Vec2(60, 0)});
    engine::testing::Harness::advance(0.5f);
    EXPECT_NE(globe->getAngle(), before) << "a flick spins the globe";

    auto* band = dynamic_cast<LuckyLittleEnsamble*>(placed(510));
    auto* samba = dynamic_cast<CarnivalInstruments*>(placed(509));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(samba, nullptr);
    input().tap(paintOnScreen(band, "sprites/lucky_little_ensemble01"));
    EXPECT_TRUE(band->playing);
    EXPECT_EQ(AudioManager::getInstance()->getCurrentMusicName(), LuckyLittleEnsamble::kTrack);
    input().tap(paintOnScreen(samba, "sprites/samba_solo_stage01"));
    EXPECT_FALSE(band->playing);
    EXPECT_TRUE(samba->playing);
    EXPECT_EQ(AudioManager::getInstance()->getCurrentMusicName(), CarnivalInstruments::kTrack);

    auto* pot = dynamic_cast<CounterPlant*>(showcase->getShop()->getDecorFactory().getPlantPot());
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getStage(), 3);
    ASSERT_TRUE(pot->getWaterIcon()->isVisible());
    PlayerProfile::getInstance()->setDailyQuest(0, 0, "WATER_EGGPLANT", 3);
    input().tap(pot->getWaterIcon()->convertToWorldSpace(engine::Vec2(
        pot->getWaterIcon()->getContentSize().width / 2, pot->getWaterIcon()->getContentSize().height / 2)));
    EXPECT_EQ(pot->getStage(), 4);
    EXPECT_EQ(PlayerProfile::getInstance()->getDailyQuestCurrentAmount(0), 1u);

    auto* till = dynamic_cast<AntiqueRegister*>(placed(513));
    ASSERT_NE(till, nullptr);
    showcase->getShop()->printRegisterReceipt();  // what the counter does when it takes an order
    EXPECT_GT(till->getSlip()->getNumberOfRunningActions(), 0u);

    // The counter's next turns: the fan, then the roly-poly.
    engine::testing::Harness::advance(2 * DecorItemsShowcase::kTurnSeconds);
    auto* toy = dynamic_cast<HoppyRolyPoly*>(placed(431));
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(placed(513), nullptr) << "one piece in the counter slot at a time";
    const engine::Rect box = toy->getToy()->getBoundingBox();
    const engine::Vec2 side = toy->convertToWorldSpace(engine::Vec2(box.getMaxX() - 5, box.getMidY()));
    input().touchDown(side);
    engine::testing::Harness::advance(0.4f);
    input().touchUp(side);
    EXPECT_TRUE(toy->isWobbling());
    // It settles within its turn (the next turn takes it off the counter and frees it), in frames short enough
    // for its ever shorter swings.
    engine::testing::Harness::advance(4.0f, 1.0f / 30);
    ASSERT_EQ(placed(431), toy) << "still its turn on the counter";
    EXPECT_FALSE(toy->isWobbling());
}

}  // namespace
}  // namespace decor_items_scene_test
