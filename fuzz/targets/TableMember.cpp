// Any bytes as one table member, read by the one loader the game reads that member with; every other member
// that loader asks for reads as a heading line only. A name no loader owns is read as a generic event's task
// table, since the event table may name any member for its tasks. The loaders promise to skip what they
// cannot use with a log line, so no exception may leave them: the source here never throws.
//
// One input costs one member's reading: only the singletons that own what the loader fills are made afresh,
// so a run reaches thousands of inputs a second instead of reloading every table each time.
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Singleton.h"
#include "engine/services/FileUtils.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderQueue.h"
#include "game/reviews/ReviewSystem.h"
#include "game/visits/QuestSystem.h"

namespace fuzz_targets {

namespace {

// The input being read; the sources below read it, so they stay valid between inputs.
struct Input {
    std::string member;
    std::string text;
};

Input& input() {
    static Input current;
    return current;
}

CsvRows sourceRows(const std::string& asked, bool hasHeader) {
    const Input& now = input();
    return splitCsvText(asked == now.member ? now.text : std::string("heading\n"), "#", hasHeader);
}

// Every loader reads through the source above (a fresh owner has none yet).
void pointSourcesAtInput() {
    CSVManager::getInstance()->setTableSource(sourceRows);
    GameManager::getInstance()->setTableSource(sourceRows);
    DecorManager::getInstance()->setTableSource(sourceRows);
    AchievementSystem::getInstance()->setTableSource(sourceRows);
    ReviewSystem::getInstance()->setTableSource(sourceRows);
    QuestSystem::getInstance()->setVisitTableSource(sourceRows);
    DialogueSystem::getInstance()->setTableSource([](const std::string& asked) { return sourceRows(asked, true); });
}

void readStore() {
    CSVManager* tables = CSVManager::getInstance();
    tables->loadIapStoreItems();
    tables->loadIapStoreBundleItems();
    tables->loadIapStoreGroups();
}

void readSpriteSheets() {
    const std::string folder = fuzz_support::writableFolder();
    std::ofstream(folder + input().member, std::ios::binary | std::ios::trunc) << input().text;
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
    GameManager* rules = GameManager::getInstance();
    rules->readSpriteSheetTable();
    for (const CsvRow& row : CsvRows(rules->spriteSheetCounts()))
        if (!row.empty()) (void)rules->getSpriteSheetParts(row[0]);
}

// A generic event's task table, read the four ways the events read one: with and without a condition column,
// for the short and the long event.
void readEventTasks(const std::string& member) {
    if (member.size() <= 4 || !member.ends_with(".csv")) return;  // the events name their members "<table>.csv"
    const std::string table = member.substr(0, member.size() - 4);
    CSVManager* tables = CSVManager::getInstance();
    for (int steps : {5, 10}) {
        tables->loadGenericEventTasks(steps, table);
        tables->loadGenericEventTasksNoConditions(steps, table);
    }
}

// A member's reading: the singletons it fills (dropped first, so each input starts from a fresh one) and the
// loader call.
struct MemberRead {
    std::vector<void (*)()> owners;
    std::function<void()> read;
};

template <class Owner>
constexpr void (*dropOf())() {
    return &engine::Singleton<Owner>::destroyInstance;
}

// A member the table registry reads with `load`.
MemberRead registryTable(void (CSVManager::*load)()) {
    return {{dropOf<CSVManager>()}, [load] { (CSVManager::getInstance()->*load)(); }};
}

// A member the game rules read with `load`.
MemberRead rulesTable(void (GameManager::*load)()) {
    return {{dropOf<GameManager>()}, [load] { (GameManager::getInstance()->*load)(); }};
}

const std::map<std::string, MemberRead>& memberReads() {
    constexpr auto registry = dropOf<CSVManager>();
    constexpr auto rules = dropOf<GameManager>();
    static const std::map<std::string, MemberRead> reads = {
        // The table registry, one reader per member.
        {"scoreReference.csv", registryTable(&CSVManager::loadScoreReference)},
        {"relationshipReference.csv", registryTable(&CSVManager::loadRelationshipReference)},
        {"upgrades.csv", registryTable(&CSVManager::loadUpgrades)},
        {"repairs.csv", registryTable(&CSVManager::loadRepairs)},
        {"gardenPrepStoreItems.csv", registryTable(&CSVManager::loadGardenStoreItems)},
        {"gardenPrepPlantData.csv", registryTable(&CSVManager::loadGardenPlants)},
        {"gardenPrepWeedRewards.csv", registryTable(&CSVManager::loadGardenWeedRewards)},
        {"genericEventsInfo.csv", registryTable(&CSVManager::loadGenericEvents)},
        {"myPadQuests.csv", registryTable(&CSVManager::loadMyPadQuests)},
        {"myPadPremiumQuests.csv", registryTable(&CSVManager::loadMyPadPremiumQuests)},
        {"promoAdData.csv", registryTable(&CSVManager::loadPromoAds)},
        {"promoAdChance.csv", registryTable(&CSVManager::loadPromoAdChances)},
        {"chapter4PromoAd.csv", registryTable(&CSVManager::loadChapter4PromoAds)},
        {"drPriceItems.csv", registryTable(&CSVManager::loadDrPriceItems)},
        {"flowerItems.csv", registryTable(&CSVManager::loadFlowerItems)},
        {"halloween2021.csv", registryTable(&CSVManager::loadHalloweenLevels)},
        {"SummerEventPopupData.csv", registryTable(&CSVManager::loadSummerEventPopupData)},
        {"autoOrderBalance.csv", registryTable(&CSVManager::loadAutoOrderBalance)},
        {"popupLines.csv", registryTable(&CSVManager::loadLineTables)},
        {"questAppLines.csv", registryTable(&CSVManager::loadLineTables)},
        {"storyAppLines.csv", registryTable(&CSVManager::loadLineTables)},
        {"miscLines.csv", registryTable(&CSVManager::loadLineTables)},
        {"recurringEventRewards.csv", registryTable(&CSVManager::loadRecurringEventRewards)},
        {"recurringEventTasks.csv", registryTable(&CSVManager::loadRecurringEventTasks)},
        {"recurringEventTimeAttack.csv", registryTable(&CSVManager::loadRecurringEventTimeAttacks)},
        {"refuseResponses.csv", registryTable(&CSVManager::loadRefuseResponses)},
        {"AvatarComponents.csv", registryTable(&CSVManager::loadAvatarComponents)},
        {"AvatarColors.csv", registryTable(&CSVManager::loadAvatarColors)},
        // The store's three files are read in a row: the groups file the items just read.
        {"iapStoreItems.csv", {{registry}, [] { readStore(); }}},
        {"iapStoreBundleItems.csv", {{registry}, [] { readStore(); }}},
        {"iapStoreGroups.csv", {{registry}, [] { readStore(); }}},
        {"titlePopups.csv", registryTable(&CSVManager::loadTitlePopups)},
        {"zuzuzPassTitlePopups.csv", registryTable(&CSVManager::loadZuzuzPassTitlePopups)},
        {"threeDayEventTasks.csv", registryTable(&CSVManager::loadThreeDayEventTasks)},
        {"zuzuzPass.csv", registryTable(&CSVManager::loadZuzuzPass)},
        {"news.csv", registryTable(&CSVManager::loadNews)},
        {"pastEventStories.csv", registryTable(&CSVManager::loadPastEventStories)},
        {"zuzuzOrderCodes.csv", registryTable(&CSVManager::loadZuzuzOrderCodes)},
        {"ch5Investigation.csv", registryTable(&CSVManager::loadCh5Investigation)},
        {"ch5Appointment.csv", registryTable(&CSVManager::loadCh5Appointments)},
        {"ch5CollectableItems.csv", registryTable(&CSVManager::loadCh5CollectableItems)},
        {"ch5CharacterDescriptions.csv", registryTable(&CSVManager::loadCh5CharacterDescriptions)},
        {"ch5CharacterInfo.csv", registryTable(&CSVManager::loadCh5CharacterInfo)},
        // The game rules' own tables.
        {"dialog.csv",
         {{dropOf<OrderQueue>()},
          [] { OrderQueue::getInstance()->loadDialogs(GameManager::getInstance()->tableReader()); }}},
        {"autoOrder.csv",
         {{dropOf<OrderQueue>()},
          [] { OrderQueue::getInstance()->loadAutoOrders(GameManager::getInstance()->tableReader()); }}},
        {"dazodOptions.csv", rulesTable(&GameManager::loadDazodOptions)},
        {"sauceOptions.csv", rulesTable(&GameManager::loadSauceOptions)},
        {"cookOptions.csv", rulesTable(&GameManager::loadCookOptions)},
        {"localNotifications.csv", rulesTable(&GameManager::loadLocalNotifications)},
        {"dayLengths.csv", rulesTable(&GameManager::loadDayLengths)},
        {"toppings.csv", {{rules}, [] { GameManager::getInstance()->loadToppings("toppings.csv"); }}},
        {"achievement.csv",
         {{dropOf<AchievementSystem>()},
          [] {
              AchievementSystem::getInstance()->load(
                  getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
          }}},
        {"items.csv", {{dropOf<DecorManager>()}, [] { DecorManager::getInstance()->loadData(); }}},
        {"itemCategories.csv", {{dropOf<DecorManager>()}, [] { DecorManager::getInstance()->loadData(); }}},
        {"reviews.csv", {{dropOf<ReviewSystem>()}, [] { ReviewSystem::getInstance()->loadReviews("reviews.csv"); }}},
        {"stories.csv",
         {{dropOf<DialogueSystem>()}, [] { DialogueSystem::getInstance()->loadStories("stories.csv"); }}},
        {"quests.csv", {{dropOf<QuestSystem>()}, [] { QuestSystem::getInstance()->loadVisits("quests.csv"); }}},
        // The loose table of sprite-sheet parts, read from the file and then asked for every sheet it names.
        {"spritesheetCounts.csv", {{rules}, [] { readSpriteSheets(); }}},
    };
    return reads;
}

}  // namespace

void readTableMember(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    Input& now = input();
    fuzz_support::splitNameLine(data, size, now.member, now.text);

    const auto& reads = memberReads();
    const auto own = reads.find(now.member);
    const bool eventTasks = own == reads.end();
    if (eventTasks) CSVManager::destroyInstance();
    else
        for (void (*drop)() : own->second.owners) drop();
    pointSourcesAtInput();
    if (eventTasks) readEventTasks(now.member);
    else own->second.read();
}

}  // namespace fuzz_targets
