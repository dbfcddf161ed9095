// The order dialogs and ads we ship: every row reads cleanly, every topping is ordered somewhere, and a started
// game gets a queue and customers with orders on the first days and later.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "CustomersFixture.h"
#include "core/PlayerProfile.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderSpecParser.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"
#include "game/loading/GameDataLoad.h"

namespace {

class ShippedOrders : public customers_test::CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        manager->setTableSource(nullptr);  // the data archive
        profile->setCurrentLanguage("en");
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    }

    // Every topping the shop sells, and the events' and garden's, made the player's.
    void unlockEverything() {
        for (const ToppingInfo& topping : manager->getToppingList())
            profile->setHasTopping(topping.keyName, true, WriteMode::Active);
        for (int32_t stocked : {18, 19, 20, 25, 26})
            ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), stocked, 100);
        profile->setChapter2StartedDay(2);
        profile->setChapter3StartedDay(3);
        profile->setChapter4StartedDay(4);
    }
};

TEST_F(ShippedOrders, EveryRowReadsAndEveryToppingIsOrdered) {
    EXPECT_GE(queue().dialogs().size(), 60u);
    EXPECT_LE(queue().dialogs().size(), 90u);
    EXPECT_EQ(logCount("Wrong topping"), 0u);
    EXPECT_EQ(logCount("dialog.csv"), 0u);
    EXPECT_GE(queue().autoOrders().size(), 5u);
    EXPECT_LE(queue().autoOrders().size(), 10u);

    unlockEverything();
    const auto categories = pickToppingsForCategory({});
    std::set<int32_t> ids;
    std::set<int32_t> ordered;
    std::set<int32_t> kinds;
    for (const OrderDialog& dialog : queue().dialogs()) {
        SCOPED_TRACE(dialog.orderText);
        EXPECT_TRUE(ids.insert(dialog.dialogId).second) << "ids are unique";
        EXPECT_TRUE(dialog.conditionTerms.empty());
        kinds.insert(dialog.kind);
        const std::vector<ZuzuzOrder> resolved = expandOrderItems(dialog.orders, {}, categories);
        EXPECT_FALSE(resolved.empty());
        EXPECT_LE(resolved.size(), 3u);
        for (const ZuzuzOrder& order : resolved) {
            ordered.insert(order.firstHalf.begin(), order.firstHalf.end());
            ordered.insert(order.secondHalf.begin(), order.secondHalf.end());
            if (order.wheatDough) ordered.insert(ToppingInfo::kWheatDough);
        }
    }
    EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4}));
    for (int32_t id = 0; id <= 29; ++id) EXPECT_EQ(ordered.count(id), 1u) << "nobody orders topping " << id;
    EXPECT_EQ(ordered.count(ToppingInfo::kWheatDough), 1u);
    for (const char* marker : {"not_wheelchair", "not_child", "no_customization", "no_pesto"})
        EXPECT_TRUE(std::any_of(queue().dialogs().begin(), queue().dialogs().end(), [&](const OrderDialog& dialog) {
            return dialog.hasCondition(marker);
        })) << marker;
}

// A player who does what the customer says makes the order: every topping written into an order line (beyond
// the dough, the plain sauce and the cheese every pizza has) is named by the customer's words or by the hint.
// A recipe or a kind of topping ("any_meat") is named by its own words and is left out here.
TEST_F(ShippedOrders, EveryOrderLineNamesEveryToppingOfItsOrder) {
    // The name a line uses for a topping: its English name, without "Sauce" or "Dough" and from a final "y" on
    // ("anchov" for anchovy and anchovies), in lower case.
    std::map<std::string, std::string> names;
    for (const ToppingInfo& topping : manager->getToppingList()) {
        std::string name = topping.text20;
        for (const char* word : {" Sauce", " Dough"})
            if (const size_t at = name.find(word); at != std::string::npos) name.erase(at);
        if (!name.empty() && name.back() == 'y') name.pop_back();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names[topping.code] = name;
    }
    const std::set<std::string> everyPizzaHasIt = {"tms", "sa", "ch", "do"};
    ASSERT_FALSE(queue().dialogs().empty());
    for (const OrderDialog& dialog : queue().dialogs()) {
        SCOPED_TRACE(std::to_string(dialog.dialogId) + " " + dialog.orderText);
        std::string said = dialog.text0 + " " + dialog.text1;
        std::transform(said.begin(), said.end(), said.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string token;
        for (const char c : dialog.orderText + ",") {
            if (c != '[' && c != ']' && c != '|' && c != ',' && c != ' ') {
                token += c;
                continue;
            }
            const auto name = names.find(token);
            if (name != names.end() && !everyPizzaHasIt.count(token)) {
                EXPECT_NE(said.find(name->second), std::string::npos) << "nothing names " << name->second;
            }
            token.clear();
        }
    }
}

TEST_F(ShippedOrders, TheAdTablesAgree) {
    const std::vector<PromoAdInfo> ads = CSVManager::getInstance()->getPromoAds();
    for (size_t i = 0; i < ads.size(); ++i) EXPECT_EQ(ads[i].index, int32_t(i)) << ads[i].key;
    EXPECT_EQ(CSVManager::getInstance()->getPromoAdChances().size(), 4u);
    // Weeks 1-4, then a boss week for every chapter-4 step from 36 to 48.
    EXPECT_EQ(CSVManager::getInstance()->getChapter4PromoAds().size(), 17u);
    for (const PromoAdInfo& ad : ads) {
        if (ad.effect == "tip") continue;
        EXPECT_FALSE(parseOrderSpec(ad.effect).empty()) << ad.key;
    }
}

TEST_F(ShippedOrders, AStartedGameHasCustomersWithOrdersOnEveryDay) {
    unlock({"tms", "ch", "pe", "sg", "mu", "ol", "on", "bp"});
    for (int32_t day : {1, 3, 5, 10}) {
        SCOPED_TRACE(day);
        if (day == 10) unlockEverything();
        profile->setDay(static_cast<uint32_t>(day));
        buildPool();
        queue().generate(*manager, *profile, day);
        EXPECT_FALSE(queue().dayQueue().empty());
        if (day == 1) {
            EXPECT_GE(queue().dayQueue().size(), 10u);
        }
        for (int visitor = 0; visitor < 5; ++visitor) {
            CustomerVisit visit;
            visits().create(visit, day, 0, -1, false);
            EXPECT_FALSE(visit.characterName.empty());
            EXPECT_FALSE(visit.orders.empty());
            EXPECT_LE(visit.orders.size(), day < 5 ? 1u : day < 10 ? 2u : 3u);
            EXPECT_FALSE(DialogueSystem::getInstance()->getLineText(visit.dialogueId).empty());
        }
    }
}

// A new player who buys nothing: the starting sauce and cheese, and the pepperoni every player owns from day 2.
// Chapter 1 moves one step a day, so day 4 is the half-and-half festival and day 9 the sausage festival.
TEST_F(ShippedOrders, EveryFreshDayQueuesOnlyOrdersThePlayerCanMake) {
    unlock({"tms", "ch"});
    const auto makeable = [this](const ZuzuzOrder& order) {
        for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
            for (int32_t id : *half)
                if (!PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(id)) return false;
        return !order.houseSpecial &&
               (!order.wheatDough ||
                PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kWheatDough));
    };
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 46u, 2024u}) {
        for (int32_t day = 1; day <= 10; ++day) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", day " + std::to_string(day));
            setRandomSeed(seed);
            if (day == 2) unlock({"pe"});
            profile->setDay(static_cast<uint32_t>(day));
            profile->setChapter1Progress(static_cast<uint32_t>(day));
            buildPool();
            queue().generate(*manager, *profile, day);
            ASSERT_FALSE(queue().dayQueue().empty());
            for (const OrderDialog& dialog : queue().dayQueue())
                for (const ZuzuzOrder& order : dialog.orders) EXPECT_TRUE(makeable(order)) << dialog.orderText;
            for (int visitor = 0; visitor < 6; ++visitor) {
                CustomerVisit visit;
                visits().create(visit, day, 0, -1, false);
                ASSERT_FALSE(visit.orders.empty()) << "a customer without an order";
                for (const ZuzuzOrder& order : visit.orders) EXPECT_TRUE(makeable(order));
            }
        }
    }
}

}  // namespace
