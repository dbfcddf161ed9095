#include "decor/DecorManager.h"

#include "core/PlayerProfile.h"

std::vector<DecorItemInfo> DecorManager::getItemsBySet(const std::string& setName) {
    std::vector<DecorItemInfo> rows;
    for (const DecorItemInfo& item : items_)
        if (item.setName == setName) rows.push_back(item);
    return rows;
}

bool DecorManager::hasUnlockedExtraMascot() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& item : items_)
        if (item.category == "6_OTHER_MASCOT" && item.id != 1 && profile->isMascotUnlocked(item.id)) return true;
    return false;
}

bool DecorManager::hasMascot() {
    const uint32_t current = PlayerProfile::getInstance()->getCurrentMascot();
    for (const DecorItemInfo& item : items_)
        if (item.category == "6_OTHER_MASCOT" && uint32_t(item.id) == current) return !item.spriteName.empty();
    return false;
}

bool DecorManager::hasUnlockedTableItem() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& item : items_)
        if ((item.isTableSet() || item.subType == "T_ITEM") && profile->isDecorUnlocked(item.id)) return true;
    return false;
}

// ---- equipping (least form for the chapter set-up) ----

// stand-in: the decoration work's equipItem, which also clears the item's slot and equips kitchen stations and
// tablet cases by the catalogue row.
void DecorManager::equipItem(int itemId) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockDecor(itemId, WriteMode::Active);
    profile->activateDecor(itemId, WriteMode::Active);
}
