#pragma once
// The tables of the registry: each member of the data archive with the fewest fields its reader uses, whether
// it comes per language and whether it opens with a heading line. The CSVManager area files include this;
// nothing else should. loadAll names these lists to the archive session ahead of reading, so a table added
// to loadAll belongs in kEveryLoad (or kChapterFiveLoad) as well; one left out is still read, only on its own.
#include <vector>

#include "core/TableReader.h"

namespace csvmanager_tables {

// Score and relationship references, avatar, order codes.
inline constexpr TableLayout kScoreReference{.member = "scoreReference.csv", .minFields = 5};
inline constexpr TableLayout kRelationshipReference{.member = "relationshipReference.csv", .minFields = 3};
inline constexpr TableLayout kAvatarComponents{.member = "AvatarComponents.csv", .minFields = 17};
inline constexpr TableLayout kAvatarColors{.member = "AvatarColors.csv", .minFields = 6};
inline constexpr TableLayout kZuzuzOrderCodes{.member = "zuzuzOrderCodes.csv", .minFields = 4};

// Night shop, promotions, store, title popups.
inline constexpr TableLayout kUpgrades{.member = "upgrades.csv", .minFields = 13, .perLanguage = true};
inline constexpr TableLayout kRepairs{.member = "repairs.csv", .minFields = 8};
inline constexpr TableLayout kDrPriceItems{.member = "drPriceItems.csv", .minFields = 6, .perLanguage = true};
inline constexpr TableLayout kFlowerItems{.member = "flowerItems.csv", .minFields = 5, .perLanguage = true};
inline constexpr TableLayout kAutoOrderBalance{.member = "autoOrderBalance.csv", .minFields = 5};
inline constexpr TableLayout kPromoAds{.member = "promoAdData.csv", .minFields = 9, .perLanguage = true};
inline constexpr TableLayout kPromoAdChances{.member = "promoAdChance.csv", .minFields = 4};
inline constexpr TableLayout kChapter4PromoAds{.member = "chapter4PromoAd.csv", .minFields = 12, .perLanguage = true};
inline constexpr TableLayout kIapStoreItems{.member = "iapStoreItems.csv", .minFields = 10};
inline constexpr TableLayout kIapStoreBundleItems{.member = "iapStoreBundleItems.csv", .minFields = 11};
inline constexpr TableLayout kIapStoreGroups{.member = "iapStoreGroups.csv", .minFields = 6};
inline constexpr TableLayout kTitlePopups{.member = "titlePopups.csv", .minFields = 14};
inline constexpr TableLayout kPassTitlePopups{.member = "zuzuzPassTitlePopups.csv", .minFields = 16};

// Garden.
inline constexpr TableLayout kGardenStoreItems{
    .member = "gardenPrepStoreItems.csv", .minFields = 12, .perLanguage = true};
inline constexpr TableLayout kGardenPlants{.member = "gardenPrepPlantData.csv", .minFields = 17};
inline constexpr TableLayout kGardenWeedRewards{.member = "gardenPrepWeedRewards.csv", .minFields = 3};

// Quests, news, refusals, the four line tables.
inline constexpr TableLayout kMyPadQuests{.member = "myPadQuests.csv", .minFields = 10};
inline constexpr TableLayout kMyPadPremiumQuests{.member = "myPadPremiumQuests.csv", .minFields = 10};
inline constexpr TableLayout kNews{.member = "news.csv", .minFields = 9, .perLanguage = true};
inline constexpr TableLayout kRefuseResponses{.member = "refuseResponses.csv", .minFields = 2, .perLanguage = true};
inline constexpr TableLayout kPopupLines{.member = "popupLines.csv", .minFields = 2, .perLanguage = true};
inline constexpr TableLayout kQuestAppLines{.member = "questAppLines.csv", .minFields = 2, .perLanguage = true};
inline constexpr TableLayout kStoryAppLines{.member = "storyAppLines.csv", .minFields = 2, .perLanguage = true};
inline constexpr TableLayout kMiscLines{.member = "miscLines.csv", .minFields = 2, .perLanguage = true};

// Events. The first row of the recurring rewards needs a third field (it carries the step); the three-day
// tasks and the pizza pass need more fields as their rows say. Their readers check those themselves.
inline constexpr TableLayout kGenericEvents{.member = "genericEventsInfo.csv", .minFields = 14};
inline constexpr TableLayout kHalloweenLevels{.member = "halloween2021.csv", .minFields = 6};
inline constexpr TableLayout kSummerEventPopupData{.member = "SummerEventPopupData.csv", .minFields = 2};
inline constexpr TableLayout kRecurringEventRewards{.member = "recurringEventRewards.csv", .minFields = 2};
inline constexpr TableLayout kRecurringEventTasks{
    .member = "recurringEventTasks.csv", .minFields = 8, .perLanguage = true};
inline constexpr TableLayout kRecurringEventTimeAttacks{.member = "recurringEventTimeAttack.csv", .minFields = 13};
inline constexpr TableLayout kThreeDayEventTasks{.member = "threeDayEventTasks.csv", .minFields = 11};
inline constexpr TableLayout kZuzuzPass{.member = "zuzuzPass.csv"};
inline constexpr TableLayout kPastEventStories{.member = "pastEventStories.csv", .minFields = 7};

// Chapter 5. The investigation has two heading lines, so it keeps its first line and passes over two rows.
inline constexpr TableLayout kCh5Investigation{
    .member = "ch5Investigation.csv", .minFields = 20, .perLanguage = true, .hasHeader = false, .firstRow = 2};
inline constexpr TableLayout kCh5Appointments{.member = "ch5Appointment.csv", .minFields = 4};
inline constexpr TableLayout kCh5CollectableItems{
    .member = "ch5CollectableItems.csv", .minFields = 11, .perLanguage = true};
inline constexpr TableLayout kCh5CharacterDescriptions{
    .member = "ch5CharacterDescriptions.csv", .minFields = 7, .perLanguage = true};
inline constexpr TableLayout kCh5CharacterInfo{.member = "ch5CharacterInfo.csv", .minFields = 9, .perLanguage = true};

// What loadAll reads, before chapter 5 and from it on.
inline const std::vector<TableLayout> kEveryLoad = {kScoreReference,
                                                    kRelationshipReference,
                                                    kUpgrades,
                                                    kRepairs,
                                                    kGardenStoreItems,
                                                    kGardenPlants,
                                                    kGardenWeedRewards,
                                                    kGenericEvents,
                                                    kMyPadQuests,
                                                    kMyPadPremiumQuests,
                                                    kPromoAds,
                                                    kPromoAdChances,
                                                    kChapter4PromoAds,
                                                    kDrPriceItems,
                                                    kFlowerItems,
                                                    kHalloweenLevels,
                                                    kSummerEventPopupData,
                                                    kAutoOrderBalance,
                                                    kPopupLines,
                                                    kQuestAppLines,
                                                    kStoryAppLines,
                                                    kMiscLines,
                                                    kRecurringEventRewards,
                                                    kRecurringEventTasks,
                                                    kRecurringEventTimeAttacks,
                                                    kRefuseResponses,
                                                    kAvatarComponents,
                                                    kAvatarColors,
                                                    kIapStoreItems,
                                                    kIapStoreBundleItems,
                                                    kIapStoreGroups,
                                                    kTitlePopups,
                                                    kPassTitlePopups,
                                                    kThreeDayEventTasks,
                                                    kZuzuzPass,
                                                    kNews,
                                                    kPastEventStories,
                                                    kZuzuzOrderCodes};
inline const std::vector<TableLayout> kChapterFiveLoad = {kCh5Investigation, kCh5Appointments, kCh5CollectableItems,
                                                          kCh5CharacterDescriptions, kCh5CharacterInfo};

}  // namespace csvmanager_tables
