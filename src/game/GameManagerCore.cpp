// The game-state manager's start-up, reload and working state.
#include <cmath>
#include <utility>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "game/EventSystem.h"
#include "game/GameManager.h"
#include "game/GameManagerLinks.h"
#include "game/GameManagerTables.h"

namespace gamemanager_core_detail {

constexpr const char* kVisitsTable = "quests.csv";
constexpr const char* kStoriesTable = "stories.csv";
constexpr const char* kReviewsTable = "reviews.csv";

}  // namespace gamemanager_core_detail

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }

TableReader GameManager::tableReader() const {
    TableReader reader;
    reader.setSource(tableSource_);
    reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    return reader;
}

void GameManager::connectCoreServices() {
    CSVManager* tables = CSVManager::getInstance();
    tables->setLanguageCodeSource([] { return normalizeLanguageCode(getGameLanguageCode(false)); });
    tables->setChapterSource([] { return gm_links::getCurrentChapter(); });
    tables->setConditionCheck(
        [](const std::vector<ConditionTerm>& terms) { return gm_links::areDecorConditionsMet(terms); });
    PlayerProfile::GameRuleHooks hooks;
    hooks.restockGardenStore = [] { GameManager::getInstance()->refreshGardenStore(); };
    hooks.restockRegularGardenStore = [] { GameManager::getInstance()->refreshGardenRegularStore(); };
    hooks.isRainyDay = [] {
        const GameManager* manager = GameManager::getInstance();
        return manager->isRainDay() && !manager->isWinter22Active();
    };
    PlayerProfile::setGameRuleHooks(hooks);
}

void GameManager::init() {
    connectCoreServices();
    // Every table below comes out of one opening of the data archive, ours decrypted with the registry's.
    DataArchiveSession archive;
    if (const TableReader tables = tableReader(); tables.readsArchive())
        archive.readAhead(tables.membersOf(gamemanager_tables::kStartUpLoad));
    CSVManager::getInstance()->loadAll();
    gm_links::loadDecorCatalogue();
    readSpriteSheetTable();
    loadOrderDialogs();
    buildCustomerPool();
    loadStories();
    gm_links::loadVisits(gamemanager_core_detail::kVisitsTable);
    loadDazodOptions();
    loadSauceOptions();
    loadCookOptions();
    loadReviews();
    loadAchievements();
    loadLocalNotifications();
    loadDayLengths();
    loadAutoOrders();
    loadToppings(gamemanager_tables::kToppings.member);
    loadToppingSkins();
    EventSystem::getInstance()->loadStories();
    gm_links::loadLocalFriends();
    talkSoundCounter = static_cast<uint32_t>(randomValue());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    largeScreen = isLargeScreenSize(window.width, window.height, gm_links::getScreenDpi());
}

void GameManager::reloadData() {
    DataArchiveSession archive;
    if (const TableReader tables = tableReader(); tables.readsArchive())
        archive.readAhead(tables.membersOf(gamemanager_tables::kReloadLoad));
    CSVManager::getInstance()->loadAll();
    gm_links::loadDecorCatalogue();
    loadOrderDialogs();
    buildCustomerPool();
    loadStories();
    loadDazodOptions();
    loadSauceOptions();
    loadCookOptions();
    loadReviews();
    loadAchievements();
    loadLocalNotifications();
    loadDayLengths();
    loadAutoOrders();
    loadToppingSkins();
    resetReactionBags();
    EventSystem::getInstance()->loadStories();
    gm_links::loadLocalFriends();
}

int32_t GameManager::getDay() const { return static_cast<int32_t>(PlayerProfile::getInstance()->getDay()); }

void GameManager::loadStories() {
    gm_links::loadStories(getLocalizedFileName(gamemanager_core_detail::kStoriesTable, getGameLanguageCode(false)));
}

void GameManager::loadReviews() {
    gm_links::loadReviews(getLocalizedFileName(gamemanager_core_detail::kReviewsTable, getGameLanguageCode(false)));
}

bool GameManager::isLargeScreenSize(float widthPixels, float heightPixels, float dpi) {
    if (dpi <= 0.0f) return false;
    // In single precision, so a diagonal that computes to 6.995 rounds up to 7.00.
    const float width = widthPixels / dpi;
    const float height = heightPixels / dpi;
    const float diagonal = std::round(std::sqrt(width * width + height * height) * 100.0f) / 100.0f;
    return diagonal >= 7.0f;
}
