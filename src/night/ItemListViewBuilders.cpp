// The night's shop lists of the toppings and upgrades tabs: which toppings and upgrades are listed, in which
// order, with which price and lock, as rows in an ItemListView.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "events/ZuzuzPassManager.h"
#include "game/GameManager.h"
#include "night/ItemListView.h"
#include "night/NMVItemToppings.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightLayer.h"
#include "ui/AdvButton.h"

namespace item_list_builders_detail {

// Basic toppings that open on a later day: (topping id, the first day they can be bought).
constexpr int32_t kToppingUnlockDays[][2] = {{4, 4}, {5, 6}, {6, 9}, {7, 12}, {8, 16}};
// Row order: rows with a new-item mark first, then what is not owned yet, then the rest.
constexpr int kPriorityNewMark = 10, kPriorityNotOwned = 3, kPriorityOwned = 1;
constexpr int32_t kChapter4GardenToppings = 49;

int32_t unlockDayOf(int32_t id) {
    for (const auto& pair : kToppingUnlockDays)
        if (pair[0] == id) return pair[1];
    return 0;
}

bool isPermitTopping(const ToppingInfo& topping) { return !topping.text10.empty() && !topping.text11.empty(); }

// Whether the toppings tab lists the topping tonight.
bool isToppingListed(const ToppingInfo& topping) {
    const GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t id = topping.id;
    if (id == ToppingInfo::kTomatoSauce || id == ToppingInfo::kCheese || id == ToppingInfo::kDough) return false;
    const bool unlocked = manager->isToppingUnlockedById(id);
    if (!topping.column12Off && !unlocked) return false;  // hidden until the story hands it over
    if (id >= 14 && id <= 17) return profile->canUnlockTopping(topping.keyName);
    if (id >= ToppingInfo::kGarlic && id <= ToppingInfo::kJalapeno)
        return profile->getChapter4Progress() >= kChapter4GardenToppings;
    if (id == ToppingInfo::kTruffle) return ZuzuzPassManager::getInstance()->canBulkPurchaseTopping(id);
    if (topping.unlockTier == 1 && profile->getChapter2Progress() == 5) return true;
    if (topping.unlockTier <= (manager->hasUpgrade("BigCounter") ? 1 : 0)) return true;
    return isPermitTopping(topping) && unlocked;
}

// Stable ordering by priority, highest first.
template <class Row>
std::vector<Row*> byPriority(std::vector<std::pair<int, Row*>> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Row*> ordered;
    for (const auto& [priority, row] : rows) ordered.push_back(row);
    return ordered;
}

// stand-in: the night's getToppingPrice (batches, the permanent discount) prices the rows once it is built.
Price rowPrice(bool free, const ToppingInfo& topping) {
    return free ? Price{{Price::kFunds, 0}} : topping.purchasePrice;
}

std::vector<engine::Node*> asNodes(const auto& rows) { return std::vector<engine::Node*>(rows.begin(), rows.end()); }

}  // namespace item_list_builders_detail

engine::ui::ScrollView* NightLayer::createItemListView(const engine::Size& viewSize, const engine::Size& innerSize,
                                                       const engine::Color4B& background) {
    return ItemListView::create(viewSize, innerSize, background);
}

engine::Node* NightLayer::buildItemListPanel(const std::string& key, const engine::Size& panelSize) {
    if (key == "TOPPINGS") return buildToppingsList(panelSize);
    if (key == "UPGRADES") return buildUpgradesList(panelSize);
    return nullptr;
}

engine::ui::ScrollView* NightLayer::buildToppingsList(const engine::Size& panelSize) {
    namespace d = item_list_builders_detail;
    GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const CSVManager* tables = CSVManager::getInstance();
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("toppingsList");

    std::vector<ToppingInfo> listed;
    for (const ToppingInfo& entry : manager->getToppingList()) {
        const ToppingInfo topping = manager->getToppingById(entry.id);
        if (d::isToppingListed(topping)) listed.push_back(topping);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ToppingInfo& a, const ToppingInfo& b) { return a.sequence < b.sequence; });

    const uint32_t offerDay = profile->getRevovureOffer();
    const bool free = offerDay > 0 && int64_t(offerDay) == nightDay;
    const int32_t today = manager->getDay();
    std::vector<std::pair<int, NMVItemToppings*>> rows;
    for (const ToppingInfo& topping : listed) {
        const int32_t id = topping.id;
        std::string name = manager->getToppingName(id, false, false, false);
        std::string description, icon;
        if (d::isPermitTopping(topping)) {
            description = formatLocalized(tables->getMiscLine("permit_description"), name);
            name = formatLocalized(tables->getMiscLine("permit_title"), name);
            icon = "permit_" + topping.code;
        }
        const bool unlocked = manager->isToppingUnlockedById(id);
        const bool limited = topping.gardenStock;
        const Price price = getToppingPrice(free, topping);
        NMVItemToppings* row =
            NMVItemToppings::create(icon, name, description, price, unlocked && !limited, id, limited);
        if (!row) continue;
        row->setTag(id);
        row->setName("topping_" + topping.keyName);
        row->addCategoryBadges();
        row->setButtonCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onToppingTouched(sender, type); });
        const int32_t unlockDay = d::unlockDayOf(id);
        if (today < unlockDay) {
            const std::string text = formatLocalized(
                I18N::translate("Play [color:0xFCF15B]%d1[/color] more [amount:%d1:1:day:2+:days] to unlock!",
                                "Description for locked items in night menu. %d1 is game day. Save text in brackets"),
                unlockDay - today);
            row->setLocked(manager->replaceTextMacros(text));
        }
        // stand-in: the chapter-2 notes, medallions and story priorities of the toppings tab come with the
        // full toppings list.
        const bool owned = unlocked && !topping.isTruffle;
        const int priority =
            row->hasNewMark() ? d::kPriorityNewMark : (owned ? d::kPriorityOwned : d::kPriorityNotOwned);
        rows.emplace_back(priority, row);
    }
    toppingRows = d::byPriority(std::move(rows));
    ItemListView::placeRows(view, d::asNodes(toppingRows), panelSize);
    return view;
}

engine::ui::ScrollView* NightLayer::buildUpgradesList(const engine::Size& panelSize) {
    namespace d = item_list_builders_detail;
    GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("upgradesList");

    std::vector<std::pair<int, NMVItemUpgrades*>> rows;
    for (const UpgradeInfo& upgrade : manager->getUpgradesOfCategory("")) {
        if (!upgrade.conditions.empty() && upgrade.conditions.front().name == "not_steam") continue;
        const bool owned = manager->hasUpgrade(upgrade.name);
        const bool switchable = upgrade.column9Flag;
        // An upgrade that simply works is in use once bought; a switched one while it is switched on.
        const bool inUse = switchable ? profile->isUpgradeActivated(upgrade.name) : owned;
        NMVItemUpgrades* row = NMVItemUpgrades::create(upgrade.picture, I18N::translateNoComment(upgrade.firstText),
                                                       I18N::translateNoComment(upgrade.secondText), upgrade.price,
                                                       inUse, owned, switchable);
        if (!row) continue;
        if (switchable) row->setTag(1);
        row->setName(upgrade.name);
        row->setButtonCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onUpgradeTouched(sender, type); });
        const int priority =
            row->hasNewMark() ? d::kPriorityNewMark : (owned ? d::kPriorityOwned : d::kPriorityNotOwned);
        rows.emplace_back(priority, row);
    }
    upgradeRows = d::byPriority(std::move(rows));
    ItemListView::placeRows(view, d::asNodes(upgradeRows), panelSize);
    return view;
}
