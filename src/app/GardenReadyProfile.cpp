/*
 * Writes a mid-chapter garden state straight into the shared PlayerProfile.
 * seedGardenReadyProfile() is the base that the garden scene's profile, and through it the bed
 * close-up's, builds on, so a change here shows in those too. seedGardenShopSale() is separate and
 * touches only the store's stock.
 */
#include "app/GardenReadyProfile.h"

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"

namespace garden_ready_detail {

constexpr uint32_t kDay = 60;
constexpr uint32_t kChapter4Progress = 30;
constexpr int32_t kFunds = 2500000;  // 25,000 in cents
constexpr int32_t kGems = 40;
constexpr int32_t kRefreshesLeft = 12;
constexpr int32_t kHarvests = 120;
// Bed numbers count from zero, so these are the third and fourth beds.
constexpr int kOpenBeds[] = {2, 3};
// Garden store rows: garlic, tomato and eggplant seeds on sale, and a fertiliser.
constexpr int32_t kSaleRows[] = {2, 3, 1, 14};

}  // namespace garden_ready_detail

void seedGardenReadyProfile() {
    namespace d = garden_ready_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setChapter4Progress(d::kChapter4Progress);
    profile->setChapter4GardenGarlicTutorialDone(true);
    profile->setBool("chapter_4_garden_tomato_tutorial_done", true, true);
    for (int bed : d::kOpenBeds) profile->unlockCounterGardenBed(bed);
    profile->setFunds(d::kFunds);
    profile->setGems(d::kGems);
    profile->setInt("counter_garden_harvests", d::kHarvests, true);
    // Today's restock has happened, and eight refreshes have been used since.
    profile->setGardenStoreRefreshRestockTime(formatYearMonthDay(getServerTime()));
    profile->setGardenStoreRestockCount(d::kRefreshesLeft);
}

void seedGardenShopSale() {
    namespace d = garden_ready_detail;
    PlayerProfile::GardenStoreStock stock;
    // One entry per table row, in the order listed, with the pair's flag false for each.
    for (int32_t row : d::kSaleRows) stock.emplace_back(false, row);
    PlayerProfile::getInstance()->setGardenStoreInventory(stock);
}
