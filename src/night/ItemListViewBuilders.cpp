// The night's shop lists of the toppings and upgrades tabs: which toppings and upgrades are listed, in which
// order, with which price, lock, story note and medallion, as rows in an ItemListView; and which builder makes
// each list panel (the garden's are in NightGardenTabs.cpp, the decorations' in NightDecorationLists.cpp, the
// bundles, repairs, gadgets and flowers in NightGoodsLists.cpp).
#include <algorithm>
#include <set>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/orders/OrderWords.h"
#include "night/ItemListView.h"
#include "night/NMVItemToppings.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightLayer.h"
#include "night/NightShopRules.h"
#include "night/NightTutorialHand.h"
#include "night/SeasonalTabRules.h"
#include "night/ToppingListRules.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "game/night/ToppingListing.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "ui/MacroText.h"

namespace item_list_builders_detail {

using Rules = ToppingListRules;
// Whether the toppings tab lists the topping tonight.
bool isToppingListed(const ToppingInfo& topping) {
    // Only the facts are gathered here; the decision itself is topping_listing::isListed, so a new
    // listing rule belongs there and a new fact it needs must be filled into `standing` before the
    // call.
    PlayerProfile& profile = *PlayerProfile::getInstance();
    topping_listing::Standing standing;
    standing.unlocked = PlayerToppings(*GameManager::getInstance(), profile).isUnlockedById(topping.id);
    standing.bigCounter = PlayerUpgrades(*CSVManager::getInstance(), profile).has("BigCounter");
    // The pass manager is asked about the truffle only. For every other topping the id test fails
    // first and the flag is false.
    standing.truffleOnThePass =
        topping.id == ToppingInfo::kTruffle && ZuzuzPassManager::getInstance()->canBulkPurchaseTopping(topping.id);
    return topping_listing::isListed(topping, profile, standing);
}

// Stable ordering by priority, highest first.
template <class Row>
std::vector<Row*> byPriority(std::vector<std::pair<int, Row*>> rows) {
    // Rows of equal priority keep the order they came in, so the caller's own ordering survives
    // inside each priority group. Priorities 1, 3, 1 for rows A, B, C give B, A, C. The comparison
    // must stay a strict "greater than", since std::stable_sort requires that equal elements
    // compare false both ways.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Row*> ordered;
    for (const auto& [priority, row] : rows) ordered.push_back(row);
    return ordered;
}

// A vector of row pointers does not convert to a vector of node pointers, so a new one is built
// from the range, each pointer converted to its base and the order kept.
std::vector<engine::Node*> asNodes(const auto& rows) { return std::vector<engine::Node*>(rows.begin(), rows.end()); }

// The chapter-2 lock, note or medallion of a topping's row.
void showStoryNote(NMVItemToppings* row, const ToppingInfo& topping, int32_t progress) {
    // The rule needs the chapter-2 progress and whether this topping and toppings 9 and 12 are
    // unlocked; the text is looked up only afterwards, from the line number the rule returns.
    const GameManager* manager = GameManager::getInstance();
    const Rules::StoryNote note = Rules::chapter2Note(
        topping.id, progress, PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(topping.id),
        PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(9),
        PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(12));
    // A line number of 0 or less means the note has no text, and no table lookup is made for it.
    const std::string text = note.line > 0 ? CSVManager::getInstance()->getMiscLine(Rules::noteLineKey(note.line)) : "";
    // Any other kind leaves the row as it was built.
    if (note.kind == Rules::StoryNote::Kind::Locked) row->setLocked(text);
    else if (note.kind == Rules::StoryNote::Kind::Note) row->showMedallion(note.medallion, text);
}

}  // namespace item_list_builders_detail

engine::ui::ScrollView* NightLayer::createItemListView(const engine::Size& viewSize, const engine::Size& innerSize,
                                                       const engine::Color4B& background) {
    return ItemListView::create(viewSize, innerSize, background);
}

// The first match wins: fixed keys, then the seasonal tabs, then the decoration types. An unknown
// key is not rejected but reaches the last return and is taken for a decoration type, so a tab
// with its own list needs its test above that point. A null result means that the key has no
// panel.
engine::Node* NightLayer::buildItemListPanel(const std::string& key, const engine::Size& panelSize) {
    if (key == "TOPPINGS") return buildToppingsList(panelSize);
    if (key == "UPGRADES") return buildUpgradesList(panelSize);
    if (key == "REPAIRS") return lists_.buildRepairsList(panelSize, nightDay);
    if (key == "DLCS") return lists_.buildBundlesList(panelSize);
    if (key == "PRICE_ITEMS") return lists_.buildPriceItemsList(panelSize);
    if (key == "MOTHERS_DAY_22_FLOWERS") return lists_.buildFlowersList(panelSize);
    if (key == "GARDEN_SEEDS") return buildGardenSeedsList(panelSize);
    if (key == "GARDEN_SEEDS_REGULAR") return buildRegularGardenSeedsList(panelSize);
    if (key == "GARDEN_UPGRADES") return buildGardenUpgradesList(panelSize);
    if (key == "GARDEN_DECOR") return buildGardenDecorList(panelSize, nullptr);
    if (key == "TROPHY" || key == "TROPHY_EMBLEM") return lists_.buildTrophyEmblemList(panelSize);
    if (key == "TOPPING" || key == "TOPPING_SKIN" || key == "TOPPING_SKINS")
        return lists_.buildToppingSkinList(panelSize);
    if (key == "EARLY_ACCESS") return lists_.buildEarlyAccessList(panelSize);
    // The tab's set names are copied into a std::set for the queries below. The items are asked
    // for by the game manager's day, while the repairs list above gets the layer's nightDay.
    if (const SeasonalTabRules::Tab* tab = SeasonalTabRules::findTab(key)) {
        const std::set<std::string> sets(tab->sets.begin(), tab->sets.end());
        DecorManager* decor = DecorManager::getInstance();
        const int32_t day = GameManager::getInstance()->getDay();
        // `items` lives only until this block returns, so the list builder may use the pointer
        // during the call but must not keep it. The plain GARDEN_DECOR key passes null instead of
        // a list.
        if (tab->garden) {
            const std::vector<DecorItemInfo> items = decor->getAvailableGardenItemsForSets(sets, day);
            return buildGardenDecorList(panelSize, &items);
        }
        // Two event panels list their table items even before the tables are bought; pressing one asks for them.
        const bool listTables = key == "VALENTINES_PROPOSAL" || key == "MOTHERS_DAY_REVOVURE";
        return lists_.buildDecorationSetList(decor->getAvailableItemsForSets(sets, day), panelSize, listTables);
    }
    // The category buttons that open a row of tabs have no list of their own.
    if (key == "DECORATIONS" || key == "GARDEN") return nullptr;
    return lists_.buildDecorationTypeList(panelSize, key);
}

// Works in two orderings: the listed toppings are sorted by sequence, a row is made for each, and
// then the rows are regrouped by priority. The rows are placed only once their final order is
// known.
engine::ui::ScrollView* NightLayer::buildToppingsList(const engine::Size& panelSize) {
    namespace d = item_list_builders_detail;
    using Rules = ToppingListRules;
    GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const CSVManager* tables = CSVManager::getInstance();
    // The inner container starts at the panel's size; placeRows sets its real size at the end.
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("toppingsList");

    std::vector<ToppingInfo> listed;
    // The entry supplies only its id; the filter and the rows work on what getToppingById returns
    // for it.
    for (const ToppingInfo& entry : manager->getToppingList()) {
        const ToppingInfo topping = manager->getToppingById(entry.id);
        if (d::isToppingListed(topping)) listed.push_back(topping);
    }
    // This must come before the rows are made: byPriority is stable, so the sequence becomes the
    // order within each priority.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ToppingInfo& a, const ToppingInfo& b) { return a.sequence < b.sequence; });

    // Two day values are in play: the offer night follows the layer's nightDay, while the day
    // locks below compare with the manager's current day.
    const bool free = NightShopRules::isOfferNight(nightDay);
    const int32_t today = manager->getDay();
    const int32_t progress = int32_t(profile->getChapter2Progress());
    std::vector<std::pair<int, NMVItemToppings*>> rows;
    for (const ToppingInfo& topping : listed) {
        const int32_t id = topping.id;
        std::string name = OrderWords::toppingName(id, false, false, false);
        std::string description, icon;
        // The description is formatted before `name` is overwritten, because both texts take the
        // plain topping name. The other way round, the whole permit title would end up inside the
        // description. Only permits get an icon name here.
        if (topping_listing::isPermitTopping(topping)) {
            description = formatLocalized(tables->getMiscLine("permit_description"), name);
            name = formatLocalized(tables->getMiscLine("permit_title"), name);
            icon = "permit_" + topping.code;
        }
        // The truffle is bought again and again, so its row never shows as owned.
        const bool owned =
            PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(id) && !topping.isTruffle;
        NMVItemToppings* row = NMVItemToppings::create(
            icon, name, description, NightShopRules::toppingPrice(free, topping), owned, id, topping.isTruffle);
        // A row that could not be made is left out, and the rest of the list is still built.
        if (!row) continue;
        row->setTag(id);
        row->setName("topping_" + topping.keyName);
        row->addCategoryBadges();
        row->setButtonCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onToppingTouched(sender, type); });

        // The new-item mark outranks the story order. A chapter-2 priority of 0 means the story
        // has no say, and the row then ranks by whether it is owned.
        int priority = row->hasNewMark() ? Rules::kPriorityBadge : Rules::chapter2Priority(id, progress);
        if (priority == 0) priority = owned ? Rules::kPriorityOwned : Rules::kPriorityNotOwned;

        const int32_t unlockDay = Rules::unlockDay(id);
        // The topping opens on the unlock day itself: with unlock day 12, day 9 shows 3 more days,
        // day 11 shows 1, and day 12 is not locked. The number is filled in before macroText runs,
        // because the amount macro contains %d1 too.
        if (today < unlockDay) {
            const std::string text = formatLocalized(
                I18N::translate("Play [color:0xFCF15B]%d1[/color] more [amount:%d1:1:day:2+:days] to unlock!",
                                "Description for locked items in night menu. %d1 is game day. Save text in brackets"),
                unlockDay - today);
            row->setLocked(macroText(text));
        }
        // Comes after the day lock, so when both lock the row, the story's setLocked call is the
        // later one.
        d::showStoryNote(row, topping, progress);
        if (id == ToppingInfo::kPestoSauce &&
            !PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(id))
            row->showMedallion("", I18N::translate("Story", "Story app's icon caption, keep it short as possible"));
        rows.emplace_back(priority, row);
    }
    const std::vector<NMVItemToppings*> ordered = d::byPriority(std::move(rows));
    ItemListView::placeRows(view, d::asNodes(ordered), panelSize);
    // The hand's place is worked out from the button's position on screen, so the rows must
    // already be placed.
    if (menuFlags_.toppingPurchaseRequired) pointAtPepperoni(view, ordered);
    return view;
}

// When no pepperoni row is in the list, nothing happens and an earlier hand stays.
void NightLayer::pointAtPepperoni(engine::ui::ScrollView* list, const std::vector<NMVItemToppings*>& rows) {
    auto found = std::find_if(rows.begin(), rows.end(),
                              [](NMVItemToppings* row) { return row->getToppingId() == PEPPERONI_ID; });
    if (found != rows.end()) pointAtBuyButton(list, *found);
}

// Without a row, a buy button or the menu frame, the call returns before touching the current
// hand. Past that check the old hand is removed first, so there is never more than one, and a
// later early return leaves none.
void NightLayer::pointAtBuyButton(engine::ui::ScrollView* list, NMVItem* row) {
    if (!row || !row->getBuyButton() || !menu_.frame) return;
    if (shop_.tutorialHand) shop_.tutorialHand->removeFromParent();
    shop_.tutorialHand = nullptr;
    // The hand belongs to the list, so it scrolls and hides with it; the night keeps it until the item is
    // bought. Both conversions go through the same root, so this holds before the list is on screen too.
    engine::Node* button = row->getBuyButton();
    if (!button->getParent()) return;
    engine::Node* inner = list->getInnerContainer();
    // The button's position is in its parent's space, so it goes from there to world space and
    // then into the inner container's. The hand is shifted right by 30 % of the button's width,
    // which is 60 for a button 200 wide.
    const engine::Vec2 at = inner->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())) +
                            engine::Vec2(0.3f * button->getBoundingBox().size.width, 0);
    engine::Sprite* hand = NightTutorialHand::show(inner, at, at, 0.0f);
    if (!hand) return;
    // Shown at once where it taps; its tapping motion starts over it.
    hand->setName("tutorialHand");
    hand->setLocalZOrder(PEPPERONI_HAND_Z);
    hand->setPosition(at);
    hand->setOpacity(255);
    // Kept so that the next call can remove this hand before showing another.
    shop_.tutorialHand = hand;
}

engine::ui::ScrollView* NightLayer::buildUpgradesList(const engine::Size& panelSize) {
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("upgradesList");
    const std::vector<engine::Node*> rows = upgradeRows("");
    ItemListView::placeRows(view, rows, panelSize);
    if (menuFlags_.warmerPurchaseRequired) {
        // The warmer is found by its node name, which upgradeRows sets to the upgrade's name.
        // Naming the rows differently there would stop the hand from appearing.
        auto warmer = std::find_if(rows.begin(), rows.end(),
                                   [](engine::Node* row) { return row->getName() == NightMenuRules::kWarmerUpgrade; });
        // If the node is not an NMVItem the cast gives null, which pointAtBuyButton accepts and
        // ignores.
        if (warmer != rows.end()) pointAtBuyButton(view, dynamic_cast<NMVItem*>(*warmer));
    }
    return view;
}

// Returns the rows in display order but does not place them; that is left to the caller.
std::vector<engine::Node*> NightLayer::upgradeRows(const std::string& category) {
    namespace d = item_list_builders_detail;
    std::vector<std::pair<int, NMVItemUpgrades*>> rows;
    for (const UpgradeInfo& upgrade :
         PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).ofCategory(category)) {
        // Only the first condition is looked at, and an upgrade whose first one is "not_steam"
        // gets no row.
        if (!upgrade.conditions.empty() && upgrade.conditions.front().name == "not_steam") continue;
        const bool owned = PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(upgrade.name);
        const bool switchable = upgrade.column9Flag;
        // Buying switches an upgrade on; one handed over without being switched on shows as owned only, and
        // keeps its badge.
        const bool inUse =
            PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(upgrade.name);
        // The table text is the translation key, so it is translated first and the number is
        // filled into the result. Formatting first would change the key that is looked up.
        std::string description = I18N::translateNoComment(upgrade.secondText);
        if (upgrade.name == "GreenThumb")
            description = formatLocalized(description, std::to_string(GREEN_THUMB_FORMAT_ARGUMENT));
        NMVItemUpgrades* row = NMVItemUpgrades::create(upgrade.picture, I18N::translateNoComment(upgrade.firstText),
                                                       description, upgrade.price, inUse, owned, switchable);
        if (!row) continue;
        // The tag here is a mark for switchable upgrades, not an id as in the toppings list; an
        // upgrade is identified by its row's name.
        if (switchable) row->setTag(1);
        row->setName(upgrade.name);
        row->setButtonCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onUpgradeTouched(sender, type); });
        // Being in use does not affect the order; only the mark and ownership do.
        const int priority = row->hasNewMark()
                                 ? ToppingListRules::kPriorityBadge
                                 : (owned ? ToppingListRules::kPriorityOwned : ToppingListRules::kPriorityNotOwned);
        rows.emplace_back(priority, row);
    }
    return d::asNodes(d::byPriority(std::move(rows)));
}
