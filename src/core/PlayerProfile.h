#pragma once
// The player's saved progress. One instance (engine::Singleton); load() reads "profile.dat" (falling back to
// its backup) at start-up, and the profile keeps three storages: the main one that save() writes to disk, a provisional copy for the running
// day, and the one in use (the main one, or the copy while a day runs). Scenes read and write through the
// typed accessors and call save() at their natural points; nothing is written on a timer.
//
// Every persistent fact of the game is one key. Each key has a storage class that says where its writes go:
//   active      - the storage in use only; during a day it survives only if the day is committed
//   persistent  - the main storage and, during a day, the copy too; survives a discarded day
//   chosen      - the setter's WriteMode picks: Persistent, or Active
//   protected   - the storage in use, held enciphered in memory
//   permanent   - an amount added in the main storage and the copy, then the main one written to the backup
// Reads go to the storage in use unless an accessor says it reads the saved (main) value. With no storage
// loaded, getters return their defaults and setters write nothing.
//
// The lifecycle and the generic accessors live in PlayerProfile.cpp; the typed accessors are spread over
// PlayerProfile<Area>.cpp files by family of keys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/KeyValueStorage.h"
#include "core/ProfileKeyHelpers.h"
#include "engine/base/Singleton.h"

class PlayerProfile : public engine::Singleton<PlayerProfile> {
public:
    // What a new game starts with (funds in hundredths).
    static constexpr int32_t kStartingFunds = 15000;
    static constexpr int32_t kStartingGems = 10;

    // Key prefixes: key = prefix + name or decimal id.
    static constexpr const char* kCharacterCounterPrefix = "ZUZUZ_CHARACTER_COUNTER_FOR_";
    static constexpr const char* kActivatedUpgradePrefix = "ZUZUZ_ACTIVATED_UPGRADE_";
    static constexpr const char* kActivatedDecorPrefix = "ZUZUZ_ACTIVATED_DECOR_";
    static constexpr const char* kActivatedExteriorPrefix = "ZUZUZ_ACTIVATED_EXTERIOR_";
    static constexpr const char* kActivatedGardenDecorPrefix = "ZUZUZ_ACTIVATED_GARDEN_DECOR_";
    static constexpr const char* kUnlockedFloorPrefix = "ZUZUZ_UNLOCKED_FLOOR_";
    static constexpr const char* kUnlockedWallPrefix = "ZUZUZ_UNLOCKED_WALL_";
    static constexpr const char* kUnlockedBoxPrefix = "ZUZUZ_UNLOCKED_BOX_";
    static constexpr const char* kUnlockedDecorPrefix = "ZUZUZ_UNLOCKED_DECOR_";
    static constexpr const char* kUnlockedGardenDecorPrefix = "ZUZUZ_UNLOCKED_GARDEN_DECOR_";
    static constexpr const char* kUnlockedDialogueBubblePrefix = "ZUZUZ_UNLOCKED_DIALOGUE_BUBBLE_";
    static constexpr const char* kUnlockedEmblemPrefix = "ZUZUZ_UNLOCKED_EMBLEM_DECOR_";
    static constexpr const char* kUnlockedToppingSkinPrefix = "ZUZUZ_UNLOCKED_TOPPING_SKIN_";
    static constexpr const char* kUnlockedMascotPrefix = "ZUZUZ_UNLOCKED_MASCOT";  // no underscore before the id
    static constexpr const char* kChapter2FestPrefix = "ZUZUZ_CHAPTER2_FEST_";
    static constexpr const char* kSpecialNewsPrefix = "ZUZUZ_SPECIAL_NEWS_";
    static constexpr const char* kUnlockedExteriorPrefix = "ZUZUZ_UNLOCKED_EXTERIOR_";
    static constexpr const char* kRecentlyPurchasedKey = "RECENTLY_PURCHASED_ITEMS";
    static constexpr const char* kAvatarHeadUnlockedPrefix = "AVATAR_HEAD_UNLOCKED_";
    static constexpr const char* kAvatarBodyUnlockedPrefix = "AVATAR_BODY_UNLOCKED_";
    static constexpr const char* kAvatarComponentUnlockedPrefix = "AVATAR_COMPONENT_UNLOCKED_";
    static constexpr const char* kAvatarColorUnlockedPrefix = "AVATAR_COLOR_UNLOCKED_";
    static constexpr const char* kAvatarItemSeenPrefix = "AVATAR_ITEM_SEEN_";
    static constexpr const char* kAvatarColorSeenPrefix = "AVATAR_COLOR_SEEN_";
    static constexpr const char* kStoryProgressPrefix = "STORY_PROGRESS_";
    static constexpr const char* kEventStoryCompletedPrefix = "EVENT_STORY_COMPLETED_";

    // ---- lifecycle ------------------------------------------------------------------------------------
    // Reads "profile.dat"; when it is missing or damaged, restores "profile.dat.bak". First removes what
    // interrupted saves of the game's own files left in the writable folder (nothing else). A file that
    // fails to load is never saved over: a damaged "profile.dat" that the backup replaces is kept as
    // "profile.dat.damaged" (numbered, "-2" and on, beside earlier ones; when it cannot be moved at all it
    // stays in place, logged, and nothing is written over it); when nothing could be restored, the
    // unreadable files are moved aside ("<name>.unreadable-<date>") before the first save, and
    // hasUnreadableProgress() tells the start-up to say so. The start-up calls it once the settings are loaded
    // (they hold the file keys); until then nothing is loaded.
    void load();
    // Writes the main storage to its own path; false when there is nothing to write, the write failed or the
    // profile is kept in memory.
    bool save();
    // Writes the main storage to the writable folder under `fileName` ("profile.dat.bak", "last_day.dat")
    // without changing where save() writes.
    bool saveCopyAs(const std::string& fileName);
    // While saves are held (core/ProfileSaveBatch.h), save() and saveCopyAs() only note what they were asked
    // to write and return true; the last release writes each noted file once, from the state then. A run of
    // changes that each save (a server answer's gifts) thus costs one write per file, not one per change.
    void holdSaves();
    void releaseSaves();
    // Makes a snapshot file the profile: it must read cleanly and belong to the same account (any account is
    // accepted while nothing is loaded yet, at start-up). Later in a run it takes the current data revision;
    // at start-up it keeps its own (the failed profile has none worth keeping). It is written as
    // "profile.dat" without touching "profile.dat.bak", and becomes the main storage (and the one in use,
    // unless a day is running).
    void restoreFromBackup(const std::string& fileName, bool report);
    // Starts the day's provisional copy (nothing when one is running or nothing is loaded).
    void beginProvisionalSession();
    // Ends the day: commit makes the copy the main storage and saves; otherwise the copy and every active
    // write of the day are dropped.
    void endProvisionalSession(bool commit);
    bool isInProvisionalSession() const { return provisional_ && active_ == provisional_; }
    // True when the last load found saved progress that it could not read and could not restore from the
    // backup, so the game started anew: the player is told once at start-up.
    bool hasUnreadableProgress() const { return progressUnreadable_; }
    // For a development start scene that makes up a profile of its own over the loaded one: from now on this
    // run writes no profile file at all (saves, backups, snapshots taken back), so the player's saved progress
    // stays as it was. There is no way back within the run.
    void keepInMemory() { keptInMemory_ = true; }
    bool isKeptInMemory() const { return keptInMemory_; }
    // Starts over on an empty storage held in memory and kept there: no file is read or written (a separate
    // profile a rules test fills and hands to its rules).
    void useMemoryStorage();

    void setDataRevision(uint32_t revision);
    int32_t getDataRevision() const;
    // The packed main storage for upload; empty when nothing is loaded.
    std::string packMainStorage() const;
    // Starts a new game, keeping the settings and account facts that survive it. The default shop items
    // come from the decoration catalogue afterwards (DecorManager::resetShopSkinsToDefault).
    void resetProgress(bool resetGems);
    // Drops the day's copy and puts a new, empty storage in place of the main one and the one in use. It
    // keeps the path of "profile.dat", so the next save writes the new game there.
    void useEmptyStorage();

    // The storages themselves, for features that use the typed storage operations directly. May be null.
    velmora::KeyValueStorage* getActiveStorage() const { return active_.get(); }
    velmora::KeyValueStorage* getMainStorage() const { return main_.get(); }

    // ---- generic accessors for keys without their own -------------------------------------------------
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    bool getBool(const std::string& key, bool defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    int32_t getLong(const std::string& key, int32_t defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    // With `persistent`, the value goes to the main storage and the day's copy; otherwise to the storage in
    // use only. Never protected.
    void setInt(const std::string& key, int32_t value, bool persistent);
    void setUInt(const std::string& key, uint32_t value, bool persistent);
    void setBool(const std::string& key, bool value, bool persistent);
    void setString(const std::string& key, const std::string& value, bool persistent);
    void setLong(const std::string& key, int32_t value, bool persistent);
    void setFloat(const std::string& key, float value, bool persistent);

    // ---- money and day ----------------------------------------------------------------------------------
    // The game writes the funds only through the day's ledger (game/money/DayLedger), which keeps them and the
    // day's receipt together; the writers below are its storage, and the reset's way to the starting funds.
    int32_t getFunds() const;
    int32_t getStoredFunds() const;
    int32_t getSavedFunds() const;  // the main storage's value
    void setFunds(int32_t funds);
    void addFunds(int32_t amount);
    // Adds to the main storage and the day's copy (so a discarded day keeps it) and writes the backup.
    void addFundsPermanently(int32_t amount);
    int32_t getGems() const;
    int32_t getStoredGems() const;
    int32_t getSavedGems() const;
    void setGems(int32_t gems);
    void addGems(int32_t amount);
    void addGemsPermanently(int32_t amount);
    uint32_t getDay() const;
    uint32_t getSavedDay() const;
    void setDay(uint32_t day);

    // ---- toppings and kitchen equipment in use (WriteMode: Persistent or Active) -------------------------
    bool hasTopping(const std::string& toppingName) const;
    void setHasTopping(const std::string& toppingName, bool owned, WriteMode writeMode);
    void setCurrentCutter(uint32_t id, WriteMode writeMode);
    void setCurrentTrashcan(uint32_t id, WriteMode writeMode);
    void setCurrentToppingBin(uint32_t id, WriteMode writeMode);
    void setCurrentDoughBin(uint32_t id, WriteMode writeMode);
    void setCurrentPrepTable(uint32_t id, WriteMode writeMode);
    void setCurrentZuzuzBoard(uint32_t id, WriteMode writeMode);
    void setCurrentCuttingTable(uint32_t id, WriteMode writeMode);
    void setCurrentBoxingTable(uint32_t id, WriteMode writeMode);

    // ---- owned, switched-on and current shop items -------------------------------------------------------
    bool isFloorUnlocked(int id) const;
    void unlockFloor(int id, WriteMode writeMode);
    bool isWallUnlocked(int id) const;
    void unlockWall(int id, WriteMode writeMode);
    bool isZuzuzBoxUnlocked(int id) const;
    void unlockZuzuzBox(int id, WriteMode writeMode);
    bool isDecorUnlocked(int id) const;
    void unlockDecor(int id, WriteMode writeMode);
    bool isExteriorUnlocked(int id) const;
    void unlockExterior(int id);
    bool isGardenDecorUnlocked(int id) const;
    void unlockGardenDecor(int id, WriteMode writeMode);
    bool isDialogueBubbleUnlocked(int id) const;
    void unlockDialogueBubble(int id, WriteMode writeMode);
    bool isDecorActivated(int id) const;
    void activateDecor(int id, WriteMode writeMode);
    bool isExteriorActivated(int id) const;
    void activateExterior(int id);
    bool isGardenDecorActivated(int id) const;
    void activateGardenDecor(int id, WriteMode writeMode);
    uint32_t getCurrentFloor() const;
    void setCurrentFloor(uint32_t id, WriteMode writeMode);
    uint32_t getCurrentWall() const;
    void setCurrentWall(uint32_t id, WriteMode writeMode);
    uint32_t getCurrentZuzuzBox() const;
    void setCurrentZuzuzBox(uint32_t id, WriteMode writeMode);
    uint32_t getCurrentDialogueBox() const;
    void setCurrentDialogueBox(uint32_t id, WriteMode writeMode);
    void setCurrentOvenSkin(uint32_t id);

    // ---- settings, account, analytics, age and tutorials --------------------------------------------------
    // Volumes from 0 to 1, held there on read and on write (see volumeOf).
    static float volumeOf(float stored);
    float getMusicVolume() const;
    void setMusicVolume(float volume);
    float getSfxVolume() const;
    void setSfxVolume(float volume);
    bool isHapticsEnabled() const;
    void setHapticsEnabled(bool enabled);
    bool hasTriedHaptics() const;
    void setTriedHaptics(bool tried);
    bool isNotifyEnabled() const;
    std::string getCurrentLanguage() const;
    void setCurrentLanguage(const std::string& languageCode);
    uint32_t getAnalyticsId() const;
    // Also saves at once.
    void setAnalyticsId(uint32_t id);
    uint32_t getAnalyticsLastApiVersion() const;
    void setAnalyticsLastApiVersion(uint32_t version);
    std::string getAppVersion() const;
    void setAppVersion(const std::string& version);
    uint32_t getInstallDate() const;
    bool isFreshInstall() const;
    void setFreshInstall(bool fresh);
    uint32_t getIapPurchasedAmount() const;
    void setIapPurchasedAmount(uint32_t amount);
    // Birth date as a time in seconds; 0 or below means none was given.
    int32_t getPlayerBirthDate() const;
    void setPlayerBirthDate(int32_t birthDate);
    bool isTutorialCompleted() const;
    void setTutorialCompleted(bool completed);
    bool isIntroCompleted() const;
    void setIntroCompleted(bool completed);

    // ---- account, privacy, tickets ------------------------------------------------------------------------
    // The player's account id on the game server; empty when there is none (or nothing is loaded).
    std::string getBrindlexId() const;
    void setBrindlexId(const std::string& id);
    bool isDataCollectionOptOut() const;
    void setDataCollectionOptOut(bool optOut);
    int32_t getAdTickets() const;
    void setAdTickets(int32_t tickets);

    // ---- rating and story locks ---------------------------------------------------------------------------
    uint32_t getOverallRating() const;
    void setOverallRating(uint32_t rating);
    bool isStoryContentLocked(const std::string& lockName) const;
    void setStoryContentLocked(const std::string& lockName, bool locked);

    // ==== key catalogue: equipment, upkeep, upgrades, toppings, plants, relationship (PlayerProfileMoney.cpp) ====
    // Setters of chosen keys take their WriteMode last (activateUpgrade alone takes it first).
    uint32_t getCurrentCutter() const;
    uint32_t getCurrentDoughBin() const;
    uint32_t getCurrentZuzuzBoard() const;
    // 402 while none was ever set.
    uint32_t getCurrentZuzuzWarmer() const;
    void setCurrentZuzuzWarmer(uint32_t id, WriteMode writeMode);
    uint32_t getLastOvenRepair() const;
    void setLastOvenRepair(uint32_t day);
    uint32_t getLastWarmerRepair() const;
    void setLastWarmerRepair(uint32_t day);
    void setLastBugsprayUse(uint32_t day);
    uint32_t getLastBugsprayUse() const;
    uint32_t getLocksRepairs() const;
    void incrementLocksRepairs();
    void incrementBreakinsNumber();
    bool isZuzuzWarmerUsed() const;
    void setZuzuzWarmerUsed(bool used);
    // The upgrade's own ownership key (the decoration shop's mascots and tables bring two upgrades as well:
    // PlayerUpgrades::owns counts those).
    bool hasUpgrade(const std::string& upgradeName) const;
    void setHasUpgrade(const std::string& upgradeName, bool owned, WriteMode writeMode);
    // An owned topping switched on for orders (on until switched off).
    bool isToppingActive(const std::string& toppingName) const;
    void setToppingActive(const std::string& toppingName, bool active);
    // Place in the kitchen's topping row; 100 for a topping never placed.
    int32_t getToppingOrder(const std::string& toppingName) const;
    void setToppingOrder(const std::string& toppingName, int32_t order);
    void setToppingAmount(const std::string& toppingName, uint32_t amount);
    bool canUnlockTopping(const std::string& toppingName) const;
    void setCanUnlockTopping(const std::string& toppingName, bool canUnlock);
    bool isPlantReceived(const std::string& plantName) const;
    void setPlantReceived(const std::string& plantName, bool received);
    uint32_t getPlantState(const std::string& plantName) const;
    void setPlantState(const std::string& plantName, uint32_t state);
    bool isPlantWithered(const std::string& plantName) const;
    void setPlantWithered(const std::string& plantName, bool withered);
    uint32_t getPlantLastWateredDay(const std::string& plantName) const;
    void setPlantLastWateredDay(const std::string& plantName, uint32_t day);
    bool isPlantTutorialSeen(const std::string& plantName) const;
    void setPlantTutorialSeen(const std::string& plantName, bool seen);
    uint32_t getPlantHarvestCount(const std::string& plantName) const;
    void setPlantHarvestCount(const std::string& plantName, uint32_t count);
    bool isVaseActive() const;
    void setVaseActive(bool active);
    // "NONE" while the vase holds no flower.
    std::string getFlowerCurrentType() const;
    void setFlowerCurrentType(const std::string& flowerType);
    int32_t getRelationshipPoints(const std::string& characterName) const;
    void setRelationshipPoints(const std::string& characterName, int32_t points);
    // ==== end of equipment, upkeep, upgrades, toppings, plants, relationship ===============================

    // ==== key catalogue: owned, switched-on and current shop items (PlayerProfileShop.cpp) =====================
    // Takes ownership away in the storage in use only (a running day's copy; the saved profile keeps it).
    void lockDecor(int id);
    void lockExterior(int id);
    bool isEmblemUnlocked(int id) const;
    void unlockEmblem(int id);
    bool isToppingSkinUnlocked(int id) const;
    void unlockToppingSkin(int id, WriteMode writeMode);
    // The mascot's own key (mascot 1 also comes with any other one: DecorManager::isMascotOwned).
    bool isMascotUnlocked(int id) const;
    void unlockMascot(int id, WriteMode writeMode);
    // The upgrade's own switch (the decoration shop switches two on as well: PlayerUpgrades::isActive).
    bool isUpgradeActivated(const std::string& upgradeName) const;
    void activateUpgrade(WriteMode writeMode, const std::string& upgradeName);
    void deactivateUpgrade(const std::string& upgradeName, WriteMode writeMode);
    void deactivateDecor(int id, WriteMode writeMode);
    void deactivateGardenDecor(int id, WriteMode writeMode);
    uint32_t getCurrentMascot() const;
    void setCurrentMascot(uint32_t id, WriteMode writeMode);
    uint32_t getActiveTrophyEmblem() const;
    void setActiveTrophyEmblem(uint32_t id);
    // The skin item chosen for the topping of that code (0: its own look). The rules go by topping id
    // (PlayerToppings::itemSkinId); an empty code has no skin (reads 0, stores nothing).
    int32_t getToppingSkinId(const std::string& toppingCode) const;
    void setToppingSkinId(const std::string& toppingCode, int32_t skinId, WriteMode writeMode);
    // ==== end of shop items ========================================================================================

    // ==== key catalogue: settings, account, analytics, age and tutorials (PlayerProfileSettings.cpp) =========
    bool isMusicEnabled() const;
    void setMusicEnabled(bool enabled);
    bool isSfxEnabled() const;
    void setSfxEnabled(bool enabled);
    bool isCutterLeftHand() const;
    void setCutterLeftHand(bool leftHand);
    // "A" or "B"; a profile without a group draws one, keeps it and saves at once. "N" with nothing loaded.
    std::string getAbTestGroup();
    void setAbTestGroup(const std::string& group);
    // Every upgrade and topping counts as owned (a testing profile; nothing in the game sets it).
    bool isUnlockAll() const;
    bool isExteriorChanged() const;
    // Whole years from the birth date to today (server clock, local calendar); the stated "player_age"
    // (-1 when none) without a birth date.
    int32_t getPlayerAge() const;
    // The age the player has at least, whatever the day of the year; the stated age (0 when none) without
    // a birth date.
    int32_t getPlayerMinimumAge() const;
    bool isTutorialActive() const;
    void setTutorialActive(bool active);
    // ==== end of settings, account, analytics, age and tutorials ===============================================

    // ==== key catalogue: characters, side stories, scores and daily quests (PlayerProfileCharacters.cpp) ====
    uint32_t getCharacterCounter(const std::string& characterName) const;
    void setCharacterCounter(const std::string& characterName, uint32_t visits);
    void incrementCharacterCounter(const std::string& characterName);
    void resetCharacterCounter(const std::string& characterName);
    // Whether the first hobo has come by more than five times.
    bool isHobo1CounterAboveFive() const;
    uint32_t getCollectibleCharacterCounter() const;
    uint32_t getPrevCollectibleCharacterCounter() const;
    bool getSpecialCharacterUnlocked(const std::string& characterName) const;
    void setSpecialCharacterUnlocked(const std::string& characterName, bool unlocked);
    std::string getSpecialCharacterMark() const;
    void setLastCriticScore(float score);
    // Stores the day, negated when `visited` is false.
    void setLastCriticDay(bool visited, int32_t day);
    void setStewardsFailed(bool failed);
    int32_t getStewardsTrials(const std::string& challengeName) const;
    // Counts one more attempt in the saved profile too, so a replayed day does not give a free try.
    void incrementStewardsTrials(const std::string& challengeName);
    void setPeppertitiFailed(bool failed);
    void setPeppertitiWinDay(uint32_t day);
    void setAutumnQuestFailed(bool failed);
    bool isPizzeriaSold() const;
    void setPizzeriaSold(bool sold);
    uint32_t getRevovureOffer() const;
    void setRevovureOffer(uint32_t offer);
    uint32_t getDatersFlags() const;
    void setDatersFlags(uint32_t flags);
    void setPiechartHasNewReview(bool hasNew);
    void setChapter2FestValue(const std::string& name, uint32_t value);
    uint32_t getChapter2FestValue(const std::string& name) const;
    void setHobo2InvestStoryStarted();
    void setHobo2DataCollected(bool collected);
    void setHobo2VividavideInvested();
    bool isHobo2VividavideInvestHalfReturned() const;
    void setHobo2VividavideInvestHalfReturned(bool returned);
    void setHobo2DuvireInvested();
    void setDuvireHasSeenTutorial();
    std::string getShopTitle() const;
    std::string getCompetitorShopTitle(int32_t number) const;
    void setCompetitorShopTitle(int32_t number, const std::string& title);
    // Adds every score to the running sum and one per score to the count.
    void addAverageScores(const std::vector<float>& scores);
    void resetAverageScore();
    void addTodayScores(const std::vector<float>& scores);
    void resetTodayAverageScore();
    // 0 while no score was counted today.
    float getTodayAverageScore() const;
    uint32_t getMascotReviewsAmount() const;
    void setMascotReviewsAmount(uint32_t amount);
    // One review fewer (never below 0), and today remembered as the day the mascot brought one.
    void consumeMascotReview();
    // Fills a daily-quest slot: a new quest with nothing reached yet.
    void setDailyQuest(int32_t slot, int32_t rarity, const std::string& questType, uint32_t totalAmount);
    int32_t getDailyQuestRarity(int32_t slot) const;
    // "NONE" for an empty slot.
    std::string getDailyQuestType(int32_t slot) const;
    uint32_t getDailyQuestTotalAmount(int32_t slot) const;
    uint32_t getDailyQuestCurrentAmount(int32_t slot) const;
    // States 0, 1 and 2 (anything else is stored and read as 0).
    int32_t getDailyQuestState(int32_t slot) const;
    void setDailyQuestState(int32_t slot, int32_t state);
    // The slot's progress, written by the quest manager as work is reported.
    void setDailyQuestCurrentAmount(int32_t slot, uint32_t amount);
    // The slot claimed last ("daily_quest_slot_to_claim_"), 0 before any.
    int32_t getDailyQuestSlotToClaim() const;
    void setDailyQuestSlotToClaim(int32_t slot);
    // ==== end of characters, side stories, scores and daily quests ===========================================

    // ==== key catalogue: story chapters, achievements, login streak, recipes and offers (PlayerProfileStory.cpp)
    // The chapter progress setters keep the step they replace in the chapter's "_prev_progress" key.
    // The story chapter the player is in, 1 to 5: the latest chapter whose progress has begun (chapter 5 once
    // its story step is set to anything but "inactive").
    int getCurrentChapter() const;
    uint32_t getChapter1Progress() const;
    void setChapter1Progress(uint32_t progress);
    uint32_t getChapter2StartedDay() const;
    void setChapter2StartedDay(uint32_t day);
    uint32_t getChapter2Progress() const;
    void setChapter2Progress(uint32_t progress);
    uint32_t getChapter3StartedDay() const;
    void setChapter3StartedDay(uint32_t day);
    uint32_t getChapter3Progress() const;
    void setChapter3Progress(uint32_t progress);
    // 30 at the start of the chapter.
    uint32_t getChapter3Ranking() const;
    void setChapter3Ranking(uint32_t ranking);
    void setChapter3GoodShrimpPizzas(uint32_t count);
    // True until the fitness customer's task is done.
    bool isChapter3FitnessGuyFailed() const;
    void setChapter3FitnessGuyFailed(bool failed);
    bool isChapter3CookOffTie() const;
    void setChapter3CookOffTie(bool tie);
    uint32_t getChapter3ZuzuzPaloozaJudgeCount() const;
    void setChapter3ZuzuzPaloozaJudgeCount(uint32_t count);
    float getChapter3ZuzuzPaloozaTotalScore() const;
    void setChapter3ZuzuzPaloozaTotalScore(float score);
    bool isChapter3ZuzuzPaloozaWin() const;
    void setChapter3ZuzuzPaloozaWin(bool win);
    void setChapter3RefusedVialUse(bool refused);
    bool isChapter3VialUsed() const;
    void setChapter3VialUsed(bool used);
    uint32_t getChapter4StartedDay() const;
    void setChapter4StartedDay(uint32_t day);
    uint32_t getChapter4Progress() const;
    void setChapter4Progress(uint32_t progress);
    void setChapter4PrevProgress(uint32_t progress);
    bool isChapter4GardenGarlicTutorialDone() const;
    void setChapter4GardenGarlicTutorialDone(bool done);
    void setChapter4GardenTomatoTutorialDone(bool done);
    void setChapter4GardenJalapenoTutorialDone(bool done);
    void setChapter4GavePlantladyDust(bool gave);
    int32_t getChapter4MegabyteCorrectAnswers() const;
    void setChapter4MegabyteCorrectAnswers(int32_t answers);
    bool hasChapter4GotMegabyte() const;
    void setChapter4GotMegabyte(bool got);
    bool isChapter4InvestedInCars() const;
    void setChapter4InvestedInCars(bool invested);
    int32_t getChapter4GaveZarorFundsAmount() const;
    void setChapter4GaveZarorFundsAmount(int32_t amount);
    std::string getChapter4InvestedProject() const;
    void setChapter4InvestedProject(const std::string& project);
    std::string getChapter4InvestigationTarget() const;
    void setChapter4InvestigationTarget(const std::string& target);
    std::string getChapter4InvestigationPlace() const;
    void setChapter4InvestigationPlace(const std::string& place);
    bool isChapter4InvestigationReveal() const;
    void setChapter4InvestigationReveal(bool reveal);
    bool isChapter4BdpInvestment() const;
    void setChapter4BdpInvestment(bool invested);
    void setChapter4GardenDecorUnlocked(bool unlocked);
    bool isChapter4FarmerQuestStarted() const;
    void setChapter4FarmerQuestStarted(bool started);
    int32_t getChapter4FarmerQuestCurrentAmount() const;
    void setChapter4FarmerQuestCurrentAmount(int32_t amount);
    void setChapter5StartedDay(uint32_t day);
    // The three chapter-5 values below read -1 while unset.
    int32_t getChapter5FlashDelay() const;
    void setChapter5FlashDelay(int32_t delay);
    int32_t getChapter5NHintDelay() const;
    void setChapter5NHintDelay(int32_t delay);
    int32_t getChapter5BearInvitedId() const;
    void setChapter5BearInvitedId(int32_t id);
    bool isChapter5ItemCollected(int32_t number) const;
    void setChapter5ItemCollected(int32_t number, bool collected);
    bool isChapter5StonePieceCollected(int32_t number) const;
    void setChapter5StonePieceCollected(int32_t number, bool collected);
    int32_t getChapter5CurrentAct() const;
    void setChapter5CurrentAct(int32_t act);
    int32_t getChapter5FigPizzasMade() const;
    void setChapter5FigPizzasMade(int32_t count);
    int32_t getChapter5Background() const;
    void setChapter5Background(int32_t background);
    void setDifficulty(uint32_t difficulty);
    // Achievement n: 0 open, 1 completed, 2 completed and its reward claimed.
    bool isAchievementCompleted(int32_t number) const;
    bool isAchievementReported(int32_t number) const;
    void setAchievementCompleted(int32_t number, bool persistent);
    void setAchievementReported(int32_t number);
    uint32_t getStoryVariable(const std::string& name) const;
    void setStoryVariable(uint32_t value, bool persistent, const std::string& name);
    std::string getLastPlayedDateOffline() const;
    void setLastPlayedDateOffline(const std::string& date);
    uint32_t getCurrentLoginStreak() const;
    void setCurrentLoginStreak(uint32_t streak);
    // The streak length shown last; 1 while none was shown.
    uint32_t getLastLoginStreak() const;
    void setLastLoginStreak(uint32_t streak);
    uint32_t getLoginStreakPreBreakIntro(int32_t number) const;
    void setLoginStreakPreBreakIntro(int32_t number, uint32_t value);
    uint32_t getLoginStreakPreBreakNews(int32_t number) const;
    void setLoginStreakPreBreakNews(int32_t number, uint32_t value);
    uint32_t getLoginStreakPreBreakAchievement(int32_t number) const;
    void setLoginStreakPreBreakAchievement(int32_t number, uint32_t value);
    void setLoginStreakPostBreak(int32_t number, uint32_t value);
    uint32_t getLoginStreakPostBreak(int32_t number) const;
    bool getRecipeOpened(const std::string& recipeName) const;
    // The stored value itself: 0 not found yet, 1 found and not looked at in the recipe book, other values seen.
    uint32_t getRecipeOpenedValue(const std::string& recipeName) const;
    void setRecipeOpened(const std::string& recipeName, uint32_t value);
    bool hasNewRecipe() const;
    void setHasNewRecipe(bool hasNew);
    bool isStarterBundlePurchased() const;
    // The bundle's goods were delivered: kept through a day that is dropped.
    void setStarterBundlePurchased();
    uint32_t getStarterBundleTime() const;
    void setStarterBundleTime(uint32_t time);
    uint32_t getExtraTipEndedTime() const;
    void setExtraTipEndedTime(uint32_t time);
    uint32_t getScoreTable(const std::string& tableName) const;
    void setScoreTable(uint32_t value, const std::string& tableName);
    bool isDuvireUnlocked() const;
    void setDuvireUnlocked();
    // ==== end of story chapters, achievements, login streak, recipes and offers ==============================

    // ==== key catalogue: events, purchases, sauces and daily counters (PlayerProfileEvents.cpp) ================
    // `eventId` names the event ("SUMMER_21_EVENT" ...); each event has its own set of keys.
    int32_t getEventProgress(const std::string& eventId) const;
    void setEventProgress(const std::string& eventId, int32_t progress);
    int32_t getEventEndDay(const std::string& eventId) const;
    void setEventEndDay(const std::string& eventId, int32_t day);
    bool isEventStarted(const std::string& eventId) const;
    void setEventStarted(const std::string& eventId, bool started);
    int32_t getEventFails(const std::string& eventId) const;
    void setEventFails(const std::string& eventId, int32_t fails);
    int32_t getEventState(const std::string& eventId) const;
    void setEventState(const std::string& eventId, int32_t state);
    bool isStoryAppUnlocked() const;
    void setStoryAppUnlocked();
    int32_t getLastToppingBought() const;
    void setLastToppingBought(int32_t toppingId);
    int32_t getLastToppingBoughtDay() const;
    void setLastToppingBoughtDay(int32_t day);
    // The recently bought list: ("D", decoration id) and ("U", upgrade id) in the order bought.
    void addRecentlyPurchasedDecor(int32_t decorId);
    void addRecentlyPurchasedUpgrade(int32_t upgradeId);
    // A damaged entry of the stored list is left out.
    std::vector<std::pair<std::string, int32_t>> getRecentlyPurchasedItems() const;
    // Whether the decoration is on the recently bought list.
    bool isDecorRecentlyPurchased(int32_t decorId) const;
    int32_t getRefuseTokenAmount() const;
    void setRefuseTokenAmount(int32_t tokens);
    // Never below 0.
    int32_t getOilBoosterCoins() const;
    void setOilBoosterCoins(int32_t coins);
    // The tablet case's sprite folder; with `withSlash` a "/" follows a non-empty name.
    std::string getCurrentMyPadCase(bool withSlash) const;
    void setCurrentMyPadCase(const std::string& caseName, WriteMode writeMode);
    std::string getCurrentMascotSkin() const;
    // The text stored for sauce slot 1 or 2: a topping code ("tms" in slot 1 and "none" in slot 2 until set),
    // or an old numeric id. The rules read it as a topping (PlayerToppings::sauceSlot).
    std::string getSauceSlotText(int32_t slot) const;
    void setSauceSlotCode(int32_t slot, const std::string& toppingCode);
    // The month-and-day text of the day the game was last started.
    std::string getLastPlayedDate() const;
    std::string getLastStoreRefreshedDate() const;
    void setLastStoreRefreshedDate(const std::string& date);
    int32_t getSponsorAdsWatchedTimesToday() const;
    void setSponsorAdsWatchedTimesToday(int32_t times);
    void setIapShopFreeGemsAdsWatchedToday(int32_t times);
    void setIapShopDailyDealsGemsPurchasedToday(int32_t count);
    void setIapShopDailyDealsFundsPurchasedToday(int32_t count);
    // Undo moves left today; 5 while the day's count was never set.
    uint32_t getUndoAmount() const;
    void setUndoAmount(uint32_t amount);
    std::string getStatsSessionTmpToken() const;
    void setStatsSessionTmpToken(const std::string& token);
    // Never below 0.
    int32_t getWinter2022Candies() const;
    void setWinter2022Candies(int32_t candies);
    // Adds (or with a negative amount takes away), stopping at 0.
    void addWinter2022Candies(int32_t amount);
    bool hasDuzaderLeft() const;
    void setDuzaderLeft(bool left);
    bool hasDuzaderExchangedWintermints() const;
    void setDuzaderExchangedWintermints(bool exchanged);
    int32_t getWinter2022GiftsClaimed() const;
    bool isChapter4GardenReset() const;
    // ==== end of events, purchases, sauces and daily counters =================================================

    // ==== later key families: garden beds, counter garden, garden store, house special, avatar, promotions,
    // generic and seasonal events, pizza pass, story progress, Easter and chapter 5 ====================
    // The records these accessors take or return are only named here ("struct GardenPlant"): include their
    // own headers (core/GardenPlant.h, GardenBeds.h, PromoAdInfo.h, AvatarComponentInfo.h, MadePizzaEntry.h,
    // DataBuffer.h) where you call them.

    // ---- garden beds, counter garden and garden store (PlayerProfileGarden.cpp) ---------------------------
    // A bed slot is addressed by its bed (row, 0 to 3) and its slot (column, 0 to 5). The slot keys belong to
    // the day: they are written to the storage in use, never to disk by themselves.
    void setGardenBed(int row, int column, const struct GardenPlant& plant);
    // The plant-table row of the slot's seed type (row 0 for an empty slot, seed type -1) with the slot's state.
    struct GardenPlant getGardenBed(int row, int column) const;
    void saveCounterGarden(const struct GardenBeds& garden);
    struct GardenBeds loadCounterGarden() const;
    // The 14 (seed type, count) pairs in seed-type order.
    std::vector<std::pair<int32_t, int32_t>> getCounterGardenSeeds() const;
    void setCounterGardenSeed(int32_t count, int seedType);
    int32_t getCounterGardenSeed(int seedType) const;
    void setCounterGardenFertilizerCount(int32_t count);
    int32_t getCounterGardenFertilizerCount() const;
    int32_t getCounterGardenHarvests() const;
    int32_t getGardenGreenthumb() const;
    void setCounterGardenVisited(bool visited);
    void setCounterGardenVisitedDays(int32_t days);
    int32_t getCounterGardenVisitedDays() const;
    void setCounterGardenNotVisitedDays(int32_t days);
    int32_t getCounterGardenNotVisitedDays() const;
    void unlockCounterGardenBed(int number);
    bool isCounterGardenBedUnlocked(int number) const;
    void setGardenStoreRefreshShowPopup(bool show);
    bool getGardenStoreRefreshShowPopup() const;
    void setGardenStoreRestockCount(int32_t count);
    int32_t getGardenStoreRestockCount() const;
    void setGardenStoreRefreshRestockTime(const std::string& timeText);
    std::string getGardenStoreRefreshRestockTime() const;
    // A garden-store stock: (sold, item id) per offer, in offer order; the item id is a row of the
    // garden-store table.
    using GardenStoreStock = std::vector<std::pair<bool, int32_t>>;
    void setGardenStoreInventory(const GardenStoreStock& stock);
    // Whether the special store holds a stock of one to four offers, and whether the regular store holds any;
    // the rules draw a new stock otherwise (GardenShop::saleStock).
    bool hasGardenStoreStock() const;
    bool hasGardenRegularStoreStock() const;
    // The special store's stock as stored, at most four offers.
    GardenStoreStock getGardenStoreInventory() const;
    void setGardenRegularStoreInventory(const GardenStoreStock& stock);
    // The regular store's stock as stored.
    GardenStoreStock getGardenRegularStoreInventory() const;

    // ---- house special, avatar, pizza counters, promotions, weather, prices, generic event ----------------
    // ---- (PlayerProfileSpecials.cpp) -------------------------------------------------------------------
    // The house special's order code text; "[tms, ch|tms, ch, pe]" until the player makes one.
    void setHouseSpecialOrder(const std::string& code);
    std::string getHouseSpecialOrder() const;
    void setHouseSpecialTitle(const std::string& title);
    // The player's name for the house special, or the translated "House Special".
    std::string getHouseSpecialTitle() const;
    void setHouseSpecialLastChangedDay(int32_t day);
    int32_t getHouseSpecialLastChangedDay() const;
    void setAvatarString(const std::string& avatar);
    std::string getAvatarString() const;
    // Avatar ownership and "seen" marks are kept even if the day is played again, and written to the backup
    // file at once: they may come from a purchase.
    void unlockAvatarHead(int id);
    void unlockAvatarBody(int id);
    void unlockAvatarComponent(int id);
    void unlockAvatarColor(int id);
    // kind 0 a body, 1 a head, anything else another component (the component's slot).
    bool isAvatarPartUnlocked(int id, int kind) const;
    bool isAvatarItemUnlocked(const struct AvatarComponentInfo& component) const;
    void setAvatarItemSeen(int id);
    // True for a negative id (no item).
    bool isAvatarItemSeen(int id) const;
    void setAvatarColorSeen(int id);
    bool isAvatarColorSeen(int id) const;
    int32_t getAvatarItemAdWatched(int item) const;
    void setTotalPizzasMade(uint32_t count);
    uint32_t getTotalPizzasMade() const;
    int32_t getOrganicPizzasMade() const;
    void setBodiiWaitingFor100Revenue(bool waiting);
    bool isBodiiWaitingFor100Revenue() const;
    int32_t getBodii100RevenueCurrentAmount() const;
    // The running promotional ad: its week, table row (`index`) and tier.
    void setCurrentPromoAd(const struct PromoAdInfo& ad);
    void clearCurrentPromoAd();
    // A copy of the running ad's table row with its week and tier; an empty record (tier -1) when no ad
    // runs or the stored ad is damaged, names no row or no tier 0-3.
    struct PromoAdInfo getCurrentPromoAd() const;
    // The game day the running ad began.
    void setPromoCurrentDuration(int32_t day);
    int32_t getPromoCurrentDuration() const;
    // The three ads offered for choice (the table row and tier of each of the first three).
    void setPromoAvailableAd(const std::vector<struct PromoAdInfo>& ads);
    void setPromoAdBought(int number, bool bought);
    void setRainingToday(bool raining);
    // The day's stored weather; none while the day has no weather of its own (the rules decide it then:
    // DayWeather::isRainingToday).
    std::optional<bool> getRainingToday() const;
    // A special price set for a named item; -1 when none.
    void setDrPrice(const std::string& itemName, int32_t price);
    int32_t getDrPrice(const std::string& itemName) const;
    // One free use of the robot's help, unless one is still unused.
    void grantFreeMegabyteHelp();
    int32_t getFreeMegabyteHelp() const;
    void setGenericEventTaskProgress(int task, int32_t progress);
    int32_t getGenericEventTaskProgress(int task) const;
    // Collected items of a numbered list, items 0 to lastIndex.
    void setGenericEventCollected(int list, int lastIndex, const std::vector<bool>& collected);
    std::vector<bool> getGenericEventCollected(int list, int lastIndex) const;
    void setGenericEventReset(const std::string& eventId);
    std::string getGenericEventReset() const;
    void setGenericEventFinished(bool finished);

    // ---- seasonal events, notifications, recurring and three-day events, pizza pass ------------------------
    // ---- (PlayerProfileSeasons.cpp) --------------------------------------------------------------------
    // The 14 event nights: 0 locked, 1 open, 2 played.
    std::vector<int32_t> getHalloween23NightStatus() const;
    // Stores the whole night list (missing nights as 0); WriteMode::Persistent also keeps it past a replayed day.
    void setHalloween23NightDone(const std::vector<int32_t>& nights, WriteMode writeMode);
    // Marks one night played, in the storage in use and in the saved one.
    void resetHalloween23NightStatus(int night);
    void setHalloweenKeyTime(uint32_t seconds);
    uint32_t getHalloweenKeyTime() const;
    void setHalloweenKeyCount(int32_t count);
    int32_t getHalloweenKeyCount() const;
    // The 14 event sessions, same digits as the nights.
    std::vector<int32_t> getSummer23SessionStatus() const;
    void setSummer23SessionDone(const std::vector<int32_t>& sessions);
    int32_t getSummer23VisitedSession() const;
    bool hasSummer23ReceivedAvocado() const;
    void setSummer23SessionUnlockDate(const std::string& date);
    std::string getSummer23SessionUnlockDate() const;
    void setNotificationSeen(int id);
    bool isNotificationSeen(int id) const;
    void setDeepLink(const std::string& link);
    std::string getDeepLink() const;
    bool isVday22StoryFinished() const;
    // The review history's chart bytes in a new buffer; none when nothing is stored.
    std::unique_ptr<DataBuffer> getPiechartData() const;
    void setBrindlexEmail(const std::string& email);
    std::string getBrindlexEmail() const;

    // Bit strings of claimed rewards: "1" claimed, bit 0 first; a damaged text claims nothing.
    void setBitString(int count, const std::string& key, const std::vector<bool>& bits);
    std::vector<bool> getBitString(int count, const std::string& key) const;

    void setRecurringEventReset(const std::string& eventId);
    std::string getRecurringEventReset() const;
    void setRecurringEventProgress(int32_t points);
    int32_t getRecurringEventProgress() const;
    // The 15 progress rewards.
    void setRecurringEventProgressClaimed(const std::vector<bool>& claimed);
    std::vector<bool> getRecurringEventProgressClaimed() const;
    void setRecurringEventTaskProgress(int task, int32_t progress);
    int32_t getRecurringEventTaskProgress(int task) const;
    void setRecurringEventTaskClaimed(int task, int count, const std::vector<bool>& claimed);
    std::vector<bool> getRecurringEventTaskClaimed(int task, int count) const;
    // 1 until another session is used.
    void setRecurringEventSessionUsed(int32_t session);
    int32_t getRecurringEventSessionUsed() const;
    void setRecurringEventTrialGainedTime(const std::string& timeText);
    std::string getRecurringEventTrialGainedTime() const;
    // Best time-attack results, one per row of the time-attack table (0 where none is stored).
    void setRecurringEventRecords(const std::vector<float>& records);
    std::vector<float> getRecurringEventRecords() const;

    void setThreeDayEventId(const std::string& eventId);
    std::string getThreeDayEventId() const;
    void setThreeDayEventStartTime(uint32_t seconds);
    uint32_t getThreeDayEventStartTime() const;
    void setThreeDayEventTaskIds(const std::vector<int32_t>& taskIds);
    // The event's three task ids; empty when fewer than three are stored or the text is damaged.
    std::vector<int32_t> getThreeDayEventTaskIds() const;
    void setThreeDayEventTaskProgress(int task, int32_t progress);
    int32_t getThreeDayEventTaskProgress(int task) const;
    void setThreeDayEventClaimed(int task, int count, const std::vector<bool>& claimed);
    std::vector<bool> getThreeDayEventClaimed(int task, int count) const;

    void setZuzuzPassTokens(int32_t tokens);
    int32_t getZuzuzPassTokens() const;
    // The free track, or with `chefTrack` the chef track.
    void setZuzuzPassClaimed(bool chefTrack, int count, const std::vector<bool>& claimed);
    std::vector<bool> getZuzuzPassClaimed(bool chefTrack, int count) const;
    // Back to the day's 3 advertisements (a new calendar day began).
    void setZuzuzPassAdCount();
    uint32_t getZuzuzPassAdCount() const;
    void setZuzuzPassInfoSeen();

    // ---- story progress, account extras, Easter, chapter 5 and shown news (PlayerProfileChapters.cpp) ----
    void setStoryProgress(const std::string& storyId, const std::string& step);
    std::string getStoryProgress(const std::string& storyId) const;
    void setEventStoryCompleted(const std::string& storyId, bool completed);
    bool isEventStoryCompleted(const std::string& storyId) const;
    void setUsername(const std::string& name);
    // The stored name, or the "title_ovenist" line followed by the account id (returned, not stored).
    std::string getUsername() const;
    void setLastUsernameChange(uint32_t seconds);
    uint32_t getLastUsernameChange() const;
    // Kept past a replayed day and written to the backup at once.
    void setSocialNotification(bool waiting);
    void setRizevadUnlocked(bool unlocked, WriteMode writeMode);
    bool isRizevadUnlocked() const;
    void setPopupTitleSeen(const std::string& popupName, int32_t times);
    int32_t getPopupTitleSeen(const std::string& popupName) const;
    void addUsedPromoCode(const std::string& code);
    bool isPromoCodeUsed(const std::string& code) const;
    void setMerchPopupId(const std::string& popupId);
    std::string getMerchPopupId() const;
    void setMerchPopupLastSeen(uint32_t seconds);
    void setMerchPopupTimesSeen(int32_t times);
    int32_t getMerchPopupTimesSeen() const;
    void setIrisLastVisit(int32_t day);
    // Milliseconds; -1 until the first measured start-up.
    float getAverageLoadingTime() const;
    int32_t getZenModeHighestScore() const;
    // The calm mode's best score, into the storage in use (not saved here).
    void setZenModeHighestScore(int32_t score);
    bool isRefuseTutorialDone() const;

    void setEaster23EggHuntAvailable(bool available);
    bool isEaster23EggHuntAvailable() const;
    void setEasterEggHuntClaimableEggs(int32_t eggs);
    int32_t getEasterEggHuntClaimableEggs() const;
    void setEasterAllItemsClaimed(bool claimed);
    void setEasterOatsSentRizevadRequest(bool sent);
    bool hasEasterOatsSentRizevadRequest() const;

    // A change of an evidence group's step or of a character's call step brings N's hint back in 4 days
    // (unless the hint is switched off, delay below 0).
    void setCh5EvidenceStep(int32_t step, const std::string& groupId);
    // -1 while the evidence is not found.
    int32_t getCh5EvidenceStep(const std::string& groupId) const;
    void setCh5EvidenceHighlight(const std::string& groupId, bool highlight);
    bool isCh5EvidenceHighlight(const std::string& groupId) const;
    void setCh5CallCharacterStep(const std::string& characterId, const std::string& step);
    // "disabled" while the character cannot be called.
    std::string getCh5CallCharacterStep(const std::string& characterId) const;
    void setCh5CharacterAppointment(const std::string& characterId);
    std::string getCh5CharacterAppointment() const;
    // WriteMode::Persistent also keeps the value in the saved storage.
    void setCh5CharacterVisited(int32_t state, WriteMode writeMode);
    int32_t getCh5CharacterVisited() const;
    void setCh5CharacterDescUnlocked(const std::string& descriptionId, bool unlocked);
    bool isCh5CharacterDescUnlocked(const std::string& descriptionId) const;
    void setCh5FlashFacts(const std::string& characterId, int32_t facts);
    int32_t getCh5FlashFacts(const std::string& characterId) const;
    // The serialised pizza that sealed the dough; none when nothing is stored.
    void setCh5SealingZuzuz(const DataBuffer& pizza);
    std::unique_ptr<DataBuffer> getCh5SealingZuzuz() const;
    void setCh5SealingZuzuzScore(float score);
    void setCh5FigStartDay(int32_t day);
    int32_t getCh5FigStartDay() const;
    void setCh5InvestigatedDays(const std::string& days);
    std::string getCh5InvestigatedDays() const;
    void setCh5InvestigationLog(int32_t day, const std::string& log);
    std::string getCh5InvestigationLog(int32_t day) const;
    void setCh5AutobuddyBundleTime(uint32_t seconds);
    uint32_t getCh5AutobuddyBundleTime() const;
    void setCh5EvidenceFreeHintAvailable(bool available);
    void setCh5EvidenceHintsUnlocked(bool unlocked);
    void setCollectionAppUnlocked(bool unlocked);
    void setCollectionAppNotifBuffer(const std::string& entries);
    std::string getCollectionAppNotifBuffer() const;

    void clearZuzuzNewsIds();
    // Adds a shown news item once.
    void addZuzuzNewsId(uint32_t id);
    std::vector<int32_t> getZuzuzNewsIds() const;

    // ---- made-pizza history, the file beside the profile (MadePizzaHistory.cpp) --------------------------
    // Replaces "made_pizzas.dat" with the list (its 255 most-made pizzas when there are more).
    void saveMadePizzas(const std::vector<struct MadePizzaEntry>& pizzas);
    // The list in "made_pizzas.dat"; empty when there is none.
    std::vector<struct MadePizzaEntry> loadMadePizzas() const;

    // ==== end of later key families =======================================================================

private:
    friend class engine::Singleton<PlayerProfile>;
    PlayerProfile();

    using StorageHandle = std::shared_ptr<velmora::KeyValueStorage>;

    // Where a write of each storage class goes.
    template <class Write>
    void writeActive(Write&& write) {
        if (active_) write(*active_);
    }
    template <class Write>
    void writePersistent(Write&& write) {
        if (provisional_) write(*provisional_);
        if (main_) write(*main_);
    }
    template <class Write>
    void writeChosen(WriteMode writeMode, Write&& write) {
        if (writeMode == WriteMode::Persistent) writePersistent(write);
        else writeActive(write);
    }
    // The permanent addition: the amount added to the main storage and the day's copy, stored without
    // protection, then the main storage written to "profile.dat.bak".
    void addPermanently(const std::string& key, int32_t amount, int32_t defaultValue);
    // restoreFromBackup with the snapshot already read; false when it was not taken.
    bool adoptSnapshot(const StorageHandle& snapshot, const std::string& fileName, bool report);
    // Moves the files that failed to load out of the way of the saves (once); false when one could not be
    // moved, and then nothing may be written.
    bool setAsideUnreadableFiles();

    // ==== typed key access: the key catalogue's accessors go through these (see ProfileKeyHelpers.h) ====
    // `part` is the name or number that completes the key text, if any; `writeMode` only matters for keys
    // of the chosen class.
    template <class T>
    static T readKeyIn(const velmora::KeyValueStorage* storage, const profile_keys::Key<T>& key,
                       const std::string& text) {
        if (!storage) return T(key.fallback);
        if constexpr (std::is_same_v<T, bool>) return storage->getBool(text, key.fallback);
        else if constexpr (std::is_same_v<T, int32_t>) return storage->getLong(text, key.fallback);
        else if constexpr (std::is_same_v<T, uint32_t>) return uint32_t(storage->getLong(text, int32_t(key.fallback)));
        else if constexpr (std::is_same_v<T, float>) return storage->getFloat(text, key.fallback);
        else return storage->getString(text, key.fallback);
    }
    template <class T>
    static void storeKeyIn(velmora::KeyValueStorage& storage, const std::string& text, const T& value, bool protect) {
        if constexpr (std::is_same_v<T, bool>) storage.setBool(text, value);
        else if constexpr (std::is_same_v<T, int32_t>) storage.setLong(text, value, protect);
        else if constexpr (std::is_same_v<T, uint32_t>) storage.setUInt(text, value, protect);
        else if constexpr (std::is_same_v<T, float>) storage.setFloat(text, value, protect);
        else storage.setString(text, value, protect);
    }
    // The value in the storage in use.
    template <class T, class Part = std::string_view>
    T readKey(const profile_keys::Key<T>& key, const Part& part = {}) const {
        return readKeyIn(active_.get(), key, key.text(part));
    }
    // The value in the main storage (the "saved" value).
    template <class T, class Part = std::string_view>
    T readSavedKey(const profile_keys::Key<T>& key, const Part& part = {}) const {
        return readKeyIn(main_.get(), key, key.text(part));
    }
    // Writes where the key's storage class says.
    template <class T, class Part = std::string_view>
    void writeKey(const profile_keys::Key<T>& key, const std::type_identity_t<T>& value, const Part& part = {},
                  WriteMode writeMode = WriteMode::Active) {
        const std::string text = key.text(part);
        const bool protect = key.storage == profile_keys::Storage::Protected;
        auto store = [&](velmora::KeyValueStorage& storage) { storeKeyIn<T>(storage, text, value, protect); };
        switch (key.storage) {
        case profile_keys::Storage::Persistent: writePersistent(store); break;
        case profile_keys::Storage::Chosen: writeChosen(writeMode, store); break;
        default: writeActive(store); break;
        }
    }
    // ==== end of typed key access ===========================================================================

    StorageHandle main_;
    StorageHandle provisional_;
    StorageHandle active_;
    // Names (in the writable folder) of files that failed to load and wait to be moved aside.
    std::vector<std::string> unreadableFiles_;
    bool progressUnreadable_ = false;
    bool keptInMemory_ = false;
    // Saves held: how many holders, whether save() was asked for, which copies were (in the order asked).
    int savesHeld_ = 0;
    bool saveWaiting_ = false;
    std::vector<std::string> copiesWaiting_;
};
