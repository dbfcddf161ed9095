#include "game/social/FriendShopLayout.h"

#include <set>

#include "core/GeneralUtils.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"

namespace friend_shop_layout_detail {

// An id has at most this many digits: the catalogue's ids are small, and longer runs are not numbers we read.
constexpr size_t kMaxIdDigits = 9;

// The id of a token's number part; false for anything but a plain run of decimal digits.
bool readId(const std::string& text, int32_t& id) {
    if (text.empty() || text.size() > kMaxIdDigits) return false;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    id = value;
    return true;
}

// A record the catalogue really holds (an id it lacks gives a record of no category).
bool inCatalogue(const DecorItemInfo& record, const std::string& category) { return record.category == category; }

// The sheet a record's tags name: the first of its words that is not the neon mark; none without one.
std::string tagSheet(const DecorItemInfo& record) {
    for (std::string word : splitString(record.spriteSheets, ",")) {
        trimWhitespace(word);
        if (!word.empty() && word != "NEON") return word;
    }
    return std::string();
}

bool surfaceUsable(const DecorItemInfo& record, const FriendShopLayout::Art& art) {
    const std::string sheet = tagSheet(record);
    if (sheet.empty()) return !record.spriteName.empty() && art.pictureExists(record.spriteName + ".ccz");
    return art.sheetLoaded(sheet);
}

// A box's sprite name is also the name of its sheet (its tags hold its colour word, no sheet).
bool boxUsable(const DecorItemInfo& record, const FriendShopLayout::Art& art) {
    return !record.spriteName.empty() && (art.sheetLoaded(record.spriteName) || art.frameExists(record.spriteName));
}

bool itemUsable(const DecorItemInfo& record, const FriendShopLayout::Art& art) {
    const std::string sheet = tagSheet(record);
    if (record.subType != "PLANT_POT") {
        if (!sheet.empty()) return art.sheetLoaded(sheet);
        return !record.spriteName.empty() && art.frameExists("sprites/" + record.spriteName);
    }
    const bool ownFrames = sheet.empty() && !record.spriteName.empty() &&
                           (art.frameExists(record.spriteName) || art.frameExists(record.spriteName + "1") ||
                            art.frameExists(record.spriteName + "-part01"));
    if ((!sheet.empty() && art.sheetLoaded(sheet)) || ownFrames) return true;
    return !record.extraSheet.empty() && art.sheetLoaded(record.extraSheet);
}

}  // namespace friend_shop_layout_detail

FriendShopLayout::Art FriendShopLayout::Art::fromGame() {
    Art art;
    // A sheet counts when it is in memory or this game can draw it: the visitor's game holds every sheet it has
    // a picture or a recipe for, only a sheet it knows nothing of is missing.
    art.sheetLoaded = [](const std::string& sheet) {
        return SheetHolds::getInstance()->isLoaded(sheet) ||
               !engine::ArtLibrary::getInstance()->sheetForFile(sheet).empty();
    };
    art.frameExists = [](const std::string& frame) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr ||
               engine::ArtLibrary::getInstance()->findFrame(frame) != nullptr;
    };
    art.pictureExists = [](const std::string& file) {
        return engine::FileUtils::getInstance()->isFileExist(file) ||
               engine::ArtLibrary::getInstance()->findPicture(file) != nullptr;
    };
    return art;
}

FriendShopLayout FriendShopLayout::parse(const std::string& layout, const Art& art) {
    namespace d = friend_shop_layout_detail;
    DecorManager* decor = DecorManager::getInstance();
    FriendShopLayout shop;
    std::set<int32_t> placed;
    size_t tokens = 0;
    size_t start = 0;
    while (start <= layout.size() && tokens < kMaxTokens) {
        size_t end = layout.find(';', start);
        if (end == std::string::npos) end = layout.size();
        const std::string token = layout.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;
        ++tokens;
        int32_t id = 0;
        if (!d::readId(token.substr(1), id)) continue;
        switch (token[0]) {
        case 'f':
        case 'w': {
            const bool floor = token[0] == 'f';
            const DecorItemInfo record = decor->getItemOfSubtype(floor ? "FLOOR" : "WALL", id);
            if (!d::inCatalogue(record, floor ? "2_SHOP_FLOOR" : "1_SHOP_WALL")) continue;
            if (record.id == id && d::surfaceUsable(record, art))
                (floor ? shop.floorName : shop.wallName) = record.spriteName;
            break;
        }
        case 'b': {
            const DecorItemInfo record = decor->getItemOfSubtype("PIZZABOX", id);
            if (!d::inCatalogue(record, "3_KITCHEN_PIZZABOX")) continue;
            if (record.id == id && d::boxUsable(record, art)) shop.boxName = record.spriteName;
            break;
        }
        case 'd': {
            const DecorItemInfo record = decor->getShopItem(id);
            if (!d::inCatalogue(record, "0_SHOP_ITEM") || record.id != id || placed.count(id)) continue;
            if (!d::itemUsable(record, art)) continue;
            placed.insert(id);
            shop.items.push_back(record);
            break;
        }
        default: break;
        }
    }
    // A floor or wall that cannot be drawn (or none named) stays empty: the shop's build lays the default look
    // under everything. The box has no such layer, so the default box stands in.
    if (shop.boxName.empty()) shop.boxName = decor->getItemOfSubtype("PIZZABOX", 0).spriteName;
    return shop;
}
