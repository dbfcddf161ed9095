// The toppings tab's list: which toppings it lists by day and story, their day locks, the chapter-2 notes and
// medallions, the order (badged rows, the running story step, what is not owned, what is), the truffle's
// price by its stock (never below zero), the offer night's free prices, the truffle never owned, and the
// first night's hand at pepperoni.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "engine/ui/ScrollView.h"
#include "night/NMVItemToppings.h"
#include "night/NightShopRules.h"
#include "night/ToppingListRules.h"
#include "night_shop/NightShopFixture.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using night_test::Harness;
using Rules = ToppingListRules;
using Kind = ToppingListRules::StoryNote::Kind;

constexpr int32_t kBacon = 9, kPineapple = 10, kAnchovy = 11, kHam = 12, kBasil = 13, kWheatDough = 32;

// ---- the chapter-2 table ------------------------------------------------------------------------------------------

TEST(ToppingStoryNotes, TheChapterTwoTableByStepAndUnlocks) {
    struct Case {
        int32_t id;
        int32_t progress;
        bool unlocked, bacon, ham;
        Kind kind;
        int32_t line;
        const char* medallion;
        int priority;
    };
    const Case cases[] = {
        // Before the story and at step 5: the locks, line 1 for the next topping, 2 for the one after, 3 beyond.
        {kAnchovy, 4, false, false, false, Kind::None, 0, "", 0},
        {kAnchovy, 5, false, false, false, Kind::Locked, 1, "", 0},
        {kBasil, 5, false, false, false, Kind::Locked, 2, "", 0},
        {kBacon, 5, false, false, false, Kind::Locked, 3, "", 0},
        {kPineapple, 5, false, false, false, Kind::Locked, 3, "", 0},
        // A running step: note 4 until the topping is bought, then note 6 with the grey medallion.
        {kAnchovy, 6, false, false, false, Kind::Note, 4, "", 5},
        {kAnchovy, 9, true, false, false, Kind::Note, 6, "medallion_anchovy_gray", 5},
        {kBasil, 9, false, false, false, Kind::Locked, 2, "", 0},
        {kBasil, 10, true, false, false, Kind::Note, 6, "medallion_basil_gray", 5},
        {kBacon, 10, false, false, false, Kind::Locked, 2, "", 0},
        {kWheatDough, 13, false, false, false, Kind::Locked, 3, "", 0},
        // Bacon and ham share the pork medallion.
        {kBacon, 14, false, false, false, Kind::Note, 4, "", 5},
        {kBacon, 15, true, true, false, Kind::Note, 7, "medallion_pork_gray", 5},
        {kBacon, 16, true, true, true, Kind::Note, 6, "medallion_pork_gray", 5},
        {kHam, 15, true, false, true, Kind::Note, 8, "medallion_pork_gray", 5},
        {kHam, 17, true, true, true, Kind::Note, 6, "medallion_pork_gray", 5},
        {kWheatDough, 17, false, false, false, Kind::Locked, 2, "", 0},
        {kWheatDough, 18, true, false, false, Kind::Note, 6, "medallion_wheat_gray", 5},
        {kPineapple, 21, false, false, false, Kind::Locked, 2, "", 0},
        {kPineapple, 25, false, false, false, Kind::Note, 4, "", 5},
        // A finished step shows its whole medallion with no note until step 30.
        {kAnchovy, 10, true, false, false, Kind::Note, 0, "medallion_anchovy", 4},
        {kHam, 29, true, true, true, Kind::Note, 0, "medallion_pork", 4},
        {kPineapple, 26, true, false, false, Kind::Note, 0, "medallion_pineapple", 4},
        {kAnchovy, 30, true, false, false, Kind::None, 0, "", 0},
        // Any other topping has no story note.
        {3, 7, false, false, false, Kind::None, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topping " + std::to_string(c.id) + " at step " + std::to_string(c.progress));
        // Both rules work from their arguments alone, so the whole table runs without a profile or
        // a night scene.
        const Rules::StoryNote note = Rules::chapter2Note(c.id, c.progress, c.unlocked, c.bacon, c.ham);
        EXPECT_EQ(note.kind, c.kind);
        EXPECT_EQ(note.line, c.line);
        EXPECT_EQ(note.medallion, c.medallion);
        // The priority takes no unlock flag: a running step gives 5 before and after the purchase,
        // a finished one 4, and locked rows get 0, which leaves their place to the general order.
        EXPECT_EQ(Rules::chapter2Priority(c.id, c.progress), c.priority);
    }
}

// ---- the list in the night scene ----------------------------------------------------------------------------

class ToppingsList : public night_shop_test::NightShopTest {
protected:
    static GameManager* manager() { return GameManager::getInstance(); }
    // The rows of the toppings tab's list, left to right.
    static std::vector<NMVItemToppings*> rows() {
        // Without the panel the result is empty, so a test has to check for rows before it calls
        // front() or back().
        std::vector<NMVItemToppings*> found;
        auto* list = named<engine::ui::ScrollView>("panel_TOPPINGS");
        if (!list) return found;
        // The cast skips children that are not rows, such as the tutorial hand, which lives in the
        // same inner container.
        for (engine::Node* child : list->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<NMVItemToppings*>(child)) found.push_back(row);
        // The order of the children need not be the order on screen, so the rows are sorted by
        // their x position. Rows with equal x would keep their child order.
        std::stable_sort(found.begin(), found.end(), [](const NMVItemToppings* a, const NMVItemToppings* b) {
            return a->getPositionX() < b->getPositionX();
        });
        return found;
    }
    // The layer is not read. Taking it lets a test write rowOf(openShop(3, 0), 4): the argument is
    // evaluated first, so the shop is open before its rows are searched. The result is nullptr
    // when the topping is not listed.
    static NMVItemToppings* rowOf(NightLayer*, int32_t id) {
        for (NMVItemToppings* row : rows())
            if (row->getToppingId() == id) return row;
        return nullptr;
    }
    // Ids in screen order, because rows() has already sorted by position.
    static std::vector<int32_t> listedIds(NightLayer*) {
        std::vector<int32_t> ids;
        for (NMVItemToppings* row : rows()) ids.push_back(row->getToppingId());
        return ids;
    }
    // A missing row and a row without a description both give an empty string, so a failed lookup
    // ends as a failed comparison and not as a crash.
    static std::string description(NMVItemToppings* row) {
        return row && row->getDescriptionLabel() ? row->getDescriptionLabel()->getString() : "";
    }
    // Empty also for a button that shows an icon in place of a caption, as a locked bulk purchase
    // does.
    static std::string caption(NMVItemToppings* row) {
        return row && row->getBuyButton() && row->getBuyButton()->getCaption()
                   ? row->getBuyButton()->getCaption()->getString()
                   : "";
    }
};

TEST_F(ToppingsList, EveryNoteLineHasItsTextAndTheDayLocksTheirDays) {
    for (const int32_t line : {1, 2, 3, 4, 6, 7, 8})
        EXPECT_FALSE(CSVManager::getInstance()->getMiscLine(Rules::noteLineKey(line)).empty()) << line;
    EXPECT_EQ(Rules::unlockDay(4), 4);
    EXPECT_EQ(Rules::unlockDay(8), 16);
    // 0 means the topping has no day lock.
    EXPECT_EQ(Rules::unlockDay(3), 0);
}

TEST_F(ToppingsList, SausageIsLockedOnDayThreeWithOneDayLeftAndOpenFromDayFour) {
    // Topping 4 opens on day 4, so on day 3 the count is 4 - 3 = 1, which also selects the
    // singular "day".
    NMVItemToppings* sausage = rowOf(openShop(3, 0), 4);
    ASSERT_NE(sausage, nullptr);
    EXPECT_TRUE(sausage->locked);
    EXPECT_NE(description(sausage).find("more day to unlock"), std::string::npos) << description(sausage);
    EXPECT_NE(description(sausage).find('1'), std::string::npos);

    // The shop is opened anew and the row looked up again, since the first row belongs to the
    // earlier night.
    sausage = rowOf(openShop(4, 0), 4);
    ASSERT_NE(sausage, nullptr);
    EXPECT_FALSE(sausage->locked);
    EXPECT_TRUE(sausage->getBuyButton()->isVisible());
}

TEST_F(ToppingsList, AtStepFiveTheListLevelOneToppingsShowWithTheirLockLines) {
    const std::vector<int32_t> story = {kBacon, kPineapple, kAnchovy, kHam, kBasil, kWheatDough};
    // The expected list is that of a profile without this upgrade, so its absence is checked and
    // not taken for granted.
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter"));
    // The progress has to be stored before the shop opens, and the shop is opened again after each
    // change, because the rows are built from the profile at that time.
    profile()->setChapter2Progress(4);
    NightLayer* night = openShop(20, 0);
    for (const int32_t id : story) EXPECT_EQ(rowOf(night, id), nullptr) << "step 4 lists no topping " << id;

    profile()->setChapter2Progress(5);
    night = openShop(20, 0);
    const CSVManager* tables = CSVManager::getInstance();
    for (const int32_t id : story) {
        SCOPED_TRACE(id);
        NMVItemToppings* row = rowOf(night, id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->locked);
        const int32_t line = id == kAnchovy ? 1 : (id == kBasil ? 2 : 3);
        EXPECT_EQ(description(row), tables->getMiscLine(Rules::noteLineKey(line)));
    }
    // Listed in table order among the other rows that are not owned.
    const std::vector<int32_t> ids = listedIds(night);
    // Bacon has id 9 and anchovy 11, so bacon stands first although anchovy is nearer in the
    // story: a locked row gains no priority. Both are known to be listed from the loop above, so
    // neither search can run to the end.
    EXPECT_LT(std::find(ids.begin(), ids.end(), kBacon), std::find(ids.begin(), ids.end(), kAnchovy));
}

TEST_F(ToppingsList, TheRunningStoryStepComesFirstWithItsNoteAndGreyMedallion) {
    profile()->setHasUpgrade("BigCounter", true, WriteMode::Active);
    // Step 7 lies within anchovy's part of the story. With anchovy unlocked before the shop opens,
    // its row has to show note 6 and the grey medallion, as in the table for step 9.
    profile()->setChapter2Progress(7);
    PlayerToppings(*manager(), *PlayerProfile::getInstance()).unlock(kAnchovy);
    NightLayer* night = openShop(20, 0);
    ASSERT_FALSE(rows().empty());
    NMVItemToppings* anchovy = rows().front();
    EXPECT_EQ(anchovy->getToppingId(), kAnchovy) << "priority 5, before what is not owned";
    ASSERT_NE(anchovy->getMedallion(), nullptr);
    ASSERT_NE(anchovy->getNoteLabel(), nullptr);
    EXPECT_EQ(anchovy->getNoteLabel()->getString(), CSVManager::getInstance()->getMiscLine(Rules::noteLineKey(6)));
    NMVItemToppings* basil = rowOf(night, kBasil);
    ASSERT_NE(basil, nullptr);
    // Basil's own step has not begun, so it is listed but still locked.
    EXPECT_TRUE(basil->locked);
    // Pesto sauce, not yet handed over by the story, points at the story app.
    NMVItemToppings* pesto = rowOf(night, ToppingInfo::kPestoSauce);
    ASSERT_NE(pesto, nullptr);
    ASSERT_NE(pesto->getNoteLabel(), nullptr);
    EXPECT_EQ(pesto->getNoteLabel()->getString(), "Story");
}

// A fixture of its own, because these tests ask the price and offer rules directly and open no
// night scene.
class ToppingPrices : public night_test::NightRulesTest {};

TEST_F(ToppingPrices, TheTrufflesPriceFollowsItsStockAndNeverGoesBelowZero) {
    GameManager* manager = GameManager::getInstance();
    const ToppingInfo truffle = manager->getToppingById(ToppingInfo::kTruffle);
    // The price of one unit comes from the topping's table entry, so the cases below hold when
    // that entry changes.
    const int32_t unit = truffle.column9;
    // With a unit price of 0 every expected amount would be 0 and the cases would prove nothing.
    ASSERT_GT(unit, 0);
    struct Case {
        int32_t stock;
        bool discount;
        int32_t amount;
    };
    // The price is the units missing up to 1000, at most 300, times the unit price: stock 800 pays
    // for 200, while 600 lacks 400 and pays for 300. Stock 1200 would come to -200 units and costs
    // 0. The discount halves the product in whole numbers, so at stock 999 a unit price of 25
    // would give 12.
    const Case cases[] = {
        {800, false, 200 * unit}, {600, false, 300 * unit}, {0, false, 300 * unit}, {800, true, 200 * unit / 2},
        {999, true, unit / 2},    {1000, false, 0},         {1200, false, 0},       {5000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stock " + std::to_string(c.stock) + (c.discount ? " discounted" : ""));
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, c.stock);
        // As with the bulk purchase, true in this setter switches the content on, here the
        // discount.
        profile()->setStoryContentLocked("topping_permanent_discount_" + truffle.code, c.discount);
        EXPECT_EQ(NightShopRules::toppingPrice(false, truffle), (Price{{Price::kFunds, c.amount}}));
    }
    // Any other topping costs its own price, and nothing when free.
    const ToppingInfo pepperoni = manager->getToppingById(NightLayer::PEPPERONI_ID);
    EXPECT_EQ(NightShopRules::toppingPrice(false, pepperoni), pepperoni.purchasePrice);
    // The first argument makes the purchase free and comes before the truffle's own calculation by
    // stock.
    EXPECT_EQ(NightShopRules::toppingPrice(true, truffle), (Price{{Price::kFunds, 0}}));
}

TEST_F(ToppingPrices, NoOfferStoredNeverMakesAnOfferNight) {
    // The offer is stored as the number of its night, and the night before it does not count.
    profile()->setRevovureOffer(9);
    EXPECT_TRUE(NightShopRules::isOfferNight(9));
    EXPECT_FALSE(NightShopRules::isOfferNight(8));
    // No offer stored (0) never makes the title's shop on day 1 (night 0) an offer night.
    profile()->setRevovureOffer(0);
    // Stored value and night are both 0 here, so comparing the two numbers alone would answer yes;
    // 0 has to be treated as no offer.
    EXPECT_FALSE(NightShopRules::isOfferNight(0));
}

TEST_F(ToppingsList, OnTheOfferNightEveryRowIsFreeTheTruffleToo) {
    profile()->setHasTopping("TRUFFLE", true, WriteMode::Active);  // the truffle is on offer
    // The flag's key ends in the truffle's code, tr. With the bulk purchase closed, its row would
    // show a lock and no price.
    profile()->setStoryContentLocked("can_bulk_purchase_topping_tr", true);
    // At stock 100 the truffle would otherwise cost 300 units, so a free price can only come from
    // the offer and not from a full stock.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, 100);
    profile()->setRevovureOffer(9);  // the title's shop on day 10 shows night 9
    profile()->setDay(10);
    NightLayer* night = openNight(DayReceipt(), 11);
    // The shown night is one behind the profile's day, 10 - 1 = 9, and has to equal the stored
    // offer for the rest of the test to mean anything.
    ASSERT_EQ(night->getNightDay(), 9);
    ASSERT_NE(rowOf(night, ToppingInfo::kTruffle), nullptr);
    const std::string freeText = formatPrice(PriceEntries{{Price::kFunds, 0}});
    int priced = 0;
    for (NMVItemToppings* row : rows()) {
        SCOPED_TRACE(row->getName());
        // Locked rows and rows without a visible buy button show no price to compare.
        if (row->locked || !row->getBuyButton()->isVisible()) continue;
        EXPECT_EQ(caption(row), freeText);
        ++priced;
    }
    // The count keeps the loop from passing when it has skipped every row.
    EXPECT_GE(priced, 2);
    EXPECT_EQ(caption(rowOf(night, ToppingInfo::kTruffle)), freeText);
}

TEST_F(ToppingsList, TheTruffleIsNeverOwned) {
    profile()->setHasTopping("TRUFFLE", true, WriteMode::Active);
    profile()->setStoryContentLocked("can_bulk_purchase_topping_tr", true);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, 400);
    // The profile does count the truffle as unlocked, so a list that went by this flag alone would
    // show it with a checkmark and no way to refill it.
    ASSERT_TRUE(PlayerToppings(*manager(), *PlayerProfile::getInstance()).isUnlockedById(ToppingInfo::kTruffle));
    NightLayer* night = openShop(12, 100000);
    NMVItemToppings* truffle = rowOf(night, ToppingInfo::kTruffle);
    ASSERT_NE(truffle, nullptr);
    EXPECT_TRUE(truffle->hasStockGauge());
    EXPECT_TRUE(truffle->getBuyButton()->isVisible());
    EXPECT_FALSE(truffle->getCheckmark()->isVisible());
    // An unlocked topping is owned: its checkmark, no price.
    PlayerToppings(*manager(), *PlayerProfile::getInstance()).unlock(NightLayer::PEPPERONI_ID);
    NMVItemToppings* pepperoni = rowOf(openShop(12, 100000), NightLayer::PEPPERONI_ID);
    ASSERT_NE(pepperoni, nullptr);
    EXPECT_TRUE(pepperoni->getCheckmark()->isVisible());
    EXPECT_FALSE(pepperoni->getBuyButton()->isVisible());
}

TEST_F(ToppingsList, BadgedRowsComeFirstThenWhatIsNotOwnedThenWhatIs) {
    // This only allows shrimp to be unlocked and does not unlock it, which is why its row, topping
    // 15, carries the new mark.
    profile()->setCanUnlockTopping("SHRIMP", true);  // the story app has just offered shrimp
    PlayerToppings(*manager(), *PlayerProfile::getInstance()).unlock(NightLayer::PEPPERONI_ID);
    openShop(20, 100000);
    const std::vector<NMVItemToppings*> shown = rows();
    ASSERT_GE(shown.size(), 3u);
    NMVItemToppings* first = shown.front();
    EXPECT_EQ(first->getToppingId(), 15);
    EXPECT_TRUE(first->hasNewMark());
    // Priorities never rise along the list: badge 10, not owned 3, owned 1.
    int last = Rules::kPriorityBadge;
    for (NMVItemToppings* row : shown) {
        const bool owned =
            PlayerToppings(*manager(), *PlayerProfile::getInstance()).isUnlockedById(row->getToppingId());
        // The priority is worked out again from the row's mark and the profile, not asked from the
        // list, so the order is checked independently. The mark is looked at before ownership,
        // since a marked row leads in any case.
        const int priority =
            row->hasNewMark() ? Rules::kPriorityBadge : (owned ? Rules::kPriorityOwned : Rules::kPriorityNotOwned);
        EXPECT_LE(priority, last) << row->getName();
        last = priority;
    }
    EXPECT_EQ(shown.back()->getToppingId(), NightLayer::PEPPERONI_ID) << "the one owned row last";
    // The rows stand left to right in that order, each its own place.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i]->getPositionX(), shown[i - 1]->getPositionX());
}

TEST_F(ToppingsList, OnNightOneTheHandPointsAtPepperoniInTheList) {
    endDayOn(2, 100000);
    NightLayer* night = openNight(DayReceipt(), 2);
    // The hand belongs to the purchase the player has to make on this night, so that state is
    // checked before looking for it.
    ASSERT_TRUE(night->isToppingPurchaseRequired());
    auto* list = named<engine::ui::ScrollView>("panel_TOPPINGS");
    ASSERT_NE(list, nullptr);
    engine::Node* hand = Harness::findByName(list, "tutorialHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent(), list->getInnerContainer()) << "it scrolls with the list";
    NMVItemToppings* pepperoni = rowOf(night, NightLayer::PEPPERONI_ID);
    ASSERT_NE(pepperoni, nullptr);
    AdvButton* buy = pepperoni->getBuyButton();
    // The hand and the button have different parents, so their positions can only be compared once
    // both are in world space.
    const engine::Vec2 handAt = hand->getParent()->convertToWorldSpace(hand->getPosition());
    const engine::Vec2 buttonAt = buy->getParent()->convertToWorldSpace(buy->getPosition());
    // One button width is allowed as distance, since the hand points at the button and need not
    // sit on its centre.
    EXPECT_LT(handAt.distance(buttonAt), buy->getBoundingBox().size.width) << "at pepperoni's buy button";
    int hands = 0;
    // Each comparison adds 1 or 0. The search by name above yields a single node, so a second hand
    // would show up only in this count.
    for (engine::Node* child : list->getInnerContainer()->getChildren()) hands += child->getName() == "tutorialHand";
    EXPECT_EQ(hands, 1);

    // No hand on a later night.
    endDayOn(3, 100000);
    // The layer of the first night is replaced here, so the pointers taken from it above are not
    // used again.
    night = openNight(DayReceipt(), 2);
    EXPECT_EQ(Harness::findByName("tutorialHand"), nullptr);
}

}  // namespace
