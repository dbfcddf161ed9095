#include "core/PlayerProfile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/GeneralUtils.h"
#include "core/MadePizzaHistory.h"
#include "core/RemoteConfig.h"
#include "core/SaveFailureReport.h"
#include "core/StorageDiagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingAdd.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeptFile.h"
#include "engine/services/UserDefault.h"

namespace playerprofile_detail {
constexpr const char* kProfileFile = "profile.dat";
constexpr const char* kProfileBackupFile = "profile.dat.bak";
// The counter's snapshot of the profile at the start of a day.
constexpr const char* kDaySnapshotFile = "last_day.dat";
// Files that could not be read and had no backup to replace them: "<name>.unreadable-<date>".
constexpr const char* kUnreadableSuffix = ".unreadable-";

// The files the game saves in the writable folder: only their interrupted saves are swept at start-up.
std::vector<std::string> savedFileNames() {
    const std::string preferences = engine::UserDefault::getFilePath();
    return {kProfileFile,
            kProfileBackupFile,
            kDaySnapshotFile,
            MadePizzaHistory::kFileName,
            MadePizzaHistory::kBackupFileName,
            RemoteConfig::kCacheFileName,
            preferences.substr(preferences.find_last_of('/') + 1),
            preferences.substr(preferences.find_last_of('/') + 1) + engine::KeptFile::kBackupSuffix};
}

bool failedToLoad(const velmora::KeyValueStorage& storage) {
    return storage.status != velmora::KeyValueStorage::Ok && storage.status != velmora::KeyValueStorage::FileMissing;
}

}  // namespace playerprofile_detail

PlayerProfile::PlayerProfile() = default;

// ---- lifecycle --------------------------------------------------------------------------------------------

void PlayerProfile::load() {
    provisional_.reset();
    active_.reset();
    unreadableFiles_.clear();
    progressUnreadable_ = false;
    // Saves cut off by a crash or a kill leave temporary files; none of them is ever read back.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (int removed =
            files->removeLeftoverTemporaryFiles(files->getWritablePath(), playerprofile_detail::savedFileNames());
        removed > 0)
        engine::log("Removed %d temporary files of interrupted saves", removed);

    main_ = std::make_shared<velmora::KeyValueStorage>(playerprofile_detail::kProfileFile);
    if (main_->status != velmora::KeyValueStorage::Ok) {
        auto backup = std::make_shared<velmora::KeyValueStorage>(playerprofile_detail::kProfileBackupFile);
        if (!adoptSnapshot(backup, playerprofile_detail::kProfileBackupFile, true)) {
            // Nothing to restore: the game starts anew, and what could not be read is moved out of the way
            // of the saves instead of being overwritten by them.
            if (playerprofile_detail::failedToLoad(*main_))
                unreadableFiles_.push_back(playerprofile_detail::kProfileFile);
            if (playerprofile_detail::failedToLoad(*backup))
                unreadableFiles_.push_back(playerprofile_detail::kProfileBackupFile);
            progressUnreadable_ = !unreadableFiles_.empty();
            if (progressUnreadable_) engine::log("Saved progress could not be read; the game starts anew");
        }
    }
    active_ = main_;
}

bool PlayerProfile::save() {
    if (!main_ || main_->getPath().empty() || keptInMemory_) return false;
    if (savesHeld_ > 0) {
        saveWaiting_ = true;
        return true;
    }
    const bool written = setAsideUnreadableFiles() && main_->writeFile(false, main_->getPath());
    SaveFailureReport::getInstance()->record(written, playerprofile_detail::kProfileFile);
    return written;
}

bool PlayerProfile::saveCopyAs(const std::string& fileName) {
    if (!main_ || keptInMemory_) return false;
    if (savesHeld_ > 0) {
        if (std::find(copiesWaiting_.begin(), copiesWaiting_.end(), fileName) == copiesWaiting_.end())
            copiesWaiting_.push_back(fileName);
        return true;
    }
    // A copy is itself the backup (or the day's snapshot): it replaces the previous copy and keeps no backup
    // of its own, so no "profile.dat.bak.bak" piles up beside it.
    const bool written = setAsideUnreadableFiles() &&
                         main_->writeFile(false, engine::FileUtils::getInstance()->getWritablePath() + fileName,
                                          velmora::KeyValueStorage::Backup::Keep);
    SaveFailureReport::getInstance()->record(written, fileName);
    return written;
}

void PlayerProfile::holdSaves() { ++savesHeld_; }

void PlayerProfile::releaseSaves() {
    if (savesHeld_ == 0 || --savesHeld_ > 0) return;
    const bool saveMain = saveWaiting_;
    const std::vector<std::string> copies = std::move(copiesWaiting_);
    saveWaiting_ = false;
    copiesWaiting_.clear();
    if (saveMain) save();
    for (const std::string& copy : copies) saveCopyAs(copy);
}

void PlayerProfile::restoreFromBackup(const std::string& fileName, bool report) {
    adoptSnapshot(std::make_shared<velmora::KeyValueStorage>(fileName), fileName, report);
}

bool PlayerProfile::adoptSnapshot(const StorageHandle& snapshot, const std::string& fileName, bool report) {
    if (snapshot->status != velmora::KeyValueStorage::Ok) return false;
    // At start-up nothing is loaded yet, so there is no account to compare with: a backup of a signed-in
    // player is that player's progress and is taken. Later in a run only a snapshot of the same account is.
    const bool startingUp = !active_;
    if (!startingUp && snapshot->getString("brindlex_id", std::string()) != getBrindlexId()) return false;

    if (report) storage_diagnostics::report("restored from backup");

    // Later in a run the restored profile carries the data revision of the one it replaces, so the server
    // sync still sees it as the newer copy. At start-up the profile it replaces could not be read, so the
    // backup keeps its own revision.
    if (!startingUp) {
        const int32_t revision = main_ ? main_->getLong("data_revision", 0) : 0;
        snapshot->setUInt("data_revision", uint32_t(revision), false);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string profilePath = files->getWritablePath() + playerprofile_detail::kProfileFile;
    if (startingUp && main_ && playerprofile_detail::failedToLoad(*main_) && files->isFileExist(profilePath)) {
        // Kept for a look at what went wrong, as every saved file of the game keeps its damage. When it
        // cannot be moved it stays where it is, and nothing is written over it until it can be.
        if (engine::KeptFile::setAside(profilePath).empty())
            unreadableFiles_.push_back(playerprofile_detail::kProfileFile);
    }
    // It becomes the profile file, and the backup it came from stays as it is. When that write fails it
    // still takes the profile's path, so the next save tries "profile.dat" again instead of overwriting
    // the snapshot.
    snapshot->setPath(profilePath);
    if (!keptInMemory_ &&
        (!setAsideUnreadableFiles() || !snapshot->writeFile(true, profilePath, velmora::KeyValueStorage::Backup::Keep)))
        engine::log("Restored %s but could not write it", fileName.c_str());

    if (active_ == main_) active_ = snapshot;
    main_ = snapshot;
    return true;
}

bool PlayerProfile::setAsideUnreadableFiles() {
    if (unreadableFiles_.empty()) return true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    const std::string stamp = playerprofile_detail::kUnreadableSuffix + utcFileStamp();
    std::vector<std::string> stuck;
    for (const std::string& name : unreadableFiles_) {
        if (!files->isFileExist(folder + name)) continue;
        const std::string aside = files->renameAside(folder + name, stamp);
        if (!aside.empty()) {
            engine::log("Kept the unreadable %s as %s", name.c_str(), aside.substr(folder.size()).c_str());
        } else {
            engine::log("Could not move the unreadable %s aside; nothing is saved over it", name.c_str());
            stuck.push_back(name);
        }
    }
    files->syncFolder(folder);
    unreadableFiles_ = std::move(stuck);
    return unreadableFiles_.empty();
}

void PlayerProfile::beginProvisionalSession() {
    if (!main_ || active_ != main_) return;
    provisional_ = main_->clone();
    active_ = provisional_;
}

void PlayerProfile::endProvisionalSession(bool commit) {
    if (!provisional_ || active_ != provisional_) return;
    if (commit) {
        main_ = provisional_;
        provisional_.reset();
        save();
    } else {
        active_ = main_;
        provisional_.reset();
    }
}

void PlayerProfile::setDataRevision(uint32_t revision) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setUInt("data_revision", revision); });
}

int32_t PlayerProfile::getDataRevision() const { return active_ ? active_->getLong("data_revision", 0) : 0; }

std::string PlayerProfile::packMainStorage() const { return main_ ? main_->pack() : std::string(); }

void PlayerProfile::addPermanently(const std::string& key, int32_t amount, int32_t defaultValue) {
    auto add = [&](velmora::KeyValueStorage& storage) {
        storage.setLong(key, engine::saturatingAdd(storage.getLong(key, defaultValue), amount), false);
    };
    if (!main_) return;
    add(*main_);
    if (provisional_) add(*provisional_);
    // Kept on disk the moment it is shown: the game may end before any later save.
    save();
    saveCopyAs(playerprofile_detail::kProfileBackupFile);
}

void PlayerProfile::useEmptyStorage() {
    auto fresh = std::make_shared<velmora::KeyValueStorage>();
    fresh->setPath(engine::FileUtils::getInstance()->getWritablePath() + playerprofile_detail::kProfileFile);
    provisional_.reset();
    main_ = fresh;
    active_ = fresh;
}

void PlayerProfile::resetProgress(bool resetGems) {
    // 1. What survives a new game, read before the storage is cleared.
    const bool tutorialCompleted = isTutorialCompleted();
    const std::string language = getCurrentLanguage();
    const int32_t dataRevision = getDataRevision();
    const uint32_t iapPurchasedAmount = getIapPurchasedAmount();
    const uint32_t analyticsId = getAnalyticsId();
    const std::string appVersion = getAppVersion();
    const uint32_t installDate = getInstallDate();
    const bool freshInstall = isFreshInstall();
    const std::string brindlexId = getBrindlexId();
    static const char* const kKeptFlags[] = {
        "HAS_SEEN_IOS_NATIVE_IDFA_POPUP",    "HAS_RESET_VALENTINES_STORIES_FOR_2021",
        "HAS_MIGRATED_TO_SHORTER_CHAPTER_1", "EU_PLAYER_HAS_SET_PREFERENCE_FOR_DATA_COLLECTION",
        "ANTI_ADDICTION_AGREED_POLICIES",    "SUMMER_22_STEAM_COMPENSATED",
        "HAS_HANDLED_15YO_PLAYERS"};
    bool keptFlags[7];
    for (int i = 0; i < 7; ++i) keptFlags[i] = getBool(kKeptFlags[i], false);
    const bool dataCollectionOptOut = isDataCollectionOptOut();
    // 2. The gems.
    const int32_t gems = resetGems ? kStartingGems : getStoredGems();
    const int32_t adTickets = getAdTickets();
    const bool triedHaptics = hasTriedHaptics();
    const bool hapticsEnabled = isHapticsEnabled();
    bool firstGemPurchase[7];
    char firstGemPurchaseKey[7][48];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(firstGemPurchaseKey[i], sizeof firstGemPurchaseKey[i], "gem_iap_purchased_1st_time_%d", i);
        firstGemPurchase[i] = getBool(firstGemPurchaseKey[i], false);
    }
    const uint32_t analyticsLastApiVersion = getAnalyticsLastApiVersion();
    const int32_t birthDate = getPlayerBirthDate();
    const bool notifyEnabled = isNotifyEnabled();
    const float musicVolume = getMusicVolume();
    const float sfxVolume = getSfxVolume();

    // 3. A clean slate.
    if (active_) active_->clear();

    // 4. The new game and the kept values.
    setDay(1);
    setFunds(kStartingFunds);
    setTutorialCompleted(tutorialCompleted);
    setCurrentLanguage(language);
    setDataRevision(uint32_t(dataRevision));
    setIapPurchasedAmount(iapPurchasedAmount);
    setAnalyticsId(analyticsId);
    setAppVersion(appVersion);
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setUInt("install_date", installDate); });
    setFreshInstall(freshInstall);
    setBrindlexId(brindlexId);
    for (int i = 0; i < 7; ++i) setBool(kKeptFlags[i], keptFlags[i], false);
    setDataCollectionOptOut(dataCollectionOptOut);
    setGems(gems);
    setAdTickets(adTickets);
    setTriedHaptics(triedHaptics);
    setHapticsEnabled(hapticsEnabled);
    for (int i = 0; i < 7; ++i)
        writePersistent(
            [&](velmora::KeyValueStorage& storage) { storage.setBool(firstGemPurchaseKey[i], firstGemPurchase[i]); });
    setAnalyticsLastApiVersion(analyticsLastApiVersion);
    setOverallRating(0);
    setIntroCompleted(false);
    setHasTopping("TOMATO_SAUCE", true, WriteMode::Active);
    setHasTopping("CHEESE", true, WriteMode::Active);
    // Sauce slot 1 holds the tomato sauce (topping 0, code "tms") and slot 2 nothing (topping 30, "none").
    // Written as codes, not through setSauceSlot: that stores only codes of rows the loaded topping table
    // holds, and the table has no row for "none" (nor any row before it is read).
    writeActive([](velmora::KeyValueStorage& storage) {
        storage.setString("sauce_slot_1", "tms");
        storage.setString("sauce_slot_2", "none");
    });
    setPlayerBirthDate(birthDate);
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setBool("notify_enabled", notifyEnabled); });
    setMusicVolume(musicVolume);
    setSfxVolume(sfxVolume);

    // 5. The files of the old game's reviews and pizza history.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    char name[64];
    for (int n = 22; n <= 100; ++n) {
        std::snprintf(name, sizeof name, "review%d.dat", n);
        if (files->isFileExist(folder + name)) files->removeFile(folder + name);
    }
    for (const char* name : {MadePizzaHistory::kFileName, MadePizzaHistory::kBackupFileName})
        if (files->isFileExist(folder + name)) files->removeFile(folder + name);

    // 6. The default shop is the decoration catalogue's to hand out (DecorManager::resetShopSkinsToDefault).
    save();
}

// ---- generic accessors ------------------------------------------------------------------------------------

int32_t PlayerProfile::getInt(const std::string& key, int32_t defaultValue) const {
    return active_ ? active_->getInt(key, defaultValue) : defaultValue;
}

bool PlayerProfile::getBool(const std::string& key, bool defaultValue) const {
    return active_ ? active_->getBool(key, defaultValue) : defaultValue;
}

std::string PlayerProfile::getString(const std::string& key, const std::string& defaultValue) const {
    return active_ ? active_->getString(key, defaultValue) : defaultValue;
}

int32_t PlayerProfile::getLong(const std::string& key, int32_t defaultValue) const {
    return active_ ? active_->getLong(key, defaultValue) : defaultValue;
}

void PlayerProfile::setInt(const std::string& key, int32_t value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setInt(key, value); });
}

void PlayerProfile::setUInt(const std::string& key, uint32_t value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setUInt(key, value); });
}

void PlayerProfile::setBool(const std::string& key, bool value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setBool(key, value); });
}

void PlayerProfile::setString(const std::string& key, const std::string& value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setString(key, value); });
}

float PlayerProfile::getFloat(const std::string& key, float defaultValue) const {
    return active_ ? active_->getFloat(key, defaultValue) : defaultValue;
}

void PlayerProfile::setFloat(const std::string& key, float value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setFloat(key, value); });
}

void PlayerProfile::setLong(const std::string& key, int32_t value, bool persistent) {
    writeChosen(writeModeFor(persistent), [&](velmora::KeyValueStorage& storage) { storage.setLong(key, value); });
}
