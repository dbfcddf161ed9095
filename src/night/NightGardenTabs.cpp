// The night menu's garden row: the sub-tabs under "GARDEN" (Seeds, Seed Sale, Upgrades, the garden
// decorations), their lists, the seed sale's refresh button with its usage line, the countdown to the daily
// restock, the board that keeps the garden upgrades shut until both garden goals are met, and the hands of
// the seed-sale tutorial step. What the rows and controls say comes from GardenShopRules.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/garden/GardenShop.h"
#include "game/night/DecorListRules.h"
#include "game/decor/DecorManager.h"
#include "night/GardenShopRules.h"
#include "night/ItemListView.h"
#include "night/NMVItemDecorations.h"
#include "night/NMVItemGarden.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MacroText.h"

namespace {
// The garden shop over the running game's tables and profile.
GardenShop tabsGardenShop() {
    // Each call makes a new shop object, so callers should not count on one call's object to
    // remember what another one did.
    return GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                      *PlayerProfile::getInstance());
}
}  // namespace

namespace night_garden_detail {

// The profile flag behind the board: unlockGardenUpgrades sets it and buildGardenUpgradesList
// reads it, so both must use this same key.
constexpr const char* kUpgradesUnlocked = "counter_garden_upgrades_unlocked";
constexpr const char* kGardenDecorCategory = "5_GARDEN_ITEM";
// Chapter 4 progress below this keeps the "ExtraBed" row locked: 48 is still locked, 49 is open.
constexpr int32_t kExtraBedProgress = 49;
const engine::Color4B kBoardText(38, 18, 73, 255);
const engine::Color3B kButtonCaption(38, 18, 73);
// The board's texts: the game font at 0.7 of the list's usual size.
constexpr float kBoardFontSize = 0.7f * 28.0f;
// The highlights of the tutorial: a little larger than what they show.
constexpr float kRowHighlight = 1.05f, kBackHighlight = 1.15f;
constexpr float kHandDelay = 0.1f;
// The hand has the higher order so that it is drawn over the highlight and not under it.
constexpr int kHighlightZ = 99, kHandZ = 101;
// Garden decorations that are parts of the garden itself cannot be switched off.
constexpr const char* kFixedKinds[] = {"G_FLOOR", "G_BRICK", "G_BUSH", "G_FENCE", "G_TREE", "G_TREE_SINGLE"};

engine::Label* boardLabel(const std::string& text, engine::TextHAlignment align) {
    engine::Label* label =
        engine::Label::createWithTTF(text, getFontName(getGameLanguageCode(false), true), kBoardFontSize);
    label->setTextColor(kBoardText);
    label->setAlignment(align);
    return label;
}

// Shrinks a label that is wider than its box.
void fitWidth(engine::Node* label, float width) {
    // The width is measured without the label's scale, and the new scale replaces any earlier one.
    // A label 300 wide in a box of 200 gets 200 / 300, about 0.67, while one of 150 is left as it
    // is.
    const float wide = label->getContentSize().width;
    if (wide > width && wide > 0) label->setScale(width / wide);
}

// Collects the rows that should take up space. Rows hidden by showGardenRows are left out, so a
// shorter stock leaves no gaps in the list. The cast is needed because the layout works on nodes,
// and a row that is not a node is skipped.
std::vector<engine::Node*> visibleRows(const std::vector<NightShopRow*>& rows) {
    std::vector<engine::Node*> nodes;
    for (NightShopRow* row : rows)
        if (auto* node = dynamic_cast<engine::Node*>(row); node && node->isVisible()) nodes.push_back(node);
    return nodes;
}

}  // namespace night_garden_detail

namespace ngt = night_garden_detail;

// ---- the garden row ----------------------------------------------------------------------------------------

void NightLayer::addGardenSubButtons() {
    // Without the column or its "GARDEN" button there is nothing to hang the sub-tabs under, so
    // none are added.
    if (!menu_.column || !menu_.buttons.count("GARDEN")) return;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const bool garlicDone = profile->isChapter4GardenGarlicTutorialDone();
    const bool saleStep = TutorialSystem::getInstance()->step == GardenShopRules::kTutorialStep;
    // Each button made is registered under its key, which is how openGardenRow finds it later. If
    // the column returns no button, the key stays unregistered and openGardenRow falls back to
    // another tab.
    const auto add = [this](const std::string& key, const std::string& icon, const std::string& caption) {
        if (AdvButton* sub = menu_.column->addSubButton(key, icon, caption, false, "GARDEN")) {
            sub->setIcon(icon, icon + "_pressed");
            menu_.buttons[key] = sub;
        }
    };
    add("GARDEN_SEEDS_REGULAR", "nightbuttonicon_seeds",
        I18N::translate("Seeds", "Button label to go to the garden menu"));
    // The sale tab has to exist during its own tutorial step, even if the garlic tutorial is not
    // done yet. The upgrades tab below has no such exception.
    if (garlicDone || saleStep)
        add("GARDEN_SEEDS", "nightbuttonicon_seeds",
            CSVManager::getInstance()->getMiscLine("night_menu_category_seed_sale"));
    if (garlicDone) add("GARDEN_UPGRADES", "nightbuttonicon_upgrades", I18N::translate("Upgrades", "Button label"));
    // The tab appears only while its category is enabled. A category without a caption text shows
    // its raw name instead of an empty button.
    for (const DecorCategory& category : DecorManager::getInstance()->getCategories())
        if (category.enabled && category.name == night_garden_detail::kGardenDecorCategory)
            add("GARDEN_DECOR", category.textA,
                category.textB.empty() ? category.name : I18N::translateNoComment(category.textB));
}

void NightLayer::showGardenRowInColumn(engine::Node* gardenButton) {
    engine::ui::ScrollView* view = menu_.column->getScrollView();
    // A column that fits its view has nothing to scroll, so it is left where it is.
    if (!view || view->getInnerContainerSize().height <= view->getContentSize().height) return;
    // The garden's row stands low in the column: it shows when the column stands at its end, unless the Garden
    // button would then sit under the frame's top border; then the button stands just below that border, its
    // tabs under it.
    view->jumpToBottom();
    auto* frame = dynamic_cast<engine::ui::Scale9Sprite*>(menu_.sideFrame);
    // Without a sliced frame the border counts as 0, and the button may then reach the very top of
    // the view.
    const float border = frame ? frame->getInsetTop() : 0.0f;
    const engine::Vec2 inner = view->getInnerContainerPosition();
    const float buttonTop = inner.y + gardenButton->getBoundingBox().getMaxY();
    const float visibleTop = view->getContentSize().height - border;
    // Say the view is 600 high, the border 20 and the content 900, with inner.y at 0 after the
    // jump. The visible top is 580. A button whose top is at 650 is 70 too high, so the content
    // moves down to -70.
    if (buttonTop <= visibleTop) return;
    // At this position the top of the content meets the top of the view. Moving further down would
    // open a gap above the first button, hence the std::max below; in the example with 600 and 900
    // the limit is -300.
    const float lowest = view->getContentSize().height - view->getInnerContainerSize().height;
    view->setInnerContainerPosition(engine::Vec2(inner.x, std::max(lowest, inner.y - (buttonTop - visibleTop))));
}

// Opens the garden's sub-tabs at the one asked for and returns whether that was possible. It can
// be entered again from within its own selectCategory call, so the two paths below must stay
// apart: the first opens the row, the second just picks the sub-tab.
bool NightLayer::openGardenRow(const std::string& key) {
    if (!menu_.column) return false;
    std::string sub = key;
    // An empty key, or a tab the player does not have yet, leads to the seed sale if that tab
    // exists and otherwise to the regular seeds.
    if (sub.empty() || !menu_.buttons.count(sub))
        sub = menu_.buttons.count("GARDEN_SEEDS") ? "GARDEN_SEEDS" : "GARDEN_SEEDS_REGULAR";
    const auto button = menu_.buttons.find(sub);
    if (button == menu_.buttons.end()) return false;
    if (menu_.column->getCurrentCategory() != "GARDEN" || menu_.column->isCollapsed()) {
        // Must be set before selectCategory, since the wanted tab has to be known while that call
        // runs. It is cleared right after, so a later opening of the garden does not inherit an
        // old choice.
        gardenEntryTab_ = sub;
        if (const auto garden = menu_.buttons.find("GARDEN"); garden != menu_.buttons.end())
            garden->second->holdPressed();
        menu_.column->selectCategory("GARDEN");  // its "SHOW_PANEL" comes back here and picks the sub-tab
        gardenEntryTab_.clear();
        if (const auto garden = menu_.buttons.find("GARDEN"); garden != menu_.buttons.end())
            showGardenRowInColumn(garden->second);
        // The column has moved under the arrow: it points at the open tab again.
        pointMenuArrowAt(menu_.currentPanel);
        return true;
    }
    // Nothing is pressed if the wanted sub-tab is already open, so a repeated request does not
    // trigger the button's handling again.
    if (menu_.column->getCurrentSubCategory() != sub) menu_.column->onSubButtonReleased(button->second);
    return true;
}

// ---- the seed lists ----------------------------------------------------------------------------------------

engine::ui::ScrollView* NightLayer::buildGardenSeedList(const engine::Size& panelSize,
                                                        const std::vector<GardenShopRules::Row>& data, bool regular,
                                                        std::vector<NightShopRow*>& kept) {
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    // The pointers in here belong to the rows of the list built before, so they are dropped before
    // the new rows go in.
    kept.clear();
    std::vector<engine::Node*> nodes;
    for (const GardenShopRules::Row& offer : data) {
        NMVItemGarden* row = NMVItemGarden::create(offer.item.text3, offer.item.label, offer.item.description,
                                                   offer.price, offer.watchAd, offer.bought);
        if (!row) continue;
        // updateGardenShopRows later reads this tag back as an index into the stock, so it must
        // stay the slot number and not become an item id.
        row->setTag(offer.tag);
        row->setName(regular ? "gardenSeedRow" : "gardenOfferRow");
        row->setRegularStock(regular);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setButtonCallback([this](engine::Ref* sender, TouchType type) { onGardenStoreItemTouched(sender, type); });
        nodes.push_back(row);
        // The kept rows are in the order of the data. showGardenRows relies on that, because it
        // pairs rows and offers by position.
        kept.push_back(row);
    }
    // The four offers of the sale show whole with a margin to the frame; the regular stock scrolls.
    ItemListView::placeRows(view, nodes, panelSize, !regular);
    return view;
}

engine::ui::ScrollView* NightLayer::buildGardenSeedsList(const engine::Size& panelSize) {
    // The sale's rows also depend on the tutorial step, which the regular stock's rows do not. The
    // rows are kept in shop_.gardenShopRows, where a restock or a refresh finds them again without
    // building a new list.
    const PlayerProfile::GardenStoreStock stock = tabsGardenShop().saleStock();
    shop_.gardenSeedsList = buildGardenSeedList(
        panelSize, GardenShopRules::offerRows(stock, TutorialSystem::getInstance()->step), false, shop_.gardenShopRows);
    shop_.gardenSeedsList->setName("gardenSeedsList");
    return shop_.gardenSeedsList;
}

engine::ui::ScrollView* NightLayer::buildRegularGardenSeedsList(const engine::Size& panelSize) {
    // Keeps its rows in a separate vector from the sale's, because both lists can exist at once
    // and are refreshed from different stocks.
    const PlayerProfile::GardenStoreStock stock = tabsGardenShop().regularStock();
    shop_.regularSeedsList =
        buildGardenSeedList(panelSize, GardenShopRules::regularRows(stock), true, shop_.regularGardenRows);
    shop_.regularSeedsList->setName("regularSeedsList");
    return shop_.regularSeedsList;
}

void NightLayer::refreshGardenSeedRows(const std::vector<NightShopRow*>& rows,
                                       const PlayerProfile::GardenStoreStock& stock) {
    // Turns the stock into offers and writes them over the existing rows, slot 0 into row 0 and so
    // on. The sold mark in each slot's first field is not passed on here; updateGardenShopRows
    // applies it afterwards.
    std::vector<GardenShopRules::Row> data;
    for (size_t i = 0; i < stock.size(); ++i)
        data.push_back(GardenShopRules::rowFor(tabsGardenShop().item(stock[i].second), false, static_cast<int32_t>(i)));
    showGardenRows(rows, data);
}

// Reuses the rows already in the list, so the number of rows never grows here. With four rows and
// three offers, the fourth row is hidden. Since this changes which rows are visible, a layout has
// to follow for the gaps to close.
void NightLayer::showGardenRows(const std::vector<NightShopRow*>& rows, const std::vector<GardenShopRules::Row>& data) {
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = dynamic_cast<NMVItemGarden*>(rows[i]);
        if (!row) continue;
        // A shorter list leaves the rows past its end in the list, hidden.
        if (i >= data.size()) {
            row->setVisible(false);
            continue;
        }
        row->setTag(data[i].tag);
        row->showOffer(data[i].item.text3, data[i].item.label, formatPrice(data[i].price), data[i].item.description,
                       data[i].watchAd);
        if (data[i].bought) row->updateLook(true, false);
        // Brings back a row that an earlier, shorter list had hidden.
        row->setVisible(true);
    }
}

void NightLayer::layoutGardenShopTab() {
    namespace d = night_garden_detail;
    // Without a panel area the size is zero, so the layout is only meaningful once the menu has
    // been built.
    const engine::Size panel = menu_.panelArea ? menu_.panelArea->getContentSize() : engine::Size();
    // Either list may not have been built yet. The last argument has to match the one
    // buildGardenSeedList passes for the sale, or the list would change its arrangement after the
    // first refresh.
    if (shop_.gardenSeedsList)
        ItemListView::placeRows(shop_.gardenSeedsList, d::visibleRows(shop_.gardenShopRows), panel, true);
    if (shop_.regularSeedsList)
        ItemListView::placeRows(shop_.regularSeedsList, d::visibleRows(shop_.regularGardenRows), panel);
    updateGardenRefreshButton();
}

void NightLayer::updateGardenShopRows() {
    // The stock is read once and used for both passes, so the offers and the sold marks come from
    // the same state.
    const PlayerProfile::GardenStoreStock stock = tabsGardenShop().saleStock();
    refreshGardenSeedRows(shop_.gardenShopRows, stock);
    // A sold slot of the new stock shows sold.
    for (NightShopRow* row : shop_.gardenShopRows) {
        // A hidden row keeps the tag of its former offer, so visibility is checked before the tag
        // is used. The size check then keeps the tag within the stock.
        auto* node = dynamic_cast<engine::Node*>(row);
        if (node && node->isVisible() && node->getTag() < static_cast<int32_t>(stock.size()) &&
            stock[node->getTag()].first)
            row->updateLook(true, false);
    }
}

// ---- the daily restock, the refresh button and the countdown -----------------------------------------------

void NightLayer::restockGardenStoreIfNewDay(bool refresh) {
    // The restock is the first operand on purpose: it has to run even when refresh is false, and
    // the flag only decides whether the rows are redrawn. With the operands swapped, a call
    // without refresh would skip the restock itself.
    if (!GardenShopRules::restockIfNewDay() || !refresh) return;
    refreshGardenSeedRows(shop_.gardenShopRows, tabsGardenShop().saleStock());
    // The seeds list keeps to the seeds that may be planted, each sold from its own slot of the stock.
    showGardenRows(shop_.regularGardenRows, GardenShopRules::regularRows(tabsGardenShop().regularStock()));
    // The new stock may show or hide rows, so the layout comes after both lists have been filled.
    layoutGardenShopTab();
}

void NightLayer::buildGardenShopControls() {
    // The controls belong to the seed tabs, so nothing is made when neither panel exists.
    if (!menu_.panels.count("GARDEN_SEEDS") && !menu_.panels.count("GARDEN_SEEDS_REGULAR")) return;
    const engine::Size visible = getContentSize();
    // The offset from the screen's bottom to the frame's, since the controls are children of the
    // frame. With a screen 800 high and a panel of 600, the offset is 100 and y becomes 200 * 0.25
    // - 100 = -50, the middle of the strip below the frame.
    const float below = (visible.height - scales_.panelSize) / 2;
    // In the strip under the menu frame, between Results and Next Day.
    const float y = (visible.height - scales_.panelSize) * 0.25f - below;
    const float safeRight = hasSafeAreaInsets() ? 0.05f * visible.width : 0.0f;
    // On a screen 1000 wide this gives 620, or 800 when just the shop is open; safe-area insets
    // move either one 50 to the left.
    const float x = ((openFlags & FLAG_SHOP_ONLY) ? 0.80f : 0.62f) * visible.width - safeRight;

    engine::Node* controls = engine::Node::create();
    controls->setName("gardenRefreshControls");
    controls->setVisible(false);
    AdvButton* button = AdvButton::create("ui/extratips_yellow_normal", "ui/extratips_yellow_pressed", "");
    if (button) {
        button->setName("gardenRefreshButton");
        button->setClickSound("Audio/Button Back");
        button->setBaseScale(scales_.buttonScale);
        button->setPosition(engine::Vec2(x, y));
        button->setClickCallback(
            [this](engine::Ref* sender, TouchType type) { onGardenShopRefreshTouched(sender, type); });
        controls->addChild(button, 1);
        shop_.refreshButton = button;
    }
    // The label sizes and the gap are derived from the button's height, so 40 stands in when the
    // button could not be made and the usage line can still be laid out.
    const float buttonHeight = button ? button->getContentSize().height * scales_.buttonScale : 40.0f;
    engine::Label* usage =
        engine::Label::createWithTTF("", getFontName(getGameLanguageCode(false), true), 0.4f * buttonHeight);
    usage->setName("gardenRefreshUsage");
    usage->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Anchored on the right, so a longer usage text grows to the left, away from the button.
    usage->setAnchorPoint(engine::Vec2(1, 0.5f));
    const float buttonHalf = button ? 0.5f * button->getContentSize().width * scales_.buttonScale : 0.0f;
    // The text ends half a button height before the button's left edge. With the button at 620,
    // 100 wide and 40 high after scaling, that is 620 - 50 - 20 = 550.
    usage->setPosition(x - buttonHalf - 0.5f * buttonHeight, y);
    auto* background = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/refresh_label_background");
    if (background) {
        background->setName("gardenRefreshUsageBackground");
        background->setAnchorPoint(engine::Vec2(1, 0.5f));
        controls->addChild(background, 0);
        shop_.refreshUsageBackground = background;
    }
    controls->addChild(usage, 1);
    shop_.refreshUsage = usage;
    menu_.frame->addChild(controls, 5);
    shop_.gardenRefreshControls = controls;

    engine::Node* countdown = engine::Node::create();
    countdown->setName("gardenRestockCountdown");
    countdown->setVisible(false);
    if (auto* back = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/highlight_brown")) {
        back->setName("gardenRestockBackground");
        countdown->addChild(back, 0);
    }
    engine::Label* label =
        engine::Label::createWithTTF("", getFontName(getGameLanguageCode(false), true), 0.4f * buttonHeight);
    label->setName("gardenRestockLabel");
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    countdown->addChild(label, 1);
    // The countdown takes the same spot as the refresh button, so showing both groups at once
    // would draw one over the other. Both start hidden, and this method shows neither.
    countdown->setPosition(x, y);
    menu_.frame->addChild(countdown, 5);
    shop_.restockCountdown = countdown;
    shop_.restockLabel = label;
    // Both labels were created empty. These calls fill in the texts and size the backgrounds, so
    // they have to come after the pointers in shop_ are set.
    updateGardenRefreshButton();
    updateRestockCountdown();
}

void NightLayer::updateGardenRefreshButton() {
    namespace d = night_garden_detail;
    // This one count drives both the price on the button and the usage line, so the two cannot
    // disagree.
    const int32_t left = PlayerProfile::getInstance()->getGardenStoreRestockCount();
    if (AdvButton* button = shop_.refreshButton) {
        const engine::Color4B caption(d::kButtonCaption, 255);
        button->setTitle("[restore] " + formatPrice(GardenShopRules::refreshPrice(left)),
                         getBitmapFontName(getGameLanguageCode(false), true), 0.45f, caption, caption, 0.9f, 0.9f);
    }
    engine::Label* usage = shop_.refreshUsage;
    // This method also runs from layoutGardenShopTab, where the controls may not exist. Each part
    // is therefore checked, and without a usage line there is no background left to fit.
    if (!usage) return;
    usage->setString(GardenShopRules::usageText(left));
    if (engine::ui::Scale9Sprite* background = shop_.refreshUsageBackground) {
        // A fifth of the button's height is left free on every side of the text. At a height of 40
        // the margin is 8, so a text of 100 by 16 gets a background of 116 by 32.
        const float margin =
            0.2f * (shop_.refreshButton ? shop_.refreshButton->getContentSize().height * scales_.buttonScale : 40.0f);
        const engine::Size size = usage->getContentSize();
        background->setPreferredSize(engine::Size(size.width + 2 * margin, size.height + 2 * margin));
        // Text and background are both anchored at their right edge, so moving the background
        // right by one margin leaves an equal border on both sides.
        background->setPosition(usage->getPosition() + engine::Vec2(margin, 0));
    }
}

// Writes the time left at the moment of the call. The countdown moves only as often as this is
// called.
void NightLayer::updateRestockCountdown() {
    engine::Label* label = shop_.restockLabel;
    if (!label) return;
    const int64_t seconds = GardenShopRules::secondsToRestock(getServerTime());
    label->setString(formatLocalized(CSVManager::getInstance()->getMiscLine("restock_daily"), formatTimer(seconds)));
    if (engine::Node* back =
            shop_.restockCountdown ? shop_.restockCountdown->getChildByName("gardenRestockBackground") : nullptr) {
        // Measured after the new text is set, as the width changes with it. A text of 200 by 20
        // gets a background of 240 by 32.
        const engine::Size size = label->getContentSize();
        if (auto* slice = dynamic_cast<engine::ui::Scale9Sprite*>(back))
            slice->setPreferredSize(engine::Size(size.width * 1.2f, size.height * 1.6f));
    }
}

// ---- the garden upgrades and their board -------------------------------------------------------------------

engine::Node* NightLayer::buildGardenUpgradesList(const engine::Size& panelSize) {
    namespace d = night_garden_detail;
    // The list and the board share this plain node, and it is returned in place of the scroll view
    // so that the board can lie over the list without scrolling along.
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(panelSize);
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("gardenUpgradesList");
    panel->addChild(view);
    std::vector<engine::Node*> rows = upgradeRows("garden");
    for (engine::Node* row : rows) {
        auto* upgrade = dynamic_cast<NMVItemUpgrades*>(row);
        // The extra bed is recognised by its node name, so renaming that row in upgradeRows would
        // lift this lock.
        if (upgrade && row->getName() == "ExtraBed" &&
            PlayerProfile::getInstance()->getChapter4Progress() < uint32_t(d::kExtraBedProgress))
            upgrade->setLocked(
                I18N::translate("Finish Chapter 4 to unlock!", "Description for locked items in night menu."));
    }
    ItemListView::placeRows(view, rows, panelSize);
    shop_.gardenUpgradesList = view;
    // The board takes the scale of the first row so that both match in size. It is read after
    // placeRows, so any scaling done there is included; an empty list gives 1.
    shop_.gardenUpgradesBoard = buildGardenUpgradesBoard(panel, rows.empty() ? 1.0f : rows.front()->getScale());
    // Comes last because it works on the list and board pointers stored just above. The upgrades
    // stay covered until the profile holds the flag.
    showGardenUpgradesBoard(!PlayerProfile::getInstance()->getBool(d::kUpgradesUnlocked, false));
    return panel;
}

engine::Node* NightLayer::buildGardenUpgradesBoard(engine::Node* panel, float scale) {
    namespace d = night_garden_detail;
    const engine::Size panelSize = panel->getContentSize();
    const CSVManager* tables = CSVManager::getInstance();
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("receipt_purple_top");
    top->setName("gardenUpgradesBoard");
    top->setScale(scale);
    // Anchored at its top centre, the board hangs from the panel's upper edge and keeps that edge
    // at any scale.
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(panelSize.width / 2, panelSize.height);
    panel->addChild(top, 2);
    const engine::Size topSize = top->getContentSize();
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("receipt_purple_bottom");
    bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The lower half hangs from the upper one and overlaps it by one unit, so no seam shows
    // between them. As a child of the upper half, it follows its scale and visibility.
    bottom->setPosition(topSize.width / 2, 1);
    top->addChild(bottom);

    engine::Label* title = d::boardLabel(tables->getMiscLine("garden_upgrade_unlock"), engine::TextHAlignment::CENTER);
    title->setName("boardTitle");
    title->setPosition(topSize.width / 2, 0.8f * topSize.height);
    d::fitWidth(title, 0.9f * topSize.width);
    top->addChild(title);

    // Tasks on the left, their counts on the right; the two swap sides for right-to-left reading.
    const bool rightToLeft = getGameLanguageCode(false) == "ar";
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Counts and task lines are paired by position: harvests with the first line, organic pizzas
    // with the second. unlockGardenUpgrades tests the same two counters, so the board shows what
    // the button will judge.
    const int32_t goals[] = {profile->getCounterGardenHarvests(), profile->getOrganicPizzasMade()};
    const char* taskLines[] = {"garden_upgrade_unlock_task1", "garden_upgrade_unlock_task2"};
    // Heights are multiplied by the scale because fitWidth may have shrunk the title. With the
    // title at 80 and 20 high, the first task stands at 80 - 30 = 50, and a task 20 high puts the
    // second at 50 - 24 = 26.
    float y = title->getPositionY() - 1.5f * title->getContentSize().height * title->getScale();
    for (int i = 0; i < 2; ++i) {
        const std::string text =
            "> " + macroText(formatLocalized(tables->getMiscLine(taskLines[i]), GardenShopRules::kUpgradeGoal));
        engine::Label* task =
            d::boardLabel(text, rightToLeft ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
        task->setName(i == 0 ? "boardTask1" : "boardTask2");
        task->setAnchorPoint(engine::Vec2(rightToLeft ? 1.0f : 0.0f, 0.5f));
        task->setPosition((rightToLeft ? 0.96f : 0.04f) * topSize.width, y);
        // The widths keep the two columns apart. On a board 100 wide read left to right, a task
        // spans at most 4 to 73 and a count 77 to 96, leaving 4 between them. Widening one means
        // narrowing the other.
        d::fitWidth(task, 0.69f * topSize.width);
        top->addChild(task);
        engine::Label* count =
            d::boardLabel(GardenShopRules::goalCount(goals[i]),
                          rightToLeft ? engine::TextHAlignment::LEFT : engine::TextHAlignment::RIGHT);
        count->setName(i == 0 ? "boardCount1" : "boardCount2");
        count->setAnchorPoint(engine::Vec2(rightToLeft ? 0.0f : 1.0f, 0.5f));
        count->setPosition((rightToLeft ? 0.04f : 0.96f) * topSize.width, y);
        d::fitWidth(count, 0.19f * topSize.width);
        top->addChild(count);
        y -= 1.2f * task->getContentSize().height * task->getScale();
    }

    AdvButton* unlock =
        AdvButton::create("ui/nightmenu_board_purple_button_normal", "ui/nightmenu_board_purple_button_pressed",
                          "ui/nightmenu_board_grey_button_normal");
    // Nothing here disables the button while the goals are unmet. A tap is answered with a message
    // by unlockGardenUpgrades.
    if (unlock) {
        unlock->setName("unlockGardenUpgrades");
        // Slicing is switched on before the new size is set, so the picture's edges keep their
        // shape when it is widened. A button 50 high becomes 128 wide.
        unlock->setScale9Enabled(true);
        const float height = unlock->getContentSize().height;
        unlock->setContentSize(engine::Size(2.56f * height, height));
        unlock->pressSinkFraction = 0.1f;
        const engine::Color4B caption = d::kBoardText;
        unlock->setTitle(tables->getMiscLine("unlock"), getBitmapFontName(getGameLanguageCode(false), true), 0.45f,
                         caption, caption, 0.9f, 0.9f);
        unlock->setClickSound("Audio/Button Forward", 0.75f);
        unlock->setPosition(engine::Vec2(bottom->getContentSize().width / 2, 0.25f * bottom->getContentSize().height));
        // Acts when the touch ends on the button, not when it begins. The callback holds this
        // layer, so the layer must live at least as long as the button.
        unlock->setClickCallback([this](engine::Ref*, TouchType type) {
            if (type == TouchType::ENDED) unlockGardenUpgrades();
        });
        bottom->addChild(unlock);
    }
    return top;
}

// Rows and board are opposites: while locked the board shows and the rows are hidden, otherwise
// the reverse. The list's background is left out of this, so the panel keeps its backing in both
// states.
void NightLayer::showGardenUpgradesBoard(bool locked) {
    if (engine::ui::ScrollView* view = shop_.gardenUpgradesList)
        for (engine::Node* row : view->getInnerContainer()->getChildren())
            if (row->getName() != "listBackground") row->setVisible(!locked);
    if (shop_.gardenUpgradesBoard) shop_.gardenUpgradesBoard->setVisible(locked);
}

void NightLayer::unlockGardenUpgrades() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The counters are read again at the tap, while the numbers on the board date from when it was
    // built. A goal reached in between therefore counts.
    if (!GardenShopRules::canUnlockUpgrades(profile->getCounterGardenHarvests(), profile->getOrganicPizzasMade())) {
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("garden_upgrade_locked_message"));
        return;
    }
    // The flag is stored and saved before the board goes away, so the next time the list is built
    // the upgrades are open without asking for the goals again.
    profile->setBool(night_garden_detail::kUpgradesUnlocked, true, true);
    profile->save();
    showGardenUpgradesBoard(false);
}

// ---- garden decorations ------------------------------------------------------------------------------------

engine::ui::ScrollView* NightLayer::buildGardenDecorList(const engine::Size& panelSize,
                                                         const std::vector<DecorItemInfo>* items) {
    namespace d = night_garden_detail;
    engine::ui::ScrollView* view = createItemListView(panelSize, panelSize, ItemListView::kBackground);
    view->setName("gardenDecorList");
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // A caller can pass its own items; null means everything available in the garden category.
    // Either way a separate list is sorted, so the caller's order is not touched.
    std::vector<DecorItemInfo> listed =
        items ? *items : DecorManager::getInstance()->getAvailableItemsInCategory(d::kGardenDecorCategory);
    DecorListRules::sortForTypeList(listed, shop_.activeEventSets);
    std::vector<engine::Node*> rows;
    for (const DecorItemInfo& item : listed) {
        // The comparison is between a string and text, so it matches by content. A fixed kind is
        // still listed and can still be bought; it is merely created as not activatable.
        const bool fixed = std::any_of(std::begin(d::kFixedKinds), std::end(d::kFixedKinds),
                                       [&item](const char* kind) { return item.subType == kind; });
        // Garden items have their own activated and unlocked records in the profile, so those are
        // asked here and not the item's general flags.
        NMVItemDecorations* row = lists_.makeDecorationRow(item, profile->isGardenDecorActivated(item.id),
                                                           profile->isGardenDecorUnlocked(item.id), !fixed, false);
        if (!row) continue;
        row->setName(item.subType);
        // makeDecorationRow has already set the shop's general handlers. These replace them, so
        // this has to stay after the row's creation, or garden items would be handled as shop
        // decorations.
        row->setButtonCallback(
            [this](engine::Ref* sender, TouchType type) { onGardenDecorationTouched(sender, type); });
        if (AdvButton* preview = row->getPreviewButton())
            preview->setClickCallback(
                [this](engine::Ref* sender, TouchType type) { onGardenDecorationPreviewTouched(sender, type); });
        lists_.storeDecorationRow(row, item);
        // The garden lock is among these rules, so this is where a row gets its chapter line when
        // the garden is not open yet.
        lists_.applyDecorSwitchRules(row, item);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}

// ---- the seed-sale tutorial's hands ------------------------------------------------------------------------

void NightLayer::highlightFirstListRow() {
    namespace d = night_garden_detail;
    if (shop_.gardenShopRows.empty()) return;
    auto* row = dynamic_cast<NMVItemGarden*>(shop_.gardenShopRows.front());
    // Without a parent the row's position cannot be turned into a place on the screen, so no
    // highlight is shown.
    if (!row || !row->getParent()) return;
    // The row is anchored at its left edge, so half its width is added to reach the centre: at x =
    // 10 and 300 wide that is 160. The position is in the parent's space, so it goes through the
    // parent to world space and then into this layer's.
    const engine::Vec2 centre = convertToNodeSpace(row->getParent()->convertToWorldSpace(
        row->getPosition() + engine::Vec2(0.5f * row->getBoundingBox().size.width, 0)));
    const engine::Size size = row->getBoundingBox().size * d::kRowHighlight;
    // The hand points at the middle of the row unless there is a buy button, which is then the
    // better target. The highlight itself stays around the whole row.
    engine::Vec2 tap = centre;
    if (AdvButton* buy = row->getBuyButton(); buy && buy->getParent())
        tap = convertToNodeSpace(buy->getParent()->convertToWorldSpace(buy->getPosition()));
    showTutorialHighlight(centre, size, tap);
}

void NightLayer::highlightBackButton() {
    namespace d = night_garden_detail;
    // The choice is made before visibility is checked, so a hidden HUD button ends the method and
    // the category's button is not tried in its place.
    AdvButton* back = hud_.backButton ? hud_.backButton : menu_.categoryBackButton;
    if (!back || !back->getParent() || !back->isVisible()) return;
    const engine::Rect box = back->getBoundingBox();
    // The box is given in the parent's space, so its middle is used and the button's anchor does
    // not matter.
    const engine::Vec2 centre =
        convertToNodeSpace(back->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    showTutorialHighlight(centre, box.size * d::kBackHighlight, centre);
}

void NightLayer::showNightGardenButtonHint() { highlightBackButton(); }

void NightLayer::showTutorialHighlight(const engine::Vec2& centre, const engine::Size& size, const engine::Vec2& tap) {
    namespace d = night_garden_detail;
    std::vector<engine::Node*> nodes;
    // Highlight and hand are created independently, so if one fails the other still shows, and
    // just the nodes that exist are collected.
    if (TutorialOverlay* overlay = TutorialOverlay::create(centre, size, nullptr)) {
        addChild(overlay, d::kHighlightZ);
        nodes.push_back(overlay);
    }
    if (engine::Sprite* hand = showTutorialHand({tap}, d::kHandDelay)) {
        // The hand follows the size of the HUD's back button, even when it points at a row.
        // Without that button it keeps its natural size.
        hand->setScale(hud_.backButton ? hud_.backButton->getScale() : 1.0f);
        addChild(hand, d::kHandZ);
        nodes.push_back(hand);
    }
    // Handing the nodes over lets the tutorial system know what is on screen for the step.
    // Anything else added to this highlight should go into the same list.
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}
