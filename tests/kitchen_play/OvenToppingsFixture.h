#pragma once
// The set-up of the oven, booster, popup and topping tests: a fresh game (profile in a temporary folder, the
// shipped tables, day 2), the toolkit's pictures, a running scene with a window the size of the screen, every
// sound written down instead of heard, the engine log captured, and a delegate that answers as the day's
// counter does (scene mode 0: dough charged at the counter's price and booked into the day's supplies) or as
// any other scene (nothing charged), writing down what the kitchen asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/art/CounterScale.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenDelegate.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "support/CapturedLog.h"
#include "support/KitchenOnScreen.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/loading/GameDataLoad.h"

namespace oven_toppings_test {

class CounterLikeDelegate : public KitchenDelegate {
public:
    // 0: the day's counter (charges dough); anything else charges nothing.
    int mode = 0;
    // What the kitchen asked, in order: "used 30", "funds -150", "cursor 3 2", "mypad".
    std::vector<std::string> calls;
    int cursorKind = 0;
    int cursorTopping = 30;
    engine::Vec2 gemMeter{60, 700};
    engine::Vec2 moneyMeter{260, 700};

    // The counter's charge for one unit of dough: the dough's cost times the game's and the topping's price
    // factors, truncated, taken from the funds and booked into the day's supplies.
    static int doughCharge() {
        GameManager* manager = GameManager::getInstance();
        const float amount =
            float(OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                      .toppingCost(30)) *
            PriceFactor::getInstance()->value();
        return int(amount * OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                                .campaignMultiplier(30));
    }

    void onToppingsUsed(int id, int amount) override {
        calls.push_back("stroke " + std::to_string(id) + " " + std::to_string(amount));
    }
    void onToppingUsed(int id) override {
        calls.push_back("used " + std::to_string(id));
        if (mode != 0 || id != 30) return;
        // As the counter charges it: the day's books take the funds and book the dough's supply line.
        GameManager* manager = GameManager::getInstance();
        const int charge = DayLedger::getInstance().chargeSupplies(
            30,
            OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(30));
        calls.push_back("funds " + std::to_string(-charge));
    }
    void setCursor(int kind, int topping) override {
        if (kind == cursorKind && topping == cursorTopping) return;
        cursorKind = kind;
        cursorTopping = topping;
        calls.push_back("cursor " + std::to_string(kind) + " " + std::to_string(topping));
    }
    void onZuzuzFinished(std::vector<RatingEntry>) override { calls.push_back("finished"); }
    void addFunds(int amount) override {
        DayLedger::getInstance().adjustFunds(amount);
        calls.push_back("funds " + std::to_string(amount));
    }
    void refreshMypadDevice() override { calls.push_back("mypad"); }
    int getCursorKind() override { return cursorKind; }
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool) override {}
    void enterKitchenMode() override {}
    void leaveKitchenMode() override {}
    void showDialogBanner(std::string) override {}
    void hideDialogBanner() override {}
    void showMoneyMeter() override {}
    void showCoinMeter() override {}
    void hideMoneyMeter() override {}
    void hideCoinMeter() override {}
    void showRedArrow() override {}
    void hideRedArrow() override {}
    void unlockKitchenInput() override {}
    void resetKitchenFlags() override {}
    engine::Vec2 getMeterPositionA() override { return gemMeter; }
    engine::Vec2 getMoneyMeterPosition() override { return moneyMeter; }
    engine::Vec2 getMeterPositionB() override { return engine::Vec2::ZERO; }
    void shakeEventProp() override {}
    void onDeliveryBoxClosed(bool) override {}
    bool isKeyboardEnabled() override { return true; }
    int getExtraOption() override { return mode; }

    // The calls so far, space-separated by " | "; clears the list.
    std::string takeCalls() { return ui_test::takeJournal(calls); }
};

class OvenToppingsTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("kitchen_play"));
        engine::resetLogOnce();
        engineLog.start();
        setRandomSeed(7);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        // The oven's and the other equipment's sheets are named by the decoration catalogue.
        DecorManager::getInstance()->loadData();
        profile->setDay(2);
        // What the title hands every new player: the starting equipment, tomato sauce and cheese.
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setHasTopping("TOMATO_SAUCE", true, WriteMode::Active);
        profile->setHasTopping("CHEESE", true, WriteMode::Active);
        DayLedger::getInstance().startDay();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        window = engine::Node::create();
        window->setContentSize(engine::Director::getInstance()->getVisibleSize());
        scene_->addChild(window);
    }
    void TearDown() override {
        // The harness's reset destroys every singleton, the manager with its price factor: the next test
        // starts from a fresh one, and nothing of the old one may be touched after it.
        RunningSceneTest::TearDown();
        manager = nullptr;
        profile = nullptr;
        engineLog.stop();
        folder_.remove();
    }

    void ownUpgrade(const std::string& name) {
        profile->setHasUpgrade(name, true, WriteMode::Active);
        profile->activateUpgrade(WriteMode::Active, name);
    }

    // A kitchen in the window, scaled and scrolled as the counter's drawer shows it, open for play.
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

    using View = test_support::KitchenOnScreen;
    static void step(float seconds) { engine::testing::Harness::step(seconds); }

    // The sounds played so far, joined by " | "; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }
    // How many times the sound was played among those written down (the list is kept).
    int countSound(const std::string& name) const {
        int count = 0;
        for (const std::string& line : *sounds_)
            if (line.rfind("play " + name + ".mp3 ", 0) == 0) ++count;
        return count;
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    CounterLikeDelegate delegate;
    engine::Node* window = nullptr;
    test_support::CapturedLog engineLog;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace oven_toppings_test
