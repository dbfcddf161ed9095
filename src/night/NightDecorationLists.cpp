// The night shop's decoration lists: a set's or season's items, the early-access set, a decoration tab's items,
// the trophy emblems (one active at a time) and the topping looks (one row per topping, Select opens the chooser).
// Which items are listed, in which order, what they need first and when they may not be switched are
// DecorListRules; here the rows are made, set up and laid out.
#include <algorithm>
#include <utility>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "game/night/DecorListRules.h"
#include "game/orders/OrderWords.h"
#include "night/ItemListView.h"
#include "night/NMVItemDecorations.h"
#include "night/NMVItemToppings.h"
#include "night/NightShopLists.h"
#include "night/SeasonalTabRules.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace night_decoration_lists_detail {

// The garden's decorations wait for the fourth chapter's garden.
constexpr int32_t kGardenChapter = 4;
// The line an empty decoration tab shows, across most of the panel.
constexpr const char* kEmptyTabLine = "night_menu_empty_tab";
constexpr float kEmptyTabTextWidth = 0.8f;

// Whether the player has what the item needs, by the game's profile and upgrades.
bool requirementMet(const DecorItemInfo& item) {
    return DecorListRules::isRequirementMet(*CSVManager::getInstance(), *PlayerProfile::getInstance(), item);
}

}  // namespace night_decoration_lists_detail

// The hooks carry the touch handlers and keepRow, so the lists built here pass taps and finished
// rows on to the object's owner and handle neither themselves.
NightShopLists::NightShopLists(Hooks hooks, std::vector<std::string>& extraSheets,
                               const std::vector<std::string>& activeEventSets, const int32_t& nightDay,
                               const int32_t& openFlags)
    : hooks_(std::move(hooks)),
      extraSheets_(extraSheets),
      activeEventSets_(activeEventSets),
      nightDay_(nightDay),
      openFlags_(openFlags) {}

// ---- the rules, as the night reads them ---------------------------------------------------------------------------

std::string NightShopLists::getDecorRequirementName(DecorItemInfo item) const {
    // The result fills the "item_required" line that addRequirementLine puts on a row.
    return DecorListRules::requirementName(*CSVManager::getInstance(), *PlayerProfile::getInstance(), item);
}

// ---- one decoration row ---------------------------------------------------------------------------------------------

NMVItemDecorations* NightShopLists::makeDecorationRow(const DecorItemInfo& item, bool inUse, bool owned,
                                                      bool activatable, bool awaitingDelivery) {
    // The sheet is loaded before create() gets the sprite name, so the item's picture can be found
    // by then. Every load adds an entry to extraSheets_, even if the row then fails to be created,
    // so two items on one sheet leave two entries and loads and entries stay equal in number.
    if (!item.extraSheet.empty()) {
        SheetHolds::getInstance()->load(item.extraSheet);
        extraSheets_.push_back(item.extraSheet);
    }
    NMVItemDecorations* row =
        NMVItemDecorations::create(item.spriteName, I18N::translateNoComment(item.label), "", Price(item.costs), inUse,
                                   owned, activatable, awaitingDelivery);
    // Callers must expect null; the lists built on this skip such an item and carry on with the
    // next.
    if (!row) return nullptr;
    // Only a positive end time starts a countdown. The check also keeps a negative time from
    // turning into a huge one in the unsigned cast.
    if (const int64_t end = SeasonalTabRules::setOfferEndTime(item.setName); end > 0)
        row->startCountdown(static_cast<uint32_t>(end));
    if (const std::string mark = SeasonalTabRules::newMarkText(item, activeEventSets_); !mark.empty())
        row->setBanner(mark);
    // Decoration rows carry the item's id as their tag, while the rows of the topping list carry a
    // topping id.
    row->setTag(item.id);
    // With this anchor, the row's position is the middle of its left edge. Code that needs the
    // row's centre has to add half its width.
    row->setAnchorPoint(engine::Vec2(0, 0.5f));
    // These two handlers are defaults. The pizza box, emblem and garden rows replace them
    // afterwards, so a special handler must be set after this method returns, never before.
    row->setButtonCallback(hooks_.decoration);
    if (AdvButton* preview = row->getPreviewButton()) preview->setClickCallback(hooks_.decorationPreview);
    return row;
}

// Ties a row to its item and hands it to keepRow. What is stored as the item name is the category,
// for example "1_SHOP_WALL", and not the translated label that the row shows.
void NightShopLists::storeDecorationRow(NMVItemDecorations* row, const DecorItemInfo& item) {
    row->setItemName(item.category);
    row->setItemId(item.id);
    row->setItem(item);
    hooks_.keepRow(row);
}

void NightShopLists::setUpSetListRow(NMVItemDecorations* row, const DecorItemInfo& item) {
    // Rows of the same sub-type share this name, so a lookup by name cannot tell them apart; the
    // tag can.
    row->setName(item.subType);
    if (item.category == "3_KITCHEN_PIZZABOX") {
        row->setButtonCallback(hooks_.zuzuzBox);
        row->removePreviewButton();
    }
    // This replaces the look the caller has just set: for shop items the profile's activation
    // decides, not the item's own flags. The method therefore has to run after the caller's
    // updateLook.
    if (item.category == "0_SHOP_ITEM") row->updateLook(PlayerProfile::getInstance()->isDecorActivated(item.id), false);
    // A row can reach removePreviewButton more than once, for example an owned "MYPAD" item that
    // also gets a requirement line, so that call has to cope with a button that is already gone.
    if (item.subType == "MYPAD" || item.subType == "PLANT_POT" || item.isKitchenEquipment()) row->removePreviewButton();
}

// Meant for an item the player owns but cannot use yet. The row stays in the list and names what
// is missing, and with its actions hidden the item cannot be switched from there.
void NightShopLists::addRequirementLine(NMVItemDecorations* row, const DecorItemInfo& item) {
    row->setRequirementNote(
        formatLocalized(CSVManager::getInstance()->getMiscLine("item_required"), getDecorRequirementName(item)), true);
    row->hideActions();
    row->removePreviewButton();
}

// Locks a row while its item may not be switched. The state is read anew for each row from the
// remote config, the profile and the open flags, and an empty lock line means there is no general
// lock.
void NightShopLists::applyDecorSwitchRules(NMVItemDecorations* row, DecorItemInfo item) {
    if (!row) return;
    const DecorListRules::SwitchState state =
        DecorListRules::switchStateFor(*RemoteConfig::getInstance(), *PlayerProfile::getInstance(), openFlags_);
    const std::string line = DecorListRules::switchLockLine(item, state);
    if (!line.empty()) row->setLocked(CSVManager::getInstance()->getMiscLine(line));
    // Checked separately from the general lock and after it, so when both apply the chapter line
    // is the last one set.
    if (DecorListRules::isGardenLocked(item, state))
        row->setLocked(formatLocalized(CSVManager::getInstance()->getMiscLine("chapter_locked"),
                                       night_decoration_lists_detail::kGardenChapter));
}

// ---- the three decoration lists --------------------------------------------------------------------------------------

engine::ui::ScrollView* NightShopLists::buildDecorationSetList(std::vector<DecorItemInfo> items,
                                                               const engine::Size& panelSize, bool listTables) {
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("decorationSetList");
    // The list came in by value, so dropping items here leaves the caller's vector as it was.
    // Filtering comes before sorting, which then orders just the items that stay.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [listTables](const DecorItemInfo& item) {
                                   return !DecorListRules::keepInSetList(
                                       item, night_decoration_lists_detail::requirementMet(item), listTables);
                               }),
                items.end());
    DecorListRules::sortForSetList(items, activeEventSets_);
    // Worked out once for the whole list. The story is asked only while the season is active, and
    // the answer matters to "PLANT_POT" rows alone.
    const bool vaseFrozen =
        SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active() &&
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayVaseFrozen();
    std::vector<engine::Node*> rows;
    for (const DecorItemInfo& item : items) {
        NMVItemDecorations* row =
            makeDecorationRow(item, item.inUse, item.owned, DecorListRules::isSetListActivatable(item), false);
        if (!row) continue;
        // The row was created with the delivery flag off, so it is set by hand here. updateLook
        // follows so that the look is refreshed with the flag already in place.
        row->awaitingDelivery = PlayerProfile::getInstance()->isDecorRecentlyPurchased(item.id);
        row->updateLook(item.inUse, false);
        setUpSetListRow(row, item);
        // The filter above has to let such owned items through for this line to appear; whether it
        // does is up to keepInSetList.
        if (item.owned && !night_decoration_lists_detail::requirementMet(item)) addRequirementLine(row, item);
        applyDecorSwitchRules(row, item);
        storeDecorationRow(row, item);
        // This comes after applyDecorSwitchRules, so for a frozen vase this is the last lock line
        // set, whatever the general rules said.
        if (item.subType == "PLANT_POT" && vaseFrozen)
            row->setLocked(CSVManager::getInstance()->getMiscLine("night_menu_decor_zariz_keeping"));
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    // The test is on the rows made, not on the items, so the message also appears if no row could
    // be created.
    if (rows.empty()) addEmptyTabMessage(view, panelSize);
    return view;
}

void NightShopLists::addEmptyTabMessage(engine::ui::ScrollView* view, const engine::Size& panelSize) {
    namespace d = night_decoration_lists_detail;
    // A tab with nothing on sale yet says so, rather than leaving the player before a blank board.
    const std::string text = CSVManager::getInstance()->getMiscLine(d::kEmptyTabLine);
    // The wrap width is cut to a whole number: a panel 501 wide gives 400.8, so the text wraps at
    // 400.
    AdvLabel* message =
        AdvLabel::create(getFontName(getGameLanguageCode(false), true), text, engine::TextHAlignment::CENTER,
                         static_cast<int>(panelSize.width * d::kEmptyTabTextWidth));
    if (!message) return;
    message->setName("emptyTabMessage");
    message->setColor(kDarkTextColor);
    message->setPosition(panelSize.width / 2, panelSize.height / 2);
    view->addChild(message);
}

// Lists one fixed set. Unlike the other decoration lists, it asks the profile directly what is
// owned and in use instead of taking the item's own flags.
engine::ui::ScrollView* NightShopLists::buildEarlyAccessList(const engine::Size& panelSize) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("earlyAccessList");
    std::vector<DecorItemInfo> items = decor->getItemsBySet("STEAM_EA");
    // Here the prerequisite decides alone: an owned item waits for its upgrade or plant like any other.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const DecorItemInfo& item) {
                                   // Only these three kinds of requirement can hide an item here.
                                   // An item with an unmet requirement of another kind stays
                                   // listed.
                                   const auto need = DecorListRules::requirementOf(item);
                                   const bool gated = need == DecorListRules::Requirement::MyPad ||
                                                      need == DecorListRules::Requirement::PlantPot ||
                                                      need == DecorListRules::Requirement::Tables;
                                   return gated && !night_decoration_lists_detail::requirementMet(item);
                               }),
                items.end());
    DecorListRules::sortForSetList(items, activeEventSets_);
    std::vector<engine::Node*> rows;
    for (const DecorItemInfo& item : items) {
        // Walls, floors and pizza boxes each have one current id in the profile, so at most one id
        // of each kind is in use. Everything else is switched on item by item, which is why the
        // last branch asks for activation instead.
        bool inUse = false, owned = false;
        const uint32_t id = static_cast<uint32_t>(item.id);
        if (item.category == "1_SHOP_WALL") {
            inUse = profile->getCurrentWall() == id;
            owned = profile->isWallUnlocked(item.id);
        } else if (item.category == "2_SHOP_FLOOR") {
            inUse = profile->getCurrentFloor() == id;
            owned = profile->isFloorUnlocked(item.id);
        } else if (item.category == "3_KITCHEN_PIZZABOX") {
            inUse = profile->getCurrentZuzuzBox() == id;
            owned = profile->isZuzuzBoxUnlocked(item.id);
        } else {
            inUse = profile->isDecorActivated(item.id);
            owned = profile->isDecorUnlocked(item.id);
        }
        NMVItemDecorations* row = makeDecorationRow(item, inUse, owned, decor->isCategoryEnabled(item.subType), false);
        if (!row) continue;
        row->awaitingDelivery = PlayerProfile::getInstance()->isDecorRecentlyPurchased(item.id);
        row->updateLook(inUse, false);
        // As in the set list, this follows updateLook because it may replace the look. No
        // requirement line or switch lock is added afterwards in this list.
        setUpSetListRow(row, item);
        storeDecorationRow(row, item);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}

engine::ui::ScrollView* NightShopLists::buildDecorationTypeList(const engine::Size& panelSize, const std::string& key) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("decorationTypeList");
    // The key is tried as a type first. An empty answer is the signal to try it as a sub-type, so
    // a type with nothing available right now takes that second path too.
    std::vector<DecorItemInfo> items = decor->getAvailableItemsOfType(key);
    if (items.empty()) items = decor->getAvailableItemsOfSubtype(key);
    // Owned items stay even when their requirement is no longer met; they get a requirement line
    // further down. Items not owned are dropped until the requirement is met.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const DecorItemInfo& item) {
                                   return !item.owned && !night_decoration_lists_detail::requirementMet(item);
                               }),
                items.end());
    DecorListRules::sortForTypeList(items, activeEventSets_);
    std::vector<engine::Node*> rows;
    for (const DecorItemInfo& item : items) {
        bool activatable = decor->isCategoryEnabled(item.subType);
        // A pot is only switched on once it has held a harvested eggplant.
        if (item.subType == "PLANT_POT" && profile->getPlantHarvestCount("eggplant") == 0) activatable = false;
        // An item that ownedOrFree accepts is shown as owned. The delivery flag goes in through
        // creation here, so no separate updateLook is needed as in the set list.
        NMVItemDecorations* row = makeDecorationRow(item, item.inUse, DecorListRules::ownedOrFree(item), activatable,
                                                    PlayerProfile::getInstance()->isDecorRecentlyPurchased(item.id));
        if (!row) continue;
        storeDecorationRow(row, item);
        applyDecorSwitchRules(row, item);
        if (item.isKitchenEquipment()) row->removePreviewButton();
        // Runs after the switch rules, so hiding the actions is the last change made to the row.
        if (item.owned && !night_decoration_lists_detail::requirementMet(item)) addRequirementLine(row, item);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    if (rows.empty()) addEmptyTabMessage(view, panelSize);
    return view;
}

// ---- trophy emblems ------------------------------------------------------------------------------------------------

engine::ui::ScrollView* NightShopLists::buildTrophyEmblemList(const engine::Size& panelSize) {
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("trophyEmblemList");
    const std::vector<DecorItemInfo> emblems = DecorManager::getInstance()->getAvailableTrophies();
    // One index is worked out for the whole list, which keeps a single emblem marked as active. A
    // value that matches no index leaves every row unmarked.
    const int32_t active =
        DecorListRules::activeEmblemIndex(emblems, PlayerProfile::getInstance()->getActiveTrophyEmblem());
    std::vector<engine::Node*> rows;
    for (size_t i = 0; i < emblems.size(); ++i) {
        const DecorItemInfo& item = emblems[i];
        NMVItemDecorations* row = makeDecorationRow(item, item.inUse, DecorListRules::ownedOrFree(item), true, false);
        // The loop index counts emblems, not rows, so a row that could not be created does not
        // shift the active mark onto its neighbour.
        if (!row) continue;
        row->awaitingDelivery = PlayerProfile::getInstance()->isDecorRecentlyPurchased(item.id);
        row->setName("TrophyEmblemItem");
        row->setButtonCallback(hooks_.trophyEmblem);
        row->removePreviewButton();
        // Replaces the in-use state the row was created with, so the active index decides and not
        // the item's own flag.
        row->updateLook(int32_t(i) == active, false);
        storeDecorationRow(row, item);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}

// ---- topping looks --------------------------------------------------------------------------------------------------

engine::ui::ScrollView* NightShopLists::buildToppingSkinList(const engine::Size& panelSize) {
    GameManager* manager = GameManager::getInstance();
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("toppingSkinList");
    // Filled by groupSkins with the codes it could not match to a topping. The log key includes
    // the code, so each unknown code is reported once and not at every opening.
    std::vector<std::string> unknown;
    const std::vector<DecorListRules::SkinGroup> groups =
        DecorListRules::groupSkins(DecorManager::getInstance()->getAvailableItemsOfSubtype("TOPPING_SKIN"),
                                   GameManager::getToppingCodeMap(), &unknown);
    // A look for a topping the game does not know cannot be drawn on any pizza: it is left out.
    for (const std::string& code : unknown)
        engine::logOnce("night.skin." + code, "Night shop: no topping with the code \"%s\" for its look", code.c_str());
    // Decided once, so all rows of the list agree on whether looks are free.
    const bool free = DecorListRules::areSkinsFree(PlayerProfile::getInstance()->getRevovureOffer(), nightDay_);
    std::vector<engine::Node*> rows;
    for (const DecorListRules::SkinGroup& group : groups) {
        const ToppingInfo topping = manager->getToppingById(group.toppingId);
        // A free look gets an explicit price of 0 in funds. Otherwise the row shows the purchase
        // price of the topping itself, not a price of the look.
        const Price price = free ? Price{{Price::kFunds, 0}} : Price(topping.purchasePrice);
        NMVItemToppings* row = NMVItemToppings::create(
            "", OrderWords::toppingName(group.toppingId, false, false, false), "", price, true, group.toppingId, false);
        if (!row) continue;
        row->setTag(group.toppingId);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setButtonCallback(hooks_.topping);
        // The row receives all the looks of its topping together, which is how several looks end
        // up behind one row.
        row->enableSkinSelection(group.skins);
        // These rows are not passed to keepRow, unlike the decoration rows, so the list's owner
        // does not hear of them that way.
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}
