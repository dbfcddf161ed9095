#pragma once
// The shop view's tests: a running scene, a fresh profile in a temporary folder, the shipped catalogue and sheet
// table, and a shop view built as the day's counter builds it. Customers are plain figures with a visit made
// here.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "support/CapturedLog.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"

namespace shop_view_test {

class ShopView : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("interior"));
        engine::resetLogOnce();
        log_.start();
        PlayerProfile::getInstance()->load();
        manager = GameManager::getInstance();
        manager->readSpriteSheetTable();
        DecorManager::getInstance()->loadData();
        PlayerProfile::getInstance()->resetProgress(true);  // a new game, over the loaded catalogue
        DecorManager::getInstance()->resetShopSkinsToDefault();
        engine::Director::getInstance()->setWinSize(engine::Size(1366, 768));
        // Pictures of the shop's real proportions, whatever the art draws: the street, the counter and the
        // default tip jar's six fill levels.
        registerFrame("backwall_bg", 1366, 1024);
        registerFrame("counter_default", 1366, 300);
        for (int level = 1; level <= 6; ++level)
            registerFrame("sprites/tipjar_default_0" + std::to_string(level), 110, 110);
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        log_.stop();
        folder_.remove();
    }

    // The shop of the current profile, as the day's counter makes it, on the scene.
    ShopInteriorController* buildShop() {
        ShopInteriorController* view = ShopInteriorController::create(
            ShopInteriorController::boxColourCodeFromProfile(), 0, ShopInteriorController::configFromProfile());
        if (view) scene_->addChild(view);
        return view;
    }
    // A customer of the given figure and visit kind (the visit's voice code doubles as the customer kind).
    static Character* customer(const std::string& appearance, int kind = 0) {
        CustomerVisit visit;
        visit.appearance = appearance;
        visit.characterName = appearance;
        visit.gender = kind;
        return Character::createWithVisit(visit, nullptr, 1.0f);
    }

    static void registerFrame(const std::string& name, int width, int height) {
        engine::Image image(width, height);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    GameManager* manager = nullptr;
    test_support::CapturedLog log_;

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace shop_view_test
