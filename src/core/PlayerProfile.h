#pragma once
// The player's saved progress. One instance; loads "profile.dat" on first use (falling back to its backup)
// and keeps three storages: the main one that save() writes to disk, a provisional copy for the running
// day, and the one in use (the main one, or the copy while a day runs). Scenes read and write through the
// typed accessors and call save() at their natural points; nothing is written on a timer.
//
// Every persistent fact of the game is one key. Each key has a storage class that says where its writes go:
//   active      - the storage in use only; during a day it survives only if the day is committed
//   persistent  - the main storage and, during a day, the copy too; survives a discarded day
//   chosen      - the setter's write mode picks: 1 persistent, anything else active
//   protected   - the storage in use, held enciphered in memory
//   permanent   - an amount added in the main storage and the copy, then the main one written to the backup
// Reads go to the storage in use unless an accessor says it reads the saved (main) value. With no storage
// loaded, getters return their defaults and setters write nothing.
//
// The lifecycle and the generic accessors live in PlayerProfile.cpp; the typed accessors are spread over
// PlayerProfile<Area>.cpp files by family of keys.
#include <cstdint>
#include <memory>
#include <string>

#include "core/KeyValueStorage.h"

class PlayerProfile {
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

    // The singleton; the first call loads the profile.
    static PlayerProfile* getInstance();
    // Drops the singleton so that the next getInstance loads afresh (tests, and a writable folder change).
    static void destroyInstance();

    // ---- lifecycle ------------------------------------------------------------------------------------
    // Reads "profile.dat"; when it is missing or damaged, restores "profile.dat.bak".
    void load();
    // Writes the main storage to its own path; false when there is nothing to write or the write failed.
    bool save();
    // Writes the main storage to the writable folder under `fileName` ("profile.dat.bak", "last_day.dat")
    // without changing where save() writes.
    bool saveCopyAs(const std::string& fileName);
    // Makes a snapshot file the profile: it must read cleanly and belong to the same account (any account is
    // accepted while nothing is loaded yet, at start-up). It keeps the current data revision, is written as
    // "profile.dat" and becomes the main storage (and the one in use, unless a day is running).
    void restoreFromBackup(const std::string& fileName, bool report);
    // Starts the day's provisional copy (nothing when one is running or nothing is loaded).
    void beginProvisionalSession();
    // Ends the day: commit makes the copy the main storage and saves; otherwise the copy and every active
    // write of the day are dropped.
    void endProvisionalSession(bool commit);
    bool isInProvisionalSession() const { return provisional_ && active_ == provisional_; }

    void setDataRevision(uint32_t revision);
    int32_t getDataRevision() const;
    // The packed main storage for upload; empty when nothing is loaded.
    std::string packMainStorage() const;
    // Starts a new game, keeping the settings and account facts that survive it.
    void resetProgress(bool resetGems);
    // Owns and puts in use the items of the catalogue's "DEFAULT" set that are not owned yet.
    void resetShopSkinsToDefault();

    // The storages themselves, for features that use the typed storage operations directly. May be null.
    velmora::KeyValueStorage* getActiveStorage() const { return active_.get(); }
    velmora::KeyValueStorage* getMainStorage() const { return main_.get(); }

    // ---- generic accessors for keys without their own -------------------------------------------------
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    bool getBool(const std::string& key, bool defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    int32_t getLong(const std::string& key, int32_t defaultValue) const;
    // With `persistent`, the value goes to the main storage and the day's copy; otherwise to the storage in
    // use only. Never protected.
    void setInt(const std::string& key, int32_t value, bool persistent);
    void setUInt(const std::string& key, uint32_t value, bool persistent);
    void setBool(const std::string& key, bool value, bool persistent);
    void setString(const std::string& key, const std::string& value, bool persistent);
    void setLong(const std::string& key, int32_t value, bool persistent);

    // ---- money and day ----------------------------------------------------------------------------------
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

    // ---- toppings and kitchen equipment in use (write mode 1 persistent, else active) --------------------
    bool hasTopping(const std::string& toppingName) const;
    void setHasTopping(const std::string& toppingName, bool owned, int writeMode);
    void setCurrentCutter(uint32_t id, int writeMode);
    void setCurrentTrashcan(uint32_t id, int writeMode);
    void setCurrentToppingBin(uint32_t id, int writeMode);
    void setCurrentDoughBin(uint32_t id, int writeMode);
    void setCurrentPrepTable(uint32_t id, int writeMode);
    void setCurrentZuzuzBoard(uint32_t id, int writeMode);
    void setCurrentCuttingTable(uint32_t id, int writeMode);
    void setCurrentBoxingTable(uint32_t id, int writeMode);

    // ---- owned, switched-on and current shop items -------------------------------------------------------
    bool isFloorUnlocked(int id) const;
    void unlockFloor(int id, int writeMode);
    bool isWallUnlocked(int id) const;
    void unlockWall(int id, int writeMode);
    bool isZuzuzBoxUnlocked(int id) const;
    void unlockZuzuzBox(int id, int writeMode);
    bool isDecorUnlocked(int id) const;
    void unlockDecor(int id, int writeMode);
    bool isExteriorUnlocked(int id) const;
    void unlockExterior(int id);
    bool isGardenDecorUnlocked(int id) const;
    void unlockGardenDecor(int id, int writeMode);
    bool isDialogueBubbleUnlocked(int id) const;
    void unlockDialogueBubble(int id, int writeMode);
    bool isDecorActivated(int id) const;
    void activateDecor(int id, int writeMode);
    bool isExteriorActivated(int id) const;
    void activateExterior(int id);
    bool isGardenDecorActivated(int id) const;
    void activateGardenDecor(int id, int writeMode);
    uint32_t getCurrentFloor() const;
    void setCurrentFloor(uint32_t id, int writeMode);
    uint32_t getCurrentWall() const;
    void setCurrentWall(uint32_t id, int writeMode);
    uint32_t getCurrentZuzuzBox() const;
    void setCurrentZuzuzBox(uint32_t id, int writeMode);
    uint32_t getCurrentDialogueBox() const;
    void setCurrentDialogueBox(uint32_t id, int writeMode);
    void setCurrentOvenSkin(uint32_t id);

    // ---- settings, account, analytics, age and tutorials --------------------------------------------------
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

private:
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
    void writeChosen(int writeMode, Write&& write) {
        if (writeMode == 1) writePersistent(write);
        else writeActive(write);
    }
    // The permanent addition: the amount added to the main storage and the day's copy, stored without
    // protection, then the main storage written to "profile.dat.bak".
    void addPermanently(const std::string& key, int32_t amount, int32_t defaultValue);

    StorageHandle main_;
    StorageHandle provisional_;
    StorageHandle active_;
};
