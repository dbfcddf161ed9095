#pragma once
// The kitchen layer's set-up: a fresh game (profile in a temporary folder, the shipped tables, day 2), a running
// scene holding a window the size of the screen, and a delegate that records what the kitchen asks of it. A
// test builds its kitchen with build(), which puts it in the window as the counter's drawer would.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/art/CounterScale.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "kitchen/KitchenDelegate.h"
#include "support/QuietKitchenDelegate.h"
#include "kitchen/KitchenLayer.h"
#include "support/CapturedLog.h"
#include "support/KitchenOnScreen.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"

namespace kitchen_layout_test {

// Answers like the scenes that charge nothing; keys can be switched off as the counter does while its
// drawer is closed.
class QuietDelegate : public test_support::QuietKitchenDelegate {
public:
    QuietDelegate() { extraOption = 4; }
    int helperUnits = 0;

    void onToppingUsed(int) override { ++helperUnits; }
};

class KitchenLayoutTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("kitchen_layout"));
        engine::resetLogOnce();
        engineLog.start();
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        DecorManager::getInstance()->loadData();  // the shipped catalogue: ovens, skins, floors
        profile->setDay(2);
        window = engine::Node::create();
        window->setContentSize(engine::Director::getInstance()->getVisibleSize());
        scene_->addChild(window);
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        engineLog.stop();
        folder_.remove();
    }

    void ownUpgrade(const std::string& name) {
        profile->setHasUpgrade(name, true, WriteMode::Active);
        profile->activateUpgrade(WriteMode::Active, name);
    }

    // A kitchen in the window, scaled and scrolled as the drawer shows it.
    KitchenLayer* build(std::set<int> toppings = {}, KitchenOptions options = KitchenOptions()) {
        KitchenLayer* kitchen = KitchenLayer::create(&delegate, std::move(toppings), options);
        EXPECT_NE(kitchen, nullptr);
        if (!kitchen) return nullptr;
        kitchen->setAnchorPoint(engine::Vec2(0, 0));
        kitchen->setScale(CounterScale::getInstance().scale(*manager) * 0.93f);
        window->addChild(kitchen);
        kitchen->scrollToStart();
        kitchen->setOpen(true);
        return kitchen;
    }

    // The sauces and `rowContainers` containers of the topping rows: cheese first, then ids 3 and up.
    static std::set<int> saucesAndRow(int rowContainers, std::set<int> sauces = {0}) {
        std::set<int> ids = std::move(sauces);
        if (rowContainers > 0) ids.insert(2);
        for (int i = 1; i < rowContainers; ++i) ids.insert(2 + i);
        return ids;
    }

    // How many users hold each sheet now.
    std::map<std::string, int> heldSheets() const {
        std::map<std::string, int> held;
        for (const auto& [name, count] : SheetHolds::getInstance()->counts())
            if (count > 0) held[name] = count;
        return held;
    }

    using View = test_support::KitchenOnScreen;

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    QuietDelegate delegate;
    engine::Node* window = nullptr;
    test_support::CapturedLog engineLog;

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace kitchen_layout_test
