// Which tables the game reads at start-up and on a change of language, and in what order.
#include "game/loading/GameDataLoad.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "core/TableReader.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"
#include "game/achievements/AchievementSystem.h"
#include "game/art/CounterScale.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/events/EventSystem.h"
#include "game/net/ServerAPI.h"
#include "game/orders/OrderQueue.h"
#include "game/reviews/ReviewSystem.h"
#include "game/social/SocialLocalManager.h"
#include "game/title/GameReset.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/CustomerReactions.h"
#include "game/visits/QuestSystem.h"

namespace game_data_load_detail {

constexpr const char* kVisitsTable = "quests.csv";
constexpr const char* kStoriesTable = "stories.csv";

// One step of loading the game data: what it reads, whether a change of language reads it again, and the
// archive member of the catalogues or the order queue it reads (read ahead with the others), if any.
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
        {[](GameManager&) {
             DialogueSystem::getInstance()->loadStories(
                 getLocalizedFileName(kStoriesTable, getGameLanguageCode(false)));
         },
         true, nullptr},
        {[](GameManager&) { QuestSystem::getInstance()->loadVisits(kVisitsTable); }, false, nullptr},
        {[](GameManager& m) { m.loadDazodOptions(); }, true, &t::kDazodOptions},
        {[](GameManager& m) { m.loadSauceOptions(); }, true, &t::kSauceOptions},
        {[](GameManager& m) { m.loadCookOptions(); }, true, &t::kCookOptions},
        {[](GameManager&) { ReviewSystem::getInstance()->loadInGameLanguage(); }, true, nullptr},
        {[](GameManager&) {
             AchievementSystem* achievements = AchievementSystem::getInstance();
             achievements->setVariableReader("toppings_unlocked", [] {
                 return PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).countOwned();
             });
             achievements->setVariableReader("total_upgrades_unlocked", [] {
                 return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).countOwned();
             });
             achievements->load(getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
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

// Runs the steps of a start-up (every one) or of a change of language, with the archive members of the steps
// that name one decrypted together up front when they come from the archive.
void runDataLoads(GameManager& manager, bool languageChange) {
    const TableReader tables = manager.tableReader();
    std::vector<TableLayout> members;
    for (const DataLoad& step : dataLoads())
        if (step.table && (step.onLanguageChange || !languageChange)) members.push_back(*step.table);
    DataArchiveSession archive;
    if (tables.readsArchive()) archive.readAhead(tables.membersOf(members));
    for (const DataLoad& step : dataLoads())
        if (step.onLanguageChange || !languageChange) step.load(manager);
}

}  // namespace game_data_load_detail

void GameDataLoad::load() {
    // The table registry reads the game language.
    CSVManager::getInstance()->setLanguageCodeSource([] { return normalizeLanguageCode(getGameLanguageCode(false)); });
    game_data_load_detail::runDataLoads(*GameManager::getInstance(), false);
    CustomerVoices::getInstance()->startTalkAt(static_cast<uint32_t>(randomValue()));
    CounterScale::getInstance().setLargeScreen(isLargeScreen());
    connectAccountChanges();
    loaded_ = true;
}

void GameDataLoad::connectAccountChanges() {
    ServerAPI::getInstance()->setAccountChanges({
        .newGame = [] { GameReset(*PlayerProfile::getInstance()).run(true); },
        .reloadData = [] { GameDataLoad::getInstance()->reload(); },
    });
}

void GameDataLoad::reload() {
    game_data_load_detail::runDataLoads(*GameManager::getInstance(), true);
    // A fresh language draws its score lines afresh.
    ScoreReactionBags::getInstance()->reset();
}
