// The night menu: the frame across the middle of the screen, the category column on its left, the panel of
// the chosen category on its right, and the buttons below it (Next Day, Results, Back).
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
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
#include "game/events/SeasonStories.h"
#include "game/GardenGadgets.h"
#include "game/night/DecorListRules.h"
#include "night/NightLayer.h"
#include "night/NightReceiptScreen.h"
#include "night/NightMenuRules.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/SeasonalTabRules.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "engine/services/Director.h"
#include "game/story/StoryProgress.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace night_menu_detail {

const engine::Color3B kCategoryText(113, 70, 124);
const engine::Color3B kCategoryTextPressed(37, 17, 75);
// A deep slate blue: it reads at better than 4.5:1 on the whole of the pale blue sub-category button, the
// darker foot of its gradient included.
const engine::Color3B kSubText(52, 56, 110);
const engine::Color3B kSubTextPressed(38, 18, 73);
const engine::Color4B kPanelText(38, 18, 73, 255);
// The padlock of a category that opens on a later night: on the lower right of the button's icon, clear of
// the caption beside it.
constexpr const char* kLockFrame = "ui/unlock01";
constexpr float kLockScale = 0.6f;
constexpr float kLockIconShift = 0.3f;
constexpr float kLockCaptionClearance = 2.0f;
// The menu frame's margin from each side of the screen, as a share of the screen's width.
constexpr float kFrameSideMargin = 0.006f;
// How far the frame's two strokes reach in from its edge, as a share of the frame picture's unstretched size
// (its corners keep that size): the panels stay inside them, so a list's square background never shows past
// the frame's rounded corners and a row is never cut under the border.
constexpr float kFrameBorderShare = 0.075f;
// The menu frame's children from the back: panel 1, side bar 2, category column 2 (after the bar), frame 3.
constexpr int kColumnZ = 2;

}  // namespace night_menu_detail

NightMenuCategoryButtons* NightLayer::buildCategoryColumn(const std::vector<NightMenuTab>& tabs, float spacing,
                                                          float scale) {
    namespace d = night_menu_detail;
    const float columnWidth = menu_.sideBar->getContentSize().width;
    NightMenuCategoryButtons* column =
        NightMenuCategoryButtons::create(engine::Size(columnWidth, scales_.panelSize), spacing, scale);
    column->setName("categoryColumn");
    column->setButtonStyle(NightMenuCategoryButtons::CATEGORY_STYLE, "ui/nightmenu_purplebutton_normal",
                           "ui/nightmenu_purplebutton_pressed", d::kCategoryText, d::kCategoryTextPressed);
    column->setButtonStyle(NightMenuCategoryButtons::SUB_BUTTON_STYLE, "ui/nightmenu_bluebutton_normal",
                           "ui/nightmenu_bluebutton_pressed", d::kSubText, d::kSubTextPressed);
    const std::string locked = NightMenuRules::lockedCategoryOn(nightDay);
    for (const NightMenuTab& tab : tabs) {
        AdvButton* button = column->addCategoryButton(tab.key, tab.icon, tab.title, tab.newMark);
        if (!button) continue;
        button->setIcon(tab.icon, tab.pressedIcon);
        if (tab.key == "TOPPINGS")
            column->setBadgeCondition(tab.key, [this] { return NightMenuRules::hasToppingsNotification(nightDay); });
        if (tab.key == locked) lockCategoryButton(button, tab.key);
        menu_.buttons[tab.key] = button;
    }
    return column;
}

// ---- locks and badges of the column ---------------------------------------------------------------------------

void NightLayer::lockCategoryButton(AdvButton* button, const std::string& key) {
    namespace d = night_menu_detail;
    const engine::Size size = button->getContentSize();
    if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName(d::kLockFrame)) {
        lock->setName("lock");
        lock->setScale(d::kLockScale);
        const engine::Size lockSize = lock->getBoundingBox().size;
        engine::Vec2 at(size.width - lockSize.width / 2, 0.5f * size.height);
        if (engine::Sprite* icon = button->getIcon()) {
            const engine::Size iconSize = icon->getBoundingBox().size;
            at = icon->getPosition() +
                 engine::Vec2(d::kLockIconShift * iconSize.width, -d::kLockIconShift * iconSize.height);
            if (AdvLabel* caption = button->getCaption())
                at.x =
                    std::min(at.x, caption->getBoundingBox().getMinX() - lockSize.width / 2 - d::kLockCaptionClearance);
        }
        lock->setPosition(at);
        button->addChild(lock, 2);
        button->addFollowerNode(lock);  // sinks with the caption when pressed
    }
    if (key == "UPGRADES") button->setReleaseOverride([this] { showUpgradesLockedNotice(); });
    else button->setReleaseOverride([this] { showRepairsLockedNotice(); });
}

void NightLayer::showUpgradesLockedNotice() {
    FloatingTextLayer::show(
        NightMenuRules::playMoreToUnlockText(NightMenuRules::lockedNightsLeft("UPGRADES", nightDay)));
}

void NightLayer::showRepairsLockedNotice() {
    FloatingTextLayer::show(
        NightMenuRules::playMoreToUnlockText(NightMenuRules::lockedNightsLeft("REPAIRS", nightDay)));
}

AdvButton* NightLayer::addCategoryButton(engine::ui::ScrollView* column, const std::string& key,
                                         const std::string& icon, const std::string& pressedIcon,
                                         const std::string& title, const std::string& normalFrame,
                                         const std::string& pressedFrame, const engine::Color3B& normalColor,
                                         const engine::Color3B& pressedColor) {
    NightMenuCategoryButtons* categories = menu_.column;
    if (!categories || column != categories->getScrollView() || menu_.buttons.count(key)) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normalFrame);
    const float buttonHeight = (frame ? frame->getOriginalSize().height : 0.0f) * scales_.buttonScale;
    const NightMenuRules::ColumnLayout layout = NightMenuRules::categoryColumnLayout(
        scales_.panelSize, buttonHeight, int32_t(categories->getCategoryButtons().size()) + 1);
    categories->setButtonStyle(NightMenuCategoryButtons::ADDED_CATEGORY_STYLE, normalFrame, pressedFrame, normalColor,
                               pressedColor);
    AdvButton* button =
        categories->addCategoryButton(key, icon, title, nightDay != 2, NightMenuCategoryButtons::ADDED_CATEGORY_STYLE);
    if (!button) return nullptr;
    button->setIcon(icon, pressedIcon);
    menu_.buttons[key] = button;
    // The whole column again from the top, the new button last, with the new gaps.
    categories->setSpacing(layout.spacing);
    categories->setTopMargin(layout.topMargin);
    categories->layoutButtons(categories->getColumnX());
    return button;
}

// ---- the frame --------------------------------------------------------------------------------------------------

void NightLayer::buildMenuFrame(const std::string& tabKey) {
    menuFlags_ = NightMenuRules::flagsFor(nightDay, isShopOnly());
    buildFrameNodes();
    buildCategoryFrame(tabKey);
    // A new calendar day restocks the garden shop before its lists are made.
    const auto isSeedTab = [](const std::string& key) {
        return key == "GARDEN_SEEDS" || key == "GARDEN_SEEDS_REGULAR";
    };
    const bool gardenShop = menu_.buttons.count("GARDEN_SEEDS") || menu_.buttons.count("GARDEN_SEEDS_REGULAR") ||
                            (menu_.buttons.empty() && isSeedTab(menu_.singlePanelKey));
    if (gardenShop) restockGardenStoreIfNewDay(false);
    // The pages are the heavy part: one step each, then the rest in the order it always had.
    buildPanels();
    menuBuild_.add([this, gardenShop, tabKey] {
        if (!isShopOnly()) buildDayButtons();
        if (gardenShop) {
            buildGardenShopControls();
            schedule([this](float) { restockGardenStoreIfNewDay(true); }, 1.0f, "check-to-refresh");
        }
        // The warmer's night opens on the upgrades, where the hand points at the warmer's buy button.
        chooseFirstTab(menuFlags_.warmerPurchaseRequired && menu_.panels.count("UPGRADES") ? "UPGRADES" : tabKey);
        schedule([this](float) { updateRestockCountdown(); }, 0.5f, "regular_garden_timer");
    });
}

void NightLayer::buildFrameNodes() {
    namespace d = night_menu_detail;
    const engine::Size visible = getContentSize();
    const float panelSize = scales_.panelSize;
    // The frame keeps a margin from the screen's sides, so its border shows whole on both.
    const float frameWidth = visible.width * (1 - 2 * d::kFrameSideMargin);
    engine::Node* menuFrame = engine::Node::create();
    menuFrame->setName("menuFrame");
    menuFrame->setContentSize(engine::Size(frameWidth, panelSize));
    menuFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menuFrame->setPosition(visible.width / 2, visible.height / 2);
    addChild(menuFrame, 2);
    menu_.frame = menuFrame;

    auto* panelBack = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_panel");
    panelBack->setPreferredSize(engine::Size(frameWidth, panelSize));
    panelBack->setAnchorPoint(engine::Vec2(0, 0));
    panelBack->setName("panelBackground");
    menuFrame->addChild(panelBack, 1);

    auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_sideframe");
    frame->setPreferredSize(engine::Size(frameWidth, panelSize));
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame->setPosition(frameWidth / 2, panelSize / 2);
    frame->setName("sideFrame");
    // A border with a clear middle over the whole menu: its middle would cover most of the screen with
    // transparent pixels, every frame.
    frame->setCentreDrawn(false);
    menuFrame->addChild(frame, 3);
    menu_.sideFrame = frame;

    auto* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/nightmenu_sidebar");
    bar->setPreferredSize(engine::Size(NightMenuRules::sideBarWidth(panelSize), panelSize));
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setName("sideBar");
    menuFrame->addChild(bar, 2);
    menu_.sideBar = bar;

    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("nightmenu_arrow");
    arrow->setAnchorPoint(engine::Vec2(0.25f, 0.5f));
    arrow->setPosition(bar->getContentSize().width, panelSize / 2);
    arrow->setName("arrow");
    menuFrame->addChild(arrow, 4);
    menu_.arrow = arrow;

    const float border = d::kFrameBorderShare * frame->getOriginalSize().height;
    engine::Node* panelArea = engine::Node::create();
    panelArea->setName("panelArea");
    panelArea->setContentSize(engine::Size(frameWidth - bar->getContentSize().width - border, panelSize - 2 * border));
    panelArea->setPosition(bar->getContentSize().width, border);
    menuFrame->addChild(panelArea, 2);
    menu_.panelArea = panelArea;
}

void NightLayer::buildCategoryFrame(const std::string& tabKey) {
    // A screen on one panel has no column: the panel is the one asked for.
    menu_.singlePanelKey = tabKey;
    if (openFlags & FLAG_SINGLE_PANEL) return;
    std::vector<NightMenuTab> tabs;
    if (isSteamUp()) tabs.push_back(NightMenuTab::dlcs(false));
    tabs.push_back(NightMenuTab::toppings(menuFlags_.toppingsBadge));
    tabs.push_back(NightMenuTab::upgrades(false));
    if (nightDay >= 2) tabs.push_back(NightMenuTab::repairs(menuFlags_.repairsBadge));
    tabs.push_back(NightMenuTab::decorations(menuFlags_.decorationsBadge));
    if (StoryProgress(*PlayerProfile::getInstance()).isGardenShopTabShown())
        tabs.push_back(NightMenuTab::garden(false));
    const int32_t chapter4 = int32_t(PlayerProfile::getInstance()->getChapter4Progress());
    if (DecorListRules::gadgetsTabShown(
            chapter4, GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).firstProgress()))
        tabs.push_back(NightMenuTab::gadgets(menuFlags_.gadgetsBadge));
    if (SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayFlowerTabShown())
        tabs.push_back(NightMenuTab::flowers(menuFlags_.flowersBadge));

    engine::SpriteFrame* purple =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/nightmenu_purplebutton_normal");
    const float buttonHeight = purple->getOriginalSize().height * scales_.buttonScale;
    const NightMenuRules::ColumnLayout layout =
        NightMenuRules::categoryColumnLayout(scales_.panelSize, buttonHeight, int32_t(tabs.size()));
    NightMenuCategoryButtons* column = buildCategoryColumn(tabs, layout.spacing, scales_.buttonScale);
    column->setTopMargin(layout.topMargin);
    menu_.column = column;

    addDecorationSubButtons();
    addSeasonalTabButtons();
    addGardenSubButtons();
    // The column's view is the side bar itself: whatever does not fit scrolls inside it, never below the frame.
    const float columnWidth = menu_.sideBar->getContentSize().width;
    column->layoutButtons((columnWidth - column->getButtonWidth()) / 2);
    column->setPosition(0, 0);
    // Over the side bar and under the frame: a button scrolled part-way out slides under the frame's border
    // instead of being cut off on top of it.
    menu_.frame->addChild(column, night_menu_detail::kColumnZ);
}

void NightLayer::addDecorationSubButtons() {
    // The decoration tabs of the catalogue open under "DECORATIONS": one per tab of every category but the
    // garden's (which open under "GARDEN"), while its conditions hold; a tab with news first.
    DecorManager* decor = DecorManager::getInstance();
    std::vector<DecorCategory> subs;
    for (const DecorCategory& category : decor->getCategories()) {
        if (!category.enabled || category.name == "GARDEN" || category.name == "5_GARDEN_ITEM") continue;
        for (DecorCategory sub : decor->getSubCategories(category)) {
            if (!decor->areConditionsMet(sub.conditions)) continue;
            sub.order = int32_t(subs.size());
            subs.push_back(std::move(sub));
        }
    }
    std::stable_sort(subs.begin(), subs.end(), [](const DecorCategory& a, const DecorCategory& b) {
        return DecorListRules::comesBeforeCategory(a, SeasonalTabRules::isEidLanternsNew(a.name), b,
                                                   SeasonalTabRules::isEidLanternsNew(b.name));
    });
    for (const DecorCategory& sub : subs) {
        if (menu_.buttons.count(sub.name)) continue;
        const std::string caption = sub.textB.empty() ? sub.name : I18N::translateNoComment(sub.textB);
        if (AdvButton* button = menu_.column->addSubButton(sub.name, sub.textA, caption,
                                                           SeasonalTabRules::isEidLanternsNew(sub.name), "DECORATIONS"))
            menu_.buttons[sub.name] = button;
    }
}

void NightLayer::buildPanels() {
    std::vector<std::string> keys;
    for (const auto& [key, button] : menu_.buttons) keys.push_back(key);
    if (keys.empty()) keys.push_back(menu_.singlePanelKey);
    for (const std::string& key : keys) {
        // A seasonal set's panel is made the first time it shows.
        if (SeasonalTabRules::findTab(key)) {
            menu_.panels[key] = nullptr;
            continue;
        }
        menuBuild_.add([this, key] {
            engine::Node* panel = buildItemListPanel(key, menu_.panelArea->getContentSize());
            if (!panel) panel = buildNamedPanel(key);
            panel->setName("panel_" + key);
            panel->setVisible(false);
            menu_.panelArea->addChild(panel);
            menu_.panels[key] = panel;
        });
    }
}

engine::Node* NightLayer::buildNamedPanel(const std::string& key) {
    namespace d = night_menu_detail;
    const auto button = menu_.buttons.find(key);
    const std::string title =
        button != menu_.buttons.end() && button->second->getCaption() ? button->second->getCaption()->getString() : key;
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(menu_.panelArea->getContentSize());
    engine::Label* label =
        engine::Label::createWithTTF(title, getFontName(getGameLanguageCode(false), true), 0.06f * scales_.panelSize);
    label->setTextColor(d::kPanelText);
    label->setPosition(menu_.panelArea->getContentSize().width / 2, scales_.panelSize * 0.85f);
    panel->addChild(label);
    return panel;
}

void NightLayer::buildDayButtons() {
    // The buttons belong to the menu: they sit in its frame's node (below the frame), so they hide with it
    // while the receipt shows.
    const engine::Size visible = getContentSize();
    const float below = (visible.height - scales_.panelSize) / 2;
    const float y = (visible.height - scales_.panelSize) * 0.25f - below;
    const float wide = scales_.nextDayScale;
    AdvButton* day = NightReceiptScreen::makeWideButton(
        "ui/nextday_green_normal", "ui/nextday_green_pressed",
        I18N::translate("Next Day", "Button label to go to the next day"), "dayButton", scales_.nextDayScale);
    day->setPosition(engine::Vec2(0.975f * visible.width - 0.5f * day->getContentSize().width * wide, y));
    day->setClickCallback([this](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) onNextDayTouched();
    });
    menu_.frame->addChild(day, 5);
    menu_.dayButton = day;
    // Revovure's offer night waits until the basic toppings it hands out are taken (the last brings the button).
    const bool offerWaits = NightMenuRules::hasToppingsNotification(nightDay);
    // The warmer's night waits for the warmer (the hand on the upgrades list shows where it is).
    day->setVisible(!menuFlags_.toppingPurchaseRequired && !menuFlags_.warmerPurchaseRequired && !offerWaits);
    updateNextDayButton(PlayerProfile::getInstance()->getFunds());

    const float leftX = 0.025f * visible.width;
    AdvButton* results = NightReceiptScreen::makeWideButton(
        "ui/result_normal", "ui/result_pressed", I18N::translate("Results", "Button label to show day's results list"),
        "RESULTS", scales_.nextDayScale);
    results->setPosition(engine::Vec2(leftX + 0.5f * results->getContentSize().width * wide, y));
    results->setClickCallback([this](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) onShowReceiptTouched();
    });
    menu_.frame->addChild(results, 5);
    menu_.resultsButton = results;

    AdvButton* back = NightReceiptScreen::makeWideButton(
        "ui/result_normal", "ui/result_pressed",
        I18N::translate("Back", "Button label to go back to the main night menu"), "BACK", scales_.nextDayScale);
    back->setPosition(results->getPosition());
    back->setVisible(false);
    back->setClickCallback([this](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) onCategoryButtonTouched("BACK");
    });
    menu_.frame->addChild(back, 5);
    menu_.categoryBackButton = back;
}

void NightLayer::chooseFirstTab(const std::string& tabKey) {
    if (GardenShopRules::isGardenTab(tabKey) && openGardenRow(tabKey)) return;
    std::string key = tabKey;
    if (!menu_.panels.count(key)) {
        if (key == "GARDEN_SEEDS" && menu_.panels.count("GARDEN_SEEDS_REGULAR")) key = "GARDEN_SEEDS_REGULAR";
        else if (!menu_.panels.empty() && !menu_.buttons.empty()) key = menu_.buttons.begin()->first;
    }
    if (menu_.column && menu_.panels.count(key)) {
        const auto button = menu_.buttons.find(key);
        const auto& mains = menu_.column->getCategoryButtons();
        const bool decorationTab = button != menu_.buttons.end() && menu_.buttons.count("DECORATIONS") &&
                                   std::find(mains.begin(), mains.end(), button->second) == mains.end();
        if (decorationTab) {
            // A decoration tab opens the decorations row with that tab pressed.
            menu_.buttons["DECORATIONS"]->holdPressed();
            menu_.column->selectCategory("DECORATIONS");
            menu_.column->onSubButtonReleased(button->second);
            showPanel(key);
            return;
        }
        if (button != menu_.buttons.end()) button->second->holdPressed();
        menu_.column->selectCategory(key);  // sends "SHOW_PANEL", which shows it
    }
    showPanel(key);
}

// ---- switching panels ---------------------------------------------------------------------------------------

void NightLayer::onCategoryButtonTouched(const std::string& key) {
    if (key == "BACK") {
        if ((openFlags & FLAG_SHOP_ONLY) && !(openFlags & FLAG_PREVIOUS_DAY)) {
            engine::Director::getInstance()->popToRootScene();
            return;
        }
        if (menu_.resultsButton) menu_.resultsButton->setVisible(true);
        if (menu_.categoryBackButton) menu_.categoryBackButton->setVisible(false);
        showToppingsTab();
        return;
    }
    if (menu_.panels.count(key)) showPanel(key);
}

void NightLayer::showToppingsTab() {
    if (menu_.column) {
        menu_.column->setVisible(true);
        menu_.column->clearSelection();
        if (const auto button = menu_.buttons.find("TOPPINGS"); button != menu_.buttons.end()) {
            button->second->holdPressed();
            menu_.column->selectCategory("TOPPINGS");
            return;
        }
    }
    showPanel("TOPPINGS");
}

void NightLayer::showPanel(const std::string& key) {
    // The garden category opens its row on a sub-tab: the one asked for, else Seed Sale, else Seeds.
    if (key == "GARDEN" && menu_.column && !menu_.column->isCollapsed() && openGardenRow(gardenEntryTab_)) return;
    shop_.selectedRow = nullptr;
    buildPanelOnDemand(key);
    for (const auto& [panelKey, panel] : menu_.panels)
        if (panel) panel->setVisible(panelKey == key);
    pointMenuArrowAt(key);
    if (shop_.gardenRefreshControls) shop_.gardenRefreshControls->setVisible(key == "GARDEN_SEEDS");
    if (shop_.restockCountdown) shop_.restockCountdown->setVisible(key == "GARDEN_SEEDS_REGULAR");
    SeasonalTabRules::markPanelSeen(key);
    refreshSeasonalBadges();
    if (hud_.gemMeter) hud_.gemMeter->setVisible(true);
    menu_.currentPanel = key;
    if (key == "GARDEN_SEEDS" && TutorialSystem::getInstance()->step == GardenShopRules::kTutorialStep)
        highlightFirstListRow();
}

void NightLayer::pointMenuArrowAt(const std::string& key) {
    const auto found = menu_.buttons.find(key);
    if (!menu_.sideBar || !menu_.arrow || found == menu_.buttons.end()) return;
    AdvButton* button = found->second;
    if (!button->isVisible() || !button->getParent()) return;
    const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    const float y = menu_.sideBar->convertToNodeSpace(world).y;
    const float half = menu_.arrow->getContentSize().height / 2;
    menu_.arrow->setPositionY(std::clamp(y, half, std::max(half, scales_.panelSize - half)));
}

engine::Sprite* NightLayer::showTutorialFinger(engine::Node* target) {
    engine::Node* menuFrame = menu_.frame;
    if (!target || !target->getParent() || !menuFrame) return nullptr;
    // A tap on the button's right part, in the menu's node so it shows and hides with the menu.
    const engine::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    const engine::Vec2 point =
        menuFrame->convertToNodeSpace(world) + engine::Vec2(0.3f * target->getBoundingBox().size.width, 0);
    if (engine::Node* old = menuFrame->getChildByName("tutorialHand")) old->removeFromParent();
    engine::Sprite* hand = NightTutorialHand::show(menuFrame, point, point, 0.0f);
    // Shown at once where it taps, so a caller that moves it elsewhere (which stops its motion) keeps a
    // visible hand in the right place; it keeps the name the night's first hand has always had.
    if (hand) {
        hand->setName("tutorialHand");
        hand->setPosition(point);
        hand->setOpacity(255);
    }
    return hand;
}
