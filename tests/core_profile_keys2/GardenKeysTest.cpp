// The counter garden's keys: bed slots, the whole garden, counters and the two garden-store stocks.
#include <filesystem>

#include "ProfileKeysFixture.h"
#include "core/GardenBeds.h"

namespace {

// Adds a small plant table to the shared fixture, so that bed slots can be resolved to a crop. The
// tests then follow garden data both ways: through the profile's accessors, and as raw text under
// the keys those accessors use. A slot's seed type picks the table row that gives its name and,
// when no other cap is stored, its growth cap. The store tests work on the stored stock size and
// the numbered offer keys, including text that the accessors would not write themselves.
class GardenKeys : public ProfileKeysFixture {
protected:
    // The base SetUp must run first: it makes the singletons afresh and points the CSV manager at
    // the test's tables. Plants loaded before it would not be in the manager the test uses.
    void SetUp() override {
        ProfileKeysFixture::SetUp();
        // name, crop, enabled, sort, refine upgrade, growth cap (5), ..., seed type (16)
        table("gardenPrepPlantData.csv",
              "header\n"
              "tomato#tms#TRUE#1#up#120#60#3#30#10#0#50#4#20#5#2#0\n"
              "basil#ba#TRUE#2#up#200#90#2#40#10#0#70#3#25#5#2#1\n");
        // The column numbers above count from zero: tomato has growth cap 120 and seed type 0,
        // basil has 200 and 1.
        CSVManager::getInstance()->loadGardenPlants();
    }
};

// No row sets the survival flag, so every one of these keys must be gone from the main storage
// once the session is discarded. Two defaults are not zero: the restock count starts at 20 and the
// refresh popup at true.
TEST_F(GardenKeys, KeyTable) {
    using P = PlayerProfile;
    // The seed setter takes the count first and the seed index second, so setCounterGardenSeed(7,
    // 3) leaves "7" under counter_garden_seed3.
    checkKeyCases(*profile,
                  {
                      {"counter_garden_seed3", [](P& p) { return text(p.getCounterGardenSeed(3)); }, "0",
                       [](P& p) { p.setCounterGardenSeed(7, 3); }, "7", "7"},
                      {"counter_garden_fertilizerCount", [](P& p) { return text(p.getCounterGardenFertilizerCount()); },
                       "0", [](P& p) { p.setCounterGardenFertilizerCount(4); }, "4", "4"},
                      {"counter_garden_harvests", [](P& p) { return text(p.getCounterGardenHarvests()); }, "0",
                       [](P& p) { p.setInt("counter_garden_harvests", 9, false); }, "9", "9"},
                      {"garden_greenthumb", [](P& p) { return text(p.getGardenGreenthumb()); }, "0",
                       [](P& p) { p.setInt("garden_greenthumb", 2, false); }, "2", "2"},
                      {"counter_garden_visited", nullptr, "", [](P& p) { p.setCounterGardenVisited(true); }, "1", ""},
                      {"counter_garden_visited_days", [](P& p) { return text(p.getCounterGardenVisitedDays()); }, "0",
                       [](P& p) { p.setCounterGardenVisitedDays(5); }, "5", "5"},
                      {"counter_garden_not_visited_days", [](P& p) { return text(p.getCounterGardenNotVisitedDays()); },
                       "0", [](P& p) { p.setCounterGardenNotVisitedDays(3); }, "3", "3"},
                      {"counter_garden_bed_unlocked_2", [](P& p) { return text(p.isCounterGardenBedUnlocked(2)); },
                       "false", [](P& p) { p.unlockCounterGardenBed(2); }, "1", "true"},
                      {"garden_store_refresh_show_popup", [](P& p) { return text(p.getGardenStoreRefreshShowPopup()); },
                       "true", [](P& p) { p.setGardenStoreRefreshShowPopup(false); }, "0", "false"},
                      {"garden_store_restock_count", [](P& p) { return text(p.getGardenStoreRestockCount()); }, "20",
                       [](P& p) { p.setGardenStoreRestockCount(19); }, "19", "19"},
                      {"garden_store_refresh_restock_time", [](P& p) { return p.getGardenStoreRefreshRestockTime(); },
                       "", [](P& p) { p.setGardenStoreRefreshRestockTime("1700000000"); }, "1700000000", "1700000000"},
                  });
}

// A missing seed type and one outside the range give the same empty slot: seed type -1, zero
// growth, but name and growth cap from the first plant row. A name therefore doesn't mean that
// something is planted; the seed type has to be checked.
TEST_F(GardenKeys, EmptyAndOutOfRangeSlotsReadAsEmptyWithTheFirstRow) {
    // The garden has 14 seed kinds, 0 to 13, so 14 is the first value past the end.
    for (const char* seed : {"<missing>", "14", "-2", "99"}) {
        SCOPED_TRACE(seed);
        // The marker stands for an absent key, so nothing is written in that pass. It has to come
        // first, because the later passes leave the key set.
        if (std::string(seed) != "<missing>") active().setString("garden_bed_13_seedType", seed);
        // The key holds the bed digit and then the slot digit, so bed 1, slot 3 is garden_bed_13.
        GardenPlant plant = profile->getGardenBed(1, 3);
        EXPECT_EQ(plant.seedType, -1);
        EXPECT_EQ(plant.name, "tomato");
        EXPECT_EQ(plant.maxGrowth, 120);  // the row's growth cap
        EXPECT_EQ(plant.growthTimer, 0);
        EXPECT_EQ(plant.growthStage, 0);
        EXPECT_FALSE(plant.refined);
    }
    // A valid seed type in the same slot picks its own row. No growth cap is stored for the slot,
    // so the 200 comes from the basil row.
    active().setString("garden_bed_13_seedType", "1");
    GardenPlant basil = profile->getGardenBed(1, 3);
    EXPECT_EQ(basil.seedType, 1);
    EXPECT_EQ(basil.name, "basil");
    EXPECT_EQ(basil.maxGrowth, 200);
}

// Slots lie in one flat list, six to a bed, so the 24 slots make four beds. Saving spreads them
// over a set of keys per slot, and loading must put each back at the same index.
TEST_F(GardenKeys, WholeGardenRoundTripsThroughBedSlotKeys) {
    GardenBeds garden = profile->loadCounterGarden();
    ASSERT_EQ(garden.slots.size(), 24u);
    ASSERT_EQ(garden.seeds.size(), 14u);
    garden.lastUpdateTime = 1700000123;
    garden.seeds[4].second = 6;
    // The index is 2 * 6 + 5 = 17, the slot read back below, and its keys start with
    // garden_bed_25.
    GardenPlant& slot = garden.slots[2 * 6 + 5];  // bed 2, slot 5
    slot.seedType = 1;
    slot.growthTimer = 33;
    // The cap deliberately differs from basil's 200: reading 180 back proves that a stored cap
    // wins over the table row.
    slot.maxGrowth = 180;
    slot.weedTimer = 12;
    slot.weedCount = 2;
    slot.growthStage = 3;
    slot.plantState = 1;
    slot.refined = true;
    profile->saveCounterGarden(garden);

    // The garden's last update time is kept under a key named for the previous day.
    EXPECT_EQ(stored("counter_garden_prevDay"), "1700000123");
    EXPECT_EQ(stored("counter_garden_seed4"), "6");
    EXPECT_EQ(stored("garden_bed_25_seedType"), "1");
    EXPECT_EQ(stored("garden_bed_25_refined"), "1");
    // Untouched slots are written too, with -1 as their seed type.
    EXPECT_EQ(stored("garden_bed_00_seedType"), "-1");

    GardenBeds again = profile->loadCounterGarden();
    EXPECT_EQ(again.lastUpdateTime, 1700000123);
    EXPECT_EQ(again.seeds, garden.seeds);
    const GardenPlant& back = again.slots[17];
    // The test never set a name on this slot; loading takes it from the plant row for seed type 1.
    EXPECT_EQ(back.name, "basil");
    EXPECT_EQ(std::make_tuple(back.seedType, back.growthTimer, back.maxGrowth, back.weedTimer, back.weedCount,
                              back.growthStage, back.plantState, back.refined),
              std::make_tuple(1, 33, 180, 12, 2, 3, 1, true));
    EXPECT_FALSE(std::filesystem::exists(path("profile.dat"))) << "storing the garden does not write the file";
}

// A store without a stock it can show asks the rules for a new draw (GardenShop::saleStock).
TEST_F(GardenKeys, StocksRoundTripAndSayWhenANewDrawIsDue) {
    EXPECT_FALSE(profile->hasGardenStoreStock());
    EXPECT_FALSE(profile->hasGardenRegularStoreStock());
    // Each offer is a flag and a number, but the stored text has the number first: the second
    // offer, {true, 6}, becomes "6,1" under garden_store_item1, as the keys count from zero.
    profile->setGardenStoreInventory({{false, 5}, {true, 6}, {false, 7}, {false, 8}});
    EXPECT_TRUE(profile->hasGardenStoreStock());
    EXPECT_EQ(stored("garden_store_item1"), "6,1");
    EXPECT_EQ(profile->getGardenStoreInventory(),
              (PlayerProfile::GardenStoreStock{{false, 5}, {true, 6}, {false, 7}, {false, 8}}));

    // A shorter stock leaves the longer one's keys behind, hidden by the size.
    profile->setGardenStoreInventory({{true, 9}, {false, 10}});
    EXPECT_EQ(stored("garden_store_item3"), "8,0");
    EXPECT_EQ(profile->getGardenStoreInventory(), (PlayerProfile::GardenStoreStock{{true, 9}, {false, 10}}));

    // More offers than the special store shows: a new draw is due, and no more than four are read meanwhile.
    active().setInt("garden_store_inventory_size", 5);
    // With the size forced to 5 the stock no longer counts as one to show. A read still gives four
    // offers: the two just written, then items 2 and 3 left over from the first stock.
    EXPECT_FALSE(profile->hasGardenStoreStock());
    EXPECT_EQ(profile->getGardenStoreInventory().size(), 4u);

    // The regular store has its own size and item keys, so the bad size of the special store
    // doesn't affect it.
    profile->setGardenRegularStoreInventory({{true, 3}});
    EXPECT_TRUE(profile->hasGardenRegularStoreStock());
    EXPECT_EQ(profile->getGardenRegularStoreInventory(), (PlayerProfile::GardenStoreStock{{true, 3}}));
}

// An offer must be a whole number, a comma and a flag with nothing after it. Of the four here,
// only "5,0" qualifies: the others have a word for the number, no flag, and a stray letter after
// the flag.
TEST_F(GardenKeys, DamagedOffersAreLeftOutOfTheStock) {
    active().setInt("garden_store_inventory_size", 4);
    active().setString("garden_store_item0", "5,0");
    active().setString("garden_store_item1", "five,0");
    active().setString("garden_store_item2", "7");
    active().setString("garden_store_item3", "8,1x");
    EXPECT_EQ(profile->getGardenStoreInventory(), (PlayerProfile::GardenStoreStock{{false, 5}}));

    // A regular-store size that promises more offers than were written stops at the first missing one.
    active().setInt("garden_regular_store_inventory_size", 2000000000);
    // Only item 0 exists, so reading ends at item 1. Without that stop, the stored size would mean
    // two billion key lookups.
    active().setString("garden_regular_store_item0", "4,1");
    EXPECT_EQ(profile->getGardenRegularStoreInventory(), (PlayerProfile::GardenStoreStock{{true, 4}}));
}

}  // namespace
