// The night menu: the frame across the middle of the screen, the category column on its left, the panel of
// the chosen category on its right, and the buttons below it (Next Day, Results, Back).
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "engine/services/Director.h"

namespace night_menu_detail {

const engine::Color3B kCategoryText(113, 70, 124);
const engine::Color3B kCategoryTextPressed(37, 17, 75);
const engine::Color3B kSubText(116, 120, 176);
const engine::Color3B kSubTextPressed(38, 18, 73);
const engine::Color4B kPanelText(38, 18, 73, 255);
// The padlock of a category that opens on a later night: on the button's right, over the caption's line.
constexpr const char* kLockFrame = "ui/unlock01";
constexpr float kLockX = 0.82f;
constexpr float kLockScale = 0.6f;

}  // namespace night_menu_detail

void NightLayer::computeMenuFlags() {
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t n = nightDay;
    // Night 1 holds the player until pepperoni is bought, but only one who can pay for it.
    bool pepperoniPayable = profile->getFunds() >= 1;
    if (pepperoniPayable) {
        const Price price = manager->getToppingById(PEPPERONI_ID).purchasePrice;
        pepperoniPayable = manager->canAffordFunds(price) && manager->canAffordGems(price);
    }
    toppingPurchaseRequired = !isShopOnly() && n == 1 && !manager->isToppingAvailable(PEPPERONI_ID) && pepperoniPayable;
    toppingsBadge_ = toppingPurchaseRequired || profile->getChapter2Progress() == 5;
    repairsBadge_ = n > 0 && (manager->getOvenCondition(n + 1) <= 50 || n == 4);
    decorationsBadge_ = n == 3 || hasSeasonalBadge("HALLOWEEN") || hasSeasonalBadge("WINTER");
}

NightMenuCategoryButtons* NightLayer::buildCategoryColumn(const std::vector<NightMenuTab>& tabs, float spacing,
                                                          float scale) {
    namespace d = night_menu_detail;
    const float columnWidth = sideBar->getContentSize().width;
    NightMenuCategoryButtons* column =
        NightMenuCategoryButtons::create(engine::Size(columnWidth, panelSize), spacing, scale);
    column->setName("categoryColumn");
    column->setButtonStyle(NightMenuCategoryButtons::CATEGORY_STYLE, "ui/nightmenu_purplebutton_normal",
                           "ui/nightmenu_purplebutton_pressed", d::kCategoryText, d::kCategoryTextPressed);
    column->setButtonStyle(NightMenuCategoryButtons::SUB_BUTTON_STYLE, "ui/nightmenu_bluebutton_normal",
                           "ui/nightmenu_bluebutton_pressed", d::kSubText, d::kSubTextPressed);
    const std::string locked = lockedCategoryOn(nightDay);
    for (const NightMenuTab& tab : tabs) {
        AdvButton* button = column->addCategoryButton(tab.key, tab.icon, tab.title, tab.newMark);
        if (!button) continue;
        button->setIcon(tab.icon, tab.pressedIcon);
        if (tab.key == "TOPPINGS") column->setBadgeCondition(tab.key, [this] { return hasToppingsNotification(); });
        if (tab.key == locked) lockCategoryButton(button, tab.key);
        categoryButtons[tab.key] = button;
    }
    return column;
}

// ---- locks and badges of the column ---------------------------------------------------------------------------

std::string NightLayer::lockedCategoryOn(int32_t night) {
    if (night == 1) return "UPGRADES";
    if (night == 2 || night == 3) return "REPAIRS";
    return "";
}

int32_t NightLayer::lockedNightsLeft(const std::string& key, int32_t night) {
    if (key == "UPGRADES") return 1;
    if (key == "REPAIRS") return std::max(1, 4 - night);
    return 0;
}

std::string NightLayer::playMoreToUnlockText(int32_t nights) {
    const std::string line = CSVManager::getInstance()->getMiscLine("play_more_to_unlock");
    return applyFormTokens(formatLocalized(line, nights), false);
}

void NightLayer::lockCategoryButton(AdvButton* button, const std::string& key) {
    namespace d = night_menu_detail;
    const engine::Size size = button->getContentSize();
    if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName(d::kLockFrame)) {
        lock->setName("lock");
        lock->setScale(d::kLockScale);
        lock->setPosition(d::kLockX * size.width, 0.5f * size.height);
        button->addChild(lock, 2);
        button->addFollowerNode(lock);  // sinks with the caption when pressed
    }
    if (key == "UPGRADES") button->setReleaseOverride([this] { showUpgradesLockedNotice(); });
    else button->setReleaseOverride([this] { showRepairsLockedNotice(); });
}

void NightLayer::showUpgradesLockedNotice() {
    FloatingTextLayer::show(playMoreToUnlockText(lockedNightsLeft("UPGRADES", nightDay)));
}

void NightLayer::showRepairsLockedNotice() {
    FloatingTextLayer::show(playMoreToUnlockText(lockedNightsLeft("REPAIRS", nightDay)));
}

bool NightLayer::hasToppingsNotification() const {
    if (PlayerProfile::getInstance()->getRevovureOffer() != static_cast<uint32_t>(nightDay)) return false;
    const GameManager* manager = GameManager::getInstance();
    for (const char* basic : {"PEPPERONI", "SAUSAGE", "MUSHROOM", "OLIVE", "ONION", "PEPPER"})
        if (!manager->isToppingUnlocked(basic)) return true;
    return false;
}

AdvButton* NightLayer::addCategoryButton(engine::ui::ScrollView* column, const std::string& key,
                                         const std::string& icon, const std::string& pressedIcon,
                                         const std::string& title, const std::string& normalFrame,
                                         const std::string& pressedFrame, const engine::Color3B& normalColor,
                                         const engine::Color3B& pressedColor) {
    if (!categoryColumn || column != categoryColumn->getScrollView() || categoryButtons.count(key)) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normalFrame);
    const float buttonHeight = frame ? frame->getOriginalSize().height : 0.0f;
    const float sideHeight = sideFrame ? sideFrame->getContentSize().height : panelSize;
    const float gap = std::max(0.0f, (0.96f * sideHeight - 6 * buttonHeight) / 7) * menuScale;
    categoryColumn->setButtonStyle(NightMenuCategoryButtons::ADDED_CATEGORY_STYLE, normalFrame, pressedFrame,
                                   normalColor, pressedColor);
    AdvButton* button = categoryColumn->addCategoryButton(key, icon, title, nightDay != 2,
                                                          NightMenuCategoryButtons::ADDED_CATEGORY_STYLE);
    if (!button) return nullptr;
    button->setIcon(icon, pressedIcon);
    categoryButtons[key] = button;
    // The whole column again from the top, the new button last, with the new gap.
    categoryColumn->setSpacing(gap);
    categoryColumn->layoutButtons(categoryColumn->getColumnX());
    return button;
}

void NightLayer::buildMenuFrame(const std::string& tabKey) {
    const engine::Size visible = getContentSize();
    computeMenuFlags();
    menuFrame = engine::Node::create();
    menuFrame->setName("menuFrame");
    menuFrame->setContentSize(engine::Size(visible.width, panelSize));
    menuFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menuFrame->setPosition(visible.width / 2, visible.height / 2);
    addChild(menuFrame, 2);

    auto* panelBack = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_panel");
    panelBack->setPreferredSize(engine::Size(visible.width, panelSize));
    panelBack->setAnchorPoint(engine::Vec2(0, 0));
    panelBack->setName("panelBackground");
    menuFrame->addChild(panelBack, 1);

    auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_sideframe");
    frame->setPreferredSize(engine::Size(visible.width, panelSize));
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame->setPosition(visible.width / 2, panelSize / 2);
    frame->setName("sideFrame");
    menuFrame->addChild(frame, 3);
    sideFrame = frame;

    auto* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_sidebar");
    bar->setPreferredSize(engine::Size(0.48f * panelSize, panelSize));
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setName("sideBar");
    menuFrame->addChild(bar, 2);
    sideBar = bar;

    arrow = engine::Sprite::createWithSpriteFrameName("nightmenu_arrow");
    arrow->setAnchorPoint(engine::Vec2(0.25f, 0.5f));
    arrow->setPosition(bar->getContentSize().width, panelSize / 2);
    arrow->setName("arrow");
    menuFrame->addChild(arrow, 4);

    panelArea = engine::Node::create();
    panelArea->setName("panelArea");
    panelArea->setContentSize(engine::Size(visible.width - bar->getContentSize().width, panelSize));
    panelArea->setPosition(bar->getContentSize().width, 0);
    menuFrame->addChild(panelArea, 2);

    buildCategoryFrame(tabKey);
    buildPanels();
    if (!isShopOnly()) buildDayButtons();
    chooseFirstTab(tabKey);
    schedule([this](float) { updateRestockCountdown(); }, 0.5f, "regular_garden_timer");
}

void NightLayer::buildCategoryFrame(const std::string& tabKey) {
    // A screen on one panel has no column: the panel is the one asked for.
    singlePanelKey_ = tabKey;
    if (openFlags & FLAG_SINGLE_PANEL) return;
    GameManager* manager = GameManager::getInstance();
    std::vector<NightMenuTab> tabs;
    if (isSteamUp()) tabs.push_back(NightMenuTab::dlcs(false));
    tabs.push_back(NightMenuTab::toppings(toppingsBadge_));
    tabs.push_back(NightMenuTab::upgrades(false));
    if (nightDay >= 2) tabs.push_back(NightMenuTab::repairs(repairsBadge_));
    tabs.push_back(NightMenuTab::decorations(decorationsBadge_));
    if (manager->isGardenShopTabShown()) tabs.push_back(NightMenuTab::garden(false));
    // stand-in: the garden shop's work adds the gadgets (by the chapter-4 progress and the gadget table) and
    // the seasonal tabs' work Mother's Day flowers while that tab is on.

    engine::SpriteFrame* purple =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/nightmenu_purplebutton_normal");
    const float buttonHeight = purple->getOriginalSize().height * buttonScale;
    float spacing = std::max(4.0f, (0.96f * panelSize - 6 * buttonHeight) / 7);
    if (tabs.size() == 4) spacing *= 3;
    else if (tabs.size() == 5) spacing *= 2;
    categoryColumn = buildCategoryColumn(tabs, spacing, buttonScale);

    // The decoration categories of the catalogue open under "DECORATIONS".
    for (const DecorCategory& category : DecorManager::getInstance()->getCategories()) {
        if (!category.enabled || category.name == "GARDEN") continue;
        const std::string caption = category.textB.empty() ? category.name : I18N::translateNoComment(category.textB);
        if (AdvButton* sub = categoryColumn->addSubButton(category.name, category.textA, caption, false, "DECORATIONS"))
            categoryButtons[category.name] = sub;
    }
    addSeasonalTabButtons();
    const float columnWidth = sideBar->getContentSize().width;
    const float contentHeight = categoryColumn->getContentHeight();
    const float buttonWidth = 2.62f * purple->getOriginalSize().height * buttonScale;
    categoryColumn->layoutButtons((columnWidth - buttonWidth) / 2);
    // Centred on the side bar while the column is shorter than it.
    categoryColumn->setPosition(0, -std::max(0.0f, (panelSize - contentHeight) / 2));
    menuFrame->addChild(categoryColumn, 5);
}

void NightLayer::buildPanels() {
    namespace d = night_menu_detail;
    // stand-in: the shop lists' work fills each panel with its item rows; until then a panel names its tab.
    std::vector<std::string> keys;
    for (const auto& [key, button] : categoryButtons) keys.push_back(key);
    if (keys.empty()) keys.push_back(singlePanelKey_);
    for (const std::string& key : keys) {
        if (engine::Node* list = buildItemListPanel(key, panelArea->getContentSize())) {  // the shop lists' rows
            list->setName("panel_" + key);
            list->setVisible(false);
            panelArea->addChild(list);
            panels[key] = list;
            continue;
        }
        const std::string title = categoryButtons.count(key) && categoryButtons[key]->getCaption()
                                      ? categoryButtons[key]->getCaption()->getString()
                                      : key;
        engine::Node* panel = engine::Node::create();
        panel->setName("panel_" + key);
        panel->setContentSize(panelArea->getContentSize());
        panel->setVisible(false);
        engine::Label* label =
            engine::Label::createWithTTF(title, getFontName(getGameLanguageCode(false), true), 0.06f * panelSize);
        label->setTextColor(d::kPanelText);
        label->setPosition(panelArea->getContentSize().width / 2, panelSize * 0.85f);
        panel->addChild(label);
        panelArea->addChild(panel);
        panels[key] = panel;
    }
}

void NightLayer::buildDayButtons() {
    // The buttons belong to the menu: they sit in its frame's node (below the frame), so they hide with it
    // while the receipt shows.
    const engine::Size visible = getContentSize();
    const float below = (visible.height - panelSize) / 2;
    const float y = (visible.height - panelSize) * 0.25f - below;
    dayButton = makeWideButton("ui/nextday_green_normal", "ui/nextday_green_pressed",
                               I18N::translate("Next Day", "Button label to go to the next day"), "dayButton");
    dayButton->setPosition(
        engine::Vec2(0.975f * visible.width - 0.5f * dayButton->getContentSize().width * nextDayScale, y));
    dayButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onNextDayTouched();
    });
    menuFrame->addChild(dayButton, 5);
    const bool warmerMissing = PlayerProfile::getInstance()->getChapter3Progress() >= 3 &&
                               !GameManager::getInstance()->hasUpgrade("ZuzuzWarmer");
    // stand-in: the seasonal work also hides it on the night of the Revovure offer.
    dayButton->setVisible(!toppingPurchaseRequired && !warmerMissing);
    updateNextDayButton(PlayerProfile::getInstance()->getFunds());

    const float leftX = 0.025f * visible.width;
    resultsButton = makeWideButton("ui/result_normal", "ui/result_pressed",
                                   I18N::translate("Results", "Button label to show day's results list"), "RESULTS");
    resultsButton->setPosition(engine::Vec2(leftX + 0.5f * resultsButton->getContentSize().width * nextDayScale, y));
    resultsButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onShowReceiptTouched();
    });
    menuFrame->addChild(resultsButton, 5);

    categoryBackButton =
        makeWideButton("ui/result_normal", "ui/result_pressed",
                       I18N::translate("Back", "Button label to go back to the main night menu"), "BACK");
    categoryBackButton->setPosition(resultsButton->getPosition());
    categoryBackButton->setVisible(false);
    categoryBackButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onCategoryButtonTouched("BACK");
    });
    menuFrame->addChild(categoryBackButton, 5);
}

void NightLayer::chooseFirstTab(const std::string& tabKey) {
    std::string key = tabKey;
    if (!panels.count(key)) {
        if (key == "GARDEN_SEEDS" && panels.count("GARDEN_SEEDS_REGULAR")) key = "GARDEN_SEEDS_REGULAR";
        else if (!panels.empty() && !categoryButtons.empty()) key = categoryButtons.begin()->first;
    }
    if (categoryColumn && panels.count(key)) {
        if (AdvButton* button = categoryButtons.count(key) ? categoryButtons[key] : nullptr) button->holdPressed();
        categoryColumn->selectCategory(key);  // sends "SHOW_PANEL", which shows it
    }
    showPanel(key);
}

void NightLayer::onCategoryButtonTouched(const std::string& key) {
    if (key == "BACK") {
        if ((openFlags & FLAG_SHOP_ONLY) && !(openFlags & FLAG_PREVIOUS_DAY)) {
            engine::Director::getInstance()->popToRootScene();
            return;
        }
        if (resultsButton) resultsButton->setVisible(true);
        if (categoryBackButton) categoryBackButton->setVisible(false);
        showToppingsTab();
        return;
    }
    if (panels.count(key)) showPanel(key);
}

void NightLayer::showToppingsTab() {
    if (categoryColumn) {
        categoryColumn->setVisible(true);
        categoryColumn->clearSelection();
        if (categoryButtons.count("TOPPINGS")) {
            categoryButtons["TOPPINGS"]->holdPressed();
            categoryColumn->selectCategory("TOPPINGS");
            return;
        }
    }
    showPanel("TOPPINGS");
}

void NightLayer::showPanel(const std::string& key) {
    selectedRow = nullptr;
    buildPanelOnDemand(key);
    for (const auto& [panelKey, panel] : panels)
        if (panel) panel->setVisible(panelKey == key);
    if (sideBar && arrow && categoryButtons.count(key)) {
        AdvButton* button = categoryButtons[key];
        if (button->isVisible() && button->getParent()) {
            const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
            const float y = sideBar->convertToNodeSpace(world).y;
            const float half = arrow->getContentSize().height / 2;
            arrow->setPositionY(std::clamp(y, half, std::max(half, panelSize - half)));
        }
    }
    if (gardenRefreshControls) gardenRefreshControls->setVisible(key == "GARDEN_SEEDS");
    if (restockCountdown) restockCountdown->setVisible(key == "GARDEN_SEEDS_REGULAR");
    markPanelSeen(key);
    refreshSeasonalBadges();
    if (gemMeter) gemMeter->setVisible(true);
    currentPanelKey = key;
}

void NightLayer::updateRestockCountdown() {
    // stand-in: the garden shop's work writes the time to the next restock ("restock_daily") on its panel.
}

engine::Sprite* NightLayer::showTutorialFinger(engine::Node* target) {
    if (!target || !target->getParent() || !menuFrame) return nullptr;
    // A tap on the button's right part, in the menu's node so it shows and hides with the menu.
    const engine::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    const engine::Vec2 point =
        menuFrame->convertToNodeSpace(world) + engine::Vec2(0.3f * target->getBoundingBox().size.width, 0);
    if (engine::Node* old = menuFrame->getChildByName("tutorialHand")) old->removeFromParent();
    engine::Sprite* hand = showTutorialFinger(menuFrame, point, point, 0.0f);
    // Shown at once where it taps, so a caller that moves it elsewhere (which stops its motion) keeps a
    // visible hand in the right place; it keeps the name the night's first hand has always had.
    if (hand) {
        hand->setName("tutorialHand");
        hand->setPosition(point);
        hand->setOpacity(255);
    }
    return hand;
}
