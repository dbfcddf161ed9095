// The running promotional ad: how long it runs, what a damaged or unpriced one reads as, and that the day's queue
// follows it.
#include <set>

#include "CustomersFixture.h"
#include "game/CurrentPromoAd.h"
#include "support/MemoryTables.h"

namespace {

using customers_test::dialogRow;

class PromoAds : public customers_test::CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        CSVManager::getInstance()->loadPromoAds();
        CSVManager::getInstance()->loadPromoAdChances();
    }

    // Stores the ad of that row as bought on `day` in that tier.
    void buy(int32_t row, int32_t tier, int32_t day) {
        PromoAdInfo ad = CSVManager::getInstance()->getPromoAds().at(static_cast<size_t>(row));
        ad.week = 1;
        ad.tier = tier;
        profile->setCurrentPromoAd(ad);
        profile->setPromoCurrentDuration(day);
    }
};

TEST_F(PromoAds, AnAdRunsTheDaysOfItsTierAndIsClearedAfter) {
    ASSERT_EQ(CSVManager::getInstance()->getPromoAdChances().at(0).duration, 3);
    buy(1, 0, 10);
    for (uint32_t day : {10u, 11u, 12u}) {
        profile->setDay(day);
        const CurrentPromoAd current;
        EXPECT_TRUE(current.active) << day;
        EXPECT_EQ(current.ad.key, "smells_good");
        EXPECT_EQ(current.ad.tier, 0);
    }
    profile->setDay(13);
    const CurrentPromoAd over;
    EXPECT_FALSE(over.active);
    EXPECT_EQ(over.ad.tier, PromoAdInfo::kNoTier);
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "not_ad");
}

TEST_F(PromoAds, ATierWithoutAPriceRowReadsAsNoAdAndIsKept) {
    test_support::MemoryTables tables;
    tables.members["promoAdChance.csv"] = "h\ngreen#0#5000#3\nblue#0#9000#4\n";
    CSVManager::getInstance()->setTableSource(tables.source());
    CSVManager::getInstance()->loadPromoAdChances();
    buy(2, 3, 10);
    profile->setDay(10);
    const CurrentPromoAd current;
    EXPECT_FALSE(current.active);
    EXPECT_EQ(current.ad.tier, PromoAdInfo::kNoTier);
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "1_2_3");
}

TEST_F(PromoAds, TheDaysQueueFollowsTheRunningAd) {
    unlockBasics();
    profile->setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
    useDialogs(dialogRow(1, "[tms, ch, pe]") + dialogRow(2, "[house_special]") + dialogRow(3, "[tms, ch, mu]"));
    profile->setDay(6);
    buy(4, 1, 6);  // "here_only": the house special and nothing else
    queue().generate(*manager, *profile, 6);
    EXPECT_EQ(queueIds(), std::vector<int32_t>{2});
    profile->setDay(20);  // long over: the plain queue again
    queue().generate(*manager, *profile, 20);
    const std::vector<int32_t> ids = queueIds();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 2, 3}));
}

}  // namespace
