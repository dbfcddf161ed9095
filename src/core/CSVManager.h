#pragma once
// The registry of the game's static tables. One instance, created empty on first use and kept until the
// program ends. loadAll() reads every table of the data archive in one fixed order when the game rules
// start or reload their data (after a change of language, or when a profile from the server replaces the
// local one); every subsystem then asks it for copies of whole tables, single rows by key, or texts of the
// four line tables. The generic event's task table is read on demand, the chapter-5 tables only once the
// story has reached chapter 5.
//
// A missing archive or member throws the reader's std::runtime_error out of loadAll (the loading step
// shows it and ends the game); lookups never fail, an absent key gives an empty result. A row with fewer
// fields than its reader uses is skipped with one log line. A per-language table that has no member for
// the current language is read in English, with one log line.
//
// The registry sits below the game rules and asks nothing of them: the game-state manager sets the game
// language's source at start-up and hands in the story chapter to loadAll and the condition check to the
// event-task filter.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/AutoOrderBalance.h"
#include "core/AvatarColor.h"
#include "core/AvatarComponentInfo.h"
#include "core/Ch5AppointmentEntry.h"
#include "core/Chapter4PromoAdChoice.h"
#include "core/Ch5CharacterDescription.h"
#include "core/Ch5CharacterInfo.h"
#include "core/Ch5CollectableItem.h"
#include "core/Ch5EvidenceGroup.h"
#include "core/ConditionTerm.h"
#include "core/TableReader.h"
#include "core/DrPriceItem.h"
#include "core/EventReward.h"
#include "core/FlowerItem.h"
#include "core/GardenPlant.h"
#include "core/GardenStoreItem.h"
#include "core/GardenWeedReward.h"
#include "core/GenericEventInfo.h"
#include "core/GenericEventTask.h"
#include "core/HalloweenLevel.h"
#include "core/IapStoreGroup.h"
#include "core/IapStoreItem.h"
#include "core/MypadQuest.h"
#include "core/NewsEntry.h"
#include "core/PastEventStory.h"
#include "core/PromoAdChance.h"
#include "core/PromoAdInfo.h"
#include "core/RecurringEventTask.h"
#include "core/RelationshipReference.h"
#include "core/RepairItem.h"
#include "core/ScoreReference.h"
#include "core/ThreeDayEventTask.h"
#include "core/TimeAttackLevel.h"
#include "core/TitlePopupInfo.h"
#include "core/UpgradeInfo.h"
#include "core/ZuzuzOrderCode.h"
#include "core/ZuzuzPassSeason.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class CSVManager : public engine::Ref, public engine::Singleton<CSVManager> {
public:
    // The bands of the score reference, in the order of their thresholds.
    enum Band { BandAverage = 0, BandOk = 1, BandGood = 2, BandGreat = 3, BandPerfect = 4 };

    ~CSVManager() override;

    // --- sources ------------------------------------------------------------------------------------
    // Where tables come from: (member name, header switch) -> rows. The default reads the data archive
    // with the archive password of the settings; tests hand in texts. An empty function restores it.
    using TableSource = std::function<CsvRows(const std::string& member, bool hasHeader)>;
    void setTableSource(TableSource source);
    // The game language's code ("" for English); English until set. Per-language tables are read as
    // getLocalizedFileName(table, code).
    void setLanguageCodeSource(std::function<std::string()> source);
    // Whether a condition list holds now: the game rules' answer, handed in where a table is filtered by it.
    using ConditionCheck = std::function<bool(const std::vector<ConditionTerm>&)>;

    // --- loading ------------------------------------------------------------------------------------
    // Every table, in the fixed order (later tables resolve names against earlier ones), the chapter-5 tables
    // only when `chapter` (the player's story chapter) is 5. Read from the data archive, the archive is opened
    // once for the whole load and its members decrypted together up front.
    void loadAll(int chapter);
    // The current generic event's task table ("<taskTable>.csv"), with a condition column and `stepCount`
    // reward steps, or without conditions. Either replaces the tasks.
    void loadGenericEventTasks(int stepCount, const std::string& taskTable);
    void loadGenericEventTasksNoConditions(int stepCount, const std::string& taskTable);

    // The single readers, in load order. Each empties its tables first.
    void loadScoreReference();
    void loadRelationshipReference();
    void loadUpgrades();
    void loadRepairs();
    void loadGardenStoreItems();
    void loadGardenPlants();
    void loadGardenWeedRewards();
    void loadGenericEvents();
    void loadMyPadQuests();
    void loadMyPadPremiumQuests();
    void loadPromoAds();
    void loadPromoAdChances();
    void loadChapter4PromoAds();
    void loadDrPriceItems();
    void loadFlowerItems();
    void loadHalloweenLevels();
    void loadSummerEventPopupData();
    void loadAutoOrderBalance();
    void loadLineTables();
    void loadRecurringEventRewards();
    void loadRecurringEventTasks();
    void loadRecurringEventTimeAttacks();
    void loadRefuseResponses();
    void loadAvatarComponents();
    void loadAvatarColors();
    void loadIapStoreItems();
    void loadIapStoreBundleItems();
    void loadIapStoreGroups();
    void loadTitlePopups();
    void loadZuzuzPassTitlePopups();
    void loadThreeDayEventTasks();
    void loadZuzuzPass();
    void loadNews();
    void loadPastEventStories();
    void loadCh5Investigation();
    void loadCh5Appointments();
    void loadCh5CollectableItems();
    void loadCh5CharacterDescriptions();
    void loadCh5CharacterInfo();
    // The five chapter-5 tables above, read once the story is past chapter 4.
    void loadChapter5Tables();
    void loadZuzuzOrderCodes();

    // --- shop catalogue -----------------------------------------------------------------------------
    std::vector<UpgradeInfo> getUpgrades() const { return upgrades_; }
    std::vector<RepairItem> getRepairs() const { return repairs_; }
    std::vector<DrPriceItem> getDrPriceItems() const { return drPriceItems_; }
    std::vector<FlowerItem> getFlowerItems() const { return flowerItems_; }
    // The first flower of that name; an empty one when none.
    FlowerItem getFlowerItem(const std::string& name) const;
    std::vector<AutoOrderBalance> getAutoOrderBalances() const { return autoOrderBalances_; }

    // --- store, promotions, title popups ------------------------------------------------------------
    // The first store item, items before bundles, with that id; an empty one when none.
    IapStoreItem getIapStoreItem(const std::string& id) const;
    // Groups from the highest order down.
    const std::vector<IapStoreGroup>& getIapStoreGroups() const { return iapStoreGroups_; }
    // Each group's offers: leading offers first, then the rest, each from the highest sort order down.
    const std::map<std::string, std::vector<IapStoreItem>>& getIapStoreItemsByGroup() const {
        return iapStoreItemsByGroup_;
    }
    // Searches "titlePopups.csv" rows first, then the pass popups; an empty one when none.
    TitlePopupInfo getTitlePopup(const std::string& id) const;
    std::vector<TitlePopupInfo> getTitlePopups() const { return titlePopups_; }
    std::vector<TitlePopupInfo> getPassTitlePopups() const { return passTitlePopups_; }
    std::vector<PromoAdInfo> getPromoAds() const { return promoAds_; }
    std::vector<PromoAdChance> getPromoAdChances() const { return promoAdChances_; }
    // The ad of a row number (its index column); an empty record (tier -1) for a number naming no row.
    PromoAdInfo getPromoAd(int32_t index) const;
    // Three choices per row of "chapter4PromoAd.csv".
    const std::vector<std::vector<Chapter4PromoAdChoice>>& getChapter4PromoAds() const { return chapter4PromoAds_; }
    // The three choices of a chapter-4 week (row 1 is week 1); three empty choices (tier -1, so no card shows)
    // for a week naming no row.
    std::vector<Chapter4PromoAdChoice> getChapter4PromoAdChoices(int32_t week) const;
    // The row number (index column) of the first promo ad with that key; -1 when none.
    int32_t getPromoAdIdByName(const std::string& name) const;

    // --- garden -------------------------------------------------------------------------------------
    std::vector<GardenStoreItem> getGardenStoreItems() const { return gardenStoreItems_; }
    std::vector<GardenWeedReward> getGardenWeedRewards() const { return gardenWeedRewards_; }
    // The plant at a position of the table; a default plant when the position is outside it.
    GardenPlant getGardenPlant(int index) const;
    std::vector<GardenPlant> getGardenPlantData() const { return gardenPlants_; }
    // The id (column 16) of the first plant of that name; -1 when none.
    int32_t getPlantIdByName(const std::string& name) const;

    // --- events -------------------------------------------------------------------------------------
    const std::vector<GenericEventInfo>& getGenericEvents() const { return genericEvents_; }
    // The current event's tasks whose conditions hold by `holds`, in table order; a task without conditions
    // always holds.
    std::vector<GenericEventTask> getActiveGenericEventTasks(const ConditionCheck& holds) const;
    std::vector<HalloweenLevel> getHalloweenLevels() const { return halloweenLevels_; }
    std::vector<std::pair<std::string, int32_t>> getSummerEventPopupData() const { return summerEventPopupData_; }
    std::vector<EventReward> getRecurringEventRewards() const { return recurringEventRewards_; }
    std::vector<RecurringEventTask> getRecurringEventTasks() const { return recurringEventTasks_; }
    std::vector<TimeAttackLevel> getRecurringEventTimeAttacks() const { return timeAttackLevels_; }
    std::map<int32_t, ThreeDayEventTask> getThreeDayEventTasks() const { return threeDayEventTasks_; }
    std::map<std::string, ZuzuzPassSeason> getZuzuzPassSeasons() const { return zuzuzPassSeasons_; }
    // The switched-on stories: order 0 or below first (lowest first), then positive orders (highest first).
    std::vector<PastEventStory> getPastEventStories() const;

    // --- quests, news, refusals ---------------------------------------------------------------------
    const std::vector<MypadQuest>& getMyPadQuests() const { return myPadQuests_; }
    const std::vector<MypadQuest>& getMyPadPremiumQuests() const { return myPadPremiumQuests_; }
    // The last premium quest of each type.
    const std::map<int32_t, MypadQuest>& getPremiumQuestsByType() const { return premiumQuestsByType_; }
    const std::map<std::string, std::vector<NewsEntry>>& getNews() const { return news_; }
    // The rows of one news key in file order; empty when none.
    std::vector<NewsEntry> getNewsEntry(const std::string& key) const;
    const std::map<int32_t, std::vector<std::string>>& getRefuseResponses() const { return refuseResponses_; }
    // One refusal line for that number: every line once before any repeats, never the same line twice in a
    // row while there is another. Empty when the number has none.
    std::string pickRefuseResponse(int32_t number);

    // --- line tables --------------------------------------------------------------------------------
    // The text under the key; empty when absent.
    std::string getPopupLine(const std::string& key) const;
    std::string getQuestAppLine(const std::string& key) const;
    std::string getStoryAppLine(const std::string& key) const;
    std::string getMiscLine(const std::string& key) const;

    // --- avatar, score, order codes -----------------------------------------------------------------
    std::map<int32_t, ScoreReference> getScoreReference() const { return scoreReference_; }
    // The scores at which "Average", "OK", "Good", "Great" and "Perfect" begin (index by Band).
    const std::array<int32_t, 5>& getBandThresholds() const { return bandThresholds_; }
    // Whether the score's whole part (rounded down) has a row whose penalty is not 100.
    bool isScorePaid(float score) const;
    std::map<int32_t, RelationshipReference> getRelationshipReference() const { return relationshipReference_; }
    std::vector<AvatarComponentInfo> getAvatarHeads() const { return avatarHeads_; }
    std::vector<AvatarComponentInfo> getAvatarBodies() const { return avatarBodies_; }
    std::map<int32_t, AvatarComponentInfo> getAvatarComponentMap() const { return avatarComponents_; }
    std::map<int32_t, AvatarColor> getAvatarColourMap() const { return avatarColors_; }
    // The parts' non-empty release-date keys (their `name`), in file order.
    const std::vector<std::string>& getAvatarReleaseKeys() const { return avatarReleaseKeys_; }
    std::map<std::string, ZuzuzOrderCode> getZuzuzOrderCodes() const { return zuzuzOrderCodes_; }
    // The codes in file order.
    const std::vector<std::string>& getZuzuzOrderCodeList() const { return zuzuzOrderCodeList_; }

    // --- chapter 5 ----------------------------------------------------------------------------------
    const std::vector<std::string>& getCh5InvestigationKeys() const { return ch5InvestigationKeys_; }
    std::map<std::string, Ch5EvidenceGroup> getCh5InvestigationTable() const { return ch5Investigation_; }
    Ch5EvidenceGroup getCh5EvidenceGroup(const std::string& name) const;
    std::map<std::string, Ch5AppointmentEntry> getCh5AppointmentTable() const { return ch5Appointments_; }
    Ch5AppointmentEntry getCh5AppointmentEntry(const std::string& name) const;
    // The first item with that number; an empty one (number 0) when none.
    Ch5CollectableItem getCh5CollectableItem(int32_t number) const;
    // The items of a category; all of them for an empty category.
    std::vector<Ch5CollectableItem> getCh5CollectableItems(const std::string& category) const;
    const std::vector<Ch5CharacterDescription>& getCh5CharacterDescriptions() const { return ch5Descriptions_; }
    Ch5CharacterDescription getCh5CharacterDescription(const std::string& name) const;
    std::vector<Ch5CharacterDescription> getCh5CharacterDescriptionsOf(const std::string& character) const;
    Ch5CharacterInfo getCh5CharacterInfo(const std::string& name) const;
    std::vector<Ch5CharacterInfo> getCh5CharacterInfoList() const { return ch5CharacterInfo_; }

private:
    friend class engine::Singleton<CSVManager>;
    CSVManager();

    // Appends the rows of one store file to the store items.
    void appendIapStoreItems(const TableLayout& layout, bool bundles);
    TitlePopupInfo parseTitlePopup(const CsvRow& row, size_t first) const;
    void readGenericEventTasks(int stepCount, const std::string& taskTable, bool withConditions);

    TableReader reader_;

    std::map<int32_t, ScoreReference> scoreReference_;
    std::map<int32_t, RelationshipReference> relationshipReference_;
    std::array<int32_t, 5> bandThresholds_{0, 0, 0, 0, 0};
    std::vector<UpgradeInfo> upgrades_;
    std::vector<RepairItem> repairs_;
    std::vector<GardenStoreItem> gardenStoreItems_;
    std::vector<GardenPlant> gardenPlants_;
    std::vector<GardenWeedReward> gardenWeedRewards_;
    std::vector<GenericEventInfo> genericEvents_;
    std::vector<GenericEventTask> genericEventTasks_;
    std::vector<MypadQuest> myPadQuests_;
    std::vector<MypadQuest> myPadPremiumQuests_;
    std::vector<PromoAdInfo> promoAds_;
    std::vector<PromoAdChance> promoAdChances_;
    std::vector<std::vector<Chapter4PromoAdChoice>> chapter4PromoAds_;
    std::vector<DrPriceItem> drPriceItems_;
    std::vector<FlowerItem> flowerItems_;
    std::vector<HalloweenLevel> halloweenLevels_;
    std::vector<std::pair<std::string, int32_t>> summerEventPopupData_;
    std::vector<AutoOrderBalance> autoOrderBalances_;
    std::map<std::string, std::string> popupLines_, questAppLines_, storyAppLines_, miscLines_;
    std::vector<EventReward> recurringEventRewards_;
    std::vector<RecurringEventTask> recurringEventTasks_;
    std::vector<TimeAttackLevel> timeAttackLevels_;
    std::map<int32_t, ThreeDayEventTask> threeDayEventTasks_;
    std::map<int32_t, std::vector<std::string>> refuseResponses_;
    std::map<int32_t, std::vector<std::string>> refusePiles_;
    std::string lastRefuseResponse_;
    std::vector<AvatarComponentInfo> avatarHeads_, avatarBodies_;
    std::map<int32_t, AvatarComponentInfo> avatarComponents_;
    std::map<int32_t, AvatarColor> avatarColors_;
    std::vector<std::string> avatarReleaseKeys_;
    std::vector<IapStoreItem> iapStoreItems_;
    std::vector<IapStoreGroup> iapStoreGroups_;
    std::map<std::string, std::vector<IapStoreItem>> iapStoreItemsByGroup_;
    std::vector<TitlePopupInfo> titlePopups_;
    std::vector<TitlePopupInfo> passTitlePopups_;
    std::map<std::string, ZuzuzPassSeason> zuzuzPassSeasons_;
    std::map<int32_t, MypadQuest> premiumQuestsByType_;
    std::map<std::string, std::vector<NewsEntry>> news_;
    std::map<std::string, PastEventStory> pastEventStories_;
    std::vector<std::string> ch5InvestigationKeys_;
    std::map<std::string, Ch5EvidenceGroup> ch5Investigation_;
    std::map<std::string, Ch5AppointmentEntry> ch5Appointments_;
    std::vector<Ch5CollectableItem> ch5CollectableItems_;
    std::vector<Ch5CharacterDescription> ch5Descriptions_;
    std::vector<Ch5CharacterInfo> ch5CharacterInfo_;
    std::map<std::string, ZuzuzOrderCode> zuzuzOrderCodes_;
    std::vector<std::string> zuzuzOrderCodeList_;
};
