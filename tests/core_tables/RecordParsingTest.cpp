// Every record of the registry read from a small fixture row: column order, flags, lists and the
// conversions each table applies.
#include "TablesFixture.h"
#include "core/CostText.h"
#include "core/GeneralUtils.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Calls the two cost helpers directly, with no registry. The prefix "SC" gives kind 1 and "HC"
// kind 2, and both ":" and "-" pass as the separator. Nothing after the separator, an unknown
// prefix or empty text gives kind 0 and amount 0, while "HC:x" keeps its kind and only loses the
// amount.
TEST(CostTextParsing, CurrencyPrefixAndAmount) {
    struct Case {
        const char* text;
        int32_t kind, amount;
    } cases[] = {{"SC:250", 1, 250}, {"HC-5", 2, 5}, {"SC:", 0, 0}, {"XC:9", 0, 0}, {"", 0, 0}, {"HC:x", 2, 0}};
    // Each expectation streams the case text, so a failure inside the loop shows which input
    // caused it.
    for (const Case& c : cases) {
        CostText cost = parseCostText(c.text);
        EXPECT_EQ(cost.kind, c.kind) << c.text;
        EXPECT_EQ(cost.amount, c.amount) << c.text;
    }
    // The price list numbers currencies one lower than CostText does: kind 1 becomes currency 0
    // and kind 2 becomes currency 1. The parentheses round the Pairs literal are needed because
    // the preprocessor would otherwise take the comma inside its braces as the end of a macro
    // argument. Unreadable text gives an empty list, not an entry of zero.
    EXPECT_EQ(Pairs(costToPriceList(parseCostText("SC:250"))), (Pairs{{0, 250}}));
    EXPECT_EQ(Pairs(costToPriceList(parseCostText("HC:3"))), (Pairs{{1, 3}}));
    EXPECT_TRUE(costToPriceList(parseCostText("no")).empty());
}

// Pins how a mixed price is ranked and when it counts as free. The sort value 1620 fits 120 of
// currency 0 plus 3 of currency 1 at 500 each, and an amount in currency 2 adds nothing. An entry
// of zero alone is free, but one amount above zero is enough to make the whole price not free,
// even beside a zero entry.
TEST(PriceValue, FreeAndSortValue) {
    EXPECT_EQ(Price({{0, 120}, {1, 3}}).getSortValue(), 1620);
    EXPECT_EQ(Price({{2, 50}}).getSortValue(), 0);
    EXPECT_TRUE(Price({{1, 0}}).isFree());
    EXPECT_FALSE(Price({{0, 0}, {1, 3}}).isFree());
}

using ShopTables = TablesFixture;

// Takes five shop tables through the same path: the text is put in place under its file name, the
// matching loader reads it, and the records are checked through the getters. A table has to be set
// before its loader runs.
TEST_F(ShopTables, UpgradesRepairsGadgetsFlowersAndBalance) {
    // Columns count from 0: the conditions are in 2, the two currency amounts in 6 and 7, the
    // picture in 8, the flag in 9 and the texts in 10 and 12. The last two rows differ in column
    // 6, blank in one and a written 0 in the other, which decides whether the price is empty.
    table("upgrades.csv",
          "3#AutoSaucer#day>2&&money=5#4#1#EQUIPMENT#900#2#upgrade_auto_saucer#1#Auto Saucer#unread#Sauces for you\n"
          "4#Free#not_steam#0#0#HELPERS###pic#0#a##b\n"
          "5#Zero#x#0#0#HELPERS#0##pic#0#a##b\n");
    // Column 3 is blank and column 4 holds 6, so the price gets a single entry for currency 1 and
    // none for currency 0.
    table("repairs.csv", "1#OvenRepair#oven_broken=1##6#repair_oven#Fix the oven#It smokes\n");
    table("drPriceItems.csv", "mountain_rain#Mountain Rain#120#Rain on demand#3#gadget_rain\n");
    table("flowerItems.csv", "daisy#Daisy#ignored#40#flower_daisy\n");
    table("autoOrderBalance.csv", "1#2#3#4#5\n");
    registry()->loadUpgrades();
    registry()->loadRepairs();
    registry()->loadDrPriceItems();
    registry()->loadFlowerItems();
    registry()->loadAutoOrderBalance();

    std::vector<UpgradeInfo> upgrades = registry()->getUpgrades();
    // ASSERT_EQ leaves the test at once when the size is wrong, so the indexing below never runs
    // on a shorter vector. The size checks ahead of indexing elsewhere do the same job.
    ASSERT_EQ(upgrades.size(), 3u);
    // Refers into the local vector above, so that vector has to stay alive and unchanged while
    // saucer is in use.
    const UpgradeInfo& saucer = upgrades[0];
    EXPECT_EQ(saucer.id, 3);
    EXPECT_EQ(saucer.name, "AutoSaucer");
    // "day>2&&money=5" is cut at "&&" into two terms, each with its own name, comparison and
    // value.
    ASSERT_EQ(saucer.conditions.size(), 2u);
    EXPECT_EQ(saucer.conditions[0].name, "day");
    EXPECT_EQ(saucer.conditions[0].comparison, ConditionTerm::Greater);
    EXPECT_EQ(saucer.conditions[1].value, 5);
    EXPECT_EQ(saucer.firstDay, 4);
    EXPECT_TRUE(saucer.hidden);
    EXPECT_EQ(saucer.category, "EQUIPMENT");
    // With both amount columns filled, the price lists 900 under currency 0 first and 2 under
    // currency 1 after it.
    EXPECT_EQ(Pairs(saucer.price), (Pairs{{0, 900}, {1, 2}}));
    EXPECT_EQ(saucer.picture, "upgrade_auto_saucer");
    EXPECT_TRUE(saucer.column9Flag);
    EXPECT_EQ(saucer.firstText, "Auto Saucer");
    EXPECT_EQ(saucer.secondText, "Sauces for you");
    EXPECT_TRUE(upgrades[1].price.empty());
    EXPECT_FALSE(upgrades[1].hidden);
    EXPECT_EQ(Pairs(upgrades[2].price), (Pairs{{0, 0}}));  // a written 0 still counts

    std::vector<RepairItem> repairs = registry()->getRepairs();
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(repairs[0].name, "OvenRepair");
    EXPECT_EQ(Pairs(repairs[0].price), (Pairs{{1, 6}}));
    EXPECT_EQ(repairs[0].secondText, "It smokes");

    // at(0) throws if the table came out empty, which fails the test instead of reading past the
    // end.
    DrPriceItem rain = registry()->getDrPriceItems().at(0);
    EXPECT_EQ(rain.name, "mountain_rain");
    EXPECT_EQ(rain.text1, "Mountain Rain");
    EXPECT_EQ(rain.number2, 120);
    EXPECT_EQ(rain.text3, "Rain on demand");
    EXPECT_EQ(rain.number4, 3);
    EXPECT_EQ(rain.text5, "gadget_rain");

    // Flower items are looked up by the name in column 0. An unknown name such as "tulip" gives a
    // default record with empty texts and a zero number, so callers have to test the fields and
    // get no error.
    FlowerItem daisy = registry()->getFlowerItem("daisy");
    EXPECT_EQ(daisy.text1, "Daisy");
    EXPECT_EQ(daisy.number3, 40);
    EXPECT_EQ(daisy.text4, "flower_daisy");
    FlowerItem none = registry()->getFlowerItem("tulip");
    EXPECT_TRUE(none.name.empty() && none.text1.empty() && none.number3 == 0);

    AutoOrderBalance balance = registry()->getAutoOrderBalances().at(0);
    EXPECT_EQ(balance.column0, 1);
    EXPECT_EQ(balance.column1, 2);
    EXPECT_EQ(balance.column2, 3);
    EXPECT_EQ(balance.column3, 4);
    EXPECT_EQ(balance.column4, 5);
}

// Follows plain items, bundles and groups into one shop listing. Both kinds of item answer to
// getIapStoreItem, and the index by group joins items from two tables with the group rows of a
// third.
TEST_F(ShopTables, StoreItemsBundlesAndGroupOrder) {
    // The three rows vary the cells that need decoding: column 5 holds the placement as one
    // number, three parts or nothing, and column 7 holds a two-letter kind, a separator and a
    // number.
    table("iapStoreItems.csv",
          "lamp#decor#day>3#false#9#2:0.5:0.25#7#DE:12#ANIMATED#note\n"
          "star#decor##true#1#3#0#GA-4#MUSICAL#\n"
          "odd#nogroup##false#0##0#DE1#NONE#\n");
    // Bundles have a layout of their own: the bundle id comes first and the item id second, and
    // the last column is a comma list of rewards written as name, dash and amount.
    table("iapStoreBundleItems.csv", "B1#bundle_a#bundles##true#5#six#seven#8#nine#FUNDS-500,GEMS-20,broken\n");
    table("iapStoreGroups.csv",
          "decor#2#true#Decor#banner_decor#\n"
          "bundles#2#false#Bundles#banner_bundles#day>1\n"
          "top#7#false#Top#banner_top#\n");
    // All three loaders run before any check, because the grouped index further down is expected
    // to hold traces of each table.
    registry()->loadIapStoreItems();
    registry()->loadIapStoreBundleItems();
    registry()->loadIapStoreGroups();

    IapStoreItem lamp = registry()->getIapStoreItem("lamp");
    EXPECT_EQ(lamp.group, "decor");
    EXPECT_EQ(lamp.conditions.size(), 1u);
    EXPECT_FALSE(lamp.leadsGroup);
    EXPECT_EQ(lamp.sortOrder, 9);
    // "2:0.5:0.25" is split at the colons into a whole number and two fractions.
    EXPECT_EQ(lamp.placementNumber, 2);
    EXPECT_FLOAT_EQ(lamp.placementFractionA, 0.5f);
    EXPECT_FLOAT_EQ(lamp.placementFractionB, 0.25f);
    EXPECT_EQ(lamp.number, 7);
    // The first two letters choose the kind and the text after the separator gives the item
    // number: "DE:12" is decoration 12, and "GA-4" below is garden item 4.
    EXPECT_EQ(lamp.kind, IapStoreItem::Decoration);
    EXPECT_EQ(lamp.itemNumber, 12);
    EXPECT_EQ(lamp.animation, IapStoreItem::Animated);
    EXPECT_EQ(lamp.text9, "note");

    IapStoreItem star = registry()->getIapStoreItem("star");
    EXPECT_EQ(star.placementNumber, 3);
    EXPECT_FLOAT_EQ(star.placementFractionA, 1.0f);  // a single number keeps the default fractions
    EXPECT_FLOAT_EQ(star.placementFractionB, 0.0f);
    EXPECT_EQ(star.kind, IapStoreItem::GardenItem);
    EXPECT_EQ(star.itemNumber, 4);
    EXPECT_EQ(star.animation, IapStoreItem::Musical);
    IapStoreItem odd = registry()->getIapStoreItem("odd");
    EXPECT_EQ(odd.kind, IapStoreItem::Other);  // three characters are too short for a kind
    EXPECT_EQ(odd.itemNumber, 0);

    IapStoreItem bundle = registry()->getIapStoreItem("bundle_a");
    EXPECT_EQ(bundle.bundleId, "B1");
    EXPECT_EQ(bundle.kind, IapStoreItem::Bundle);
    EXPECT_TRUE(bundle.leadsGroup);
    EXPECT_EQ(bundle.text6, "six");
    EXPECT_EQ(bundle.text7, "seven");
    EXPECT_EQ(bundle.number, 8);
    // "FUNDS-500" becomes the pair FUNDS and 500. The third piece, "broken", has no dash and so
    // gives no reward; the two good pieces around it survive and the piece is named in the log.
    EXPECT_EQ(bundle.rewards, (std::vector<std::pair<std::string, int32_t>>{{"FUNDS", 500}, {"GEMS", 20}}));
    EXPECT_TRUE(logged("broken"));
    EXPECT_TRUE(registry()->getIapStoreItem("nothing").id.empty());

    const std::vector<IapStoreGroup>& groups = registry()->getIapStoreGroups();
    ASSERT_EQ(groups.size(), 3u);
    // Groups with a higher order number come first, so "top" with 7 goes ahead of the two that
    // have 2, although it is last in the file.
    EXPECT_EQ(groups[0].id, "top");
    EXPECT_EQ(groups[1].id, "decor");  // equal orders keep file order
    EXPECT_EQ(groups[2].id, "bundles");
    EXPECT_TRUE(groups[1].flag);
    EXPECT_EQ(groups[2].conditions.size(), 1u);

    const auto& byGroup = registry()->getIapStoreItemsByGroup();
    ASSERT_EQ(byGroup.at("decor").size(), 2u);
    EXPECT_EQ(byGroup.at("decor")[0].id, "star");  // leading, sort order 1, before sort order 9
    EXPECT_EQ(byGroup.at("decor")[1].id, "lamp");
    // "top" has a group row but no items, and still has an entry with an empty list. at() would
    // throw if the entry were absent.
    EXPECT_TRUE(byGroup.at("top").empty());
    EXPECT_EQ(byGroup.at("nogroup").size(), 1u);  // an item without a group row still gets an entry
}

// Reads the same popup layout from two tables. Row holds columns 2 to 13 and is appended to each
// id and kind, so both tables are checked against identical cells.
TEST_F(ShopTables, TitlePopupsFromBothTables) {
    const std::string row = "#2#day>1#true#false#a6#a7#a8#a9#x,y#z#12#a13\n";
    table("titlePopups.csv", "plain#DECOR SET" + row + "other#WHATEVER" + row);
    // The pass table has two extra cells in front, which moves the id to column 2 and shifts
    // everything after it by two. The word "skip" must therefore not turn up as an id, as the last
    // expectation checks.
    table("zuzuzPassTitlePopups.csv", "skip#skip#pass#START_EVENT" + row);
    registry()->loadTitlePopups();
    registry()->loadZuzuzPassTitlePopups();

    TitlePopupInfo plain = registry()->getTitlePopup("plain");
    EXPECT_EQ(plain.kind, TitlePopupInfo::DecorSet);
    EXPECT_EQ(plain.order, 2);
    EXPECT_EQ(plain.conditions.size(), 1u);
    EXPECT_TRUE(plain.enabled);
    EXPECT_FALSE(plain.skipInQueue);
    EXPECT_EQ(plain.titleKey, "a6");
    EXPECT_EQ(plain.ribbonDecoration, "a7");
    EXPECT_EQ(plain.descriptionKey, "a8");
    EXPECT_EQ(plain.image, "a9");
    EXPECT_EQ(plain.timerKeys, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(plain.items, (std::vector<std::string>{"z"}));
    EXPECT_EQ(plain.maxShows, 12);
    EXPECT_EQ(plain.action, "a13");
    // "WHATEVER" matches no known kind and falls back to Standard; the popup itself is kept.
    EXPECT_EQ(registry()->getTitlePopup("other").kind, TitlePopupInfo::Standard);

    TitlePopupInfo pass = registry()->getTitlePopup("pass");  // only in the pass table
    EXPECT_EQ(pass.kind, TitlePopupInfo::StartEvent);
    EXPECT_EQ(pass.action, "a13");
    EXPECT_EQ(registry()->getPassTitlePopups().size(), 1u);
    // The full list holds the two ordinary popups and the pass one, while the pass list holds only
    // its own.
    EXPECT_EQ(registry()->getTitlePopups().size(), 3u);
    EXPECT_TRUE(registry()->getTitlePopup("skip").id.empty());
}

// Ties three tables together: the chapter 4 rows name ads by key, and the number they come back
// with is the one from the ad table.
TEST_F(ShopTables, PromoAdsAndChapter4Choices) {
    // Columns 3 to 6 are four numbers in which "na" reads as -1. Column 7 is the ad's own number,
    // a different thing from its position in the table.
    table("promoAdData.csv", "t0#t1#t2#1#na#3#na#7#billboard\n");
    table("promoAdChance.csv", "radio#10#20#30\n");
    // After the first cell, choice k takes three cells from column 1 + 4k, that is from 1, 5 and
    // 9, with a spacer between choices. A full row has 12 cells; the second one stops at 11,
    // without the text of its third choice.
    table("chapter4PromoAd.csv",
          "row#billboard#Blue#Shout it#-#ghost#Pink#Whisper#-#billboard#Yellow#Sing\n"
          "short#billboard#Blue#Shout it#-#ghost#Pink#Whisper#-#billboard#Yellow\n");
    // The ad table is loaded before the chapter 4 rows, since those hold just the key "billboard"
    // and the 7 expected for it is found in the ad table.
    registry()->loadPromoAds();
    registry()->loadPromoAdChances();
    registry()->loadChapter4PromoAds();

    PromoAdInfo ad = registry()->getPromoAds().at(0);
    EXPECT_EQ(ad.title, "t0");
    EXPECT_EQ(ad.text, "t1");
    EXPECT_EQ(ad.effect, "t2");
    EXPECT_EQ(ad.values, (std::vector<int32_t>{1, -1, 3, -1}));
    EXPECT_EQ(ad.index, 7);
    EXPECT_EQ(ad.key, "billboard");
    EXPECT_EQ(ad.tier, PromoAdInfo::kNoTier);
    EXPECT_EQ(registry()->getPromoAdIdByName("billboard"), 7);
    EXPECT_EQ(registry()->getPromoAdIdByName("ghost"), -1);

    PromoAdChance chance = registry()->getPromoAdChances().at(0);
    EXPECT_EQ(chance.frameName, "radio");
    EXPECT_EQ(chance.price, 20);
    EXPECT_EQ(chance.duration, 30);

    // The row one column short is skipped.
    const auto& rows = registry()->getChapter4PromoAds();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][0].index, 7);
    EXPECT_EQ(rows[0][0].tier, Chapter4PromoAdChoice::Blue);
    EXPECT_EQ(rows[0][0].text, "Shout it");
    // Neither "ghost" nor "Pink" is known. The choice stays in its place with number -1 and no
    // tier, so the choices after it keep their positions.
    EXPECT_EQ(rows[0][1].index, -1);
    EXPECT_EQ(rows[0][1].tier, Chapter4PromoAdChoice::NoTier);
    EXPECT_EQ(rows[0][2].tier, Chapter4PromoAdChoice::Yellow);
    EXPECT_EQ(rows[0][2].text, "Sing");

    // Lookups by number never read past their table.
    EXPECT_EQ(registry()->getPromoAd(0).key, "billboard");
    // getPromoAd takes a position, not the number from column 7. The only ad has number 7 and sits
    // at position 0, so asking for 7 gives an empty ad, as do -1 and 1.
    for (int32_t index : {-1, 1, 7}) EXPECT_TRUE(registry()->getPromoAd(index).key.empty()) << index;
    // Weeks count from 1: week 1 is the first stored row.
    EXPECT_EQ(registry()->getChapter4PromoAdChoices(1).at(2).text, "Sing");
    // Week 0, a week past the last row and a negative week still give three choices, each without
    // a tier, so a caller can index all three without checking the week.
    for (int32_t week : {0, 2, -5}) {
        const std::vector<Chapter4PromoAdChoice> none = registry()->getChapter4PromoAdChoices(week);
        ASSERT_EQ(none.size(), 3u);
        for (const Chapter4PromoAdChoice& choice : none) EXPECT_EQ(choice.tier, Chapter4PromoAdChoice::NoTier);
    }
}

using GardenTables = TablesFixture;

// Covers the garden's shop items, plants and weed rewards, with the look of each record checked
// first and the lookups for unknown plants after it.
TEST_F(GardenTables, StorePlantsAndWeedRewards) {
    // The "%d" in the label is filled from column 11, the amount, which turns "%d tomato seeds"
    // with 3 into "3 tomato seeds". The second row has no placeholder.
    table("gardenPrepStoreItems.csv",
          "1#tomato_seeds#%d tomato seeds#seedbag_tomato#ad#30#store#seed#tomato#5#unread#3\n"
          "2#spade#A sturdy spade#spade##80##Item##1##1\n");
    // Both plants fill all 17 columns. Basil writes its flag as "True", a spelling chosen to
    // differ from the two that are accepted, and its number in column 16 is 3 while its position
    // is 1.
    table("gardenPrepPlantData.csv",
          "tomato#tms#TRUE#2#RefinedSoil#100#90#18#600#25#1#60#30#900#10#4#7\n"
          "basil#bs#True#1##50#40#9#300#20#0#30#15#600#5#0#3\n");
    table("gardenPrepWeedRewards.csv", "fund#25#12.5\nseed#1#not a number\n");
    registry()->loadGardenStoreItems();
    registry()->loadGardenPlants();
    registry()->loadGardenWeedRewards();

    std::vector<GardenStoreItem> items = registry()->getGardenStoreItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, "3 tomato seeds");
    EXPECT_EQ(items[0].adMark, "ad");
    EXPECT_EQ(items[0].number5, 30);
    EXPECT_EQ(items[0].storeMark, "store");
    EXPECT_EQ(items[0].itemKind, "seed");
    EXPECT_EQ(items[0].plantName, "tomato");
    EXPECT_EQ(items[0].weight, 5);
    EXPECT_EQ(items[0].amount, 3);
    EXPECT_EQ(items[1].label, "A sturdy spade");  // no placeholder: as written

    // getGardenPlant goes by position in the table. The seed type in the record is 7, so the two
    // numbers must not be swapped for each other.
    GardenPlant tomato = registry()->getGardenPlant(0);
    EXPECT_EQ(tomato.seedType, 7);
    EXPECT_EQ(tomato.cropCode, "tms");
    EXPECT_TRUE(tomato.enabled);
    EXPECT_EQ(tomato.sortOrder, 2);
    EXPECT_EQ(tomato.refineUpgrade, "RefinedSoil");
    EXPECT_EQ(tomato.growthCap, 100);
    EXPECT_EQ(tomato.growthTime, 90);
    EXPECT_EQ(tomato.harvestYield, 18);
    EXPECT_EQ(tomato.weedTimer, 600);
    EXPECT_EQ(tomato.weedChance, 25);
    // The cells do not follow the names: reservedB comes from column 10, ahead of the refined
    // values, and reservedA from column 15, after them.
    EXPECT_EQ(tomato.reservedB, 1);
    EXPECT_EQ(tomato.refinedGrowthTime, 60);
    EXPECT_EQ(tomato.refinedHarvestYield, 30);
    EXPECT_EQ(tomato.refinedWeedInterval, 900);
    EXPECT_EQ(tomato.refinedWeedChance, 10);
    EXPECT_EQ(tomato.reservedA, 4);
    EXPECT_EQ(tomato.growthStage, 1);  // slot state at its defaults
    EXPECT_EQ(tomato.plantState, 0);
    EXPECT_FALSE(registry()->getGardenPlant(1).enabled);  // only TRUE and true count
    EXPECT_EQ(registry()->getPlantIdByName("basil"), 3);  // column 16, not the position
    EXPECT_EQ(registry()->getPlantIdByName("cactus"), -1);
    EXPECT_TRUE(registry()->getGardenPlant(2).name.empty());  // past the end: a default plant
    EXPECT_TRUE(registry()->getGardenPlant(-1).name.empty());

    std::vector<GardenWeedReward> rewards = registry()->getGardenWeedRewards();
    ASSERT_EQ(rewards.size(), 1u);  // a chance that is no number is a damaged row
    EXPECT_EQ(rewards[0].kind, "fund");
    EXPECT_EQ(rewards[0].amount, 25);
    EXPECT_FLOAT_EQ(rewards[0].chance, 12.5f);
    EXPECT_TRUE(rewards[0].picture.empty());
}

using EventTables = TablesFixture;

// Starts with the event list and then loads the two task layouts it points to. The form named in
// column 3 sets the number of steps, 5 for a short event and 10 for a long one, and the task
// loaders are given that number.
TEST_F(EventTables, GenericEventsAndTheirTaskTables) {
    // The first two literals are a single row: adjacent string literals are joined, and no line
    // break stands between them.
    table("genericEventsInfo.csv",
          "TRUE#easter23#EASTER_23#generic_short#eggs_done#easter_title#ribbon#icon_egg#EasterArt#box#shine#easter#4#"
          "easterTasks\n"
          "no#vday22#VDAY#long#####icon#art#####vdayTasks\n");
    registry()->loadGenericEvents();
    const auto& events = registry()->getGenericEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].enabled);
    EXPECT_EQ(events[0].longForm, 0);
    EXPECT_EQ(events[0].stepCount, 5);
    EXPECT_EQ(events[0].eventId, "easter23");
    // The switch and date keys are built from column 2 by adding "_ENABLED", "_START_DATE" and
    // "_END_DATE", so one cell ties an event to three settings.
    EXPECT_EQ(events[0].switchKey, "EASTER_23_ENABLED");
    EXPECT_EQ(events[0].startDateKey, "EASTER_23_START_DATE");
    EXPECT_EQ(events[0].endDateKey, "EASTER_23_END_DATE");
    EXPECT_EQ(events[0].completionStat, "eggs_done");
    EXPECT_EQ(events[0].titleKey, "easter_title");
    EXPECT_EQ(events[0].buttonIcon, "icon_egg");
    EXPECT_EQ(events[0].infoVariant, "easter");
    EXPECT_EQ(events[0].shopTab, "4");
    EXPECT_EQ(events[0].taskTable, "easterTasks");
    EXPECT_FALSE(events[1].enabled);
    EXPECT_EQ(events[1].longForm, 1);
    EXPECT_EQ(events[1].stepCount, 10);

    // Short layout: conditions, five steps and a final reward; ad tickets are paid as gems.
    table("easterTasks.csv",
          "x#bake#day>2#11#1#AD_TICKET#5#2#FUNDS#100#3#GEMS#1#4#GEMS#2#5#GEMS#3#9#AD_TICKET#50\n"
          "x#serve##12#1#GEMS#1#2#GEMS#1#3#GEMS#1#4#GEMS#1#5#GEMS#1#6#GEMS#1\n");
    // The step count must match the table's layout because it decides where the final reward is
    // read. Steps take three cells each from column 4, so five of them end at column 18 and the
    // final reward starts at 19.
    registry()->loadGenericEventTasks(5, "easterTasks");
    // The test given here refuses every condition list, so a task that still comes back did not
    // depend on it.
    std::vector<GenericEventTask> active =
        registry()->getActiveGenericEventTasks([](const std::vector<ConditionTerm>&) { return false; });
    ASSERT_EQ(active.size(), 1u);  // an empty condition list always holds
    EXPECT_EQ(active[0].name, "serve");
    // Reads terms[0] with no size check, and so relies on never being given the empty list that
    // "serve" has.
    const auto dayHolds = [](const std::vector<ConditionTerm>& terms) { return terms[0].name == "day"; };
    active = registry()->getActiveGenericEventTasks(dayHolds);
    ASSERT_EQ(active.size(), 2u);
    // Refers into active, which is assigned again for the long layout below; bake must not be used
    // after that point.
    const GenericEventTask& bake = active[0];
    EXPECT_EQ(bake.taskNumber, 11);
    ASSERT_EQ(bake.steps.size(), 5u);
    // The cell says AD_TICKET, but a step pays GEMS in its place, with the amount of 5 unchanged.
    EXPECT_EQ(bake.steps[0].kind, "GEMS");
    EXPECT_EQ(bake.steps[0].amount, 5);
    EXPECT_EQ(bake.steps[1].threshold, 2);
    EXPECT_EQ(bake.steps[1].kind, "FUNDS");
    EXPECT_EQ(bake.finalThreshold, 9);
    EXPECT_EQ(bake.finalKind, "AD_TICKET");  // the final reward is taken as written
    EXPECT_EQ(bake.finalAmount, 50);

    // Long layout: no conditions, ten steps as written.
    std::string longRow = "x#hearts#21";
    // Adds ten groups of threshold, kind and amount with thresholds 10, 20 and so on up to 100.
    // Only the first is an AD_TICKET, to show that this layout leaves the kind alone.
    for (int k = 1; k <= 10; ++k) longRow += "#" + std::to_string(k * 10) + (k == 1 ? "#AD_TICKET#" : "#GEMS#") + "1";
    table("vdayTasks.csv", longRow + "\n");
    registry()->loadGenericEventTasksNoConditions(10, "vdayTasks");
    // No condition test is passed, which works because tasks of this layout carry no conditions.
    // The single result also shows that loading a task table replaces the tasks of the one before.
    active = registry()->getActiveGenericEventTasks(nullptr);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].taskNumber, 21);
    ASSERT_EQ(active[0].steps.size(), 10u);
    EXPECT_EQ(active[0].steps[0].kind, "AD_TICKET");
    EXPECT_EQ(active[0].steps[9].threshold, 100);
    // The long layout has no final reward, so its fields keep their defaults.
    EXPECT_EQ(active[0].finalThreshold, 0);
    EXPECT_TRUE(active[0].finalKind.empty());
}

// Covers the rows that are computed as they are read: reward thresholds spaced by a fixed step,
// tasks with even or listed steps, and time attack tiers worked out from the level's points.
TEST_F(EventTables, RecurringEventRewardsTasksAndTimeAttack) {
    // Only the 50 in the first row matters for the thresholds. The 999 and the blank in the later
    // rows are there to show they are not used: row k gets 50 times k.
    table("recurringEventRewards.csv", "GEMS#5#50\nFUNDS#300#999\nGEMS#10#\n");
    // Column 4 picks how the steps are read. When true, column 5 is the distance between
    // thresholds and column 6 the step count; when false, columns 5 and 7 are lists with one value
    // for each step.
    table("recurringEventTasks.csv",
          "1#Serve#true#a3#true#10#3#2#1\n"
          "2#Tip#true#b3#false#5,15,40#3#1,2,3#\n"
          "3#Off#false#c3#false#1#1#1#\n"
          "5#Retired#true#d3#false#1#1#1#\n");
    table("recurringEventTimeAttack.csv",
          "1#2#4,5,6#0.5#GEMS#5#0.333#FUNDS#500#1#GEMS#20# ann , bo b,cy\n"
          "2#2#4#half#GEMS#5#0.5#FUNDS#500#1#GEMS#20#x\n");
    registry()->loadRecurringEventRewards();
    registry()->loadRecurringEventTasks();
    registry()->loadRecurringEventTimeAttacks();

    std::vector<EventReward> rewards = registry()->getRecurringEventRewards();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].threshold, 50);
    EXPECT_EQ(rewards[1].threshold, 100);  // the first row's step, whatever later rows say
    EXPECT_EQ(rewards[2].threshold, 150);
    EXPECT_EQ(rewards[1].kind, "FUNDS");
    EXPECT_EQ(rewards[1].amount, 300);

    std::vector<RecurringEventTask> tasks = registry()->getRecurringEventTasks();
    ASSERT_EQ(tasks.size(), 2u);  // switched off and number 5 are left out
    EXPECT_EQ(tasks[0].taskNumber, 1);
    EXPECT_EQ(tasks[0].text1, "Serve");
    EXPECT_EQ(tasks[0].text3, "a3");
    EXPECT_EQ(tasks[0].stepCount, 3);
    // Even steps of 10, three of them, give 10, 20 and 30. The reward of 3 for each step fits the
    // sum of the last two cells, 2 and 1.
    EXPECT_EQ(tasks[0].stepThresholds, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(tasks[0].stepRewards, (std::vector<int32_t>{3, 3, 3}));
    EXPECT_EQ(tasks[1].stepThresholds, (std::vector<int32_t>{5, 15, 40}));
    EXPECT_EQ(tasks[1].stepRewards, (std::vector<int32_t>{1, 2, 3}));

    std::vector<TimeAttackLevel> levels = registry()->getRecurringEventTimeAttacks();
    ASSERT_EQ(levels.size(), 1u);  // a tier fraction that is no number is a damaged row
    const TimeAttackLevel& level = levels[0];
    EXPECT_EQ(level.entries, (std::vector<int32_t>{4, 5, 6}));
    // Spaces are removed everywhere in a name and not just at its ends, so "bo b" becomes "bob".
    EXPECT_EQ(level.names, (std::vector<std::string>{"ann", "bob", "cy"}));
    // The three entries are worth 600 points together. Fractions are cut to whole percent before
    // they are applied: 0.5 gives 300, 0.333 becomes 33 percent and gives 198, not 199, and 1
    // gives the full 600.
    EXPECT_EQ(level.tier1Threshold, 300);
    EXPECT_EQ(level.tier2Threshold, 198);
    EXPECT_EQ(level.tier3Threshold, 600);
    EXPECT_EQ(level.tier2Kind, "FUNDS");
    EXPECT_EQ(level.tier2Amount, 500);
    EXPECT_EQ(level.tier3Amount, 20);
}

// A count written in a cell never makes more records than the row can describe: a pass season holds the
// levels its cells hold, and an even-stepped task with an absurd step count is a damaged row.
TEST_F(EventTables, CountsInACellAreBoundByTheRow) {
    // Levels take four cells each from column 5. The "huge" row has seven such cells, which rounds
    // up to two levels; "bare" has none, so its count of 7 becomes 0; "fair" has cells for two but
    // counts 1, and the smaller number wins.
    table("zuzuzPass.csv",
          "huge#tr#1#art#100000#1#GEMS#gem#5#2#FUNDS#coin\n"  // two levels of cells, the second cut short
          "huge#x#x#x#x#1#DECOR#lamp#1\n"
          "bare#tr#1#art#7\n"
          "bare#\n"
          "fair#tr#1#art#1#1#GEMS#gem#5#2#FUNDS#coin#9\n"
          "fair#\n");
    // The second row is built to overflow: its second threshold would be 4,000,000,000, and its
    // reward is the largest 32-bit amount plus 1.
    table("recurringEventTasks.csv",
          "1#Serve#true#a3#true#10#100000#2#1\n"
          "2#Tip#true#b3#true#2000000000#3#2147483647#1\n");
    // Tier fractions far beyond the level's points: a threshold that fits is worked out without wrapping on
    // the way, one that no score can hold (a percent or a threshold beyond the int range) is a damaged row.
    table("recurringEventTimeAttack.csv",
          "1#2#4#3960023#GEMS#5#0.5#FUNDS#500#1#GEMS#20#x\n"
          "2#2#4,5#99999999999#GEMS#5#0.5#FUNDS#500#1#GEMS#20#x\n"
          "3#2#4,5,6#0.5#GEMS#5#10000000#FUNDS#500#1#GEMS#20#x\n"
          "4#2#4,5,6#0.5#GEMS#5#0.5#FUNDS#500#1#GEMS#20#x\n");
    registry()->loadZuzuzPass();
    registry()->loadRecurringEventTasks();
    registry()->loadRecurringEventTimeAttacks();

    std::map<std::string, ZuzuzPassSeason> seasons = registry()->getZuzuzPassSeasons();
    // The expected level count is the same for both tracks, since the second track takes its
    // length from the first even when its own row holds fewer cells.
    const struct {
        const char* id;
        int32_t levels;
    } cases[] = {{"huge", 2}, {"bare", 0}, {"fair", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Operator [] on a map adds a default season for a missing id, so a season that failed to
        // load shows up here as wrong counts, or passes as 0 for "bare".
        EXPECT_EQ(seasons[c.id].levelCount, c.levels);
        EXPECT_EQ(seasons[c.id].freeLevels.size(), size_t(c.levels));
        EXPECT_EQ(seasons[c.id].chefLevels.size(), size_t(c.levels));
    }
    // The level that is cut short keeps the cells it does have: its threshold is read although its
    // amount is absent.
    EXPECT_EQ(seasons["huge"].freeLevels[1].threshold, 2);
    EXPECT_TRUE(logged("counts 100000 levels but its row holds 2"));

    std::vector<RecurringEventTask> tasks = registry()->getRecurringEventTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskNumber, 2);
    // Thresholds and rewards stop at the largest amount instead of wrapping round.
    EXPECT_EQ(tasks[0].stepThresholds, (std::vector<int32_t>{2000000000, INT32_MAX, INT32_MAX}));
    EXPECT_EQ(tasks[0].stepRewards, (std::vector<int32_t>{INT32_MAX, INT32_MAX, INT32_MAX}));
    EXPECT_TRUE(logged("counts 100000 steps"));

    std::vector<TimeAttackLevel> levels = registry()->getRecurringEventTimeAttacks();
    // Rows 1 and 4 remain. Row 2 is out because its percentage alone is beyond an int. In row 3
    // the percentage, 1,000,000,000, still fits, but applied to 600 points it gives 6,000,000,000,
    // which does not.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].number0, 1);
    // 3,960,023 times 100 is 396,002,300, and the nearest float is 396,002,304. Of 200 points that
    // makes 792,004,608. The product before dividing by 100 is about 79 billion, so it needs a
    // type wider than 32 bits even though the result fits.
    EXPECT_EQ(levels[0].tier1Threshold, 792004608);  // 3,960,023 as a float, in whole percent, of 200 points
    EXPECT_EQ(levels[1].number0, 4);
    EXPECT_EQ(levels[1].tier3Threshold, 600);
    EXPECT_TRUE(logged("row 2 has a tier beyond any score"));
    EXPECT_TRUE(logged("row 3 has a tier beyond any score"));
}

// Five event tables with little in common share one test; what they have in common is that rows
// are merged, paired, filtered or reordered on the way in.
TEST_F(EventTables, ThreeDayPassHalloweenSummerAndPastStories) {
    // The task number in column 2 is the key, and the last two rows share number 7. Steps start at
    // column 11, three cells each, and their number varies from row to row.
    table("threeDayEventTasks.csv",
          "first#1#1#a#b#c#6#day>1#8#nine#10#1#GEMS#1#2#GEMS#2#3#GEMS#3\n"
          "old#2#7#a#b#c#6##8#nine#10#1#GEMS#1#2#GEMS#2#3#GEMS#3#4#GEMS#4#5#GEMS#5\n"
          "new#3#7#a#b#c#6##8#nine#10#1#GEMS#1#2#GEMS#2#3#GEMS#3#4#GEMS#4#5#FUNDS#500\n");
    // A season is made of two rows, the free track and then the second one. In the second row the
    // cells marked x and the thresholds of 99 are filled in just to show that they are not used.
    // "lonely" is a first row with no partner.
    table("zuzuzPass.csv",
          "truffle01#Truffle Season#3#pass_art#2#1#GEMS#gem_icon#5#2#FUNDS#coin_icon#100\n"
          "truffle01#second#x#x#x#99#DECOR#lamp#1#99#GEMS#gem_icon#20\n"
          "lonely#Odd One#0#art#1#1#GEMS#gem#1\n");
    table("halloween2021.csv", "x#x#Night 1#3#4#impatient:20\nx#x#Night 2#1#2#\nx#x#Night 3#1#2#spooky\n");
    table("SummerEventPopupData.csv", "AD_TICKET#3\nFUNDS#200\n");
    // Column 0 switches a story on, so "e_story" must not appear. The last column is the order,
    // left blank for "a_story", which reads as -1.
    table("pastEventStories.csv",
          "true#c_story#C#c_title#c_desc#c_art#3\n"
          "true#a_story#A#a_title#a_desc#a_art#\n"
          "true#b_story#B#b_title#b_desc#b_art#0\n"
          "true#d_story#D#d_title#d_desc#d_art#7\n"
          "false#e_story#E#e_title#e_desc#e_art#9\n");
    registry()->loadThreeDayEventTasks();
    registry()->loadZuzuzPass();
    registry()->loadHalloweenLevels();
    registry()->loadSummerEventPopupData();
    registry()->loadPastEventStories();

    std::map<int32_t, ThreeDayEventTask> tasks = registry()->getThreeDayEventTasks();
    ASSERT_EQ(tasks.size(), 2u);
    // The step count is one more than the steps held: 3 steps give 4 here, and 5 steps give 6 for
    // task 7. It must not be used as an index limit for steps.
    EXPECT_EQ(tasks[1].stepCount, 4);
    EXPECT_EQ(tasks[1].steps.size(), 3u);
    EXPECT_EQ(tasks[1].conditions.size(), 1u);
    EXPECT_EQ(tasks[1].number8, 8);
    EXPECT_EQ(tasks[1].text9, "nine");
    EXPECT_EQ(tasks[1].number10, 10);
    EXPECT_EQ(tasks[7].text0, "new");  // the later row of a task number wins
    EXPECT_EQ(tasks[7].stepCount, 6);
    EXPECT_EQ(tasks[7].steps[4].kind, "FUNDS");
    EXPECT_EQ(tasks[7].steps[4].amount, 500);

    std::map<std::string, ZuzuzPassSeason> seasons = registry()->getZuzuzPassSeasons();
    ASSERT_EQ(seasons.size(), 2u);
    // Stays valid while "lonely" is looked up below, because adding to or reading a std::map does
    // not move its other elements.
    const ZuzuzPassSeason& truffle = seasons["truffle01"];
    EXPECT_EQ(truffle.toppingCode, "Truffle Season");
    EXPECT_EQ(truffle.number, 3);
    EXPECT_EQ(truffle.levelCount, 2);
    ASSERT_EQ(truffle.freeLevels.size(), 2u);
    EXPECT_EQ(truffle.freeLevels[1].threshold, 2);
    EXPECT_EQ(truffle.freeLevels[1].kind, "FUNDS");
    EXPECT_EQ(truffle.freeLevels[1].amount, 100);
    ASSERT_EQ(truffle.chefLevels.size(), 2u);
    EXPECT_EQ(truffle.chefLevels[0].threshold, 1);  // thresholds come from the free track
    EXPECT_EQ(truffle.chefLevels[0].kind, "DECOR");
    EXPECT_EQ(truffle.chefLevels[1].amount, 20);
    EXPECT_FALSE(truffle.enabled);
    EXPECT_TRUE(seasons["lonely"].chefLevels.empty());  // an odd row out has no second track

    std::vector<HalloweenLevel> nights = registry()->getHalloweenLevels();
    ASSERT_EQ(nights.size(), 3u);
    EXPECT_EQ(nights[0].name, "Night 1");
    EXPECT_EQ(nights[0].number3, 3);
    // "impatient:20" is cut at the colon into a modifier and its value. A blank cell and the
    // unknown word "spooky" both leave the night without a modifier, and the night itself is kept.
    EXPECT_EQ(nights[0].modifier, HalloweenLevel::Impatient);
    EXPECT_EQ(nights[0].modifierValue, 20);
    EXPECT_EQ(nights[1].modifier, HalloweenLevel::NoModifier);
    EXPECT_EQ(nights[2].modifier, HalloweenLevel::NoModifier);

    auto summer = registry()->getSummerEventPopupData();
    ASSERT_EQ(summer.size(), 2u);
    // An AD_TICKET row is given out as GEMS with the same amount, as with the steps of the short
    // event layout.
    EXPECT_EQ(summer[0], (std::pair<std::string, int32_t>{"GEMS", 3}));

    std::vector<PastEventStory> stories = registry()->getPastEventStories();
    std::vector<std::string> ids;
    for (const PastEventStory& story : stories) ids.push_back(story.id);
    // The order is neither ascending nor that of the file. Stories with -1 and 0 come first, and
    // after them the higher number goes ahead of the lower, 7 before 3.
    EXPECT_EQ(ids, (std::vector<std::string>{"a_story", "b_story", "d_story", "c_story"}));  // -1, 0, 7, 3
    EXPECT_EQ(stories[0].order, -1);
    EXPECT_EQ(stories[0].startDateKey, "A_START_DATE");
    EXPECT_EQ(stories[0].titleKey, "a_title");
    EXPECT_EQ(stories[0].art, "a_art");
}

using QuestTables = TablesFixture;

// Reads ordinary and premium quests, news and refusal lines, with attention to how rows are
// grouped: quests by type, news by its kind, and refusals by number.
TEST_F(QuestTables, QuestsNewsAndRefusals) {
    table("myPadQuests.csv", "1#SERVE_CUSTOMERS#10#1#50#quest_serve#quest_serve_desc#HC:1#SC:150#day>2\n");
    // Premium rows have one more column than ordinary ones, the targets by chapter in column 3, so
    // rarity, weight and icon each move one place to the right. Those targets are separated by
    // slashes, and a blank cell leaves the list empty.
    table("myPadPremiumQuests.csv",
          "7#EARN_TIP#500#300/500/800#4#20#quest_tip#SC:250#HC:3#\n"
          "8#EARN_TIP#900##4#20#quest_tip2#tip_text#HC:4#\n"
          "9#NO_SUCH_TYPE#1##5#1#icon#text#x#\n");
    // The rows with kind STORY are apart in the file, so the lookup has to gather them, and it
    // keeps their file order. The last one has "true" where the first has "1".
    table("news.csv",
          "10#STORY#Ch1#3#day>1#First story#4#1#ADD_CRITIC_REVIEW\n"
          "11#LOG_IN#x#x##Day %d1#-1#0#DAY_PARAM\n"
          "12#STORY#Ch1#4##Second story#-1#true#\n");
    // The number is read from the start of the field, so "1 " with a trailing space still counts
    // as 1 and joins the first line, while "x" gives no number and its row is reported in the log.
    table("refuseResponses.csv", "1#Not today.\n2#No way.\nx#skipped\n1 #Maybe later.\n");
    registry()->loadMyPadQuests();
    registry()->loadMyPadPremiumQuests();
    registry()->loadNews();
    registry()->loadRefuseResponses();

    const MypadQuest& serve = registry()->getMyPadQuests().at(0);
    // Compares with the result of questTypeFromName, so the test does not depend on the numbers
    // given to the types.
    EXPECT_EQ(serve.type, questTypeFromName("SERVE_CUSTOMERS"));
    EXPECT_EQ(serve.target, 10);
    EXPECT_TRUE(serve.chapterTargets.empty());
    EXPECT_EQ(serve.rarity, 1);
    EXPECT_EQ(serve.weight, 50);
    EXPECT_EQ(serve.icon, "quest_serve");
    EXPECT_EQ(serve.text, "quest_serve_desc");
    EXPECT_EQ(serve.price.kind, CostText::kGems);
    EXPECT_EQ(serve.reward.kind, CostText::kFunds);
    EXPECT_EQ(serve.reward.amount, 150);
    EXPECT_EQ(serve.conditions.size(), 1u);

    const MypadQuest& tip = registry()->getMyPadPremiumQuests().at(0);
    EXPECT_EQ(tip.chapterTargets, (std::vector<int32_t>{300, 500, 800}));
    EXPECT_EQ(tip.rarity, 4);
    EXPECT_EQ(tip.text, "SC:250");  // column 7 is both the text and the first cost
    EXPECT_EQ(tip.price.kind, CostText::kFunds);
    EXPECT_EQ(tip.price.amount, 250);
    EXPECT_EQ(tip.reward.amount, 3);
    const auto& byType = registry()->getPremiumQuestsByType();
    EXPECT_EQ(byType.at(questTypeFromName("EARN_TIP")).id, 8);  // the last of its type
    // An unknown type name becomes type 0, so "NO_SUCH_TYPE" is kept and found under 0 instead of
    // being dropped.
    EXPECT_EQ(byType.at(0).id, 9);

    std::vector<NewsEntry> story = registry()->getNewsEntry("STORY");
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story[0].id, 10);
    EXPECT_EQ(story[0].story, "Ch1");
    EXPECT_EQ(story[0].storyProgress, "3");
    EXPECT_EQ(story[0].conditions.size(), 1u);
    EXPECT_EQ(story[0].text, "First story");
    EXPECT_EQ(story[0].visual, 4);
    EXPECT_TRUE(story[0].skippable);
    EXPECT_EQ(story[0].action, "ADD_CRITIC_REVIEW");
    EXPECT_FALSE(story[1].skippable);  // only "1" counts
    EXPECT_EQ(story[1].id, 12);
    EXPECT_EQ(registry()->getNewsEntry("LOG_IN").at(0).action, "DAY_PARAM");
    EXPECT_TRUE(registry()->getNewsEntry("NOTHING").empty());

    const auto& refusals = registry()->getRefuseResponses();
    EXPECT_EQ(refusals.at(1), (std::vector<std::string>{"Not today.", "Maybe later."}));
    EXPECT_EQ(refusals.size(), 2u);  // a number that does not begin the field is skipped
    EXPECT_TRUE(logged("refuseResponses.csv"));
}

using ReferenceTables = TablesFixture;

// The score table serves two purposes: its bands give the thresholds where the quality changes,
// and its penalty column decides whether a score is paid at all.
TEST_F(ReferenceTables, ScoreBandsAndPayment) {
    // The order of the bands is deliberately irregular: "Perfect" comes once straight after "OK"
    // and again at the end after "Great". This shows that a threshold depends on which band stands
    // in the row before, not just on the first row with that name.
    table("scoreReference.csv",
          "0#100#0#0#Bad\n10#50#0#0#Bad\n20#0#1#2#Average\n30#0#2#2#Average\n40#0#3#3#OK\n"
          "50#0#4#4#Perfect\n60#0#5#5#Good\n70#0#5#5#Great\n80#0#6#6#Perfect\n");
    table("relationshipReference.csv", "0#0#100\n5#2#110\n");
    registry()->loadScoreReference();
    registry()->loadRelationshipReference();

    const auto& bands = registry()->getBandThresholds();
    EXPECT_EQ(bands[CSVManager::BandAverage], 20);  // the first "Average" after "Bad"
    EXPECT_EQ(bands[CSVManager::BandOk], 40);
    EXPECT_EQ(bands[CSVManager::BandGood], 0);  // "Perfect" to "Good" sets nothing
    EXPECT_EQ(bands[CSVManager::BandGreat], 70);
    EXPECT_EQ(bands[CSVManager::BandPerfect], 80);

    std::map<int32_t, ScoreReference> scores = registry()->getScoreReference();
    EXPECT_EQ(scores[20].tipBasePercent, 1);
    EXPECT_EQ(scores[20].tipRandomRange, 2);
    EXPECT_EQ(scores[20].band, "Average");

    EXPECT_FALSE(registry()->isScorePaid(0.0f));  // penalty 100
    // The score is rounded down to a whole number and looked up as a row, so 10.9 uses row 10. Its
    // penalty is 50, and only the penalty of 100 in row 0 means no pay.
    EXPECT_TRUE(registry()->isScorePaid(10.9f));  // 10: half pay is still pay
    EXPECT_TRUE(registry()->isScorePaid(20.5f));
    EXPECT_FALSE(registry()->isScorePaid(25.0f));  // no row for 25
    EXPECT_FALSE(registry()->isScorePaid(-0.5f));  // rounds down to -1
    // Converting a float this large to an int is undefined in C++, so it has to be turned down
    // before the conversion, not after it.
    EXPECT_FALSE(registry()->isScorePaid(1e20f));

    std::map<int32_t, RelationshipReference> relationship = registry()->getRelationshipReference();
    EXPECT_EQ(relationship[5].extraTipPercent, 2);
    EXPECT_EQ(relationship[5].secondPercent, 110);
}

// Shows how the component table is divided: heads and bodies go to lists of their own and the rest
// to a map by id. The colour table is read beside it.
TEST_F(ReferenceTables, AvatarPartsAndColours) {
    // Column 7 is the amount in currency 1 and column 8 the amount in currency 0. The rows cover
    // neither, only the second, and both. Column 13 names an optional second slot, and column 5
    // holds the release key, blank for "skin".
    table("AvatarComponents.csv",
          "1#round#HEAD#HEAD#BACK#head_round#0#0#0#t9#10#t11#12##1,2#a,b#t16\n"
          "2#skin#GENETICS#BODDY#TOP##1#0#500#t9#0#t11#0##3#c#\n"
          "3#cap#ACCESSORIES#HEAD_WEAR#TOP#cap_red#0#20#500#t9#0#t11#0#HAIR###\n"
          "4#bob#HAIR#HAIR#BACK#hair_bob#0#0#0####0####\n");
    table("AvatarColors.csv",
          "1#Cocoa#SKIN_TONE#t3#120,80,50#dark\n2#Ink#HAIR_COLOR#t3#10,20#\n3#x#EYES#t3#1,2,300#\n");
    registry()->loadAvatarComponents();
    registry()->loadAvatarColors();

    std::vector<AvatarComponentInfo> heads = registry()->getAvatarHeads();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].category, AvatarComponentInfo::Head);
    EXPECT_EQ(heads[0].onTop, 0);
    // With both amounts at 0 the price is not empty but a single zero entry in currency 0.
    EXPECT_EQ(Pairs(heads[0].price), (Pairs{{0, 0}}));
    EXPECT_EQ(heads[0].zOrder, 10);
    EXPECT_EQ(heads[0].backZOrder, 12);
    EXPECT_FALSE(heads[0].hasSecondSlot);
    EXPECT_EQ(heads[0].linkedIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(heads[0].flags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(heads[0].sheetName, "t16");

    std::vector<AvatarComponentInfo> bodies = registry()->getAvatarBodies();
    ASSERT_EQ(bodies.size(), 1u);  // a misspelt slot lands with the bodies
    EXPECT_EQ(bodies[0].slot, AvatarComponentInfo::BodySlot);
    EXPECT_EQ(bodies[0].category, AvatarComponentInfo::Genetics);
    EXPECT_TRUE(bodies[0].restricted);
    EXPECT_EQ(Pairs(bodies[0].price), (Pairs{{0, 500}}));

    std::map<int32_t, AvatarComponentInfo> others = registry()->getAvatarComponentMap();
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(Pairs(others[3].price), (Pairs{{1, 20}}));  // gems win whatever column 8 says
    EXPECT_EQ(others[3].onTop, 1);
    EXPECT_TRUE(others[3].hasSecondSlot);
    EXPECT_EQ(others[3].secondSlot, AvatarComponentInfo::HairSlot);
    EXPECT_EQ(others[3].slot, AvatarComponentInfo::HeadWearSlot);
    // The keys are gathered across heads and the other parts in file order; the row with a blank
    // key adds nothing.
    EXPECT_EQ(registry()->getAvatarReleaseKeys(), (std::vector<std::string>{"head_round", "cap_red", "hair_bob"}));

    std::map<int32_t, AvatarColor> colours = registry()->getAvatarColourMap();
    EXPECT_EQ(colours[1].kind, AvatarColor::SkinTone);
    EXPECT_EQ(colours[1].color, engine::Color3B(120, 80, 50));
    EXPECT_TRUE(colours[1].dark);
    EXPECT_EQ(colours[2].kind, AvatarColor::HairColor);
    EXPECT_EQ(colours[2].color, engine::Color3B(0, 0, 0));  // two pieces: black
    EXPECT_EQ(colours[3].kind, AvatarColor::Other);
    EXPECT_EQ(colours[3].color.b, 255);  // out-of-range channels are clamped
}

// Members that are themselves codes are replaced by the members of that code. Codes are worked
// through in key order, not file order, so what a code receives depends on whether the other was
// expanded earlier.
TEST_F(ReferenceTables, OrderCodesExpandOneLevelInKeyOrder) {
    // "zz_house" names "aa_base", whose members are b and a; with its own a that gives a and b
    // once each. "ch" lists nothing but itself and is left out. The spaces round the commas are
    // removed.
    table("zuzuzOrderCodes.csv",
          "zz_house#ZUZUZ#a, aa_base#0\n"
          "aa_base#ZUZUZ#b,a#0\n"
          "ch#TOPPING#ch#0\n"
          "veggies_plus#CATEGORY#VEGGIE , mm_late#2\n"
          "mm_late#CATEGORY#FUNGI,c#1\n");
    registry()->loadZuzuzOrderCodes();
    std::map<std::string, ZuzuzOrderCode> codes = registry()->getZuzuzOrderCodes();
    EXPECT_EQ(codes["zz_house"].members, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(codes["aa_base"].members, (std::vector<std::string>{"a", "b"}));
    // "mm_late" sorts before "veggies_plus", so it brings its members already expanded.
    EXPECT_EQ(codes["veggies_plus"].members, (std::vector<std::string>{"FUNGI", "VEGGIE", "c"}));
    EXPECT_EQ(codes["veggies_plus"].number, 2);
    EXPECT_EQ(codes["veggies_plus"].type, "CATEGORY");
    EXPECT_EQ(codes.count("ch"), 0u);
    // The list of codes keeps file order, unlike the map, and leaves out "ch" as well.
    EXPECT_EQ(registry()->getZuzuzOrderCodeList(),
              (std::vector<std::string>{"zz_house", "aa_base", "veggies_plus", "mm_late"}));
}

using Chapter5Tables = TablesFixture;

// Builds the chapter 5 tables, most of which spread one record over several rows or offer a lookup
// by a second key, and checks what each getter returns for a name that is not there.
TEST_F(Chapter5Tables, EvidenceAppointmentsCollectablesAndCharacters) {
    // Makes one evidence row of 20 cells: group, text and number, then seven pairs of text and
    // number in columns 3 to 16, and last the list and two texts that end at column 19.
    auto evidence = [](const std::string& group, int number) {
        std::string row = group + "#ev" + std::to_string(number) + "#" + std::to_string(number);
        for (int s = 0; s < 7; ++s) row += "#say" + std::to_string(s) + "#" + std::to_string(s);
        return row + "#a:b#t18#t19\n";
    };
    // Filled in directly and not through table(), because the investigation file starts with two
    // heading lines that the test has to write itself. The rows are ordered so that "knife"
    // appears twice with "rope" in between.
    members_["ch5Investigation.csv"] = "heading one\nheading two\n" + evidence("", 9) + evidence("knife", 1) +
                                       evidence("", 2) + evidence("rope", 3) + evidence("knife", 4);
    // The second row leaves its name blank and so belongs to "revovure" above it, adding the
    // variant "ch2". That is why three rows make two entries.
    table("ch5Appointment.csv", "revovure#hello#default#bye\n#hi#ch2#later\nkeh#yo#default#cya\n");
    table("ch5CollectableItems.csv", "1#Key#A key#tools#0#1#2#3#4#t9#t10\n2#Map#A map#paper##0#0#0#0##\n");
    table("ch5CharacterDescriptions.csv",
          "keh_1#keh#Tall#x#x#t5#t6\nkeh_2#keh#Quiet#x#x##\nrev_1#revovure#Bold#x#x##\n");
    table("ch5CharacterInfo.csv", "keh#Keh#t2#t3#t4#t5#t6#7#t8\n");
    registry()->loadCh5Investigation();
    registry()->loadCh5Appointments();
    registry()->loadCh5CollectableItems();
    registry()->loadCh5CharacterDescriptions();
    registry()->loadCh5CharacterInfo();

    // The unnamed rows before "knife" are dropped; "knife" comes back and replaces its first group.
    EXPECT_EQ(registry()->getCh5InvestigationKeys(), (std::vector<std::string>{"knife", "rope", "knife"}));
    Ch5EvidenceGroup knife = registry()->getCh5EvidenceGroup("knife");
    // Only number 4 is left, so the second "knife" group replaced the first and was not merged
    // with it. The key list above still holds the name twice, once for each time the group began.
    EXPECT_EQ(knife.evidenceNumbers, (std::vector<int32_t>{4}));
    Ch5EvidenceGroup rope = registry()->getCh5EvidenceGroup("rope");
    ASSERT_EQ(rope.evidence.count(3), 1u);
    const Ch5Evidence& piece = rope.evidence[3];
    EXPECT_EQ(piece.group, "rope");
    EXPECT_EQ(piece.text1, "ev3");
    // The names of the suspects are not in the row. They are fixed by position: the first pair
    // belongs to "revovure" and the seventh to "N_hint".
    EXPECT_EQ(piece.suspects.at("revovure"), (std::pair<std::string, int32_t>{"say0", 0}));
    EXPECT_EQ(piece.suspects.at("N_hint"), (std::pair<std::string, int32_t>{"say6", 6}));
    EXPECT_EQ(piece.list17, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(piece.text18, "t18");
    EXPECT_EQ(piece.text19, "t19");
    EXPECT_TRUE(registry()->getCh5EvidenceGroup("spoon").evidence.empty());

    Ch5AppointmentEntry revovure = registry()->getCh5AppointmentEntry("revovure");
    EXPECT_EQ(revovure.variantKeys, (std::vector<std::string>{"default", "ch2"}));
    EXPECT_EQ(revovure.variants["ch2"].text1, "hi");
    EXPECT_EQ(revovure.variants["ch2"].text3, "later");
    EXPECT_EQ(registry()->getCh5AppointmentTable().size(), 2u);

    Ch5CollectableItem key = registry()->getCh5CollectableItem(1);
    EXPECT_TRUE(key.flag);  // any text, even "0"
    EXPECT_FLOAT_EQ(key.value8, 4.0f);
    EXPECT_EQ(key.text10, "t10");
    EXPECT_FALSE(registry()->getCh5CollectableItem(2).flag);
    EXPECT_EQ(registry()->getCh5CollectableItem(3).number, 0);
    // An empty group name means no filter and returns both items, while "paper" returns just those
    // with that word in column 3.
    EXPECT_EQ(registry()->getCh5CollectableItems("").size(), 2u);
    EXPECT_EQ(registry()->getCh5CollectableItems("paper").at(0).text1, "Map");

    EXPECT_EQ(registry()->getCh5CharacterDescription("keh_1").text5, "t5");
    // Descriptions can be reached two ways: by their own key in column 0, which gives one, or by
    // the character in column 1, which gives all rows for it, two for "keh".
    EXPECT_EQ(registry()->getCh5CharacterDescriptionsOf("keh").size(), 2u);
    EXPECT_TRUE(registry()->getCh5CharacterDescription("nobody").name.empty());
    Ch5CharacterInfo keh = registry()->getCh5CharacterInfo("keh");
    EXPECT_EQ(keh.text1, "Keh");
    EXPECT_EQ(keh.number7, 7);
    EXPECT_EQ(keh.text8, "t8");
    EXPECT_EQ(registry()->getCh5CharacterInfo("nobody").number7, 0);
}

// Pins what the loaders leave behind when a table has no data rows. Both store one entry under an
// empty name, so code that walks these tables has to expect a nameless and empty entry and cannot
// take a non-empty table as proof of data.
TEST_F(Chapter5Tables, TwoHeadingLinesAloneGiveOneEmptyUnnamedGroup) {
    members_["ch5Investigation.csv"] = "heading one\nheading two\n";
    table("ch5Appointment.csv", "");
    registry()->loadCh5Investigation();
    registry()->loadCh5Appointments();
    EXPECT_EQ(registry()->getCh5InvestigationKeys(), (std::vector<std::string>{""}));
    EXPECT_TRUE(registry()->getCh5InvestigationTable().at("").evidence.empty());
    EXPECT_EQ(registry()->getCh5AppointmentTable().count(""), 1u);
}

}  // namespace
