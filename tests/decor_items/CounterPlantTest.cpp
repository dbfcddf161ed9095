// The eggplant pot: what a build finds in the profile (withering, the first tutorial), watering once a day,
// reviving, harvesting, the daily quest, look-only previews and a shop reload in the middle of a tutorial step.
#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "decor/CounterPlant.h"
#include "decor/InteriorReload.h"
#include "decor/InteriorFlames.h"
#include "decor_items/DecorItemsFixture.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"

namespace decor_items_test {
namespace {

// Seeds a profile by hand, builds an eggplant pot from it, taps the pot and compares the pot, the
// profile in memory and the saved file. The profile is written before the pot is created, because
// the pot settles whether the plant is withered while it is being built. step() only lets
// animations run; a new day comes from setting the profile's day. The cases that loop take each
// pot away before seeding the next round.
constexpr int kToday = 10;
constexpr const char* kPlant = "eggplant";

class CounterPlantTest : public DecorItemsTest {
protected:
    // The base set-up must run first, since it provides the profile used here. The plant is marked
    // as received, and every picture a pot may ask for is registered before one is built.
    void SetUp() override {
        DecorItemsTest::SetUp();
        profile->setDay(kToday);
        profile->setPlantReceived(kPlant, true);
        addFrame("sprites/cp_pot", 110, 110);
        // Covers each stage from empty (0) to ripe (5). The names come from CounterPlant itself,
        // so the test need not repeat its naming scheme.
        for (int stage = 0; stage <= 5; ++stage) addFrame(CounterPlant::plantFrameName(stage, false), 140, 260);
        for (const char* icon : {"icon_water", "icon_ready"})
            addFrame(std::string("Counter Plant Aux Sprites/") + icon, 48, 48);
        // Without a running watering quest questAmount() would have nothing to count. It starts at
        // 0 and each watering or reviving adds one.
        profile->setDailyQuest(0, 0, "WATER_EGGPLANT", 10);
    }
    // Overwrites all four plant fields, so nothing leaks in from an earlier round. Days are cast
    // to unsigned, so lastWatered must not be negative; the lowest used here is kToday - 5 = 5.
    void seed(int stage, int lastWatered, bool withered = false, bool tutorialSeen = true) {
        profile->setPlantState(kPlant, uint32_t(stage));
        profile->setPlantLastWateredDay(kPlant, uint32_t(lastWatered));
        profile->setPlantWithered(kPlant, withered);
        profile->setPlantTutorialSeen(kPlant, tutorialSeen);
    }
    // Creates the pot directly, without the shop's factory. A failed create comes back as null
    // through onView, so the caller can assert on it.
    CounterPlant* build(bool lookOnly = false) {
        return onView(CounterPlant::create("cp_pot", record(514, "PLANT_POT", "cp_pot", "PP"), lookOnly));
    }
    int questAmount() const { return int(profile->getDailyQuestCurrentAmount(0)); }
    // The saved profile as it is on disk now ("" while there is none).
    static std::string savedProfile() {
        // Reads the file instead of the profile object, which lets a case tell a change in memory
        // from an actual save.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        return files->getStringFromFile(files->getWritablePath() + "profile.dat");
    }
};

// Watering allowed and thirst are separate answers: a plant watered today and a ripe one both
// allow watering yet show no water icon. Only the tutorial row turns watering off.
TEST_F(CounterPlantTest, ABuildReadsTheDayOfTheLastWatering) {
    // (stage, last watered, tutorial seen) -> (withered, watering allowed, water icon shown, tutorial seen)
    const struct {
        int stage, lastWatered;
        bool tutorialSeen;
        bool withered, watering, waterIcon, seenAfter;
    } cases[] = {
        {3, kToday - 2, true, true, true, true, true},      // a day missed: withered
        {2, kToday - 1, true, false, true, true, true},     // watered yesterday: fine, thirsty
        {2, kToday, true, false, true, false, true},        // watered today: no icon
        {0, kToday - 5, true, false, true, true, true},     // an empty pot never withers
        {5, kToday - 5, true, false, true, false, true},    // nor a ripe one, which asks for the harvest
        {4, kToday - 1, false, false, false, false, true},  // the first time at stage 4: the tutorial's turn
        {4, kToday - 1, true, false, true, true, true},
    };
    // Taken once before all rounds, so the comparison at the end covers every build in the table.
    const std::string onDisk = savedProfile();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", watered day " << c.lastWatered);
        // Withered is seeded as false in each round, so a true found afterwards can only come from
        // the build. In the first row the last watering was day 8 and today is day 10, a gap of
        // two days, which withers a plant at stage 3.
        seed(c.stage, c.lastWatered, false, c.tutorialSeen);
        CounterPlant* pot = build();
        ASSERT_NE(pot, nullptr);
        step(0.3f);
        EXPECT_EQ(pot->isWithered(), c.withered);
        EXPECT_EQ(profile->isPlantWithered(kPlant), c.withered) << "a live view stores what it found";
        EXPECT_EQ(pot->isWateringAllowed(), c.watering);
        EXPECT_EQ(pot->getWaterIcon()->isVisible(), c.waterIcon);
        EXPECT_EQ(pot->getReadyIcon()->isVisible(), c.stage == 5);
        // The tutorial row seeds false and expects true: building the pot at stage 4 marks the
        // tutorial as seen. The last row differs only in that flag and gets its icon back.
        EXPECT_EQ(profile->isPlantTutorialSeen(kPlant), c.seenAfter);
        pot->removeFromParent();
    }
    EXPECT_EQ(savedProfile(), onDisk) << "building a pot never saves";
}

// A stored stage past ripe (a damaged save), however large, reads as ripe: the pot asks for the harvest.
TEST_F(CounterPlantTest, ADamagedStageReadsAsRipe) {
    // 6 is the first value past ripe. The last two have the top bit set and turn negative when
    // read as a signed 32-bit number (0xffffffff becomes -1), so a check against the upper bound
    // alone, made on a signed value, would let them through.
    for (uint32_t stored : {6u, 0x7fffffffu, 0x80000003u, 0xffffffffu}) {
        SCOPED_TRACE(stored);
        seed(0, kToday - 1);
        // Must follow seed(), which would otherwise put the stage back to 0.
        profile->setPlantState(kPlant, stored);
        CounterPlant* pot = build();
        ASSERT_NE(pot, nullptr);
        step(0.3f);
        EXPECT_EQ(pot->getStage(), CounterPlant::kRipeStage);
        EXPECT_TRUE(pot->getReadyIcon()->isVisible());
        pot->removeFromParent();
    }
}

// One pot lives through the whole case, so its taps have to follow the profile's day as it
// changes, not the day it was built on.
TEST_F(CounterPlantTest, WateringGrowsOnceADayRevivingDoesNotGrowAndBothCountForTheQuest) {
    seed(3, kToday - 2);
    CounterPlant* pot = build();
    ASSERT_TRUE(pot->isWithered());
    // Read after the build, so a difference later on is the work of the tap alone.
    const std::string onDisk = savedProfile();
    // The plant is withered, so this tap revives it: the stage stays at 3, while the quest goes
    // from 0 to 1.
    pot->onTap();
    EXPECT_FALSE(pot->isWithered());
    EXPECT_EQ(pot->getStage(), 3);
    EXPECT_EQ(questAmount(), 1);
    EXPECT_NE(savedProfile(), onDisk) << "a tap saves";
    // Leaves time for the reviving to play, so that the next tap is refused because of the day and
    // not because it came too soon.
    step(2.0f);
    pot->onTap();
    EXPECT_EQ(pot->getStage(), 3) << "revived today counts as today's watering";
    EXPECT_EQ(questAmount(), 1);

    // The next day allows one more watering: stage 3 becomes 4 and the quest goes from 1 to 2. The
    // tap after it on the same day changes nothing.
    profile->setDay(kToday + 1);
    pot->onTap();
    EXPECT_EQ(pot->getStage(), 4);
    EXPECT_EQ(profile->getPlantState(kPlant), 4u);
    EXPECT_EQ(questAmount(), 2);
    step(5.0f);
    pot->onTap();
    EXPECT_EQ(pot->getStage(), 4) << "once a day";
}

TEST_F(CounterPlantTest, AHarvestAddsNinetyEggplantsAndEmptiesThePotAtOnce) {
    // The second stock shows that a harvest adds to what is there instead of setting it: 0 becomes
    // 90 and 37 becomes 127.
    for (int stock : {0, 37}) {
        SCOPED_TRACE(stock);
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), CounterPlant::kEggplantTopping, stock);
        seed(5, kToday - 3);
        CounterPlant* pot = build();
        step(0.3f);
        // The count carries over from round to round, so it is read afresh and only the increase
        // by one is checked.
        const uint32_t harvestsBefore = profile->getPlantHarvestCount(kPlant);
        pot->onTap();
        EXPECT_EQ(profile->getPlantHarvestCount(kPlant), harvestsBefore + 1);
        // Checked with no step after the tap: pot and profile must be empty at once, whatever
        // animation is still to play.
        EXPECT_EQ(pot->getStage(), 0);
        EXPECT_EQ(profile->getPlantState(kPlant), 0u);
        EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), CounterPlant::kEggplantTopping), stock + 90);
        EXPECT_TRUE(profile->canUnlockTopping("EGGPLANT"));
        pot->removeFromParent();
    }
    EXPECT_EQ(questAmount(), 0) << "harvesting is not watering";
}

TEST_F(CounterPlantTest, APreviewPotWritesNothingAndHidesItsIcon) {
    seed(3, kToday - 2, false, false);
    const std::string onDisk = savedProfile();
    // The flag is read from the shop, so it is set before the factory builds the pot, and the pot
    // is not made through build().
    shop->preview = true;
    factory->createDecorNode(record(514, "PLANT_POT", "cp_pot", "PP"), false);
    auto* pot = dynamic_cast<CounterPlant*>(factory->getPlantPot());
    ASSERT_NE(pot, nullptr);
    EXPECT_TRUE(pot->isWithered()) << "it shows the plant as it is";
    // The opposite of a live pot, which stores the withering it finds. Here the pot shows it and
    // the profile keeps the seeded false.
    EXPECT_FALSE(profile->isPlantWithered(kPlant));
    // The tap must leave no trace: quest at 0, last watering still day 8, file unchanged.
    pot->onTap();
    EXPECT_EQ(questAmount(), 0);
    EXPECT_EQ(profile->getPlantLastWateredDay(kPlant), uint32_t(kToday - 2));
    EXPECT_EQ(savedProfile(), onDisk);
}

TEST_F(CounterPlantTest, AShopReloadHandsTheWaitingStepToTheRebuiltPot) {
    loadItems(decor_view_test::itemLine(514, "0_SHOP_ITEM", "PLANT_POT", "", "PP", "cp_pot"));
    // The reload rebuilds the shop from the profile, so the pot has to be unlocked and active
    // there as well as listed in the catalogue.
    profile->unlockDecor(514, WriteMode::Active);
    profile->activateDecor(514, WriteMode::Active);
    InteriorFlames flames;
    // (watered before the reload) -> the callback's runs right after the reload
    for (bool wateredFirst : {false, true}) {
        SCOPED_TRACE(wateredFirst ? "watered, check pending" : "waiting for the watering");
        seed(2, kToday - 1);
        factory->createDecorNode(decor->getShopItem(514), true);
        auto* pot = dynamic_cast<CounterPlant*>(factory->getPlantPot());
        ASSERT_NE(pot, nullptr);
        int calls = 0;
        pot->enableWateringStep([&] { ++calls; });
        // No step follows this tap, so the callback is still due when the reload takes the old pot
        // away. The reload then has to run it, or the tutorial would wait forever.
        if (wateredFirst) pot->onTap();
        reloadInterior(*shop, *factory, flames, engine::Size(1366, 1024));
        // Fetched again because the reload replaces the pot; the old pointer must not be used from
        // here on.
        auto* rebuilt = dynamic_cast<CounterPlant*>(factory->getPlantPot());
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(calls, wateredFirst ? 1 : 0);
        const CounterPlant::PendingSteps steps = rebuilt->getPendingSteps();
        // A step already watered is finished by the reload and must not be pending again, or the
        // callback would run twice.
        EXPECT_EQ(steps.watering, !wateredFirst);
        if (!wateredFirst) {
            rebuilt->onTap();
            step(5.0f);
            EXPECT_EQ(calls, 1) << "the rebuilt pot runs the same callback once watered";
        }
        factory->clearPlacedDecorations();
    }
}

}  // namespace
}  // namespace decor_items_test
