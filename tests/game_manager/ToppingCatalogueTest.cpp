// Reading "toppings.csv": the record of a row, the two lookups, the code table and the rows it refuses.
#include <gtest/gtest.h>

#include "game_manager/GameManagerFixture.h"

namespace {

// Columns: key, code, category, icon, anchor x, anchor y, funds, gems, tier, batch price, permit x2, hidden,
// stock limited, garden stock, fresh, spare, supply cost, sale price, groups, spare text.
const char* kTable =
    "header\n"
    "TOMATO_SAUCE#tms#SAUCE#topping_tomato_sauce#0.5#0.25###0#0###0#false#false#false#false#25#100#sa,red#\n"
    "PEPPERONI#pe#MEAT#topping_pepperoni#0.5#0.5#2500#0#0#0###1#false#false#false#false#60#200#meats,red#\n"
    "BROKEN#xx#MEAT#topping_broken#0.5#0.5#1#1#0#0###0#false#false#false#false#1#1#meats#\n"
    "TRUFFLE#tr#FUNGI#topping_truffle#0.5#0.5##5#4#20###0#true#true#false#true#150#450#fungi,bogus#\n"
    "GARLIC#ga#VEGGIE#topping_garlic\n";

class ToppingCatalogue : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        useToppingsTable(kTable);
        manager->loadToppings("toppings.csv");
    }
};

TEST_F(ToppingCatalogue, RowBecomesRecordByPosition) {
    const ToppingInfo pepperoni = manager->getToppingByCode("pe");
    EXPECT_EQ(pepperoni.id, 3);
    EXPECT_EQ(pepperoni.keyName, "PEPPERONI");
    EXPECT_EQ(pepperoni.text2, "MEAT");
    EXPECT_EQ(pepperoni.iconFrame, "topping_pepperoni");
    EXPECT_EQ(pepperoni.groups, (std::vector<int32_t>{34, 42}));
    // Gems of "0" give no gem entry; funds stand alone.
    EXPECT_EQ(pepperoni.purchasePrice, (PriceList{{Price::kFunds, 2500}}));
    EXPECT_FALSE(pepperoni.column12Off);
    EXPECT_EQ(pepperoni.supplyCost, 60);
    EXPECT_EQ(pepperoni.salePrice, 200);
    EXPECT_EQ(pepperoni.sequence, 2);

    const ToppingInfo truffle = manager->getToppingById(26);
    // No funds column, a gem price only.
    EXPECT_EQ(truffle.purchasePrice, (PriceList{{Price::kGems, 5}}));
    EXPECT_TRUE(truffle.isTruffle);
    EXPECT_EQ(truffle.sequence, 0);
    EXPECT_EQ(truffle.column9, 20);
    EXPECT_TRUE(truffle.stockLimited && truffle.gardenStock && truffle.column16Flag);
    EXPECT_FALSE(truffle.freshProduce);
    EXPECT_TRUE(truffle.column12Off);
    EXPECT_FLOAT_EQ(manager->getToppingById(0).iconAnchorY, 0.25f);

    // A short row reads its missing cells as empty; no groups means the "none" group.
    const ToppingInfo garlic = manager->getToppingById(18);
    EXPECT_EQ(garlic.iconFrame, "topping_garlic");
    EXPECT_EQ(garlic.groups, (std::vector<int32_t>{30}));
    EXPECT_TRUE(garlic.purchasePrice.empty());
    EXPECT_EQ(garlic.sequence, 5);
}

TEST_F(ToppingCatalogue, RowWithUnknownCodeIsSkippedAndLogged) {
    EXPECT_TRUE(logged("\"xx\""));
    // It must not land on id 0 and take the tomato sauce's place.
    EXPECT_EQ(manager->getToppingById(0).keyName, "TOMATO_SAUCE");
    EXPECT_EQ(manager->getToppingByCode("xx").id, ToppingInfo::kNoTopping);
    EXPECT_EQ(manager->getToppingList().size(), 4u);
    // An unknown group word is left out rather than read as tomato sauce.
    EXPECT_EQ(manager->getToppingById(26).groups, (std::vector<int32_t>{41}));
    EXPECT_TRUE(logged("\"bogus\""));
}

TEST_F(ToppingCatalogue, UnknownIdsAndCodesGiveTheNoneRecord) {
    for (int32_t id : {30, 31, 47, -1, 999}) {
        const ToppingInfo none = manager->getToppingById(id);
        EXPECT_EQ(none.id, ToppingInfo::kNoTopping) << id;
        EXPECT_TRUE(none.keyName.empty() && none.code.empty() && none.groups.empty()) << id;
        EXPECT_EQ(manager->getToppingGroup(id), ToppingInfo::kNoneGroup) << id;
    }
    EXPECT_EQ(manager->getToppingByCode("TMS").id, ToppingInfo::kNoTopping);  // codes are case-sensitive
    EXPECT_EQ(manager->getToppingGroup(3), ToppingInfo::kMeats);
}

TEST_F(ToppingCatalogue, ListsAndGroupsComeInIdOrder) {
    std::vector<int32_t> ids;
    for (const ToppingInfo& topping : manager->getToppingList()) ids.push_back(topping.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 3, 18, 26}));
    ids.clear();
    for (const ToppingInfo& topping : manager->getToppingsOfGroup(42)) ids.push_back(topping.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 3}));
}

TEST_F(ToppingCatalogue, ReadingAgainReplacesEveryRecord) {
    useToppingsTable("header\nSAUSAGE#sg#MEAT#topping_sausage\n");
    manager->loadToppings("toppings.csv");
    EXPECT_EQ(manager->getToppingList().size(), 1u);
    EXPECT_EQ(manager->getToppingByCode("pe").id, ToppingInfo::kNoTopping);
    EXPECT_EQ(manager->getToppingById(4).sequence, 1);
}

TEST(ToppingCodeMap, WordsAndGroupsBothWays) {
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    EXPECT_EQ(codes.size(), 64u);
    struct Case {
        const char* word;
        int32_t id;
    };
    for (const Case& c : {Case{"tms", 0}, Case{"CHEESE", 2}, Case{"ch", 2}, Case{"MUSHROOM", 5}, Case{"ae", 29},
                          Case{"NONE", 30}, Case{"wt", 32}, Case{"wd", 33}, Case{"vegan", 37}, Case{"SAUCE", 38},
                          Case{"do", 39}, Case{"STINKY", 46}, Case{"any", 48}, Case{"anycuts", 49}, Case{"all", 50}})
        EXPECT_EQ(codes.at(c.word), c.id) << c.word;
    for (const char* missing : {"TMS", "Cheese", "VEGAN", "ANY", "ALL", "mushroom", ""})
        EXPECT_EQ(codes.count(missing), 0u) << missing;
    for (const auto& entry : codes) EXPECT_TRUE(entry.second != 31 && entry.second != 47) << entry.first;
}

}  // namespace
