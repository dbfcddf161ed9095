#include "core/PlayerProfile.h"

#include <cstdio>

#include "decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "net/Analytics.h"

namespace playerprofile_detail {
constexpr const char* kProfileFile = "profile.dat";
constexpr const char* kProfileBackupFile = "profile.dat.bak";
}  // namespace playerprofile_detail

PlayerProfile::PlayerProfile() = default;

// ---- lifecycle --------------------------------------------------------------------------------------------

void PlayerProfile::load() {
    provisional_.reset();
    active_.reset();
    main_ = std::make_shared<velmora::KeyValueStorage>(playerprofile_detail::kProfileFile);
    if (main_->status != velmora::KeyValueStorage::Ok)
        restoreFromBackup(playerprofile_detail::kProfileBackupFile, true);
    active_ = main_;
}

bool PlayerProfile::save() {
    if (!main_ || main_->getPath().empty()) return false;
    return main_->writeFile(false, main_->getPath());
}

bool PlayerProfile::saveCopyAs(const std::string& fileName) {
    if (!main_) return false;
    return main_->writeFile(false, engine::FileUtils::getInstance()->getWritablePath() + fileName);
}

void PlayerProfile::restoreFromBackup(const std::string& fileName, bool report) {
    auto snapshot = std::make_shared<velmora::KeyValueStorage>(fileName);
    if (snapshot->status != velmora::KeyValueStorage::Ok) return;
    // At start-up nothing is loaded yet, so there is no account to compare with: a backup of a signed-in
    // player is that player's progress and is taken. Later in a run only a snapshot of the same account is.
    const bool startingUp = !active_;
    if (!startingUp && snapshot->getString("brindlex_id", std::string()) != getBrindlexId()) return;

    if (report) Analytics::sendGenericEvent("restored from backup");

    // The restored profile carries the data revision of the one it replaces, so the server sync still
    // sees it as the newer copy.
    const int32_t revision = main_ ? main_->getLong("data_revision", 0) : 0;
    snapshot->setUInt("data_revision", uint32_t(revision), false);

    // It becomes the profile file; when that write fails it still takes the profile's path, so the next
    // save tries "profile.dat" again instead of overwriting the snapshot.
    const std::string profilePath =
        engine::FileUtils::getInstance()->getWritablePath() + playerprofile_detail::kProfileFile;
    snapshot->setPath(profilePath);
    if (!snapshot->writeFile(true, profilePath)) engine::log("Restored %s but could not write it", fileName.c_str());

    if (active_ == main_) active_ = snapshot;
    main_ = snapshot;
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
        int64_t sum = int64_t(storage.getLong(key, defaultValue)) + amount;
        if (sum > INT32_MAX) sum = INT32_MAX;
        if (sum < INT32_MIN) sum = INT32_MIN;
        storage.setLong(key, int32_t(sum), false);
    };
    if (!main_) return;
    add(*main_);
    if (provisional_) add(*provisional_);
    saveCopyAs(playerprofile_detail::kProfileBackupFile);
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
    setHasTopping("TOMATO_SAUCE", true, 0);
    setHasTopping("CHEESE", true, 0);
    // Sauce slot 1 holds the tomato sauce (topping 0, code "tms") and slot 2 nothing (topping 30, "none").
    // The sauce-slot accessor itself arrives with the topping catalogue; these are the codes it stores.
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
    if (files->isFileExist(folder + "made_pizzas.dat")) files->removeFile(folder + "made_pizzas.dat");

    // 6 and 7.
    resetShopSkinsToDefault();
    save();
}

void PlayerProfile::resetShopSkinsToDefault() {
    for (const DecorItemInfo& item : DecorManager::getInstance()->getItemsBySet("DEFAULT")) {
        const int id = item.id;
        const std::string& category = item.category;
        if (category == "1_SHOP_WALL") {
            if (!isWallUnlocked(id)) {
                unlockWall(id, 0);
                if (getCurrentWall() == 0) setCurrentWall(uint32_t(id), 0);
            }
        } else if (category == "2_SHOP_FLOOR") {
            if (!isFloorUnlocked(id)) {
                unlockFloor(id, 0);
                if (getCurrentFloor() == 0) setCurrentFloor(uint32_t(id), 0);
            }
        } else if (category == "3_KITCHEN_PIZZABOX") {
            if (!isZuzuzBoxUnlocked(id)) {
                unlockZuzuzBox(id, 0);
                if (getCurrentZuzuzBox() == 0) setCurrentZuzuzBox(uint32_t(id), 0);
            }
        } else if (category == "7_OTHER_DIALOGUE_BUBBLE") {
            if (!isDialogueBubbleUnlocked(id)) {
                unlockDialogueBubble(id, 0);
                setCurrentDialogueBox(uint32_t(id), 0);
            }
        } else if (item.isKitchenEquipment()) {
            if (isDecorUnlocked(id)) continue;
            unlockDecor(id, 0);
            activateDecor(id, 0);
            const std::string& kind = item.slot;
            const uint32_t uid = uint32_t(id);
            if (kind == "CUTTER") setCurrentCutter(uid, 0);
            else if (kind == "TRASHCAN") setCurrentTrashcan(uid, 0);
            else if (kind == "CONTAINER") setCurrentToppingBin(uid, 0);
            else if (kind == "DOUGHCONTAINER") setCurrentDoughBin(uid, 0);
            else if (kind == "PREPTABLE") setCurrentPrepTable(uid, 0);
            else if (kind == "PIZZABOARD") setCurrentZuzuzBoard(uid, 0);
            else if (kind == "CUTTINGTABLE") setCurrentCuttingTable(uid, 0);
            else if (kind == "BOXINGTABLE") setCurrentBoxingTable(uid, 0);
            else if (kind == "OVEN") setCurrentOvenSkin(uid);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else if (category == "5_GARDEN_ITEM") {
            if (isGardenDecorUnlocked(id)) continue;
            unlockGardenDecor(id, 0);
            activateGardenDecor(id, 0);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else if (category == "4_EXTERIOR_ITEM") {
            if (isExteriorUnlocked(id)) continue;
            unlockExterior(id);
            activateExterior(id);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else {
            if (item.isTableSet() || category == "6_OTHER_MASCOT") continue;
            if (isDecorUnlocked(id)) continue;
            unlockDecor(id, 0);
            activateDecor(id, 0);
            engine::log("Default decor activated: %s", item.label.c_str());
        }
    }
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
    writeChosen(persistent ? 1 : 0, [&](velmora::KeyValueStorage& storage) { storage.setInt(key, value); });
}

void PlayerProfile::setUInt(const std::string& key, uint32_t value, bool persistent) {
    writeChosen(persistent ? 1 : 0, [&](velmora::KeyValueStorage& storage) { storage.setUInt(key, value); });
}

void PlayerProfile::setBool(const std::string& key, bool value, bool persistent) {
    writeChosen(persistent ? 1 : 0, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, value); });
}

void PlayerProfile::setString(const std::string& key, const std::string& value, bool persistent) {
    writeChosen(persistent ? 1 : 0, [&](velmora::KeyValueStorage& storage) { storage.setString(key, value); });
}

void PlayerProfile::setLong(const std::string& key, int32_t value, bool persistent) {
    writeChosen(persistent ? 1 : 0, [&](velmora::KeyValueStorage& storage) { storage.setLong(key, value); });
}
