// The game-state manager's start-up, reload and working state.
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"
#include "game/art/CounterScale.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderQueue.h"
#include "game/reviews/ReviewSystem.h"
#include "game/social/SocialLocalManager.h"
#include "game/toppings/ToppingSkins.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/QuestSystem.h"
#include "game/visits/CustomerReactions.h"

namespace gamemanager_core_detail {

constexpr const char* kVisitsTable = "quests.csv";
constexpr const char* kStoriesTable = "stories.csv";
constexpr const char* kReviewsTable = "reviews.csv";

// One step of loading the game data: what it reads, whether a change of language reads it again, and the
// manager's own archive member it reads (read ahead with the others), if any.
struct DataLoad {
    void (*load)(GameManager& manager);
    bool onLanguageChange;
    const TableLayout* table;
};

// Every step, in load order: later steps resolve names against what earlier ones read. A new table is one
// more line here.
const std::vector<DataLoad>& dataLoads() {
    namespace t = gamemanager_tables;
    static const std::vector<DataLoad> loads = {
        {[](GameManager&) { CSVManager::getInstance()->loadAll(PlayerProfile::getInstance()->getCurrentChapter()); },
         true, nullptr},
        {[](GameManager&) { DecorManager::getInstance()->loadData(); }, true, nullptr},
        {[](GameManager& m) { m.readSpriteSheetTable(); }, false, nullptr},
        {[](GameManager& m) { OrderQueue::getInstance()->loadDialogs(m.tableReader()); }, true,
         &OrderQueue::kDialogTable},
        {[](GameManager& m) {
             CustomerPool::getInstance()->build(m, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
         },
         true, nullptr},
        {[](GameManager& m) { m.loadStories(); }, true, nullptr},
        {[](GameManager&) { QuestSystem::getInstance()->loadVisits(kVisitsTable); }, false, nullptr},
        {[](GameManager& m) { m.loadDazodOptions(); }, true, &t::kDazodOptions},
        {[](GameManager& m) { m.loadSauceOptions(); }, true, &t::kSauceOptions},
        {[](GameManager& m) { m.loadCookOptions(); }, true, &t::kCookOptions},
        {[](GameManager& m) { m.loadReviews(); }, true, nullptr},
        {[](GameManager&) {
             AchievementSystem::getInstance()->load(
                 getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
         },
         true, nullptr},
        {[](GameManager& m) { m.loadLocalNotifications(); }, true, &t::kLocalNotifications},
        {[](GameManager& m) { m.loadDayLengths(); }, true, &t::kDayLengths},
        {[](GameManager& m) { OrderQueue::getInstance()->loadAutoOrders(m.tableReader()); }, true,
         &OrderQueue::kAutoOrderTable},
        {[](GameManager& m) { m.loadToppings(t::kToppings.member); }, false, &t::kToppings},
        {[](GameManager& m) { ToppingSkins::getInstance()->load(m, *PlayerProfile::getInstance()); }, true, nullptr},
        {[](GameManager&) { EventSystem::getInstance()->loadStories(); }, true, nullptr},
        {[](GameManager&) { SocialLocalManager::getInstance()->loadNPCs(); }, true, nullptr},
    };
    return loads;
}

// Runs the steps of a start-up (every one) or of a change of language, with the manager's own archive
// members decrypted together up front when they come from the archive.
void runDataLoads(GameManager& manager, const TableReader& tables, bool languageChange) {
    std::vector<TableLayout> members;
    for (const DataLoad& step : dataLoads())
        if (step.table && (step.onLanguageChange || !languageChange)) members.push_back(*step.table);
    DataArchiveSession archive;
    if (tables.readsArchive()) archive.readAhead(tables.membersOf(members));
    for (const DataLoad& step : dataLoads())
        if (step.onLanguageChange || !languageChange) step.load(manager);
}

}  // namespace gamemanager_core_detail

GameManager::GameManager() = default;
// The run's score-line bags end with the rules, so a fresh game starts with fresh bags.
GameManager::~GameManager() { ScoreReactionBags::destroyInstance(); }

void GameManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }

TableReader GameManager::tableReader() const {
    TableReader reader;
    reader.setSource(tableSource_);
    reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    return reader;
}

void GameManager::connectCoreServices() {
    CSVManager::getInstance()->setLanguageCodeSource([] { return normalizeLanguageCode(getGameLanguageCode(false)); });
}

void GameManager::init() {
    connectCoreServices();
    gamemanager_core_detail::runDataLoads(*this, tableReader(), false);
    CustomerVoices::getInstance()->startTalkAt(static_cast<uint32_t>(randomValue()));
    CounterScale::getInstance().setLargeScreen(isLargeScreen());
    initialised_ = true;
}

void GameManager::reloadData() {
    gamemanager_core_detail::runDataLoads(*this, tableReader(), true);
    ScoreReactionBags::getInstance()->reset();
}

int32_t GameManager::getDay() const { return static_cast<int32_t>(PlayerProfile::getInstance()->getDay()); }

void GameManager::loadStories() {
    DialogueSystem::getInstance()->loadStories(
        getLocalizedFileName(gamemanager_core_detail::kStoriesTable, getGameLanguageCode(false)));
}

void GameManager::loadReviews() {
    ReviewSystem::getInstance()->loadReviews(
        getLocalizedFileName(gamemanager_core_detail::kReviewsTable, getGameLanguageCode(false)));
}
