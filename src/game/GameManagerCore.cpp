// The game-state manager's start-up, reload and working state.
#include <cmath>
#include <utility>

#include "characters/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/GameManagerLinks.h"
#include "quests/QuestSystem.h"
#include "quests/ReviewSystem.h"
#include "social/SocialLocalManager.h"

namespace gamemanager_core_detail {

constexpr const char* kToppingsTable = "toppings.csv";
constexpr const char* kVisitsTable = "quests.csv";
constexpr const char* kStoriesTable = "stories.csv";
constexpr const char* kReviewsTable = "reviews.csv";

}  // namespace gamemanager_core_detail

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }

CsvRows GameManager::readTable(const std::string& member, bool hasHeader) const {
    if (tableSource_) return tableSource_(member, hasHeader);
    return loadGameTable(member, hasHeader);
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
    // The day's weather joins with the day rules; until then every day is dry.
    PlayerProfile::setGameRuleHooks(hooks);
}

void GameManager::init() {
    connectCoreServices();
    CSVManager::getInstance()->loadAll();
    gm_links::loadDecorCatalogue();
    readSpriteSheetTable();
    // The order dialogs and the customer pool join here when the order rules arrive.
    loadStories();
    QuestSystem::getInstance()->loadVisits(gamemanager_core_detail::kVisitsTable);
    loadDazodOptions();
    loadSauceOptions();
    loadCookOptions();
    loadReviews();
    // The achievement table and the automatic orders join here.
    loadLocalNotifications();
    loadDayLengths();
    loadToppings(gamemanager_core_detail::kToppingsTable);
    loadToppingSkins();
    // The event stories are built here once the event-story registry arrives.
    SocialLocalManager::getInstance()->loadNPCs();
    talkSoundCounter = static_cast<uint32_t>(randomValue());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    largeScreen = isLargeScreenSize(window.width, window.height, gm_links::getScreenDpi());
}

void GameManager::reloadData() {
    CSVManager::getInstance()->loadAll();
    gm_links::loadDecorCatalogue();
    // The order dialogs and the customer pool are read again here with the order rules.
    loadStories();
    loadDazodOptions();
    loadSauceOptions();
    loadCookOptions();
    loadReviews();
    // And the achievements and automatic orders, when they arrive.
    loadLocalNotifications();
    loadDayLengths();
    loadToppingSkins();
    // The cached reaction lines, the event stories: dropped and rebuilt here when they arrive.
    SocialLocalManager::getInstance()->loadNPCs();
}

void GameManager::loadStories() {
    DialogueSystem::getInstance()->loadStories(
        getLocalizedFileName(gamemanager_core_detail::kStoriesTable, getGameLanguageCode(false)));
}

void GameManager::loadReviews() {
    ReviewSystem::getInstance()->loadReviews(
        getLocalizedFileName(gamemanager_core_detail::kReviewsTable, getGameLanguageCode(false)));
}

bool GameManager::isLargeScreenSize(float widthPixels, float heightPixels, float dpi) {
    if (dpi <= 0.0f) return false;
    // In single precision, so a diagonal that computes to 6.995 rounds up to 7.00.
    const float width = widthPixels / dpi;
    const float height = heightPixels / dpi;
    const float diagonal = std::round(std::sqrt(width * width + height * height) * 100.0f) / 100.0f;
    return diagonal >= 7.0f;
}
