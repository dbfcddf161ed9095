#pragma once
// The counter's money tests: a fresh game at noon of a summer day over the shipped tables, except for a small
// fixed score table (and a relationship table without bonuses) so every tip and refund can be worked out by
// hand; the day's counter built and running, the shared generator seeded, every sound written down.
// MoneyProbe opens the counter's order state to the tests and records its pictures and share hand-over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "support/MemoryTables.h"
#include "support/FreshCounterGame.h"
#include "support/JudgedZuzuz.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvLabel.h"
#include "ui/MoneyMeter.h"
#include "ui/UiTestSupport.h"

namespace counter_money_test {

using engine::testing::Harness;
using test_support::madeZuzuz;
using test_support::missingZuzuz;

class MoneyProbe : public CounterLayer {
public:
    static MoneyProbe* create() { return engine::createAndInit<MoneyProbe>(false, false); }

    CustomerVisit& visit() { return currentVisit; }
    void setBasePrice(int price) { orderBasePrice = price; }
    void setOrderPrice(int price) { orderPrice = price; }
    int getOrderPrice() const { return orderPrice; }
    void setDayNumber(int number) { day = number; }
    void setTip(int tip) { orderTip = tip; }
    void setScore(float score) { orderScore = score; }
    void setPending(std::vector<RatingEntry> results) { pendingResults = std::move(results); }
    void settle() { settlePayment(); }
    void setKitchenBusy(bool busy) { kitchenBusy = busy; }
    bool isOrderRefused() const { return orderRefused; }
    int getRefusalsLeft() const { return refusalsLeft; }
    int getOrdersFinished() const { return ordersFinished; }
    const std::vector<float>& getTodaysRatings() const { return todaysRatings; }

    // What each picture showed when it was taken, and what the share dialog received.
    struct Picture {
        engine::RenderTexture* texture = nullptr;
        bool hudShown = false;
        bool promoBoxShown = false;
    };
    std::vector<Picture> pictures;
    std::vector<engine::RenderTexture*> shared;
    int dismissals = 0;

    engine::RenderTexture* captureScreen() override {
        engine::RenderTexture* texture = CounterLayer::captureScreen();
        engine::Node* menu = Harness::findByName("menuButton");
        pictures.push_back({texture, menu && menu->isVisible(), Harness::findByName("promoZuzuzBox") != nullptr});
        return texture;
    }
    bool dismissCharacter(bool served) override {
        ++dismissals;
        return CounterLayer::dismissCharacter(served);
    }

protected:
    void pushShareScene(engine::RenderTexture* clean, engine::RenderTexture* withHud) override {
        shared = {clean, withHud};
    }
};

class CounterMoneyTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("countermoney"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        tables_.members["scoreReference.csv"] = test_support::kHandScoreTable;
        tables_.members["relationshipReference.csv"] = "points#extra_tip_percent#patience_bonus_percent\n0#0#0\n";
        CSVManager* csv = CSVManager::getInstance();
        csv->setTableSource(tables_.source());
        csv->loadScoreReference();
        csv->loadRelationshipReference();
        csv->setTableSource({});
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        setRandomSeed(20230615);
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The counter of `dayNumber` in a scene of its own, run by the Director and stepped one frame.
    MoneyProbe* openCounter(int dayNumber) {
        profile->setDay(dayNumber);
        engine::Scene* scene = engine::Scene::create();
        MoneyProbe* counter = MoneyProbe::create();
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        return counter;
    }

    // A customer standing at the counter with a full patience of 100 s; the counter's visit is the same.
    Character* placeCustomer(MoneyProbe* counter, CustomerVisit visit = {}) {
        if (visit.appearance.empty()) visit.appearance = visit.characterName.empty() ? "m001" : visit.characterName;
        if (visit.characterName.empty()) visit.characterName = "m001";
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        customer->patienceLimit = 100.0f;
        customer->waited = 0.0f;
        customer->pausedTime = 0.0f;
        counter->visit() = visit;
        return customer;
    }

    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    // The amount the counter's money meter shows now ("" without one).
    static std::string moneyShown() {
        auto* meter = dynamic_cast<MoneyMeter*>(Harness::findByName("moneyMeter"));
        return meter && meter->getLabel() ? meter->getLabel()->getString() : "";
    }

    // The pizza boxes shown on the counter now.
    static size_t boxesOnCounter(CounterLayer* counter) {
        size_t shown = 0;
        for (const auto& box : counter->getShopInterior()->getCounterBoxes()) shown += box->isVisible() ? 1 : 0;
        return shown;
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;

private:
    test_support::TempWritableFolder folder_;
    test_support::MemoryTables tables_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace counter_money_test
