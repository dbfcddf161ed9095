// Upgrades and equipment: how the oven, warmer, locks, bugs and gadgets wear with the days, the helpers' price
// and table, what the night shop lists, the decoration themes on offer, colour codes and weak graphics.
#include <cmath>

#include "CustomersFixture.h"
#include "core/RemoteConfig.h"
#include "support/MemoryTables.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/art/LowEndGpu.h"
#include "game/decor/DecorThemes.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace {

// The player's upgrades over the test's tables and profile.
PlayerUpgrades upgrades() { return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()); }

// The shop's equipment over the test's tables and profile.
ShopEquipment equipment() { return ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()); }

// Checks the upgrade and equipment rules against one shared profile. The helpers above build a new
// rules object for each call, so a change to the profile shows in the very next question asked.
// Tests that need known prices or shop rows load their own upgrade table first; the others set
// repair days, chapter starts and purchases and read the wear from them.
class UpgradeRules : public customers_test::CustomersTest {
protected:
    // The registry reads "upgrades.csv" from the given rows (header first).
    void useUpgrades(const std::string& rows) {
        // The rows have to follow this header: thirteen fields parted by #, with empty ones kept.
        // In "8#AutoCutter##1#0##12345##p#1#t##d" the conditions, category, gems and notes are
        // empty.
        registryTables_.members["upgrades.csv"] =
            "id#name#conditions#first_day#hidden#category#funds#gems#picture#switchable#title#notes#text\n" + rows;
        // The source has to be in place before loadUpgrades, which reads the rows through it.
        CSVManager::getInstance()->setTableSource(registryTables_.source());
        CSVManager::getInstance()->loadUpgrades();
    }

    // Keeps the order of the rows, so the tests that compare names also check the order of the
    // list.
    static std::vector<std::string> names(const std::vector<UpgradeInfo>& rows) {
        std::vector<std::string> list;
        for (const UpgradeInfo& row : rows) list.push_back(row.name);
        return list;
    }

    test_support::MemoryTables registryTables_;
};

TEST_F(UpgradeRules, EquipmentAndGadgetsAsTheDaysPass) {
    // Day 10 is the zero point of the tables below: the oven stays at 100 for two days, then loses
    // 10 a day down to 10. Day 14 gives 100 - 2 * 10 = 80, and day 21 reaches the floor.
    profile->setLastOvenRepair(10);
    profile->setLastWarmerRepair(10);
    profile->setChapter2StartedDay(10);
    // Each rule is wrapped as a function from day to float so that whole and fractional results
    // fit one table. The table holds references to these wrappers, so they have to outlive it.
    const std::function<float(int32_t)> oven = [&](int32_t day) { return float(equipment().ovenCondition(day)); };
    const std::function<float(int32_t)> speed = [&](int32_t day) {
        return equipment().ovenSpeedFactor(day, false, false);
    };
    const std::function<float(int32_t)> warmer = [&](int32_t day) { return float(equipment().warmerCapacity(day)); };
    const std::function<float(int32_t)> bugs = [&](int32_t day) { return equipment().bugLevel(day); };
    const std::function<float(int32_t)> breakIns = [&](int32_t day) { return equipment().breakInChance(day); };
    // Speed follows the oven's condition: it is still full on day 16 at condition 60, then drops
    // to 0.84 at 50 on day 17 and to 0.55 at 10 on day 21. Days before the last repair, such as
    // day 5, count as unworn.
    const struct {
        const char* what;
        const std::function<float(int32_t)>& value;
        std::vector<std::pair<int32_t, float>> days;
    } tables[] = {
        {"oven", oven, {{10, 100}, {12, 100}, {13, 90}, {14, 80}, {21, 10}, {40, 10}, {5, 100}}},
        {"speed", speed, {{12, 1.0f}, {16, 1.0f}, {17, 0.84f}, {18, 0.77f}, {19, 0.71f}, {20, 0.63f}, {21, 0.55f}}},
        {"warmer (not owned)", warmer, {{10, 4}, {30, 4}}},
        {"bugs", bugs, {{10, 0.1f}, {12, 0.1f}, {13, 0.25f}, {17, 0.75f}, {18, 0.75f}, {19, 0.0f}, {26, 0.1f}}},
        {"break-ins", breakIns, {{10, 0}, {11, 0.1f}, {12, 0.25f}, {13, 0.5f}, {14, 0.75f}, {15, 1.0f}, {40, 1.0f}}},
    };
    for (const auto& table : tables)
        for (const auto& [day, expected] : table.days)
            EXPECT_FLOAT_EQ(table.value(day), expected) << table.what << " on day " << day;
    // On day 40 the oven is worn down to 10, yet either flag overrides the wear: the first gives
    // double speed, the second normal speed.
    EXPECT_EQ(equipment().ovenSpeedFactor(40, true, false), 2.0f);
    EXPECT_EQ(equipment().ovenSpeedFactor(40, false, true), 1.0f);

    // A new game: the day advance sets the last repair to -2, so day 5 finds the oven at half.
    profile->setInt("last_oven_repair", -2, false);
    // From -2 to 5 is seven days, two of them without wear: 100 - 5 * 10 = 50. The speed below is
    // therefore the 0.84 seen at condition 50 on day 17.
    EXPECT_EQ(equipment().ovenCondition(5), 50);
    EXPECT_FLOAT_EQ(equipment().ovenSpeedFactor(5, false, false), 0.84f);

    // Only an owned warmer wears. Before this purchase the capacity was still 4 on day 30; now it
    // is 3 two days after the repair and 0 by day 18.
    upgrades().buy(WriteMode::Active, "ZuzuzWarmer");
    for (const auto& [day, capacity] :
         std::vector<std::pair<int32_t, int32_t>>{{8, 4}, {11, 4}, {12, 3}, {18, 0}, {30, 0}})
        EXPECT_EQ(equipment().warmerCapacity(day), capacity) << day;

    // Day 26 had a bug level of 0.1 in the table above, so the 0 here comes from the spray.
    profile->setLastBugsprayUse(20);
    EXPECT_EQ(equipment().bugLevel(26), 0.0f) << "sprayed six days ago";
    profile->setChapter2StartedDay(0);
    EXPECT_EQ(equipment().bugLevel(12), 0.0f) << "no bugs before chapter 2";

    // One repair of the locks moves the first risk from day 11 to day 17; the second removes it
    // even on day 40, where it had been certain.
    profile->incrementLocksRepairs();
    EXPECT_EQ(equipment().breakInChance(16), 0.0f);
    EXPECT_FLOAT_EQ(equipment().breakInChance(17), 0.1f);
    profile->incrementLocksRepairs();
    EXPECT_EQ(equipment().breakInChance(40), 0.0f);

    EXPECT_EQ(equipment().customerPatience(), 120.0f);
    // The upgrade adds 15 percent: 120 * 1.15 = 138.
    upgrades().buy(WriteMode::Active, "HappyFolks");
    EXPECT_EQ(equipment().customerPatience(), 138.0f);
}

TEST_F(UpgradeRules, GadgetsRunOutByRealTimeOrGameDays) {
    profile->setDay(20);
    const uint32_t bought = getServerTime();
    // For a running gadget this value holds its start: a server time in seconds for mountain_rain,
    // a game day for the cleaning machine and the spray. Once the gadget has run out it becomes
    // -1.
    profile->setDrPrice("mountain_rain", static_cast<int32_t>(bought));
    profile->setDrPrice("cleaning_machine", 18);
    profile->setDrPrice("bugs_spray", 17);
    profile->setDrPrice("coffee_machine", 3);
    // One second short of a full day of 86400 seconds, so mountain_rain must still run. On day 20
    // the cleaning machine has had two days and stays, the spray three and ends.
    setNow(now_ + 86399);
    for (const char* name : {"mountain_rain", "cleaning_machine", "bugs_spray", "coffee_machine"})
        equipment().expireGadget(name);
    EXPECT_EQ(profile->getDrPrice("mountain_rain"), static_cast<int32_t>(bought));
    EXPECT_EQ(profile->getDrPrice("cleaning_machine"), 18);
    EXPECT_EQ(profile->getDrPrice("bugs_spray"), -1);
    EXPECT_EQ(profile->getDrPrice("coffee_machine"), 3) << "not a gadget that runs out";
    setNow(now_ + 1);
    equipment().expireGadget("mountain_rain");
    EXPECT_EQ(profile->getDrPrice("mountain_rain"), -1);
    profile->setDrPrice("cleaning_machine", 25);  // a start in the future counts as long over
    equipment().expireGadget("cleaning_machine");
    EXPECT_EQ(profile->getDrPrice("cleaning_machine"), -1);
}

TEST_F(UpgradeRules, HelpersCostTheSameWhateverTheTableSays) {
    useUpgrades(
        "8#AutoCutter##1#0##12345##p#1#t##d\n"
        "29#AvocadoBuddy##1#0##65000##p#1#t##d\n"
        "3#SpeedyOven##1#0##25000#5#p#1#t##d\n");
    // Looked up by name, a helper gets its fixed price; looked up by id, the same row keeps the
    // 12345 of the table.
    EXPECT_EQ(upgrades().byName("AutoCutter").price, (Price{{Price::kFunds, 50000}}));
    EXPECT_EQ(upgrades().byId(8).price, (Price{{Price::kFunds, 12345}}));
    EXPECT_EQ(upgrades().byName("AvocadoBuddy").price, (Price{{Price::kFunds, 65000}}));
    // An empty gems field adds no entry to the price, while a filled one stands beside the funds.
    EXPECT_EQ(upgrades().byName("SpeedyOven").price, (Price{{Price::kFunds, 25000}, {Price::kGems, 5}}));
    EXPECT_TRUE(upgrades().byName("Nothing").name.empty());
    EXPECT_EQ(upgrades().byId(99).id, 0);

    const std::map<int32_t, std::string> helpers = PlayerUpgrades::helpers();
    EXPECT_EQ(helpers.size(), 25u);
    EXPECT_EQ(helpers.at(38), "AutoSaucer");
    // The keys are the helper table's own numbers, not upgrade ids: AvocadoBuddy is 25 here but
    // has id 29 in the rows above.
    EXPECT_EQ(helpers.at(25), "AvocadoBuddy");
    // Bought and active are kept apart: CornBuddy is switched on without being bought, so it is
    // among the active helpers but not the owned ones.
    upgrades().buy(WriteMode::Active, "GarlicBuddy");
    profile->activateUpgrade(WriteMode::Active, "CornBuddy");
    EXPECT_EQ(upgrades().ownedHelpers(), (std::map<int32_t, std::string>{{18, "GarlicBuddy"}}));
    EXPECT_EQ(upgrades().activeHelpers().count(16), 1u);
}

TEST_F(UpgradeRules, TheShopListsWhatIsOfferedOrOwned) {
    useUpgrades(
        "1#Early##1#0##100##p#0#t##d\n"
        "2#Late##9#0##100##p#0#t##d\n"
        "3#Hidden##1#1##100##p#0#t##d\n"
        "4#HiddenOwned##1#1##100##p#0#t##d\n"
        "5#SharkMascot##1#0##100##p#0#t##d\n"
        "6#TruffleBuddy##1#0##100##p#0#t##d\n"
        "7#Locked#story_done>3#1#0##100##p#0#t##d\n"
        "8#Mascot##1#0#mascot#100##p#0#t##d\n");
    profile->setDay(4);
    // Owning an upgrade lists it although it is hidden, but SharkMascot stays out of the list even
    // when owned.
    profile->setHasUpgrade("HiddenOwned", true, WriteMode::Active);
    profile->setHasUpgrade("SharkMascot", true, WriteMode::Active);
    EXPECT_EQ(names(upgrades().ofCategory("")), (std::vector<std::string>{"Early", "HiddenOwned"}));
    profile->setHasUpgrade("TruffleBuddy", true, WriteMode::Active);
    // Ownership also outweighs the unmet story_done condition. TruffleBuddy, too, shows up only
    // once it is owned.
    profile->setHasUpgrade("Locked", true, WriteMode::Active);
    profile->setDay(9);
    EXPECT_EQ(names(upgrades().ofCategory("")),
              (std::vector<std::string>{"Early", "Late", "HiddenOwned", "TruffleBuddy", "Locked"}));
    EXPECT_EQ(names(upgrades().ofCategory("mascot")), std::vector<std::string>{"Mascot"});
    // Entry 3 is TruffleBuddy: the fixed helper price replaces the table's 100 in lists as well.
    EXPECT_EQ(upgrades().ofCategory("")[3].price, (Price{{Price::kFunds, 50000}}));
}

TEST_F(UpgradeRules, ThemesColoursAndGraphics) {
    const std::set<std::string> always = {"DEFAULT", "CATS", "BOX_SET", "CACTI", "MISC_SET1", "POSTER_SET"};
    profile->setDay(2);
    EXPECT_EQ(DecorThemes(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).available(), always);
    // Several conditions are met at once, so the set below proves their sum and not which of them
    // brings which theme.
    profile->setDay(3);
    profile->setChapter4Progress(1);
    profile->setStoryProgress("Ch5", "completed");
    turnOn({"WINTER_22", "LUNAR_23"});
    std::set<std::string> expected = always;
    expected.insert({"ROMAN_SET", "CHAPTER_4", "DETECTIVE_SET", "CHRISTMAS", "CHRISTMAS_20", "WINTER_21", "WINTER_22",
                     "GOLDEN_ANIMAL"});
    EXPECT_EQ(DecorThemes(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).available(), expected);

    // The words are matched with their case, so "pink" is as unknown as "TEAL" and both give 0.
    const struct {
        const char* word;
        int32_t code;
    } colours[] = {{"WHITE", 1}, {"BROWN", 3}, {"PURPLE", 10}, {"PINK", 11}, {"pink", 0}, {"", 0}, {"TEAL", 0}};
    for (const auto& c : colours) EXPECT_EQ(DecorThemes::colorCode(c.word), c.code) << c.word;

    // The model number in the renderer's name decides here, as the vendor is the same in both
    // calls; empty names do not count as weak.
    EXPECT_TRUE(isLowEndGpuNamed("Qualcomm", "Adreno (TM) 308"));
    EXPECT_FALSE(isLowEndGpuNamed("Qualcomm", "Adreno (TM) 640"));
    EXPECT_FALSE(isLowEndGpuNamed("", ""));
    EXPECT_FALSE(isLowEndGpu()) << "this machine's driver is not on the list";
}

}  // namespace
