// The night shop's purchases and equipping of decorations: the price test and the payment every purchase
// shares, the rows of an item kept in step with the profile, and kind by kind what choosing or buying a
// floor, wall, pizza box, dialogue bubble, mascot, shop item, kitchen station, garden decoration or trophy
// emblem writes into the profile and tells the rest of the game. Also switching owned upgrades on and off,
// items granted by a verified in-app purchase, and the add-on rows' store pages.

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/events/SeasonStories.h"
#include "game/net/Analytics.h"
#include "night/NightLayer.h"
#include "night/NightShopRow.h"
#include "night/NightShopRules.h"
#include "ui/FloatingTextLayer.h"
#include "game/money/Wallet.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace night_purchase_detail {

constexpr const char* kBuySound = "Audio/Buying upgrades";
constexpr const char* kPutAwaySound = "Audio/Button Back";
constexpr const char* kMeterSound = "Audio/Button Forward";
// Sent by postDecorItemGranted with a pointer to a DecorItemInfo as its data, so a listener has to
// read the payload as that type.
constexpr const char* kGrantedEvent = "DECOR_ITEM_PURCHASED_FROM_IAP";

void play(const char* sound) { AudioManager::getInstance()->playEffect(sound); }

// The data pointer is passed on as it is, without type or ownership. Callers in this file point it
// at a local variable, so a listener must copy what it needs before the dispatch returns.
void dispatch(const std::string& event, void* data = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

int32_t amountOf(const Price& price, int32_t currency) {
    for (const auto& [kind, amount] : price)
        if (kind == currency) return amount;
    return 0;
}

// The equipment kinds of the kitchen: the profile's current-station setter and the event the kitchen hears
// (the oven has none).
struct Station {
    // Compared with the item's slot in equipKitchenStation, so it must match the catalogue's
    // spelling exactly.
    const char* slot;
    // A plain function pointer is enough because the lambdas in the table capture nothing and
    // fetch the profile themselves when called.
    void (*store)(uint32_t id);
    // May be null, and equipKitchenStation then stores the station without sending anything.
    const char* event;
};
// The event is not always the slot name with a suffix: WARMER is announced as PIZZAWARMER_CHANGED.
// A new kind of station needs its own entry here, because a slot missing from the table is
// silently ignored.
const Station kStations[] = {
    {"CUTTER", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentCutter(id, WriteMode::Active); },
     "CUTTER_CHANGED"},
    {"TRASHCAN", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentTrashcan(id, WriteMode::Active); },
     "TRASHCAN_CHANGED"},
    {"CONTAINER", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentToppingBin(id, WriteMode::Active); },
     "CONTAINER_CHANGED"},
    {"DOUGHCONTAINER", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentDoughBin(id, WriteMode::Active); },
     "DOUGHCONTAINER_CHANGED"},
    {"PREPTABLE", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentPrepTable(id, WriteMode::Active); },
     "PREPTABLE_CHANGED"},
    {"PIZZABOARD", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentZuzuzBoard(id, WriteMode::Active); },
     "PIZZABOARD_CHANGED"},
    {"CUTTINGTABLE", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentCuttingTable(id, WriteMode::Active); },
     "CUTTINGTABLE_CHANGED"},
    {"BOXINGTABLE", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentBoxingTable(id, WriteMode::Active); },
     "BOXINGTABLE_CHANGED"},
    {"WARMER", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentZuzuzWarmer(id, WriteMode::Active); },
     "PIZZAWARMER_CHANGED"},
    {"OVEN", [](uint32_t id) { PlayerProfile::getInstance()->setCurrentOvenSkin(id); }, nullptr},
};

// The category is tested along with the id because rows and lookups here are kept per category, so
// an id on its own does not identify an item.
bool isTelevision(const DecorItemInfo& item) {
    return item.category == "0_SHOP_ITEM" && (item.id == 25 || item.id == 237 || item.id == 238 || item.id == 379);
}

// Fixtures that are replaced, never taken down.
bool cannotBeSwitchedOff(const DecorItemInfo& item) {
    // Asked when an active shop item is tapped again. For these kinds the tap leaves the item in
    // place; the player changes it by choosing another one.
    return item.subType == "REGISTER" || item.subType == "COUNTER" || item.subType == "DOORFRAME" ||
           item.isKitchenEquipment();
}

// Bought decorations come with the next day's delivery: the catalogue's delivery flag is 1 by default, and
// items.csv sets no other.
bool deliveredNextDay(const DecorItemInfo&) { return true; }

void unlockVisitor(const std::string& name) {
    PlayerProfile::getInstance()->setSpecialCharacterUnlocked(name, true);
    // The event data is a non-const pointer, so the name is copied into a local string. It lives
    // only until this function returns.
    std::string text = name;
    dispatch("CHARACTER_UNLOCKED", &text);
}

}  // namespace night_purchase_detail

namespace npd = night_purchase_detail;

// ---- prices and payment -------------------------------------------------------------------------------------

bool NightLayer::canAfford(Price price) {
    // Changes no balance. When something is lacking it shows the matching notice itself, so a
    // caller that gets false just stops and adds no message of its own.
    const NightShopRules::Shortfall shortfall = NightShopRules::shortfallOf(price);
    if (shortfall == NightShopRules::Shortfall::None) return true;
    FloatingTextLayer::show(NightShopRules::shortfallNotice(shortfall));
    return false;
}

// Charges without testing the balance, so callers run canAfford first. Each part of the price is
// charged in its own currency: a part of 300 in funds becomes addFunds(-300), while gems go
// through the wallet as a purchase. A part in another currency is charged nowhere here.
void NightLayer::payPrice(Price price) {
    for (const auto& [currency, amount] : price) {
        if (currency == Price::kFunds) addFunds(-amount);
        else if (currency == Price::kGems) Wallet::spendGems(Wallet::Posting::Purchase, amount);
    }
    // Set even when every amount is zero, so a free purchase that comes through here counts as one
    // too.
    purchaseMade = true;
    Analytics::getInstance()->logCurrencySpent(price);
}

// ---- rows of an item ------------------------------------------------------------------------------------------

engine::Node* NightLayer::rowNodeOf(engine::Ref* sender) const {
    // The touched button sits directly inside its row, so the row is the button's parent. A null
    // sender, or one that is not a node, gives nullptr, which the handlers take as a reason to do
    // nothing.
    auto* button = dynamic_cast<engine::Node*>(sender);
    return button ? button->getParent() : nullptr;
}

// Gives nullptr as well when the button's parent exists but is not a shop row, since the cast then
// fails.
NightShopRow* NightLayer::rowOf(engine::Ref* sender) const { return dynamic_cast<NightShopRow*>(rowNodeOf(sender)); }

// Changes looks only; the caller writes the choice into the profile. It works on the siblings
// under one parent, unlike refreshItemRows, which finds rows through the item map.
void NightLayer::selectOnlyRow(engine::Node* node) {
    auto* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    row->updateLook(true, true);
    // A row that has no parent has no siblings to switch off, so lighting the row itself is all
    // that is done.
    if (!node->getParent()) return;
    for (engine::Node* sibling : node->getParent()->getChildren())
        if (auto* other = dynamic_cast<NightShopRow*>(sibling); other && other != row) other->updateLook(false, true);
}

// One item can be shown by several rows, and all of them have to change together. Besides the
// looks this can switch off conflicting items in the profile, so it must run before the caller
// saves.
void NightLayer::refreshItemRows(const DecorItemInfo& item, bool bought) {
    auto found = shop_.itemRows.find({item.category, item.id});
    if (found == shop_.itemRows.end()) return;
    for (NightShopRow* row : found->second) {
        // Ownership is only ever raised here. Passing false leaves the flag as it was, which is
        // what re-selecting an owned item needs. It is set before updateLook so that the row is
        // redrawn in its new state.
        if (bought) row->owned = true;
        row->updateLook(true, true);
        deactivateConflictingRows(row, item.slot);
    }
}

// The counterpart of refreshItemRows for an item that was put away. The owned flag stays, and the
// profile is left to the caller, which has already switched the item off there.
void NightLayer::clearItemRows(const DecorItemInfo& item) {
    auto found = shop_.itemRows.find({item.category, item.id});
    if (found == shop_.itemRows.end()) return;
    for (NightShopRow* row : found->second) row->updateLook(false, true);
}

// Makes room for an item that has just been put in place: others of the same category whose slots
// conflict with its slot lose their lit look and, for shop and garden items, their active state.
// An item without a slot conflicts with nothing, hence the early return.
void NightLayer::deactivateConflictingRows(NightShopRow* row, const std::string& slot) {
    if (!row || slot.empty()) return;
    const DecorItemInfo mine = row->getItem();
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (auto& [key, rows] : shop_.itemRows) {
        // Rows with the same id are further rows of the item itself and must stay lit. With item
        // 25 just chosen, a second row for 25 is skipped, while a row for 237 in the same category
        // goes on to the slot test.
        if (key.first != mine.category || key.second == mine.id) continue;
        for (NightShopRow* other : rows) {
            const DecorItemInfo item = other->getItem();
            if (item.slot.empty() || !DecorManager::doSlotsConflict(item.slot, slot)) continue;
            other->updateLook(false, true);
            // Shop and garden items are active one by one in the profile, so a displaced one must
            // be switched off there. Floors, walls and the like are stored as a single current id,
            // which the new choice has already replaced, so the look is enough.
            if (item.category == "0_SHOP_ITEM") profile->deactivateDecor(item.id, WriteMode::Active);
            else if (item.category == "5_GARDEN_ITEM") profile->deactivateGardenDecor(item.id, WriteMode::Active);
        }
    }
}

void NightLayer::markItemRowsOwned(const DecorItemInfo& item) { refreshItemRows(item, true); }

// A row has to be registered here before refreshItemRows or clearItemRows can reach it. Rows of
// the same item are collected under one key of category and id.
void NightLayer::addItemRow(NightShopRow* row) {
    if (!row) return;
    const DecorItemInfo item = row->getItem();
    shop_.itemRows[{item.category, item.id}].push_back(row);
}

void NightLayer::logDecorPurchase(const DecorItemInfo& item, const Price& price) {
    // The set name and the sprite name are joined without a separator: set DEFAULT with sprite
    // object_jukebox is logged as DEFAULTobject_jukebox.
    Analytics::getInstance()->logDecorationBought(nightDay, price, item.setName + item.spriteName, item.category);
}

// Stores the item as the current station of the first table entry with its slot, then sends that
// entry's event. The profile is written first so that a listener reading it back finds the new
// station. An item whose slot is not in the table changes nothing.
void NightLayer::equipKitchenStation(const DecorItemInfo& item) {
    for (const npd::Station& station : npd::kStations) {
        if (item.slot != station.slot) continue;
        station.store(static_cast<uint32_t>(item.id));
        if (station.event) npd::dispatch(station.event);
        return;
    }
}

// ---- the single-choice kinds: floor, wall, pizza box, dialogue bubble ----------------------------------------

namespace night_purchase_detail {

// What differs between the kinds of which exactly one is in use at a time. selectSingleChoice
// holds the shared steps and calls these functions for the rest, so a new kind needs a constant of
// this type and a one-line select method.
struct SingleChoice {
    DecorItemInfo (DecorManager::*lookUp)(int32_t);
    bool (*owns)(const DecorItemInfo& record);
    void (*makeCurrent)(uint32_t id);
    void (*markOwned)(int id);
    // Null when the kind has nothing more to do. It gets the catalogue's record, not the item of
    // the pressed row.
    void (*extra)(const DecorItemInfo& record);  // on select and on buy
    bool skipEmptyRecord;                        // floors and walls: a record without a sprite only saves
};

// Ownership is read from the catalogue record's own flag here, whereas the three kinds below ask
// the profile.
const SingleChoice kFloor{&DecorManager::getFloorItem,
                          [](const DecorItemInfo& record) { return record.owned; },
                          [](uint32_t id) { PlayerProfile::getInstance()->setCurrentFloor(id, WriteMode::Active); },
                          [](int id) { PlayerProfile::getInstance()->unlockFloor(id, WriteMode::Active); },
                          nullptr,
                          true};
// Choosing a wall also refreshes the cat decoration statistic, both when an owned wall is put up
// and when a new one is bought.
const SingleChoice kWall{
    &DecorManager::getWallItem,
    [](const DecorItemInfo& record) { return PlayerProfile::getInstance()->isWallUnlocked(record.id); },
    [](uint32_t id) { PlayerProfile::getInstance()->setCurrentWall(id, WriteMode::Active); },
    [](int id) { PlayerProfile::getInstance()->unlockWall(id, WriteMode::Active); },
    [](const DecorItemInfo&) { AchievementSystem::getInstance()->updateCatDecorStat(); },
    true};
const SingleChoice kZuzuzBox{
    &DecorManager::getZuzuzBoxItem,
    [](const DecorItemInfo& record) { return PlayerProfile::getInstance()->isZuzuzBoxUnlocked(record.id); },
    [](uint32_t id) { PlayerProfile::getInstance()->setCurrentZuzuzBox(id, WriteMode::Active); },
    [](int id) { PlayerProfile::getInstance()->unlockZuzuzBox(id, WriteMode::Active); },
    [](const DecorItemInfo& record) {
        // The statistic belongs to having the box with id 13 in use, so it is set again on later
        // selections and not just on the purchase.
        if (record.id == 13) AchievementSystem::getInstance()->setStat(1, false, "activate_gold_pizzabox");
    },
    false};
const SingleChoice kDialogueBubble{
    &DecorManager::getDialogueBubbleItem,
    [](const DecorItemInfo& record) { return PlayerProfile::getInstance()->isDialogueBubbleUnlocked(record.id); },
    [](uint32_t id) { PlayerProfile::getInstance()->setCurrentDialogueBox(id, WriteMode::Active); },
    [](int id) { PlayerProfile::getInstance()->unlockDialogueBubble(id, WriteMode::Active); },
    [](const DecorItemInfo& record) {
        // The sheet is handed over on selection and on purchase alike, so the newly chosen bubble
        // has its graphics held before selectDialogueBubble announces the change.
        SheetHolds::getInstance()->useBubbleSheet(
            DecorManager::getInstance()->getDialogueBubbleItem(record.id).extraSheet);
    },
    false};

}  // namespace night_purchase_detail

// Makes the item current, or buys it.
void NightLayer::selectSingleChoice(const npd::SingleChoice& kind, const DecorItemInfo& item) {
    // The record comes from the catalogue and serves the ownership test and the extra step, while
    // price, id and names are taken from the item that was passed in.
    const DecorItemInfo record = (DecorManager::getInstance()->*kind.lookUp)(item.id);
    const bool known = !kind.skipEmptyRecord || !record.spriteName.empty();
    if (known) {
        const Price price(item.costs);
        // A free item takes this branch even when it is not owned: it is made current, but neither
        // unlocked nor paid for, and its rows are not marked as owned.
        if (kind.owns(record) || price.isFree()) {
            kind.makeCurrent(static_cast<uint32_t>(item.id));
            if (kind.extra) kind.extra(record);
            npd::play(npd::kBuySound);
            refreshItemRows(item, false);
            purchaseMade = interiorChanged = true;
        } else if (canAfford(price)) {
            // Reached only once canAfford has passed. Unlocking, selecting and paying all happen
            // before the single save below, so the profile is stored with the item and the payment
            // together.
            kind.markOwned(item.id);
            kind.makeCurrent(static_cast<uint32_t>(item.id));
            if (kind.extra) kind.extra(record);
            npd::play(npd::kBuySound);
            payPrice(price);
            refreshItemRows(item, true);
            purchaseMade = interiorChanged = true;
            Analytics::getInstance()->logDecorationBought(nightDay, price, item.setName + item.spriteName,
                                                          item.category);
        }
    }
    // Runs on every path, including an unknown item or a purchase refused for lack of money, where
    // nothing has changed.
    PlayerProfile::getInstance()->save();
}

void NightLayer::selectFloor(DecorItemInfo item) { selectSingleChoice(npd::kFloor, item); }
void NightLayer::selectWall(DecorItemInfo item) { selectSingleChoice(npd::kWall, item); }
void NightLayer::selectZuzuzBox(DecorItemInfo item) { selectSingleChoice(npd::kZuzuzBox, item); }

void NightLayer::selectDialogueBubble(DecorItemInfo item) {
    selectSingleChoice(npd::kDialogueBubble, item);
    // Sent after the save and whatever the outcome, even if the purchase was refused, so a
    // listener cannot take it as proof of a new bubble.
    npd::dispatch("DIALOGUE_BUBBLE_CHANGED");
}

// ---- mascots -------------------------------------------------------------------------------------------------------

void NightLayer::selectMascot(DecorItemInfo item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    SheetHolds* holds = SheetHolds::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // Reads the name of the mascot in use at the moment of the call, so it must run before
    // setCurrentMascot. Called afterwards it would unload the new mascot's sheet and leave the old
    // one held.
    auto releaseCurrentSheet = [&] {
        const std::string current = decor->getCurrentMascotName();
        if (!current.empty()) holds->unload(current);
    };
    // The mascot walks from its own sheet, the one released above when it is put away or changed: load that
    // one, so every load here has its release.
    auto loadChosenSheet = [&] {
        if (!item.extraSheet.empty()) holds->load(item.extraSheet);
    };
    const Price price(item.costs);
    // Unlike the floors and walls there is no shortcut for a free item: one that is not yet owned
    // goes through the purchase branch and is unlocked there.
    if (DecorManager::getInstance()->isMascotOwned(item.id)) {
        releaseCurrentSheet();
        // Touching the mascot in use puts it away, with id 0 standing for none. With mascot 3 out,
        // a touch on 3 stores 0, while a touch on 5 stores 5 and loads its sheet.
        if (profile->getCurrentMascot() == static_cast<uint32_t>(item.id)) {
            profile->setCurrentMascot(0, WriteMode::Active);
            npd::play(npd::kPutAwaySound);
            clearItemRows(item);
        } else {
            profile->setCurrentMascot(static_cast<uint32_t>(item.id), WriteMode::Active);
            loadChosenSheet();
            npd::play(npd::kBuySound);
            refreshItemRows(item, false);
        }
        purchaseMade = interiorChanged = true;
    } else if (canAfford(price)) {
        // The old sheet is released only after the price test, so a refused purchase leaves the
        // present mascot and its sheet alone.
        releaseCurrentSheet();
        profile->unlockMascot(item.id, WriteMode::Active);
        profile->setCurrentMascot(static_cast<uint32_t>(item.id), WriteMode::Active);
        loadChosenSheet();
        npd::play(npd::kBuySound);
        payPrice(price);
        refreshItemRows(item, true);
        purchaseMade = interiorChanged = true;
    }
    // Also sent when the purchase was refused, so a listener should look up the current mascot
    // instead of assuming a change.
    npd::dispatch("MASCOT_SKIN_CHANGED");
    profile->save();
}

// ---- shop items and kitchen equipment ----------------------------------------------------------------------

void NightLayer::selectShopItem(DecorItemInfo item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    SheetHolds* holds = SheetHolds::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // Used to learn whether the catalogue knows the item and to ask how it is delivered. The
    // price, slot and subtype come from the item that was passed in.
    const DecorItemInfo record = decor->getShopItem(item.id);
    const Price price(item.costs);
    if (record.spriteName.empty()) {
        // An item the catalogue does not know: nothing to place.
    } else if (profile->isDecorUnlocked(item.id) || price.isFree()) {
        // An owned or free item works as a switch: active, it is put away if its kind allows that;
        // inactive, it is put in place.
        if (profile->isDecorActivated(item.id)) {
            const bool frozenVase =
                item.subType == "FLOWER_VASE" &&
                SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayVaseFrozen();
            // A fixture or the frozen vase stays where it is: no sound and no change of look,
            // though the statistic and the change flags after this branch are still updated.
            if (!npd::cannotBeSwitchedOff(item) && !frozenVase) {
                profile->deactivateDecor(item.id, WriteMode::Active);
                npd::play(npd::kPutAwaySound);
                clearItemRows(item);
                if (item.subType == "MYPAD") {
                    // Read before the next line clears it, since the old name is needed to unload
                    // its sheet.
                    const std::string oldCase = profile->getCurrentMyPadCase(false);
                    profile->setCurrentMyPadCase("", WriteMode::Active);
                    if (!oldCase.empty()) {
                        holds->unload(oldCase);
                        npd::dispatch("MYPAD_SKIN_CHANGED");
                    }
                }
            }
        } else {
            decor->placeShopItem(item.id);
            if (npd::isTelevision(item)) AchievementSystem::getInstance()->setStat(1, false, "activate_tv");
            if (item.isKitchenEquipment()) equipKitchenStation(item);
            npd::play(npd::kBuySound);
            if (item.subType == "MYPAD") {
                // The presence of this frame tells whether the tablet's graphics are loaded at the
                // moment. If they are not, the new case is only stored in the profile, and neither
                // its sheet nor the event is needed yet.
                const bool tabletLoaded =
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("MyPad/mypad_device") != nullptr;
                // The old case must be fetched and released before the profile is overwritten with
                // the new one, because its name is not kept anywhere else in this method.
                const std::string oldCase = profile->getCurrentMyPadCase(false);
                if (!oldCase.empty()) holds->unload(oldCase);
                profile->setCurrentMyPadCase(item.extraSheet, WriteMode::Active);
                if (tabletLoaded) {
                    holds->load(item.extraSheet);
                    npd::dispatch("MYPAD_SKIN_CHANGED");
                }
            }
            // Plant pots and flower vases set the same flag to opposite values, so whichever was
            // put in place last decides whether the vase counts as active.
            if (item.subType == "PLANT_POT") profile->setVaseActive(false);
            if (item.subType == "FLOWER_VASE") profile->setVaseActive(true);
            // Runs after the item is placed and also switches off, in the profile, the items whose
            // slots conflict with it.
            refreshItemRows(item, false);
        }
        AchievementSystem::getInstance()->updateCatDecorStat();
        purchaseMade = interiorChanged = true;
    } else if (canAfford(price)) {
        profile->unlockDecor(item.id, WriteMode::Active);
        // These two replace a part of the building itself, so they skip the delivery and are
        // placed by the else branch below.
        const bool placedAtOnce = item.subType == "COUNTER" || item.subType == "DOORFRAME";
        bool delivered = false;
        // There are three outcomes. A doorframe is placed at once, a kitchen station is placed and
        // made current at once, and anything else, such as a television, is only listed for
        // delivery.
        if (npd::deliveredNextDay(record) && !placedAtOnce) {
            if (item.isKitchenEquipment()) {
                decor->placeShopItem(item.id);
                equipKitchenStation(item);
            } else {
                delivered = true;
                auto found = shop_.itemRows.find({item.category, item.id});
                // Set before updateLook is called further down, so that the rows are redrawn
                // already knowing the item is on its way.
                if (found != shop_.itemRows.end())
                    for (NightShopRow* row : found->second) row->awaitingDelivery = true;
                profile->addRecentlyPurchasedDecor(item.id);
                npd::dispatch("DELIVERY_SCHEDULED");
            }
        } else {
            decor->placeShopItem(item.id);
        }
        AchievementSystem::getInstance()->updateCatDecorStat();
        npd::play(npd::kBuySound);
        payPrice(price);
        // Repeats what refreshItemRows does, with one difference: while the item is still to be
        // delivered, the items it conflicts with stay active, because nothing has taken their
        // place yet.
        auto found = shop_.itemRows.find({item.category, item.id});
        if (found != shop_.itemRows.end()) {
            for (NightShopRow* row : found->second) {
                row->owned = true;
                row->updateLook(true, true);
                if (!delivered) deactivateConflictingRows(row, item.slot);
            }
        }
        // Some purchases bring a visitor. This happens when the item is paid for, even though a
        // jukebox or a television arrives with the later delivery.
        if (item.spriteName == "object_jukebox") {
            npd::unlockVisitor("Dorvan");
        } else if (npd::isTelevision(item)) {
            npd::unlockVisitor("Lurette");
            AchievementSystem::getInstance()->setStat(1, false, "activate_tv");
        }
        // A delivered item does not alter the interior tonight, so the flag is raised only for
        // what was placed at once.
        if (!delivered) interiorChanged = true;
        logDecorPurchase(item, price);
    }
    // Runs after every touch, before the save, so anything the check writes into the profile is
    // stored with it.
    AchievementSystem::getInstance()->recheckAll();
    profile->save();
}

// ---- garden decorations and trophy emblems -----------------------------------------------------------------

void NightLayer::selectGardenItem(DecorItemInfo item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo record = decor->getGardenItem(item.id);
    const Price price(item.costs);
    if (record.spriteName.empty()) {
        // Unknown to the catalogue: only the save below.
    } else if (profile->isGardenDecorUnlocked(item.id) || price.isFree()) {
        if (profile->isGardenDecorActivated(item.id)) {
            profile->deactivateGardenDecor(item.id, WriteMode::Active);
            npd::play(npd::kPutAwaySound);
            clearItemRows(item);
        } else {
            decor->placeGardenItem(item.id);
            npd::play(npd::kBuySound);
            refreshItemRows(item, false);
        }
        // The garden has its own change flag, so a touch here does not mark the interior as
        // changed.
        gardenChanged = true;
    } else if (canAfford(price)) {
        decor->equipGardenItem(item.id);
        npd::play(npd::kBuySound);
        payPrice(price);
        refreshItemRows(item, true);
        logDecorPurchase(item, price);
        gardenChanged = true;
    }
    profile->save();
}

void NightLayer::onTrophyEmblemTouched(engine::Ref* sender, TouchType type) {
    // Only the lifting of the finger counts. One press reports several phases, and acting on each
    // would repeat the choice.
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    selectOnlyRow(node);
    // The row's tag holds the emblem's id, so whoever builds these rows must set the tag
    // accordingly.
    PlayerProfile::getInstance()->setActiveTrophyEmblem(static_cast<uint32_t>(node->getTag()));
}

// ---- switching owned upgrades --------------------------------------------------------------------------------

void NightLayer::onUpgradeTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    // Kept for the purchase that may follow from the preview: buyUpgrade marks the selected row as
    // owned.
    shop_.selectedRow = row;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const UpgradeInfo upgrade = PlayerUpgrades(*CSVManager::getInstance(), *profile).byName(node->getName());
    // The row's name is the upgrade's key. An empty record means the table has no such upgrade,
    // and the touch is dropped without a save.
    if (upgrade.name.empty()) return;
    // An upgrade not yet owned cannot be switched, so the touch opens its preview and leaves the
    // profile as it was.
    if (!PlayerUpgrades(*CSVManager::getInstance(), *profile).has(upgrade.name)) {
        showUpgradePreview(upgrade);
        return;
    }
    if (!upgrade.column9Flag) return;  // not switchable
    if (PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive(upgrade.name)) {
        profile->deactivateUpgrade(upgrade.name, WriteMode::Active);
        npd::play(npd::kPutAwaySound);
        row->updateLook(false, true);
    } else if (upgrade.name == "StackedCounter") {
        // This upgrade is not activated directly: the row is shown as off and handed to the popup
        // along with the upgrade.
        row->updateLook(false, true);
        showStackedCounterPopup(upgrade, row);
    } else {
        profile->activateUpgrade(WriteMode::Active, upgrade.name);
        npd::play(npd::kBuySound);
        row->updateLook(true, true);
    }
    profile->save();
}

// ---- granted items and add-ons -----------------------------------------------------------------------------------

void NightLayer::postDecorItemGranted(const std::string& category, int32_t itemId) {
    DecorItemInfo item = DecorManager::getInstance()->getItemInCategory(category, itemId);
    // A lookup that finds nothing returns some other record, so the result is compared with what
    // was asked for before it is announced.
    if (item.id != itemId || item.category != category) {
        engine::log("Night shop: no granted item %s %d in the catalogue", category.c_str(), itemId);
        return;
    }
    // The payload points to a local variable, so it is valid only during the dispatch. A listener
    // that wants the item later has to copy it.
    npd::dispatch(npd::kGrantedEvent, &item);
}

void NightLayer::onDecorItemGranted(const DecorItemInfo& granted) {
    // The payload only names the item: what the rows show comes from the catalogue.
    const DecorItemInfo item = DecorManager::getInstance()->getItemInCategory(granted.category, granted.id);
    // The test for an empty category catches a blank payload: with id 0 and no category it could
    // equal a blank catalogue record and pass the two comparisons before it.
    if (item.id != granted.id || item.category != granted.category || item.category.empty()) {
        engine::log("Night shop: ignoring a granted item the catalogue does not know (%d)", granted.id);
        return;
    }
    markItemRowsOwned(item);
    // Topping skins have a tab of their own, which a first granted skin may call for.
    if (item.category == "9_TOPPING_SKIN") addToppingSkinsTab();
}

void NightLayer::onDlcTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    const std::string appId = node->getName();
    // The row's name is the add-on's id, and the rules turn it into an address. An empty result
    // means the id was not accepted, and then nothing is opened.
    const std::string url = NightShopRules::dlcStoreUrl(appId);
    if (url.empty()) {
        engine::log("Night shop: refusing to open the store page of add-on id \"%s\"", appId.c_str());
        return;
    }
    engine::Application::getInstance()->openURL(url);
}

void NightLayer::onGemMeterTouched(engine::Ref*, TouchType type) {
    // Reacts when the finger goes down, unlike the row handlers, which wait for it to lift.
    // Nothing but the sound happens here.
    if (type == TouchType::BEGAN) npd::play(npd::kMeterSound);
}

void NightLayer::onMoneyMeterTouched(engine::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) npd::play(npd::kMeterSound);
}
