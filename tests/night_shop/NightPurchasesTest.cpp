// Purchases and equipping in the night shop: the price test, the single-choice decorations, the mascot put
// away and back, counters placed at once while tables wait for the delivery, the kitchen stations' events,
// the television's visitor, switching upgrades, and the items granted by a verified in-app purchase.
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "night/NightShopRules.h"
#include "night_shop/NightShopFixture.h"
#include "platform/GameSettings.h"
#include "ui/InteriorPreviewLayer.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using night_shop_test::FakeRow;
using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

// The purchase tests share one pattern: open a shop-only night, put a FakeRow on it, press the
// row's button, then compare the profile, the flags on the row and the counted events. Opening the
// shop first matters, because rows are added as children of the night and popups are looked for
// among its children.
class NightPurchases : public night_shop_test::NightShopTest {
protected:
    // Gives back a copy of the catalogue's entry, so a test can alter its item, as the
    // granted-item test does with the id, without changing what a later lookup returns.
    static DecorItemInfo shopItem(int32_t id) { return DecorManager::getInstance()->getShopItem(id); }

    // Chooses the item from its row as the player does: an item not owned is bought from its preview or
    // purchase card.
    void choose(NightLayer* night, FakeRow* row) {
        // Counted before the touch, so that a preview still open from an earlier choice is not
        // taken for a new one. Only a rise in the count sends the click to the newest preview.
        const int previews = popupsNamed("interiorPreview");
        night->onDecorationTouched(row->button(), Touch::ENDED);
        // When no new preview opened, the purchase card is tried. confirmCard returns false
        // without a card and that result is ignored on purpose: pressing something already owned
        // or free opens neither popup, and the touch alone has done the work.
        if (popupsNamed("interiorPreview") > previews)
            newestPopup<InteriorPreviewLayer>("interiorPreview")->getButton()->performClick();
        else confirmCard();
        stepFrames(1);
    }
    // Keeps one row per item id. Indexing the map adds a null entry for an id not met before,
    // which then gets a new row; a later call with the same id returns that row, so repeated
    // presses act on one row and not on duplicates.
    FakeRow* rowFor(NightLayer* night, const DecorItemInfo& item) {
        return rows_[item.id] ? rows_[item.id] : rows_[item.id] = addItemRow(night, item);
    }
    void choose(NightLayer* night, const DecorItemInfo& item) { choose(night, rowFor(night, item)); }

    // The rows belong to the night they were added to, so these plain pointers are good only while
    // that night lives. The map starts empty in each test, since the test framework builds a new
    // fixture object every time.
    std::map<int32_t, FakeRow*> rows_;
};

// These tests call the static rules directly and open no shop; funds and gems are set straight on
// the profile.
class ShopRules : public night_test::NightRulesTest {};

TEST_F(ShopRules, GemsAreTestedFirstAndOneNoticeNamesTheShortfall) {
    const struct {
        int32_t funds, gems;
        bool affordable;
        const char* message;
    } cases[] = {
        {0, 0, false, "Not enough Zuzuz Gems."},  // both short: only the gem message
        {0, 5, false, "Not Enough Funds"},
        {100, 0, false, "Not enough Zuzuz Gems."},
        {100, 5, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.funds) + " funds, " + std::to_string(c.gems) + " gems");
        profile()->setFunds(c.funds);
        profile()->setGems(c.gems);
        // The price asks for both currencies at once, 100 funds and 5 gems. Holding exactly that
        // much is enough, as the last case shows, so the comparison must not demand more than the
        // price.
        const NightShopRules::Shortfall shortfall =
            NightShopRules::shortfallOf(Price{{Price::kFunds, 100}, {Price::kGems, 5}});
        EXPECT_EQ(shortfall == NightShopRules::Shortfall::None, c.affordable);
        // An affordable price must give an empty notice, so the text can be compared in every
        // case, including the one without a shortfall.
        EXPECT_EQ(NightShopRules::shortfallNotice(shortfall), c.message);
    }
}

TEST_F(NightPurchases, SingleChoiceKindsSelectOwnedOrFreeAndBuyTheRest) {
    // Walls 1 to 4 cost 90.00, 120.00, 150.00 and 220.00. One night, the case too short for its wall first.
    const struct {
        const char* name;
        int32_t wall;
        // Whether the wall is unlocked in the profile before the press; ownedAfter is the same
        // question after it. The free wall is false in both: it can be chosen without ever being
        // unlocked.
        bool owned;
        bool free;
        int32_t funds;
        bool current;
        bool ownedAfter;
        int32_t fundsAfter;
    } cases[] = {
        {"short", 4, false, false, 100, false, false, 100},
        {"owned", 1, true, false, 100, true, true, 100},
        {"free", 2, false, true, 100, true, false, 100},
        {"bought", 3, false, false, 20000, true, true, 5000},
    };
    NightLayer* night = openShop(5, 0);
    // All cases run on the same night and profile, so their order counts. The interior flag is
    // expected to be false only in the first case; a failing purchase placed later would find it
    // already set by an earlier wall.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->setFunds(c.funds);
        // The toast layer is shared and keeps its last text. Without this reset the "Not Enough
        // Funds" of the first case would still be read in the second, where no toast is expected.
        if (FloatingTextLayer* old = FloatingTextLayer::getShared()) old->getLabel()->setString("");
        DecorItemInfo wall = DecorManager::getInstance()->getWallItem(c.wall);
        ASSERT_FALSE(wall.spriteName.empty());
        if (c.owned) profile()->unlockWall(c.wall, WriteMode::Active);
        // Empties the costs of this local copy, which the row then carries, so wall 2 becomes free
        // for this press only.
        if (c.free) wall.costs.clear();
        FakeRow* row = addItemRow(night, wall);
        choose(night, row);
        EXPECT_EQ(profile()->getCurrentWall() == uint32_t(c.wall), c.current);
        EXPECT_EQ(profile()->isWallUnlocked(c.wall), c.ownedAfter);
        // Funds are in hundredths: wall 3 costs 150.00, which is 15000, so 20000 leaves 5000. The
        // owned and free walls leave the 100 untouched.
        EXPECT_EQ(profile()->getFunds(), c.fundsAfter);
        EXPECT_EQ(row->lastInUse, c.current);
        // The row's flag is set by a purchase, not by ownership as such. Wall 1 was unlocked
        // beforehand, so true && !true expects false; only the bought wall expects true.
        EXPECT_EQ(row->owned, c.ownedAfter && !c.owned);
        EXPECT_EQ(night->changedInterior(), c.current) << "nothing changed before the first wall went up";
        EXPECT_EQ(toast(), c.current ? "" : "Not Enough Funds");
    }
}

TEST_F(NightPurchases, TheCurrentMascotIsPutAwayAndChosenAgain) {
    NightLayer* night = openShop(5, 0);
    const DecorItemInfo dog = DecorManager::getInstance()->getItemOfSubtype("MASCOT", 1);
    ASSERT_EQ(dog.id, 1);
    profile()->unlockMascot(1, WriteMode::Active);
    profile()->setCurrentMascot(1, WriteMode::Active);
    // Counting starts after the set-up calls above, so the two expected events stand for the two
    // presses: one for putting the mascot away, one for choosing it again.
    int& skinChanges = countEvent("MASCOT_SKIN_CHANGED");
    FakeRow* row = addItemRow(night, dog);
    choose(night, row);
    // Zero in the profile stands for no current mascot. The row is the same for both presses, and
    // what a press does depends on whether its mascot is the current one.
    EXPECT_EQ(profile()->getCurrentMascot(), 0u) << "put away";
    EXPECT_FALSE(row->lastInUse);
    choose(night, row);
    EXPECT_EQ(profile()->getCurrentMascot(), 1u) << "chosen again";
    EXPECT_TRUE(row->lastInUse);
    EXPECT_EQ(skinChanges, 2);
}

// The mascot's walking sheet is held while it is the chosen one and let go when it is put away: choosing and
// putting away must load and release the same sheet, or the night leaks one and frees another still in use.
TEST_F(NightPurchases, ChoosingAMascotHoldsTheSheetItWalksFrom) {
    NightLayer* night = openShop(5, 0);
    const DecorItemInfo dog = DecorManager::getInstance()->getItemOfSubtype("MASCOT", 1);
    ASSERT_FALSE(dog.extraSheet.empty());
    profile()->unlockMascot(1, WriteMode::Active);
    SheetHolds* holds = SheetHolds::getInstance();
    // The sheet must not be held yet, or the later check could pass without the choice having
    // loaded anything.
    ASSERT_FALSE(holds->isLoaded(dog.extraSheet));
    FakeRow* row = addItemRow(night, dog);
    choose(night, row);
    // Ties the two names together: the current mascot's name has to equal the item's extraSheet,
    // so that the sheet asked about here is the one the mascot uses.
    EXPECT_EQ(DecorManager::getInstance()->getCurrentMascotName(), dog.extraSheet);
    EXPECT_TRUE(holds->isLoaded(dog.extraSheet)) << "chosen: its sheet is held";
    choose(night, row);
    EXPECT_FALSE(holds->isLoaded(dog.extraSheet)) << "put away: its sheet is let go";
}

TEST_F(NightPurchases, ACounterIsPlacedAtOnceWhileATableWaitsForTheDelivery) {
    NightLayer* night = openShop(8, 1000000, 200);
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MoreTables");
    int& deliveries = countEvent("DELIVERY_SCHEDULED");

    const DecorItemInfo table = shopItem(56);
    ASSERT_TRUE(table.isTableSet());
    FakeRow* tableRow = addItemRow(night, table);
    choose(night, tableRow);
    // Owning and being in place are separate states. After the purchase the table is unlocked but
    // not activated, and the row carries both facts as owned and awaitingDelivery.
    EXPECT_TRUE(profile()->isDecorUnlocked(56));
    EXPECT_FALSE(profile()->isDecorActivated(56)) << "comes with the next day's delivery";
    EXPECT_TRUE(tableRow->awaitingDelivery);
    EXPECT_TRUE(tableRow->owned);
    EXPECT_EQ(deliveries, 1);
    // Has to be checked before the counter is bought, because placing the counter sets this flag.
    EXPECT_FALSE(night->changedInterior());
    EXPECT_TRUE(night->madePurchase());
    // The list holds pairs of a kind code and an id, so the item is found by the pair "D" and 56,
    // not by the id alone.
    const auto recent = profile()->getRecentlyPurchasedItems();
    EXPECT_NE(std::find(recent.begin(), recent.end(), std::make_pair(std::string("D"), 56)), recent.end());

    const DecorItemInfo counter = shopItem(172);
    ASSERT_EQ(counter.subType, "COUNTER");
    FakeRow* counterRow = addItemRow(night, counter);
    choose(night, counterRow);
    EXPECT_TRUE(profile()->isDecorUnlocked(172));
    EXPECT_TRUE(profile()->isDecorActivated(172)) << "placed tonight";
    EXPECT_FALSE(counterRow->awaitingDelivery);
    EXPECT_TRUE(night->changedInterior());
    // Still the one delivery from the table; the counter must not schedule a second.
    EXPECT_EQ(deliveries, 1);
}

TEST_F(NightPurchases, KitchenStationsTellTheKitchenButTheOvenDoesNot) {
    NightLayer* night = openShop(8, 100000);
    int& cutters = countEvent("CUTTER_CHANGED");
    choose(night, shopItem(17));
    EXPECT_EQ(profile()->getCurrentCutter(), 17u);
    EXPECT_TRUE(profile()->isDecorActivated(17)) << "equipment is not delivered";
    EXPECT_EQ(cutters, 1);

    int& ovens = countEvent("OVEN_CHANGED");
    choose(night, shopItem(467));
    // The oven is read back as a plain integer setting with 0 as the default, so an oven that was
    // never stored would show as 0 instead of 467.
    EXPECT_EQ(profile()->getInt("current_oven_skin", 0), 467);
    EXPECT_EQ(ovens, 0);
    // Equipment is replaced, never taken down.
    choose(night, shopItem(17));
    // rowFor hands back the row of the first purchase, so this was a second press on equipment
    // already in use. Unlike the mascot, it stays active.
    EXPECT_TRUE(profile()->isDecorActivated(17));
}

TEST_F(NightPurchases, ATelevisionBoughtUnlocksLuretteOnce) {
    NightLayer* night = openShop(8, 100000);
    int& unlocks = countEvent("CHARACTER_UNLOCKED");
    choose(night, shopItem(25));
    EXPECT_TRUE(profile()->getSpecialCharacterUnlocked("Lurette"));
    EXPECT_EQ(unlocks, 1);
    // Puts the television in place directly, so that the next press is a switch-off and the one
    // after it a switch-on. Both go to the row it was bought from.
    profile()->activateDecor(25, WriteMode::Active);
    choose(night, shopItem(25));  // switched off
    choose(night, shopItem(25));  // switched on again
    EXPECT_TRUE(profile()->isDecorActivated(25));
    EXPECT_EQ(unlocks, 1) << "switching it on later unlocks nothing";
}

TEST_F(NightPurchases, SwitchingUpgradesAndTheStackedCounterPopup) {
    NightLayer* night = openShop(9, 0);
    // Both upgrades are bought through PlayerUpgrades, past the night, which is why the night's
    // purchase flag can still be expected false at the end of the test.
    for (const char* key : {"SpeedyOven", "StackedCounter"})
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, key);
    profile()->activateUpgrade(WriteMode::Active, "SpeedyOven");

    // Upgrade rows carry the upgrade's key as their node name and are added as plain children;
    // they are not registered through addItemRow, which is for decorations.
    FakeRow* oven = FakeRow::create(3, "SpeedyOven");
    night->addChild(oven);
    night->onUpgradeTouched(oven->button(), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(profile()->isUpgradeActivated("SpeedyOven"));
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("SpeedyOven"))
        << "switching off keeps it owned";
    night->onUpgradeTouched(oven->button(), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(profile()->isUpgradeActivated("SpeedyOven"));

    // The stacked counter is switched on from its popup only.
    profile()->deactivateUpgrade("StackedCounter", WriteMode::Active);
    FakeRow* stacked = FakeRow::create(6, "StackedCounter");
    night->addChild(stacked);
    night->onUpgradeTouched(stacked->button(), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(profile()->isUpgradeActivated("StackedCounter"));
    ASSERT_NE(Harness::findByName("stackedCounterPopup"), nullptr);
    EXPECT_FALSE(night->madePurchase()) << "switching sets no change flag";
}

TEST_F(NightPurchases, AGrantedItemIsLookedUpAgainAndUnknownIdsAreIgnored) {
    NightLayer* night = openShop(8, 0);
    const DecorItemInfo tv = shopItem(25);
    FakeRow* row = addItemRow(night, tv);
    int& posted = countEvent("DECOR_ITEM_PURCHASED_FROM_IAP");
    NightLayer::postDecorItemGranted("0_SHOP_ITEM", 99999);
    EXPECT_EQ(posted, 0) << "an id the catalogue does not know is not posted";

    DecorItemInfo claimed = tv;
    claimed.id = 99999;
    // Posts the event directly, past the check in postDecorItemGranted, with the television's data
    // under an unknown id. If the handler used the data it was handed, the row could be marked
    // owned.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("DECOR_ITEM_PURCHASED_FROM_IAP",
                                                                               &claimed);
    EXPECT_FALSE(row->owned) << "the handler looks the id up again";

    // The direct dispatch above was counted too, so the next check compares with the count at this
    // point and not with zero.
    const int before = posted;
    NightLayer::postDecorItemGranted("0_SHOP_ITEM", 25);
    EXPECT_EQ(posted, before + 1);
    EXPECT_TRUE(row->owned);
    EXPECT_TRUE(row->lastInUse);
}

TEST_F(ShopRules, AddOnPagesOpenOnlyTheStorePrefixWithADigitId) {
    // The last argument overwrites a value already set. The settings must be loaded again after
    // each change of the variable, or the rule would go on using the earlier address.
    setenv("FORNALIA_STORE_PAGE_URL", "https://store.example/app/", 1);
    platform::GameSettings::getInstance().load();
    EXPECT_EQ(NightShopRules::dlcStoreUrl("1234560"), "https://store.example/app/1234560");
    for (const char* bad : {"", "12a4", "1234/../../x", "javascript:alert(1)", "12 34", "-1"})
        EXPECT_EQ(NightShopRules::dlcStoreUrl(bad), "") << bad;
    // The id is the one accepted above, so the empty result can come only from the changed prefix.
    setenv("FORNALIA_STORE_PAGE_URL", "http://store.example/app/", 1);
    platform::GameSettings::getInstance().load();
    EXPECT_EQ(NightShopRules::dlcStoreUrl("1234560"), "") << "only https";
    // The settings are shared by the whole process, so the variable is removed and the settings
    // loaded once more for the tests that follow. The checks above are all EXPECT, which do not
    // end the test, so a failed one still reaches this clean-up.
    unsetenv("FORNALIA_STORE_PAGE_URL");
    platform::GameSettings::getInstance().load();
}

}  // namespace
