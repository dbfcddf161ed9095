// The garden's shops and extras: the seed sale's draw (repeat limits, what never enters it, the same draw
// within a second, a sale that cannot be filled), the regular stock, the weed reward's walk over the table,
// the gadgets' lapse, and the evening glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/GameManager.h"
#include "game/garden/GardenBedRules.h"
#include "game/GardenGadgets.h"
#include "game/garden/GardenShop.h"
#include "garden_rules/GardenRulesFixture.h"

namespace {

using Stock = PlayerProfile::GardenStoreStock;

// A store row: id, key, currency, shop word, kind, plant, weight.
std::string storeRow(int id, const std::string& key, const std::string& currency, const std::string& shop,
                     const std::string& kind, const std::string& plant, int weight) {
    // The columns must keep the order of kStoreHeader, which is not the order of the parameters.
    // Row 1 with key a, no currency or shop word, kind seed, plant always and weight 1000 becomes
    // 1#a#%d seeds#seedbag##100##seed#always#1000#Grows well.#3; price and amount are the same for
    // all rows.
    return std::to_string(id) + "#" + key + "#%d seeds#seedbag#" + currency + "#100#" + shop + "#" + kind + "#" +
           plant + "#" + std::to_string(weight) + "#Grows well.#3\n";
}

class GardenShopRules : public garden_test::GardenRulesTest {
protected:
    // Draws the sale at each of `seconds` consecutive seconds and counts, per draw, each key's offers.
    std::vector<std::map<std::string, int>> drawsOverSeconds(int seconds) {
        // The stored sale holds only row ids, while the repeat limits are checked by key, so ids
        // are turned back into keys through the table loaded at this moment. Call useStore first.
        std::map<int32_t, std::string> keyOf;
        for (const GardenStoreItem& item : CSVManager::getInstance()->getGardenStoreItems()) keyOf[item.id] = item.name;
        std::vector<std::map<std::string, int>> draws;
        for (int second = 0; second < seconds; ++second) {
            // The clock has to move on for each draw, because a second refresh within the same
            // second gives the same sale again.
            setNow(1700000000 + second);
            shop().refreshSale();
            std::map<std::string, int> counts;
            // at() throws on an id the table does not have, so a sale left over from another table
            // fails here instead of being counted under an empty key.
            for (const auto& [sold, id] : profile->getGardenStoreInventory()) ++counts[keyOf.at(id)];
            draws.push_back(counts);
        }
        return draws;
    }
    // Adds up the repeats too: a key offered twice and two keys offered once give 4, the size of a
    // full sale.
    static int offers(const std::map<std::string, int>& counts) {
        int total = 0;
        for (const auto& [key, count] : counts) total += count;
        return total;
    }
};

TEST_F(GardenShopRules, TheSaleKeepsEachKeyWithinItsRepeatLimit) {
    // Without the crops the seeds would count as locked and stay out of the sale.
    ownCrops();
    // A heavy favourite among three seeds may take the whole sale.
    useStore(storeRow(1, "a", "", "", "seed", "always", 1000) + storeRow(2, "b", "", "", "seed", "refinedonly", 1) +
             storeRow(3, "c", "", "", "seed", "noweeds", 1));
    int most = 0;
    for (const auto& counts : drawsOverSeconds(20)) {
        EXPECT_EQ(offers(counts), 4) << "three seeds fill the sale";
        for (const auto& [key, count] : counts) most = std::max(most, count);
    }
    // The favourite weighs 1000 of 1002, so at least one of the twenty sales should be made of it
    // alone. A lower figure would mean a repeat limit is at work with only three seeds.
    EXPECT_EQ(most, 4);

    // Among nine seeds the favourite is offered twice at most, and each good once.
    std::string rows;
    // The rows share three plants but have nine keys, so the limit is seen to go by key and not by
    // plant. The first row weighs 1000 against 5 for each other row, which pushes it against its
    // limit.
    for (int i = 0; i < 9; ++i)
        rows += storeRow(10 + i, "seed" + std::to_string(i), "", "", "seed",
                         i % 3 == 0 ? "always" : (i % 3 == 1 ? "refinedonly" : "noweeds"), i == 0 ? 1000 : 5);
    rows += storeRow(30, "spade", "", "", "Item", "", 5) + storeRow(31, "hoe", "gem", "", "Item", "", 5);
    useStore(rows);
    for (const auto& counts : drawsOverSeconds(40)) {
        EXPECT_EQ(offers(counts), 4);
        for (const auto& [key, count] : counts) EXPECT_LE(count, key == "spade" || key == "hoe" ? 1 : 2) << key;
        // The favourite must reach its limit of two in every sale, not just stay under it. The
        // count() guard keeps at() from throwing when the key was not drawn at all.
        EXPECT_EQ(counts.count("seed0") ? counts.at("seed0") : 0, 2);
    }
}

TEST_F(GardenShopRules, OnlyDrawableRowsEnterTheSaleAndOneSecondGivesOneSale) {
    ownCrops();
    // The rows that must stay out weigh 900, apart from those whose weight of 0 is itself the
    // point, while the two allowed rows weigh 1. A heavy row let in by mistake would therefore
    // almost surely be drawn within thirty sales.
    useStore(storeRow(1, "ad_goods", "ad", "", "Item", "", 900) +
             storeRow(2, "kept_back", "", "store", "seed", "always", 900) +
             storeRow(3, "unweighted", "", "", "seed", "always", 0) +
             storeRow(4, "locked_plant", "", "", "seed", "filler3", 900) +
             storeRow(5, "ad_seeds", "ad", "", "seed", "always", 1) +
             storeRow(6, "plain", "", "", "seed", "always", 1) +
             storeRow(7, "regular_seeds", "", "regular", "seed", "always", 0));
    std::set<int32_t> drawn;
    for (int second = 0; second < 30; ++second) {
        setNow(1700000000 + second);
        shop().refreshSale();
        const Stock first = profile->getGardenStoreInventory();
        shop().refreshSale();
        EXPECT_EQ(profile->getGardenStoreInventory(), first) << "the same second draws the same sale";
        for (const auto& [sold, id] : first) {
            // A fresh sale starts with nothing marked as sold.
            EXPECT_FALSE(sold);
            drawn.insert(id);
        }
    }
    // An exact comparison: it fails if a barred row gets in and also if one of the two allowed
    // seeds never turns up.
    EXPECT_EQ(drawn, (std::set<int32_t>{5, 6})) << "advertised seeds are drawn, advertised goods are not";
}

TEST_F(GardenShopRules, ASaleThatCannotBeFilledStopsShortAndNoCandidateKeepsTheOldSale) {
    // Goods are offered once each, so three of them can fill only three of the four places, and
    // the locked seed may not take the last one.
    useStore(storeRow(1, "spade", "", "", "Item", "", 5) + storeRow(2, "hoe", "", "", "Item", "", 5) +
             storeRow(3, "rake", "", "", "Item", "", 5) + storeRow(4, "locked", "", "", "seed", "filler3", 5));
    shop().refreshSale();
    Stock sale = profile->getGardenStoreInventory();
    std::set<int32_t> ids;
    for (const auto& [sold, id] : sale) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3})) << "each good once, and the locked seed never";
    EXPECT_EQ(sale.size(), 3u);

    // Now the table has no row that may be drawn. The refresh must leave the stored sale alone,
    // although its ids 1 to 3 are no longer in this table.
    useStore(storeRow(4, "locked", "", "", "seed", "filler3", 5));
    shop().refreshSale();
    EXPECT_EQ(profile->getGardenStoreInventory(), sale);
}

TEST_F(GardenShopRules, TheRegularStockListsRegularRowsInTableOrderAndLookupsFallBackToTheFirstRow) {
    // The ids are out of order on purpose for the check: 30, 21, 25 must come back as listed, not
    // sorted. The weights of 0 do not keep regular rows out, while row 5 lacks the shop word and
    // is skipped.
    useStore(storeRow(30, "a", "", "regular", "seed", "always", 0) + storeRow(5, "b", "", "", "seed", "always", 5) +
             storeRow(21, "c", "", "regular", "seed", "noweeds", 0) +
             storeRow(25, "d", "", "regular", "seed", "refinedonly", 0));
    shop().refreshRegularStock();
    EXPECT_EQ(profile->getGardenRegularStoreInventory(), (Stock{{false, 30}, {false, 21}, {false, 25}}));
    EXPECT_EQ(shop().item(21).name, "c");
    // No row has the id 99, so the lookup answers with the first row of the table, which is the
    // one with id 30.
    EXPECT_EQ(shop().item(99).name, "a");
}

// ---- weed rewards ----------------------------------------------------------------------------------------------

class WeedRewards : public garden_test::GardenRulesTest {
protected:
    // A seed whose first draw from 0 to 9999 is a whole hundred (200 to 9800), so weights can end just on it.
    void SetUp() override {
        // Has to run first: the base seeds the generator with 7, which would undo the seed found
        // below.
        GardenRulesTest::SetUp();
        // Tries seeds until the first draw suits. The lower bound keeps the weight made from it at
        // 2 percent or more, and the upper one leaves room for a further row of 1 percent: 9800
        // and 100 make 9900, which is past the draw.
        for (seed_ = 1;; ++seed_) {
            setRandomSeed(seed_);
            draw_ = randomInt(10000);
            if (draw_ % 100 == 0 && draw_ >= 200 && draw_ <= 9800) break;
        }
        profile->setFunds(1000);
    }
    // The generator is seeded again right before the roll, so the roll's first draw from 10000 is
    // draw_. Anything that draws in between would shift it and spoil the exact sums.
    GardenWeedReward roll(const std::string& rows) {
        useWeedRewards(rows);
        setRandomSeed(seed_);
        return shop().rollWeedReward();
    }
    // The weight (percent) that brings the running sum to the draw exactly.
    std::string upToDraw() const { return std::to_string(draw_ / 100); }

    // The seed is kept as well as its draw, because each roll has to start the generator over from
    // it.
    uint32_t seed_ = 0;
    int draw_ = 0;
};

TEST_F(WeedRewards, TheFirstRowWhoseRunningSumPassesTheDrawIsCredited) {
    struct Case {
        const char* what;
        std::string rows;
        std::string kind;
        int32_t funds, gems, eggplantSeeds;
        std::string picture;
    };
    // Weights are percents and the draw counts hundredths of a percent. With a draw of 4200 the
    // first row weighs 42: its sum of 4200 is not past the draw, so the gem row takes it at 4300.
    // With 42.02 the sum is 4202 and the first row wins. A weight of 0.005 is half a hundredth and
    // adds nothing, so the seed row after it is taken.
    const Case cases[] = {
        {"a sum that reaches the draw is not past it", "fund#10#" + upToDraw() + "\ngem#2#1\n", "gem", 1000, 2, 0,
         "ui/gem_icon"},
        {"a sum just past the draw takes the row", "fund#10#" + upToDraw() + ".02\ngem#2#1\n", "fund", 1010, 0, 0,
         "ui/money_icon"},
        {"a weight of 0.005 adds nothing", "fund#10#" + upToDraw() + "\ngem#2#0.005\nseed#3#1\n", "seed", 1000, 0, 3,
         "GardenInventory/seedbag_always"},
        {"a draw past every row gives nothing", "fund#10#" + upToDraw() + "\n", "", 1000, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each roll credits the profile, so money, gems and seeds are put back before the next
        // case.
        profile->setFunds(1000);
        profile->setGems(0);
        profile->setCounterGardenSeed(0, 0);
        const GardenWeedReward reward = roll(c.rows);
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(reward.picture, c.picture);
        EXPECT_EQ(profile->getFunds(), c.funds);
        EXPECT_EQ(profile->getGems(), c.gems);
        EXPECT_EQ(profile->getCounterGardenSeed(0), c.eggplantSeeds);
    }
}

TEST_F(WeedRewards, FoundGemsAreSavedAsFoundMoneyIs) {
    // A weight of 100 brings the sum to 10000, above the highest draw of 9999, so the single row
    // is taken whatever is drawn.
    for (const char* rows : {"gem#2#100\n", "fund#10#100\n"}) {
        SCOPED_TRACE(rows);
        profile->setFunds(1000);
        profile->setGems(0);
        // Stores the state before the reward. If the roll did not save, the load below would bring
        // back 1000 money and no gems.
        profile->save();
        roll(rows);
        // Read before load(), which replaces what the profile holds in memory.
        const int32_t funds = profile->getFunds();
        const int32_t gems = profile->getGems();
        profile->load();
        EXPECT_EQ(profile->getFunds(), funds);
        EXPECT_EQ(profile->getGems(), gems);
    }
}

// ---- gadgets and the glow --------------------------------------------------------------------------------------

class Gadgets : public garden_test::GardenRulesTest {
protected:
    void SetUp() override {
        GardenRulesTest::SetUp();
        // The third column is the progress from which a gadget is offered. The lowest, 12, stands
        // in the second row, so taking the first row's 30 would show up in firstProgress().
        useGadgets(
            "mountain_rain#Rain#30#Rain.#3000#rain\nbugs_spray#Spray#12#Spray.#3500#spray\n"
            "lock#Lock#44#Lock.#2000#lock\n");
    }
};

TEST_F(Gadgets, AGadgetWorksUntilItsTimeIsOverAndThenLapses) {
    const int64_t now = 1700000000;
    setNow(now);
    struct Case {
        const char* gadget;
        int32_t boughtAt;  // server time for the rain, the day for the others
        int32_t today;
        bool active;
    };
    // The rain lasts 86400 seconds, so it still works at 86399 and is over at 86400. The spray
    // counts days: bought on day 10 it works through day 12 and has lapsed on day 13.
    const Case cases[] = {
        {"mountain_rain", int32_t(now - 86399), 1, true},
        {"mountain_rain", int32_t(now - 86400), 1, false},
        {"bugs_spray", 10, 10, true},
        {"bugs_spray", 10, 12, true},
        {"bugs_spray", 10, 13, false},
        {"not_a_gadget", 10, 10, false},
    };
    for (const Case& c : cases) {
        profile->setDay(c.today);
        // Set anew for each case, because isActive() itself wipes the entry of a lapsed gadget to
        // -1.
        profile->setDrPrice(c.gadget, c.boughtAt);
        EXPECT_EQ(gadgets().isActive(c.gadget), c.active) << c.gadget << " on day " << c.today;
        // For a name missing from the table only the answer is checked, not what becomes of its
        // stored entry.
        if (std::string(c.gadget) != "not_a_gadget") {
            EXPECT_EQ(profile->getDrPrice(c.gadget), c.active ? c.boughtAt : -1) << "a lapsed gadget is forgotten";
        }
    }
    EXPECT_EQ(gadgets().firstProgress(), 12);
    useGadgets("");
    // With an empty table the lowest progress is INT32_MAX, a value that ordinary progress does
    // not reach.
    EXPECT_EQ(gadgets().firstProgress(), INT32_MAX) << "no gadget, no panel";
}

TEST(GardenTint, TheGlowPeaksAfterTheFirstThirdAndIsNightBlueOutside) {
    struct Case {
        float t;
        engine::Color3B colour;
    };
    // Outside the glow the tint is not black: a blue of 20 remains.
    const engine::Color3B night(0, 0, 20);
    // The peak is checked at 1 less 6.25 ninths, about 0.306, and 0.25 lies on the way up with a
    // weaker colour. The points 0.2 and 0.41 are already outside, so they hold the glow to a
    // narrow span.
    for (const Case c : {Case{0.0f, night}, Case{0.2f, night}, Case{1.0f - 6.25f / 9.0f, engine::Color3B(177, 56, 47)},
                         Case{0.25f, engine::Color3B(122, 39, 38)}, Case{0.41f, night}, Case{1.0f, night}}) {
        const engine::Color3B tint = garden_bed::daylightGlow(c.t);
        // The channels are whole numbers compared exactly, so even a change in how the glow is
        // rounded can fail here. The printed time tells which case it was.
        EXPECT_EQ(tint.r, c.colour.r) << c.t;
        EXPECT_EQ(tint.g, c.colour.g) << c.t;
        EXPECT_EQ(tint.b, c.colour.b) << c.t;
    }
}

}  // namespace
