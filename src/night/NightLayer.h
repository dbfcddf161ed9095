#pragma once
// The night: the scene between two business days, and the shop-only screen the title, the tablet and the
// event popups open. At a day's end it plays the day's receipt line by line, charges the rent, pays the
// daily quests, celebrates a profit with confetti, then shows the night menu (the shop frame with its
// category column) and the way on: Next Day, Bankrupt, or Restart Day for a sold pizzeria. As a shop-only
// screen it shows no receipt, charges nothing and has a back button.
//
// Made by NightLayer::createScene(receipt, flags, tab); the entry flags are FLAG_* below (a day's end
// passes 2, the title 11, the food truck 34, the tablet and event popups 19). Everything the scene keeps is
// its own; other code reaches it through the press handlers of its rows and buttons, and the tests through
// the few getters at the end of the public part. The rules it follows without a scene live beside it:
// NightDayEndRules, NightMenuRules, NightShopRules, SeasonalTabRules, NightReceiptSheet, ToppingListRules.
//
// Bodies by area: NightLayer.cpp (set-up, day's end, heads-up display, keys, the receipt's start),
// NightLayerMenu.cpp, NightLayerDay.cpp (the way on), NightLayerUtilities.cpp, NightLayerCallbacks.cpp,
// NightSeasonalTabs.cpp, ItemListViewBuilders.cpp, NightGardenTabs.cpp, NightPurchases*.cpp and NightPreviews.cpp;
// the decoration and goods lists are NightShopLists'.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DayReceipt.h"
#include "core/DecorCategory.h"
#include "core/DecorItemInfo.h"
#include "core/Price.h"
#include "core/ToppingInfo.h"
#include "core/UpgradeInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/BuildSteps.h"
#include "engine/ui/Widget.h"
#include "core/PlayerProfile.h"
#include "night/GardenShopRules.h"
#include "night/NightHudBuild.h"
#include "night/NightMenuRules.h"
#include "night/NightMenuTab.h"
#include "night/NightReceiptPaper.h"
#include "night/NightReceiptScreen.h"
#include "night/NightShopLists.h"
#include "night/NightTutorialHand.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"

class AdvButton;
class CoinMeter;
class MoneyMeter;
class NightMenuCategoryButtons;
class NightShopRow;
class NMVItem;
class NMVItemDecorations;
class NMVItemToppings;
class PopupView;
namespace engine {
class EventCustom;
class EventListenerCustom;
class Label;
class RenderTexture;
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
class ScrollView;
}  // namespace ui
}  // namespace engine
namespace night_purchase_detail {
struct SingleChoice;
}

class NightLayer : public BaseScene, public TutorialSystem::TutorialListener {
public:
    using TouchType = engine::ui::Widget::TouchEventType;

    // Entry flags.
    static constexpr int32_t FLAG_SHOP_ONLY = 1;
    static constexpr int32_t FLAG_FROM_CALLER = 2;
    static constexpr int32_t FLAG_PREVIOUS_DAY = 8;
    static constexpr int32_t FLAG_SINGLE_PANEL = 16;
    static constexpr int32_t FLAG_NO_SETTLEMENT = 32;
    // The receipt's root tag in the results view's container, and the event its reveal sends at its end.
    static constexpr int32_t RECEIPT_SPRITE_TAG = NightReceiptPaper::kRootTag;
    static constexpr const char* RECEIPT_DONE_EVENT = NightReceiptPaper::kDoneEvent;
    static constexpr int32_t BADGE_TAG = NightHudBuild::kBadgeTag;
    static constexpr int32_t PEPPERONI_ID = NightMenuRules::kPepperoniId;
    // Heads-up actions by number: 0, 4, 5 and 6 do nothing.
    static constexpr int32_t HUD_POP_TO_ROOT = 1;
    static constexpr int32_t HUD_POP = 2;
    static constexpr int32_t HUD_REMOVE = 3;
    static constexpr int32_t HUD_BACK_TO_CATEGORIES = 7;
    // The heads-up step of the tutorial that a heads-up press moves on, and the garden shop's tutorial step.
    static constexpr int32_t HUD_TUTORIAL_STEP = 35;
    static constexpr int32_t TUTORIAL_GARDEN_STEP = GardenShopRules::kTutorialStep;
    static constexpr const char* TUTORIAL_FINGER_NAME = NightTutorialHand::kName;
    static constexpr const char* BANKRUPT_PROMPT_NAME = "bankruptPrompt";
    // Popups over the night: previews and purchase cards, and the notices.
    static constexpr int32_t PREVIEW_Z_ORDER = 1000;
    static constexpr int32_t NOTICE_Z_ORDER = 100;

    static engine::Scene* createScene(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);
    static NightLayer* create(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);
    ~NightLayer() override;

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    // The wheel scrolls the receipt while it shows, else the first visible list, a fifth of its view a notch.
    void onMouseScroll(float scrollY) override;

    // ---- what other works call ---------------------------------------------------------------------------
    // The verified in-app purchase path posts "DECOR_ITEM_PURCHASED_FROM_IAP" with the item's id.
    static void postDecorItemGranted(const std::string& category, int32_t itemId);
    // Clears the heads-up action map and gives the four heads-up buttons their actions.
    void registerHudButtonActions(int32_t back, int32_t menu, int32_t addCoin, int32_t addMoney);
    // The heads-up buttons' touch handler: a released button's name picks the action.
    void onHudButtonTouched(engine::Ref* sender, TouchType type);
    // The decoration lists register each row they make, so a purchase redraws every row of its item.
    void addItemRow(NightShopRow* row);
    // A category added at the end of the column later on (no lock; badge unless this is night 2); the column
    // is laid out again from the top.
    AdvButton* addCategoryButton(engine::ui::ScrollView* column, const std::string& key, const std::string& icon,
                                 const std::string& pressedIcon, const std::string& title,
                                 const std::string& normalFrame, const std::string& pressedFrame,
                                 const engine::Color3B& normalColor, const engine::Color3B& pressedColor);
    // The garden shop's one row rewriter: row i shows stock entry i, unsold, tagged i; rows past the stock's
    // end are hidden (the refreshes, the daily restock, and the garden's screens after they changed a stock).
    void refreshGardenSeedRows(const std::vector<NightShopRow*>& rows, const PlayerProfile::GardenStoreStock& stock);
    // The toppings and upgrades buttons wear a badge once a row of their panel shows its new-item mark (the
    // upgrades button from the third night).
    void refreshToppingsBadge();
    void refreshUpgradesBadge();

    // ---- the rows' press handlers --------------------------------------------------------------------------
    // Each row of a shop list calls one of these from its buttons; a handler acts on the release of a touch
    // only and finds its row as the pressed button's parent (its tag the item id, its name the key).
    void onToppingTouched(engine::Ref* sender, TouchType type);
    void onUpgradeTouched(engine::Ref* sender, TouchType type);
    void onRepairTouched(engine::Ref* sender, TouchType type);
    void onGadgetTouched(engine::Ref* sender, TouchType type);
    void onGardenStoreItemTouched(engine::Ref* sender, TouchType type);
    void onMothersDayFlowerTouched(engine::Ref* sender, TouchType type);
    void onTrophyEmblemTouched(engine::Ref* sender, TouchType type);
    void onDecorationTouched(engine::Ref* sender, TouchType type);
    void onDecorationPreviewTouched(engine::Ref* sender, TouchType type);
    void onZuzuzBoxTouched(engine::Ref* sender, TouchType type);
    void onGardenDecorationTouched(engine::Ref* sender, TouchType type);
    void onGardenDecorationPreviewTouched(engine::Ref* sender, TouchType type);
    void onDlcTouched(engine::Ref* sender, TouchType type);
    // The garden shop's refresh button.
    void onGardenShopRefreshTouched(engine::Ref* sender, TouchType type);
    // The board's "Unlock" button under the garden upgrades: opens them once both garden goals are met, else
    // says what is missing.
    void unlockGardenUpgrades();

    // ---- the tutorial's step 34 (TutorialListener) --------------------------------------------------------
    // The seed sale's gift was taken: the hand moves to the back button.
    void showNightGardenButtonHint() override;

    // ---- what the tests read -------------------------------------------------------------------------------
    int32_t getNightDay() const { return nightDay; }
    const DayReceipt& getReceipt() const { return receipt; }
    bool isReceiptDone() const { return receiptScreen_.done; }
    // Leaves the receipt for the menu on a seasonal set's tab (the summer hub's View).
    void openSeasonalTab(const std::string& set);
    bool isToppingPurchaseRequired() const { return menuFlags_.toppingPurchaseRequired; }
    const std::string& getCurrentPanelKey() const { return menu_.currentPanel; }
    // What the night changed, acted on when the scene goes (a save; the shop and the garden reloaded).
    bool madePurchase() const { return purchaseMade; }
    bool changedInterior() const { return interiorChanged; }
    bool changedGarden() const { return gardenChanged; }

protected:
    NightLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    virtual bool init(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);

private:
    static constexpr int32_t TUTORIAL_GARDEN_OFFER = GardenShopRules::kTutorialOffer;
    static constexpr int32_t GREEN_THUMB_FORMAT_ARGUMENT = 48;
    static constexpr int32_t PEPPERONI_HAND_Z = 100;

    // ==== set-up, a day's end, the heads-up display, keys (NightLayer.cpp) ================================
    bool isShopOnly() const { return (openFlags & FLAG_SHOP_ONLY) != 0; }
    void bookDayEnd();
    void settleDay(bool settle);
    void computeScales();
    void buildHud(const std::string& tabKey);
    void listenToTheGame();
    void listen(const std::string& event, const std::function<void(void*)>& handler);
    void refreshMoneyMeters();
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void showQuitPrompt(bool fromHomeButton);
    void leaveShopScreen();
    void onHudButtonTouched(const std::string& name);

    // ==== the receipt screen (NightReceiptScreen) ==========================================================
    void startReceipt();

    // ==== the menu frame, its column, panels and buttons (NightLayerMenu.cpp) =============================
    void buildMenuFrame(const std::string& tabKey);
    void buildFrameNodes();
    NightMenuCategoryButtons* buildCategoryColumn(const std::vector<NightMenuTab>& tabs, float spacing, float scale);
    void buildCategoryFrame(const std::string& tabKey);
    void addDecorationSubButtons();
    void buildPanels();
    engine::Node* buildNamedPanel(const std::string& key);
    void buildDayButtons();
    void chooseFirstTab(const std::string& tabKey);
    // Scrolls the list shown (the shop's dressing) to the first piece of the group a tab key names ("WINDOWS",
    // "VASES" ...).
    void bringDecorationGroupIntoView(const std::string& groupKey);
    void lockCategoryButton(AdvButton* button, const std::string& key);
    // The locked presses of "UPGRADES" and "REPAIRS": the floating "play more" notice with the nights left.
    void showUpgradesLockedNotice();
    void showRepairsLockedNotice();
    void onCategoryButtonTouched(const std::string& key);
    void showPanel(const std::string& key);
    // The side bar's arrow at the height of the tab button of the panel `key` (left where it is without one).
    void pointMenuArrowAt(const std::string& key);
    // The toppings tab again, with the main categories.
    void showToppingsTab();
    void updateRestockCountdown();
    engine::Sprite* showTutorialFinger(engine::Node* target);

    // ==== the way on (NightLayerDay.cpp) ==================================================================
    void onReceiptContinueTouched();
    void showMenuPanel();
    void onShowReceiptTouched();
    void onNextDayTouched();
    void goToNextDay();
    void onRestartTouched();
    void restartDay();
    // "Next Day", or "Bankrupt" on its own frames when the funds are below zero.
    void updateNextDayButton(int32_t funds);
    void showBankruptPrompt();
    void popInNextDayButton();
    void addFunds(int32_t amount);

    // ==== small tools and callbacks (NightLayerUtilities.cpp, NightLayerCallbacks.cpp) ====================
    // The night's wheel handler moves its views: their own wheel scrolling is switched off so a notch moves once.
    void takeOverWheel();
    // The category column again with the toppings (else garden seeds) category open.
    void returnToCategories();
    // A window-sized picture of `node` as it stands now.
    engine::RenderTexture* captureSceneTexture(engine::Node* node);
    // The quit prompt of the home button: red "Quit" leaves for the title, green "Resume" stays.
    void confirmQuit();
    // A preview's buy button: an owned item is applied at once; otherwise the price decides, and only a paid
    // purchase runs `purchase` and closes the preview. True when it went through.
    bool confirmPreviewPurchase(bool owned, const Price& price, const std::function<void()>& purchase,
                                engine::Node* preview);
    void onSettingsTouched();
    void onRecipeBookTouched();

    // ==== the seasonal tabs (NightSeasonalTabs.cpp) =======================================================
    // Builds a panel asked for before it was made (seasonal and late tabs).
    void buildPanelOnDemand(const std::string& key);
    // The sub-buttons of the tabs on tonight, under "DECORATIONS" or "GARDEN", with their badges.
    void addSeasonalTabButtons();
    void refreshSeasonalBadges();

    // ==== the shop lists (ItemListViewBuilders.cpp) =======================================================
    engine::ui::ScrollView* createItemListView(const engine::Size& viewSize, const engine::Size& innerSize,
                                               const engine::Color4B& background);
    engine::ui::ScrollView* buildToppingsList(const engine::Size& panelSize);
    engine::ui::ScrollView* buildUpgradesList(const engine::Size& panelSize);
    // The list panel of a tab: the shop's own lists by key, the emblems, the topping looks, a seasonal tab's
    // sets, and every other decoration tab's items by type.
    engine::Node* buildItemListPanel(const std::string& key, const engine::Size& panelSize);
    // The upgrade rows of a category ("" for the shop's, "garden"), badge rows first, then those not owned.
    std::vector<engine::Node*> upgradeRows(const std::string& category);

    // ==== the garden row (NightGardenTabs.cpp) ============================================================
    // Seeds always, Seed Sale once the garlic tutorial is done (or at its step), Upgrades once it is done,
    // and the catalogue's garden decorations.
    void addGardenSubButtons();
    // Opens the garden row on `key` (Seed Sale, else Seeds, when empty or without a button). False without it.
    bool openGardenRow(const std::string& key);
    // Scrolls the category column so that the opened garden row shows with its Garden button whole.
    void showGardenRowInColumn(engine::Node* gardenButton);
    // A list of seed rows (the sale's, or the regular stock's), each also kept in `kept`.
    engine::ui::ScrollView* buildGardenSeedList(const engine::Size& panelSize,
                                                const std::vector<GardenShopRules::Row>& data, bool regular,
                                                std::vector<NightShopRow*>& kept);
    engine::ui::ScrollView* buildGardenSeedsList(const engine::Size& panelSize);
    engine::ui::ScrollView* buildRegularGardenSeedsList(const engine::Size& panelSize);
    engine::Node* buildGardenUpgradesList(const engine::Size& panelSize);
    engine::Node* buildGardenUpgradesBoard(engine::Node* panel, float scale);
    void showGardenUpgradesBoard(bool locked);
    // The garden decorations given, or every available one of "5_GARDEN_ITEM".
    engine::ui::ScrollView* buildGardenDecorList(const engine::Size& panelSize,
                                                 const std::vector<DecorItemInfo>* items);
    // On the first look of a calendar day both stocks are drawn anew; with `refresh` the rows show them.
    void restockGardenStoreIfNewDay(bool refresh);
    // Rewrites the rows from the shop's answers: row i shows data[i] under its stock slot's tag, for sale
    // unless bought; rows past the data's end are hidden.
    void showGardenRows(const std::vector<NightShopRow*>& rows, const std::vector<GardenShopRules::Row>& data);
    void buildGardenShopControls();
    // The refresh button's price and the usage line beside it.
    void updateGardenRefreshButton();
    void highlightFirstListRow();
    void highlightBackButton();
    void showTutorialHighlight(const engine::Vec2& centre, const engine::Size& size, const engine::Vec2& tap);
    // The first night's hand at pepperoni's buy button, in the list so it scrolls and hides with it.
    void pointAtPepperoni(engine::ui::ScrollView* list, const std::vector<NMVItemToppings*>& rows);
    // The tutorial hand on a list row's buy button, scrolling with the list.
    void pointAtBuyButton(engine::ui::ScrollView* list, NMVItem* row);
    // The warmer's night lets go: the hand on the warmer's row leaves and the night no longer waits for it.
    void releaseWarmerHold();

    // ==== purchases and equipping (NightPurchases*.cpp) ===================================================
    // Gems first, then funds; false shows one floating text ("Not enough Zuzuz Gems." or "Not Enough Funds").
    bool canAfford(Price price);
    // Takes each entry (funds through addFunds, gems from the profile), marks a purchase and logs the spending.
    void payPrice(Price price);
    // Makes a floor, wall, pizza box or dialogue bubble current, or buys it.
    void selectSingleChoice(const night_purchase_detail::SingleChoice& kind, const DecorItemInfo& item);
    void selectFloor(DecorItemInfo item);
    void selectWall(DecorItemInfo item);
    void selectZuzuzBox(DecorItemInfo item);
    void selectDialogueBubble(DecorItemInfo item);
    void selectMascot(DecorItemInfo item);
    void selectShopItem(DecorItemInfo item);
    void selectGardenItem(DecorItemInfo item);
    void onDecorItemGranted(const DecorItemInfo& granted);
    void onGemMeterTouched(engine::Ref* sender, TouchType type);
    void onMoneyMeterTouched(engine::Ref* sender, TouchType type);
    // Rows of an item: redrawn in use (marked owned first when bought) with conflicting rows switched off.
    void refreshItemRows(const DecorItemInfo& item, bool bought);
    void clearItemRows(const DecorItemInfo& item);
    void deactivateConflictingRows(NightShopRow* row, const std::string& slot);
    void markItemRowsOwned(const DecorItemInfo& item);
    engine::Node* rowNodeOf(engine::Ref* sender) const;
    NightShopRow* rowOf(engine::Ref* sender) const;
    // Shows the row `node` chosen and every other row of its list not chosen.
    void selectOnlyRow(engine::Node* node);
    void logDecorPurchase(const DecorItemInfo& item, const Price& price);
    void equipKitchenStation(const DecorItemInfo& item);
    // Buys topping `id`: `amount` units of a batch topping, or unlocks it (-1).
    void buyTopping(int32_t id, int32_t amount);
    void onUpgradeConfirmed(const UpgradeInfo& upgrade);
    void onUpgradeConfirmedAndClose(const UpgradeInfo& upgrade, engine::Node* popup);
    void buyUpgrade(const std::string& key);
    void buyGadget(NightShopRow* row, engine::Node* popup);
    // True when bought; an "ad" offer is granted without taking anything.
    bool buyGardenStoreItem(NightShopRow* row, bool tutorial);
    void refreshGardenShopForGem(int32_t capturedCount, Price price);
    void onRefreshPopupCheckBoxTouched(engine::Ref* sender, TouchType type);
    void layoutGardenShopTab();
    void updateGardenShopRows();

    // ==== previews (NightPreviews.cpp) ====================================================================
    void showTablesUpgradeBuyNotice();
    void showTablesUpgradeActivateNotice();
    void showStackedCounterPopup(const UpgradeInfo& upgrade, NightShopRow* row);
    void showUpgradePreview(const UpgradeInfo& upgrade);
    void showGardenDecorPreview(const DecorItemInfo& item, bool owned, bool withMeters);
    // The confirmation card of a topping (kind 2), pizza box (1), upgrade (0, 5) or other purchase, at z-order
    // 1000; its buy button hands the card to `onConfirm`, which removes it when the purchase went through.
    PopupView* openPurchasePreview(int32_t kind, int32_t itemId, const std::string& priceText, const std::string& title,
                                   const std::string& description,
                                   const std::function<void(engine::Node* popup)>& onConfirm, bool withMeters);
    void closePopup(engine::Node* popup);
    void addPopupMeters(engine::Node* popup);
    void openShopItemPreview(const DecorItemInfo& item, bool owned, bool withMeters);
    // The "TOPPING_SKINS" sub-tab, added once a topping skin is granted.
    void addToppingSkinsTab();

    // ==== what the night keeps =============================================================================
    int32_t nightDay = 0;
    int32_t openFlags = 0;
    DayReceipt receipt;
    // What the night changed, acted on when the scene goes.
    bool purchaseMade = false;
    bool interiorChanged = false;
    bool gardenChanged = false;
    bool pendingSave = false;  // the day's end saves once the scene is on stage
    bool leaving_ = false;
    NightMenuRules::Flags menuFlags_;
    std::vector<engine::RefPtr<engine::EventListenerCustom>> customListeners_;
    // The menu's pages and what follows them, built over the frames after the scene's own build (behind the
    // fade's black screen, or all at once before the night first shows).
    engine::BuildSteps menuBuild_;

    // The layout's measures, taken once from the visible size and the frames.
    struct Scales {
        float panelSize = 0.0f;
        float menuScale = 1.0f;
        float buttonScale = 1.0f;
        float nextDayScale = 1.0f;
        float receiptScale = 1.0f;
    } scales_;

    // The heads-up display: the menu button (a day's end) or the back button (a shop screen), the meters, and
    // what each heads-up button does.
    struct Hud {
        engine::Node* menuButton = nullptr;
        AdvButton* backButton = nullptr;
        MoneyMeter* moneyMeter = nullptr;
        CoinMeter* gemMeter = nullptr;
        std::map<std::string, int32_t> actions;
    } hud_;

    // The receipt screen, made when the receipt starts, and what it keeps that the night reads too.
    NightReceiptScreen::State receiptScreen_;
    std::unique_ptr<NightReceiptScreen> receiptView_;
    // The garden sub-tab a "GARDEN" selection opens, while the garden row is being opened on it.
    std::string gardenEntryTab_;

    // The menu: its frame's nodes, the category column and its buttons, the panels by key with the one
    // showing, and the buttons below the frame.
    struct Menu {
        engine::Node* frame = nullptr;
        engine::Node* sideFrame = nullptr;
        engine::Node* sideBar = nullptr;
        engine::Sprite* arrow = nullptr;
        engine::Node* panelArea = nullptr;
        NightMenuCategoryButtons* column = nullptr;
        std::map<std::string, AdvButton*> buttons;
        std::map<std::string, engine::Node*> panels;
        std::string currentPanel;
        std::string singlePanelKey;
        AdvButton* dayButton = nullptr;
        AdvButton* resultsButton = nullptr;
        AdvButton* categoryBackButton = nullptr;
    } menu_;

    // The shop: the row pressed last, the rows of each item, the garden shop's rows and controls, the first
    // night's hand, the sheets the previews loaded and the decoration sets featured tonight.
    struct Shop {
        NightShopRow* selectedRow = nullptr;
        NightShopRow* selectedGardenRow = nullptr;
        std::map<std::pair<std::string, int32_t>, std::vector<NightShopRow*>> itemRows;
        std::vector<DecorItemInfo> shopItems;
        std::vector<NightShopRow*> gardenShopRows;
        std::vector<NightShopRow*> regularGardenRows;
        engine::ui::ScrollView* gardenSeedsList = nullptr;
        engine::ui::ScrollView* regularSeedsList = nullptr;
        engine::ui::ScrollView* gardenUpgradesList = nullptr;
        engine::Node* gardenUpgradesBoard = nullptr;
        engine::Node* gardenRefreshControls = nullptr;
        AdvButton* refreshButton = nullptr;
        engine::Label* refreshUsage = nullptr;
        engine::ui::Scale9Sprite* refreshUsageBackground = nullptr;
        engine::Node* restockCountdown = nullptr;
        engine::Label* restockLabel = nullptr;
        engine::Sprite* tutorialHand = nullptr;
        std::vector<std::string> extraSheets;
        std::vector<std::string> activeEventSets;
    } shop_;
    // The decoration and goods lists, handed the rows' press handlers and the shop's sheets and sets. (Set here,
    // not in a constructor of our own: the scene is value-initialized, which zeroes every plain field first.)
    NightShopLists::Hooks listHooks();
    NightShopLists lists_{listHooks(), shop_.extraSheets, shop_.activeEventSets, nightDay, openFlags};
};
