// The night shop's other goods: toppings (free on the offer night, by the batch into a stock, with the
// permanent discount), pepperoni on night 1, upgrades, repairs, gadgets and the garden shop's offers.
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GardenGadgets.h"
#include "game/ToppingStock.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderWords.h"
#include "night/NightShopRules.h"
#include "night_shop/NightShopFixture.h"
#include "ui/InteriorPreviewLayer.h"
#include "quests/TutorialSystem.h"
#include "ui/PopupView.h"
#include "night/PurchasePreviewLayer.h"
#include "engine/scene/Label.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using night_shop_test::FakeRow;
using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

// Fixture shared by the tests below. Both helpers ask the game manager again on every call and
// hand back the topping by value, so a test compares against the game's current table, not against
// numbers copied into the test.
class NightGoods : public night_shop_test::NightShopTest {
protected:
    static GameManager* manager() { return GameManager::getInstance(); }
    static ToppingInfo truffle() { return manager()->getToppingById(ToppingInfo::kTruffle); }
};

TEST(ShopRulesTable, BatchUnitsFillTheStockToAThousandAtMostThreeHundredAtATime) {
    // The units are what is missing to 1000, cut to 300: a stock of 600 lacks 400 and gets 300,
    // 850 gets 150, 999 gets 1. A stock already over the limit, 1200, must give 0 and not a
    // negative count, which would turn into a negative price.
    const struct { int32_t stock, units; } cases[] = {{0, 300}, {600, 300}, {850, 150}, {999, 1}, {1000, 0}, {1200, 0}};
    for (const auto& c : cases) EXPECT_EQ(NightShopRules::batchUnits(c.stock), c.units) << c.stock;
}

TEST_F(NightGoods, ABatchAt850And600AndTheDiscountHalvesOnlyThePaidPrice) {
    // column9 is the price of a single truffle. It must be above zero, or the price and funds
    // checks below would hold whatever the shop charged.
    const int32_t unit = truffle().column9;
    ASSERT_GT(unit, 0);
    ASSERT_TRUE(truffle().gardenStock);
    NightLayer* night = openShop(12, 100000);
    const struct { int32_t stock, units; } cases[] = {{850, 150}, {600, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        // The stock has to be set before the price is asked, because the price follows from it: at
        // 850 the batch is 150 units and costs unit * 150.
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, c.stock);
        EXPECT_EQ(NightShopRules::toppingPrice(false, truffle()), (Price{{Price::kFunds, unit * c.units}}));
        profile()->setFunds(100000);
        FakeRow* row = FakeRow::create(ToppingInfo::kTruffle, "");
        night->addChild(row);
        // The handler is called directly with an ENDED touch. A batch is bought by that touch
        // alone; there is no card to confirm, unlike the unlocking of a topping further down.
        night->onToppingTouched(row->button(), Touch::ENDED);
        EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle), c.stock + c.units);
        EXPECT_EQ(profile()->getFunds(), 100000 - unit * c.units);
        // The row is repriced for the batch that would come next. From 850 the stock reaches 1000,
        // so the next price is 0; from 600 it reaches 900, so the row asks for 100 units.
        EXPECT_EQ(row->price, unit * NightShopRules::batchUnits(c.stock + c.units));
    }

    // With the discount the row still asks for the whole batch price, but half of it is paid.
    profile()->setStoryContentLocked("topping_permanent_discount_tr", true);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, 700);
    // The product is formed before the halving, and 300 is even, so nothing is lost to integer
    // division: a unit price of 7 gives 2100 / 2 = 1050.
    EXPECT_EQ(NightShopRules::toppingPrice(false, truffle()), (Price{{Price::kFunds, unit * 300 / 2}}));
    // One short of the full price is still well above the half that would be taken, so a refusal
    // here can only come from the test against the full price.
    profile()->setFunds(unit * 300 - 1);
    FakeRow* row = FakeRow::create(ToppingInfo::kTruffle, "");
    night->addChild(row);
    night->onToppingTouched(row->button(), Touch::ENDED);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle), 700)
        << "the whole batch price is tested";
    // With exactly the full price the same row sells: 700 + 300 fills the stock to 1000, and the
    // half that was not charged stays with the player.
    profile()->setFunds(unit * 300);
    night->onToppingTouched(row->button(), Touch::ENDED);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle), 1000);
    EXPECT_EQ(profile()->getFunds(), unit * 300 - unit * 300 / 2);
}

TEST_F(NightGoods, OnTheOfferNightAToppingIsFreeWithoutPaymentOrLog) {
    // The player has no funds at all, so a topping that was not free could not be bought here.
    NightLayer* night = openShop(10, 0);
    // The offer is set after the shop has opened. The rule reads the profile when it is asked, so
    // the night turns into the offer night without being opened again.
    profile()->setRevovureOffer(10);
    ASSERT_TRUE(NightShopRules::isOfferNight(night->getNightDay()));
    // The analytics object is a singleton and its count may already stand above zero, so the test
    // keeps the count from before and compares with that.
    const int logs = Analytics::getInstance()->getShopPurchaseLogs();
    FakeRow* row = FakeRow::create(4, "");
    night->addChild(row);
    night->onToppingTouched(row->button(), Touch::ENDED);
    auto* card = dynamic_cast<PurchasePreviewLayer*>(Harness::findByName("purchasePreview"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getKind(), PurchasePreviewLayer::KIND_TOPPING);
    auto* name = dynamic_cast<engine::Label*>(Harness::findByName(card, "previewTitle"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), OrderWords::toppingName(4, false, false, false)) << "the card names the topping";
    EXPECT_TRUE(!card->getCloseButton() || !card->getCloseButton()->isVisible()) << "a free topping can only be taken";
    ASSERT_TRUE(confirmCard());
    EXPECT_TRUE(PlayerToppings(*manager(), *PlayerProfile::getInstance()).isAvailable(4));
    EXPECT_EQ(profile()->getFunds(), 0);
    // Taking a free topping must leave the purchase flag down; the flag stands for paid goods, as
    // the mascot's purchase shows in the upgrades test.
    EXPECT_FALSE(night->madePurchase());
    EXPECT_EQ(Analytics::getInstance()->getShopPurchaseLogs(), logs);
    EXPECT_TRUE(row->lastInUse);
}

TEST_F(NightGoods, PepperoniBoughtOnNightOneRevealsTheDayButton) {
    // Ending day 2 leads into night 1: the night belongs to the day before the one the profile has
    // moved on to. In the same way day 11 gives night 10 in the next test.
    endDayOn(2, 100000);
    NightLayer* night = openNight(DayReceipt(), 2);
    // The order matters: the receipt is played out first, then its button dismisses it, and only
    // then does a missing day button mean that the night is holding the player back.
    playReceipt();
    ASSERT_TRUE(click("okayButton"));
    ASSERT_FALSE(showing("dayButton"));
    FakeRow* row = FakeRow::create(NightLayer::PEPPERONI_ID, "");
    night->addChild(row);
    night->onToppingTouched(row->button(), Touch::ENDED);
    ASSERT_TRUE(confirmCard());
    EXPECT_TRUE(PlayerToppings(*manager(), *PlayerProfile::getInstance()).isAvailable(NightLayer::PEPPERONI_ID));
    EXPECT_EQ(profile()->getFunds(),
              100000 - manager()->getToppingById(NightLayer::PEPPERONI_ID).purchasePrice[0].second);
    // The button is looked for after a second of scene time, not straight after the purchase.
    step(1.0f);
    EXPECT_TRUE(showing("dayButton"));
    EXPECT_FALSE(showing("tutorialHand"));
}

// Revovure's offer night keeps the next day back while one of the basic toppings it hands out is still locked;
// taking the last brings it, and a player who already has them all goes on at once.
TEST_F(NightGoods, TheOfferNightWaitsForTheLastFreeTopping) {
    constexpr int32_t kPepper = 8;
    for (const bool oneLeft : {true, false}) {
        SCOPED_TRACE(oneLeft ? "one topping left" : "all taken");
        // Each pass ends the day afresh, so the second case does not start from the night the
        // first one left behind.
        endDayOn(11, 0);
        profile()->setRevovureOffer(10);
        // Ids 3 to 8 are unlocked in both cases, six toppings in all. The first case then takes
        // the last one away again through its profile key, which leaves 3 to 7.
        for (int32_t id = 3; id <= kPepper; ++id)
            PlayerToppings(*manager(), *PlayerProfile::getInstance()).unlock(id);  // pepperoni to peppers
        if (oneLeft) profile()->setHasTopping("PEPPER", false, WriteMode::Active);
        NightLayer* night = openNight(DayReceipt(), 2);
        ASSERT_EQ(night->getNightDay(), 10);
        playReceipt();
        ASSERT_TRUE(click("okayButton"));
        step(1.0f);
        EXPECT_EQ(showing("dayButton"), !oneLeft);
        // With nothing left to take, the day button is already there and the second case is done.
        if (!oneLeft) continue;
        FakeRow* row = FakeRow::create(kPepper, "");
        night->addChild(row);
        night->onToppingTouched(row->button(), Touch::ENDED);
        ASSERT_TRUE(confirmCard());
        step(1.0f);
        EXPECT_TRUE(showing("dayButton")) << "the last free topping brings the next day";
    }
}

TEST_F(NightGoods, PepperoniIsPayableFromAFirstDaysTakings) {
    // A first day brings in at least three plain pepperoni pizzas (dough, sauce, cheese, pepperoni).
    const int32_t pizza = OrderPrices(*manager(), *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                              .toppingPrice(ToppingInfo::kDough) +
                          OrderPrices(*manager(), *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                              .toppingPrice(ToppingInfo::kTomatoSauce) +
                          OrderPrices(*manager(), *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                              .toppingPrice(ToppingInfo::kCheese);
    const Price price = manager()->getToppingById(NightLayer::PEPPERONI_ID).purchasePrice;
    // The price must be a single entry before its first element is read. At 2500 the three base
    // ingredients have to bring at least 834 together, since 3 * 833 = 2499 falls one short.
    ASSERT_EQ(price.size(), 1u);
    EXPECT_EQ(price[0], std::make_pair(Price::kFunds, 2500));
    EXPECT_LE(price[0].second, 3 * pizza);
}

TEST_F(NightGoods, UpgradesTakeEffectByKey) {
    NightLayer* night = openShop(14, 1000000);
    // Bought from the upgrade's row: its preview (the mascot in the shop) or its purchase card.
    auto buy = [this, night](const std::string& key) {
        FakeRow* row = FakeRow::create(1, key);
        night->addChild(row);
        night->onUpgradeTouched(row->button(), Touch::ENDED);
        // Some upgrades open a preview in the shop and others a purchase card. The preview is
        // tried first; without one, the card must be there to confirm.
        if (auto* preview = named<InteriorPreviewLayer>("interiorPreview")) preview->getButton()->performClick();
        else EXPECT_TRUE(confirmCard()) << key;
        // A frame passes before the next purchase, so that it does not look for its preview in a
        // scene still busy with the last one.
        stepFrames(1);
        return row;
    };
    FakeRow* row = buy("ZuzuzMascot");
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("ZuzuzMascot"));
    EXPECT_TRUE(profile()->isMascotUnlocked(1));
    EXPECT_EQ(profile()->getCurrentMascot(), 1u);
    EXPECT_EQ(profile()->getMascotReviewsAmount(), 3u);
    EXPECT_TRUE(row->owned);
    EXPECT_TRUE(night->madePurchase());
    EXPECT_FALSE(night->changedInterior()) << "an upgrade sets no other flag";

    buy("ExtraBed2");
    // The key ends in 2 while the profile is asked for bed 1; the two numbers are not
    // interchangeable.
    EXPECT_TRUE(profile()->isCounterGardenBedUnlocked(1));
    buy("SpeedyOven");
    // A new oven counts as repaired on the day it is bought, here day 14, so its wear is reckoned
    // from that night.
    EXPECT_EQ(profile()->getLastOvenRepair(), 14u);
    const int32_t progress = profile()->getEventProgress("MOTHERS_DAY_EVENT_21");
    buy("PNN_MotherDay");
    EXPECT_EQ(profile()->getEventProgress("MOTHERS_DAY_EVENT_21"), progress + 1);
}

TEST_F(NightGoods, RepairsByKeyAndAnUnknownKeyDoesNothing) {
    NightLayer* night = openShop(20, 1000000, 1000);
    // The offer is placed five days ahead so that the window wash has something to cancel.
    profile()->setRevovureOffer(25);
    // The checks capture nothing and read the profile when called, so each one sees the state
    // after its own repair.
    const struct {
        const char* key;
        std::function<bool()> done;
    } cases[] = {
        {"OvenRepair", [] { return PlayerProfile::getInstance()->getLastOvenRepair() == 20; }},
        {"LocksRepair", [] { return PlayerProfile::getInstance()->getLocksRepairs() == 1; }},
        {"BugSpray", [] { return PlayerProfile::getInstance()->getLastBugsprayUse() == 20; }},
        {"WarmerRepair", [] { return PlayerProfile::getInstance()->getLastWarmerRepair() == 20; }},
        {"WindowWash",
         [] {
             // The offer night (day 25) never comes: the value left is past every game day.
             const uint32_t offer = PlayerProfile::getInstance()->getRevovureOffer();
             // The offer day is unsigned, so the limit is converted before comparing. Both
             // 2147483647 and a stored -1, read as 4294967295, pass. The wash must also unlock
             // decoration 318.
             return offer >= uint32_t(INT32_MAX) && PlayerProfile::getInstance()->isDecorUnlocked(318);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FakeRow* row = FakeRow::create(0, c.key);
        night->addChild(row);
        night->onRepairTouched(row->button(), Touch::ENDED);
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(row->lastInUse);
    }
    // The funds are taken after the five repairs, so the comparison below covers the unknown key
    // alone.
    const int32_t funds = profile()->getFunds();
    FakeRow* unknown = FakeRow::create(0, "TimeMachine");
    night->addChild(unknown);
    night->onRepairTouched(unknown->button(), Touch::ENDED);
    EXPECT_TRUE(unknown->looks.empty()) << "no done look";
    EXPECT_EQ(profile()->getFunds(), funds);
}

TEST_F(NightGoods, AGadgetIsPaidDirectlyAndRecordsItsDay) {
    NightLayer* night = openShop(20, 1000000);
    const DrPriceItem gadget =
        GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).item("cleaning_machine");
    // A matching name shows that the lookup found the gadget; otherwise the price used below would
    // mean nothing.
    ASSERT_EQ(gadget.name, "cleaning_machine");
    FakeRow* row = FakeRow::create(0, "cleaning_machine");
    night->addChild(row);
    night->onGadgetTouched(row->button(), Touch::ENDED);
    ASSERT_TRUE(confirmCard());
    EXPECT_EQ(profile()->getFunds(), 1000000 - gadget.number4);
    // This entry holds the day of the purchase, 20, and not an amount of money.
    EXPECT_EQ(profile()->getDrPrice("cleaning_machine"), 20);
    EXPECT_FALSE(night->madePurchase()) << "a gadget's payment bypasses the purchase flag";
    EXPECT_TRUE(row->lastInUse);
    EXPECT_EQ(Harness::findByName("purchasePreview"), nullptr);
}

class GardenOffers : public NightGoods {
protected:
    // One slot holding the offer; the row for it.
    FakeRow* stockOne(NightLayer* night, int32_t offerId) {
        // Each slot is a pair of a sold flag and an offer id. There is one unsold slot, and the
        // row carries id 0, the index of that slot.
        profile()->setGardenStoreInventory({{false, offerId}});
        FakeRow* row = FakeRow::create(0, "");
        night->addChild(row);
        return row;
    }
    // Returns the first match in table order, or an empty item when nothing matches. Callers tell
    // the two apart by the id, so they must check it before using the offer.
    static GardenStoreItem offerWhere(const std::function<bool(const GardenStoreItem&)>& test) {
        for (const GardenStoreItem& offer : CSVManager::getInstance()->getGardenStoreItems())
            if (test(offer)) return offer;
        return {};
    }
};

TEST_F(GardenOffers, AGemShortOfferStaysUnsoldAndAnAdOfferCostsNothing) {
    NightLayer* night = openShop(20, 0, 0);
    // The night is captured by reference because the pointer is replaced halfway through; a copy
    // would go on calling the night that was opened first.
    auto offerCard = [this, &night](FakeRow* row) {
        night->onGardenStoreItemTouched(row->button(), Touch::ENDED);
        return confirmCard();
    };
    // The price must be above zero, or a player without gems could still pay it.
    GardenStoreItem gem = offerWhere([](const GardenStoreItem& o) { return o.adMark == "gem" && o.number5 > 0; });
    if (gem.id != 0) {
        FakeRow* row = stockOne(night, gem.id);
        ASSERT_TRUE(offerCard(row));
        EXPECT_EQ(toast(), "Not enough Zuzuz Gems.");
        EXPECT_FALSE(profile()->getGardenStoreInventory()[0].first) << "unsold";
        EXPECT_NE(Harness::findByName("purchasePreview"), nullptr) << "the card stays open";
        // The shop is opened again because the refused card is still up and would spoil the last
        // check. The night is then looked up by name, since the old pointer belongs to the
        // replaced one.
        openShop(20, 0, 0);
        night = named<NightLayer>("night");
    }
    const GardenStoreItem ad = offerWhere([](const GardenStoreItem& o) { return o.adMark == "ad"; });
    ASSERT_NE(ad.id, 0) << "the garden shop has an advertisement offer";
    // Funds are given so that a wrong charge would show; from zero there would be nothing to take.
    profile()->setFunds(500);
    FakeRow* row = stockOne(night, ad.id);
    ASSERT_TRUE(offerCard(row));
    EXPECT_TRUE(profile()->getGardenStoreInventory()[0].first);
    EXPECT_EQ(profile()->getFunds(), 500) << "an advertisement offer takes no money";
    EXPECT_EQ(profile()->getGems(), 0);
    EXPECT_EQ(Harness::findByName("purchasePreview"), nullptr) << "bought: the card closes";
}

TEST_F(GardenOffers, TutorialStep34GivesOfferThirteenForNothing) {
    NightLayer* night = openShop(20, 0);
    const GardenStoreItem thirteen = offerWhere([](const GardenStoreItem& o) { return o.id == 13; });
    ASSERT_EQ(thirteen.id, 13);
    // The slot holds offer 2 on purpose: the tutorial must overwrite it with 13 as well as mark it
    // sold, which the comparison with the pair (true, 13) checks.
    FakeRow* row = stockOne(night, 2);
    TutorialSystem::getInstance()->step = NightLayer::TUTORIAL_GARDEN_STEP;
    // The touch alone completes the gift. No card is confirmed, and none may be left open at the
    // end.
    night->onGardenStoreItemTouched(row->button(), Touch::ENDED);
    EXPECT_EQ(profile()->getGardenStoreInventory()[0], std::make_pair(true, 13));
    EXPECT_EQ(profile()->getFunds(), 0);
    EXPECT_NE(TutorialSystem::getInstance()->step, NightLayer::TUTORIAL_GARDEN_STEP) << "the tutorial moves on";
    EXPECT_EQ(Harness::findByName("purchasePreview"), nullptr);
}

}  // namespace
