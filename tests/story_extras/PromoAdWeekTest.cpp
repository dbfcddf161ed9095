// The weekly promotional ads without their popup: what a week offers, the prices, what an opening records and
// what a purchase does to the funds, the running ad, the listeners and the day's orders.
#include <gtest/gtest.h>

#include "ExtrasFixture.h"
#include "game/CurrentPromoAd.h"
#include "game/orders/OrderQueue.h"
#include "game/story/PromoAdWeek.h"

namespace {

using story_extras_test::ExtrasRulesTest;

class PromoAdWeekRules : public ExtrasRulesTest {};

TEST_F(PromoAdWeekRules, AWeekOffersItsThreeAdsInTheirTiers) {
    const struct {
        int week;
        const char* keys[3];
        int tiers[3];
    } cases[] = {
        {1, {"smells_good", "tip", "go_veggie"}, {0, 1, 2}},
        {2, {"more_tomatoes", "meat_lover", "tip"}, {0, 1, 2}},
        {PromoAdWeek::bossWeek(36), {"fresh_produce", "meat_lover", "tip"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const auto ads = PromoAdWeek::adsOfWeek(c.week);
        ASSERT_TRUE(ads) << c.week;
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ((*ads)[size_t(slot)].key, c.keys[slot]) << c.week << "/" << slot;
            EXPECT_EQ((*ads)[size_t(slot)].tier, c.tiers[slot]) << c.week << "/" << slot;
            EXPECT_EQ((*ads)[size_t(slot)].week, c.week);
        }
    }
    // The card carries the week's text, not the table's.
    EXPECT_EQ((*PromoAdWeek::adsOfWeek(1))[0].text, "Let the whole street smell the garlic.");
    // A boss week past the table's end, or before the first, offers nothing.
    for (int week : {0, -3, PromoAdWeek::bossWeek(31 + 40)}) EXPECT_FALSE(PromoAdWeek::adsOfWeek(week)) << week;
}

TEST_F(PromoAdWeekRules, PricesFollowTheTierAndTheFirstWeekIsFree) {
    const struct {
        int tier;
        bool free;
        int price;
    } cases[] = {{0, false, 5000}, {1, false, 10000}, {2, false, 20000}, {3, false, 35000},
                 {3, true, 0},     {-1, false, 0},    {9, false, 0}};
    for (const auto& c : cases) EXPECT_EQ(PromoAdWeek::price(c.tier, c.free), c.price) << c.tier << c.free;
    EXPECT_TRUE(PromoAdWeek::isFreeWeek(1));
    EXPECT_FALSE(PromoAdWeek::isFreeWeek(2));
}

TEST_F(PromoAdWeekRules, OpeningResetsTheBoughtSlotsAndRecordsTheOffer) {
    for (int slot = 0; slot < 3; ++slot) profile->setPromoAdBought(slot, true);
    PromoAdWeek::recordRefresh();
    PromoAdWeek::recordOpening(*PromoAdWeek::adsOfWeek(2));
    EXPECT_EQ(profile->getInt("promo_refresh_counter", 0), 5);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(profile->getBool("promo_ad" + std::to_string(slot) + "_bought", true)) << slot;
    EXPECT_EQ(profile->getString("promo_available_ad0", ""), "2_0");
    EXPECT_EQ(profile->getString("promo_available_ad2", ""), "0_2");
}

TEST_F(PromoAdWeekRules, ABuyPaysStartsTheAdTellsOnceAndRunsItsDays) {
    hear(PromoAdWeek::kAdChangedEvent);
    hear(PromoAdWeek::kPosterEvent);
    profile->setDay(10);
    profile->setFunds(3000);  // short of the price: the campaign is paid all the same
    // A stale order queue from before the ad: the buy draws the day's orders again.
    OrderQueue* queue = OrderQueue::getInstance();
    queue->setDayQueue(std::vector<OrderDialog>(3), 2);
    const PromoAdInfo ad = (*PromoAdWeek::adsOfWeek(2))[0];
    EXPECT_EQ(PromoAdWeek::buy(0, ad, false), 5000);
    EXPECT_EQ(profile->getFunds(), -2000);
    EXPECT_TRUE(profile->getBool("promo_ad0_bought", false));
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "2_2_0");
    EXPECT_EQ(profile->getPromoCurrentDuration(), 10);
    EXPECT_EQ(takeHeard(), "UPDATE_CURRENT_AD UPDATE_PROMO_POSTER");
    EXPECT_EQ(queue->cursor(), 0);
    EXPECT_NE(queue->dayQueue().size(), 3u);
    // A green ad runs three days: 10, 11 and 12.
    for (uint32_t day : {10u, 11u, 12u}) {
        profile->setDay(day);
        EXPECT_TRUE(CurrentPromoAd().active) << day;
    }
    profile->setDay(13);
    EXPECT_FALSE(CurrentPromoAd().active);
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "not_ad");
    // Week 1's ads cost nothing.
    profile->setFunds(100);
    EXPECT_EQ(PromoAdWeek::buy(1, (*PromoAdWeek::adsOfWeek(1))[1], true), 0);
    EXPECT_EQ(profile->getFunds(), 100);
}

}  // namespace
