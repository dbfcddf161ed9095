#include "core/CSVManager.h"

#include <stdexcept>

#include "core/LanguageUtils.h"
#include "engine/base/Log.h"

namespace csvmanager_detail {

std::string findLine(const std::map<std::string, std::string>& table, const std::string& key) {
    auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

}  // namespace csvmanager_detail

CSVManager::CSVManager() = default;
CSVManager::~CSVManager() = default;

void CSVManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }
void CSVManager::setLanguageCodeSource(std::function<std::string()> source) { languageCodeSource_ = std::move(source); }
void CSVManager::setChapterSource(std::function<int()> source) { chapterSource_ = std::move(source); }
void CSVManager::setConditionCheck(ConditionCheck check) { conditionCheck_ = std::move(check); }

// --- reading ----------------------------------------------------------------------------------------

CsvRows CSVManager::readMember(const std::string& member, bool hasHeader) {
    if (tableSource_) return tableSource_(member, hasHeader);
    return loadGameTable(member, hasHeader);
}

CsvRows CSVManager::readTable(const std::string& member, bool perLanguage, bool hasHeader) {
    const std::string code = perLanguage && languageCodeSource_ ? languageCodeSource_() : std::string();
    return readTableInLanguage(member, code,
                               [this, hasHeader](const std::string& name) { return readMember(name, hasHeader); });
}

bool CSVManager::rowFits(const CsvRow& row, size_t needed, const std::string& table, size_t index) const {
    if (row.size() >= needed) return true;
    engine::log("%s: row %zu has %zu fields where %zu are needed; skipped", table.c_str(), index + 1, row.size(),
                needed);
    return false;
}

// --- loading everything -----------------------------------------------------------------------------

void CSVManager::loadAll() {
    loadScoreReference();
    loadRelationshipReference();
    loadUpgrades();
    loadRepairs();
    loadGardenStoreItems();
    loadGardenPlants();
    loadGardenWeedRewards();
    loadGenericEvents();
    loadMyPadQuests();
    loadMyPadPremiumQuests();
    loadPromoAds();
    loadPromoAdChances();
    loadChapter4PromoAds();  // resolves ad names against the promo ads just read
    loadDrPriceItems();
    loadFlowerItems();
    loadHalloweenLevels();
    loadSummerEventPopupData();
    loadAutoOrderBalance();
    loadLineTables();
    loadRecurringEventRewards();
    loadRecurringEventTasks();
    loadRecurringEventTimeAttacks();
    loadRefuseResponses();
    loadAvatarComponents();
    loadAvatarColors();
    iapStoreItems_.clear();
    loadIapStoreItems();
    loadIapStoreBundleItems();
    loadIapStoreGroups();  // files the store items just read by group
    loadTitlePopups();
    loadZuzuzPassTitlePopups();  // appends to the title popups as well
    loadThreeDayEventTasks();
    loadZuzuzPass();
    loadNews();
    loadPastEventStories();
    // The investigation tables are large and only chapter 5 reads them; before it they keep whatever an
    // earlier load left, or stay empty.
    if ((chapterSource_ ? chapterSource_() : 1) > 4) {
        loadCh5Investigation();
        loadCh5Appointments();
        loadCh5CollectableItems();
        loadCh5CharacterDescriptions();
        loadCh5CharacterInfo();
    }
    loadZuzuzOrderCodes();
}

void CSVManager::loadLineTables() {
    const std::pair<std::map<std::string, std::string>*, const char*> tables[] = {
        {&popupLines_, "popupLines.csv"},
        {&questAppLines_, "questAppLines.csv"},
        {&storyAppLines_, "storyAppLines.csv"},
        {&miscLines_, "miscLines.csv"}};
    for (const auto& [table, member] : tables) {
        table->clear();
        const CsvRows rows = readTable(member, true);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rowFits(rows[i], 2, member, i)) (*table)[rows[i][0]] = rows[i][1];
    }
}

std::string CSVManager::getPopupLine(const std::string& key) const {
    return csvmanager_detail::findLine(popupLines_, key);
}
std::string CSVManager::getQuestAppLine(const std::string& key) const {
    return csvmanager_detail::findLine(questAppLines_, key);
}
std::string CSVManager::getStoryAppLine(const std::string& key) const {
    return csvmanager_detail::findLine(storyAppLines_, key);
}
std::string CSVManager::getMiscLine(const std::string& key) const {
    return csvmanager_detail::findLine(miscLines_, key);
}
