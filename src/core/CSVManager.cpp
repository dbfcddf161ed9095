#include "core/CSVManager.h"

#include <optional>

#include "core/CSVManagerTables.h"

namespace csvmanager_detail {

std::string findLine(const std::map<std::string, std::string>& table, const std::string& key) {
    auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

}  // namespace csvmanager_detail

CSVManager::CSVManager() = default;
CSVManager::~CSVManager() = default;

void CSVManager::setTableSource(TableSource source) { reader_.setSource(std::move(source)); }
void CSVManager::setLanguageCodeSource(std::function<std::string()> source) {
    reader_.setLanguageCodeSource(std::move(source));
}

// --- loading everything -----------------------------------------------------------------------------

void CSVManager::loadAll(int chapter) {
    namespace tables = csvmanager_tables;
    // The investigation tables are large and only chapter 5 reads them; before it they keep whatever an
    // earlier load left, or stay empty.
    const bool chapterFive = chapter > 4;
    // Read from the archive, every member comes out of one opening of it, decrypted together before the
    // first table is read.
    std::optional<DataArchiveSession> archive;
    if (reader_.readsArchive()) {
        archive.emplace();
        archive->readAhead(reader_.membersOf(tables::kEveryLoad));
        if (chapterFive) archive->readAhead(reader_.membersOf(tables::kChapterFiveLoad));
    }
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
    if (chapterFive) {
        loadChapter5Tables();
    }
    loadZuzuzOrderCodes();
}

void CSVManager::loadChapter5Tables() {
    loadCh5Investigation();
    loadCh5Appointments();
    loadCh5CollectableItems();
    loadCh5CharacterDescriptions();
    loadCh5CharacterInfo();
}

void CSVManager::loadLineTables() {
    namespace tables = csvmanager_tables;
    const std::pair<std::map<std::string, std::string>*, const TableLayout*> lineTables[] = {
        {&popupLines_, &tables::kPopupLines},
        {&questAppLines_, &tables::kQuestAppLines},
        {&storyAppLines_, &tables::kStoryAppLines},
        {&miscLines_, &tables::kMiscLines}};
    for (const auto& [lines, layout] : lineTables) {
        lines->clear();
        reader_.read(*layout, [lines = lines](const CsvRow& row) { (*lines)[row[0]] = row[1]; });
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
