// The store's daily deals start again once per calendar day of the server clock, in either direction.
#include <filesystem>
#include <string>

#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/money/StoreDailyDeals.h"
#include "game_late/LateRulesFixture.h"

namespace {

// Follows the store's counters through four refreshes at chosen times. Each round first fills the
// counters, sets the clock where needed, runs refresh() and then checks what became of the
// counters, the stored date or the number of events posted. The listener is added in SetUp and
// removed in TearDown before the base class is torn down, because its callback writes into this
// fixture.
class StoreDailyDealsTest : public late_test::LateRulesTest {
protected:
    void SetUp() override {
        LateRulesTest::SetUp();
        listener_ = engine::EventListenerCustom::create("STORE_DAILY_DEALS_REFRESHED",
                                                        [this](engine::EventCustom*) { ++posted; });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        LateRulesTest::TearDown();
    }
    // Yesterday's purchases and ads, as the store leaves them.
    void useTheStore() {
        profile->setBool("has_got_iap_shop_free_funds_today", true, false);
        profile->setIapShopFreeGemsAdsWatchedToday(2);
        profile->setIapShopDailyDealsGemsPurchasedToday(1);
        profile->setIapShopDailyDealsFundsPurchasedToday(3);
    }
    bool countersStartAgain() const {
        // The fallbacks, true and -1, are values that fail the check, so a key that was never
        // written cannot pass for a reset one.
        return !profile->getBool("has_got_iap_shop_free_funds_today", true) &&
               profile->getInt("iap_shop_free_gems_ads_watched_today", -1) == 0 &&
               profile->getInt("iap_shop_daily_deals_gems_purchased_today", -1) == 0 &&
               profile->getInt("iap_shop_daily_deals_funds_purchased_today", -1) == 0;
    }

    int posted = 0;

private:
    engine::EventListenerCustom* listener_ = nullptr;
};

TEST_F(StoreDailyDealsTest, TheFirstRunRefreshesSavesAndPostsTheSameDayDoesNothingAndAnyOtherDayRefreshes) {
    const std::string saved = engine::FileUtils::getInstance()->getWritablePath() + "profile.dat";
    // A file left from before would let the check for a saved profile pass without a save.
    std::filesystem::remove(saved);
    useTheStore();
    StoreDailyDeals(*profile).refresh();
    EXPECT_TRUE(countersStartAgain());
    EXPECT_EQ(profile->getLastStoreRefreshedDate(), "6/15");
    EXPECT_TRUE(std::filesystem::exists(saved)) << "saved";
    EXPECT_EQ(posted, 1);

    useTheStore();
    // One minute before midnight is still 6/15, so nothing is reset and the funds count stays at
    // 3.
    setNow(orders_test::localTime(2023, 6, 15, 23, 59));
    StoreDailyDeals(*profile).refresh();
    EXPECT_EQ(posted, 1) << "the same calendar day";
    EXPECT_EQ(profile->getInt("iap_shop_daily_deals_funds_purchased_today", -1), 3);

    struct Step {
        int month, day;
        const char* date;
    };
    // The stored date goes 6/15, 6/16, 6/14, so a different date is enough; it need not be later.
    for (const Step& s : {Step{6, 16, "6/16"}, Step{6, 14, "6/14"}}) {  // a day on, and a clock set back
        useTheStore();
        setNow(orders_test::localTime(2023, s.month, s.day));
        StoreDailyDeals(*profile).refresh();
        EXPECT_TRUE(countersStartAgain()) << s.date;
        EXPECT_EQ(profile->getLastStoreRefreshedDate(), s.date);
    }
    // One from the first run, none from the same day, two from the loop.
    EXPECT_EQ(posted, 3);
}

}  // namespace
