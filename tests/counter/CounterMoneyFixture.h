#pragma once
// The counter's money tests: a fresh game at noon of a summer day over the shipped tables, except for a small
// fixed score table (and a relationship table without bonuses) so every tip and refund can be worked out by
// hand; the day's counter built and running, the shared generator seeded, every sound written down. Orders are
// taken, judged and served as the game does it: the customer's order rung up, the kitchen's results handed over,
// the boxes dragged onto the customer. MoneyHost records the counter's pictures and share hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "counter/CounterSceneFixture.h"
#include "engine/scene/RenderTexture.h"
#include "support/JudgedZuzuz.h"
#include "ui/MoneyMeter.h"

namespace counter_money_test {

using engine::testing::Harness;
using test_support::madeZuzuz;
using test_support::missingZuzuz;

// The day's counter with its pictures and share hand-over written down, its dismissals counted, and the
// kitchen's uninterruptible steps played by the test.
class MoneyHost : public CounterLayer {
public:
    // What each picture showed when it was taken, and what the share dialog received.
    struct Picture {
        engine::RenderTexture* texture = nullptr;
        bool hudShown = false;
        bool promoBoxShown = false;
        bool promoRibbonShown = false;
    };
    std::vector<Picture> pictures;
    std::vector<engine::RenderTexture*> shared;
    int dismissals = 0;

    engine::RenderTexture* captureScreen() override {
        engine::RenderTexture* texture = CounterLayer::captureScreen();
        engine::Node* menu = Harness::findByName("menuButton");
        engine::Node* box = Harness::findByName("promoZuzuzBox");
        pictures.push_back({texture, menu && menu->isVisible(), box != nullptr,
                            box && Harness::findByName(box, "promoRibbonTitle") != nullptr});
        return texture;
    }
    bool dismissCharacter(bool served) override {
        ++dismissals;
        return CounterLayer::dismissCharacter(served);
    }
    void holdForKitchen(bool busy) { setKitchenBusy(busy); }

protected:
    void pushShareScene(engine::RenderTexture* clean, engine::RenderTexture* withHud) override {
        shared = {clean, withHud};
    }
};

class CounterMoneyTest : public counter_test::CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        scoreTables_.members["scoreReference.csv"] = test_support::kHandScoreTable;
        scoreTables_.members["relationshipReference.csv"] = "points#extra_tip_percent#patience_bonus_percent\n0#0#0\n";
        CSVManager* csv = CSVManager::getInstance();
        csv->setTableSource(scoreTables_.source());
        csv->loadScoreReference();
        csv->loadRelationshipReference();
        csv->setTableSource({});
    }

    // The counter of `dayNumber` in a scene of its own, run by the Director and stepped one frame; no customer
    // of the day's own walks in, so the day's clock (and the customers' patience) stands still.
    MoneyHost* openCounter(int dayNumber) {
        MoneyHost* counter = CounterSceneTest::openCounter<MoneyHost>(dayNumber);
        if (counter) holdArrivals(counter);
        return counter;
    }

    // A customer standing at the counter with a full patience of 100 s; the counter's visit is the same.
    Character* placeCustomer(MoneyHost* counter, CustomerVisit visit = {}) {
        if (visit.appearance.empty()) visit.appearance = visit.characterName.empty() ? "m001" : visit.characterName;
        if (visit.characterName.empty()) visit.characterName = "m001";
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        customer->patienceLimit = 100.0f;
        customer->waited = 0.0f;
        customer->pausedTime = 0.0f;
        counter->setPendingVisit(visit);
        return customer;
    }

    // A customer at the counter orders one cheese pizza at the fixed price `basePrice` (before the price factor)
    // and pays it; the kitchen opens for it.
    Character* orderAtFixedPrice(MoneyHost* counter, int basePrice, CustomerVisit visit = {}) {
        visit.orders = {ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0)};
        visit.priceAmount = basePrice;
        Character* customer = placeCustomer(counter, visit);
        if (!customer) return nullptr;
        counter->takeOrder(false);
        stepFrames(2);
        return customer;
    }

    // The served customer walks out; the next of the day is kept away.
    void sendServedCustomerAway(MoneyHost* counter) {
        ASSERT_TRUE(counter->dismissCharacter(true));
        for (int i = 0; i < 300 && !counter->getShopInterior()->getCustomerQueue().empty(); ++i) stepFrames(1);
        holdArrivals(counter);
    }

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

private:
    test_support::MemoryTables scoreTables_;
};

}  // namespace counter_money_test
