#pragma once
// The night: the scene between two business days, and the shop-only screen the title, the tablet and the
// event popups open. At a day's end it plays the day's receipt line by line, charges the rent, pays the
// daily quests, celebrates a profit with confetti, then shows the night menu (the shop frame with its
// category column) and the way on: Next Day, Bankrupt, or Restart Day for a sold pizzeria. As a shop-only
// screen it shows no receipt, charges nothing and has a back button.
//
// Made by NightLayer::createScene(receipt, flags, tab); the entry flags are FLAG_* below (a day's end
// passes 2, the title 11, the food truck 34, the tablet and event popups 19).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DayReceipt.h"
#include "core/DecorItemInfo.h"
#include "core/Price.h"
#include "core/ToppingInfo.h"
#include "core/UpgradeInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/ui/Widget.h"
#include "night/NightMenuTab.h"
#include "ui/BaseScene.h"

class AdvButton;
class CoinMeter;
class ExpandMenuButton;
class MoneyMeter;
class NightMenuCategoryButtons;
class NightShopRow;
class NMVItemToppings;
class NMVItemUpgrades;
class PopupView;
namespace engine {
class EventCustom;
class EventListenerCustom;
class RenderTexture;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
class Scale9Sprite;
}  // namespace ui
}  // namespace engine

class NightLayer : public BaseScene {
public:
    // Entry flags.
    static constexpr int32_t FLAG_SHOP_ONLY = 1;
    static constexpr int32_t FLAG_FROM_CALLER = 2;
    static constexpr int32_t FLAG_PREVIOUS_DAY = 8;
    static constexpr int32_t FLAG_SINGLE_PANEL = 16;
    static constexpr int32_t FLAG_NO_SETTLEMENT = 32;
    // The receipt sprite's tag in the results view's container.
    static constexpr int32_t RECEIPT_SPRITE_TAG = 11;
    static constexpr int32_t BADGE_TAG = 42;
    static constexpr int32_t PEPPERONI_ID = 3;
    // The daily-quest kinds a day's end pays.
    static constexpr int32_t QUEST_DAY_PROFIT = 24;
    static constexpr int32_t QUEST_DAY_CUSTOMER = 25;
    static constexpr int32_t QUEST_DAY_REFUND = 26;
    static constexpr const char* RECEIPT_DONE_EVENT = "RECEIPT_ANIMATION_DONE";

    static engine::Scene* createScene(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);
    // A shop-only screen on that tab (empty receipt, flags 19).
    static engine::Scene* createSceneWithTab(const std::string& tabKey);
    static NightLayer* create(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);
    ~NightLayer() override;
    virtual bool init(const DayReceipt& receipt, int32_t flags, const std::string& tabKey);

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // ---- the receipt ------------------------------------------------------------------------------------
    void startReceipt();
    void buildReceiptView();
    void onReceiptAnimationDone();
    void playReceiptConfetti();
    // The receipt in a scroll view: its sprite (tag 11) in the container, the lines revealed one by one, then
    // "RECEIPT_ANIMATION_DONE" once.
    engine::ui::ScrollView* buildResultsTab(const engine::Size& visibleSize, int32_t dayNumber, DayReceipt receipt);

    // ---- the menu frame ----------------------------------------------------------------------------------
    void buildMenuFrame(const std::string& tabKey);
    NightMenuCategoryButtons* buildCategoryColumn(const std::vector<NightMenuTab>& tabs, float spacing, float scale);
    void onCategoryButtonTouched(const std::string& key);
    void showPanel(const std::string& key);
    // The toppings tab again, with the main categories.
    void showToppingsTab();
    void updateRestockCountdown();
    engine::Sprite* showTutorialFinger(engine::Node* target);

    // ---- the way on ----------------------------------------------------------------------------------------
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
    void refreshMoneyMeters();
    void addFunds(int32_t amount);
    void addEventIcons();
    void showGameSavedNotice();
    void onHudButtonTouched(const std::string& name);
    void showQuitPrompt(bool fromHomeButton);

    // The quest's target in the current chapter: its per-chapter targets, the last one past their end; 0 for
    // an unknown quest or one without targets.
    static int32_t getQuestTargetForChapter(int32_t questId);
    // The regular daily quest of that kind (its first row), 0 when the table has none.
    static int32_t questIdForType(int32_t questType);
    // Funnel points of the first nights: on leaving the receipt and on leaving the night; -1 for none.
    static int32_t receiptDoneFunnelPoint(int32_t night);
    static int32_t leaveReceiptFunnelPoint(int32_t night);
    static int32_t leaveNightFunnelPoint(int32_t night);

    // ---- what tests and neighbours read ------------------------------------------------------------------
    int32_t getNightDay() const { return nightDay; }
    const DayReceipt& getReceipt() const { return receipt; }
    bool isReceiptDone() const { return receiptDone; }
    bool isToppingPurchaseRequired() const { return toppingPurchaseRequired; }
    const std::string& getCurrentPanelKey() const { return currentPanelKey; }

protected:
    NightLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool isShopOnly() const { return (openFlags & FLAG_SHOP_ONLY) != 0; }
    void bookDayEnd();
    void settleDay(bool settle);
    void computeScales();
    void buildHud(const std::string& tabKey);
    void buildNightBanner(float left, float hudScale);
    void buildMenuButton(float right, float hudScale);
    void buildMeters(float right, float hudScale);
    void computeMenuFlags();
    void buildCategoryFrame(const std::string& tabKey);
    void buildPanels();
    void buildDayButtons();
    void chooseFirstTab(const std::string& tabKey);
    AdvButton* makeWideButton(const std::string& normal, const std::string& pressed, const std::string& title,
                              const std::string& name);
    void listen(const std::string& event, const std::function<void(void*)>& handler);
    void pushSceneNotBuilt(const std::string& what);
    void leaveShopScreen();

public:
    // Members in the order the night keeps them.
    bool purchaseMade = false;
    bool interiorChanged = false;
    bool gardenChanged = false;
    int32_t nightDay = 0;
    int32_t openFlags = 0;
    DayReceipt receipt;
    int32_t badgeTag = BADGE_TAG;
    uint64_t loadStartMillis = 0;
    std::map<std::string, AdvButton*> categoryButtons;
    std::map<std::string, engine::Node*> panels;
    std::vector<std::string> activeEventSets;
    std::string currentPanelKey;
    std::map<std::string, int32_t> hudActions;
    std::vector<std::string> extraSheets;
    bool toppingPurchaseRequired = false;
    bool pendingSave = false;
    engine::Node* menuButton = nullptr;
    MoneyMeter* moneyMeter = nullptr;
    CoinMeter* gemMeter = nullptr;
    engine::Node* avatar = nullptr;
    AdvButton* backButton = nullptr;
    AdvButton* okayButton = nullptr;
    AdvButton* restartButton = nullptr;
    AdvButton* dayButton = nullptr;
    AdvButton* resultsButton = nullptr;
    AdvButton* categoryBackButton = nullptr;
    engine::Node* receiptNode = nullptr;
    engine::Node* menuFrame = nullptr;
    float safeAreaScale = 0.85f;
    float panelSize = 0.0f;
    float menuScale = 1.0f;
    float buttonScale = 1.0f;
    float nextDayScale = 1.0f;
    float receiptScale = 1.0f;
    bool receiptDone = false;
    // The receipt's pieces, as the results tab measured them.
    float receiptTopHeight = 0.0f;
    float receiptBodyHeight = 0.0f;
    engine::ui::ScrollView* receiptView = nullptr;
    // The menu frame's own nodes.
    engine::Node* sideFrame = nullptr;
    engine::Node* sideBar = nullptr;
    engine::Sprite* arrow = nullptr;
    NightMenuCategoryButtons* categoryColumn = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Node* panelArea = nullptr;

private:
    bool toppingsBadge_ = false;
    bool repairsBadge_ = false;
    bool decorationsBadge_ = false;
    bool leaving_ = false;
    std::string singlePanelKey_;
    std::vector<engine::RefPtr<engine::EventListenerCustom>> customListeners_;
    // ==== the shop: purchases, equipping, previews, garden-shop refresh, seasonal tabs ====================
    // Bodies in NightPurchases*.cpp, NightPreviews*.cpp and NightSeasonalTabs*.cpp. The list builders make
    // the rows (NightShopRow), fill `itemRows` and `shopItems`, and bind the row buttons to the handlers
    // below; a handler acts on the release of a touch only and finds its row as the pressed button's parent.
public:
    using TouchType = engine::ui::Widget::TouchEventType;
    static constexpr int32_t TOPPING_STOCK_CEILING = 1000;
    static constexpr int32_t TOPPING_BATCH_SIZE = 300;
    static constexpr int32_t TUTORIAL_GARDEN_OFFER = 13;
    static constexpr int32_t TUTORIAL_GARDEN_STEP = 34;
    static constexpr int32_t GREEN_THUMB_FORMAT_ARGUMENT = 48;
    static constexpr int32_t GARDEN_REFRESHES_PER_DAY = 20;
    static constexpr int32_t FREE_GARDEN_REFRESHES_FROM = 19;  // counts from here up refresh for nothing
    static constexpr int32_t PREVIEW_Z_ORDER = 1000;
    static constexpr int32_t NOTICE_Z_ORDER = 100;

    // ---- prices and payment ----
    // Gems first, then funds; false shows one floating text ("Not enough Zuzuz Gems." or "Not Enough Funds").
    bool canAfford(Price price);
    // Takes each entry (funds through addFunds, gems from the profile), marks a purchase and logs the spending.
    void payPrice(Price price);
    // Units a batch adds: max(0, min(1000 - stock, 300)).
    static int32_t batchUnits(int32_t stock);
    // Whether tonight is the Revovure offer night (every topping free); never without an offer day.
    bool isOfferNight() const;
    // Free on an offer night; the truffle's next batch (halved with its permanent discount); else its price.
    Price getToppingPrice(bool free, const ToppingInfo& topping);

    // ---- equipping and buying decorations ----
    void selectFloor(DecorItemInfo item);
    void selectWall(DecorItemInfo item);
    void selectZuzuzBox(DecorItemInfo item);
    void selectDialogueBubble(DecorItemInfo item);
    void selectMascot(DecorItemInfo item);
    void selectShopItem(DecorItemInfo item);
    void selectGardenItem(DecorItemInfo item);
    void onTrophyEmblemTouched(engine::Ref* sender, TouchType type);
    void onUpgradeTouched(engine::Ref* sender, TouchType type);
    // The verified in-app purchase path posts "DECOR_ITEM_PURCHASED_FROM_IAP" with the item's id.
    static void postDecorItemGranted(const std::string& category, int32_t itemId);
    void onDecorItemGranted(const DecorItemInfo& granted);
    void onDlcTouched(engine::Ref* sender, TouchType type);
    // The add-on's store page: the store prefix of the settings and an all-digit id; empty for any other id.
    static std::string buildDlcStoreUrl(const std::string& appId);
    void onGemMeterTouched(engine::Ref* sender, TouchType type);
    void onMoneyMeterTouched(engine::Ref* sender, TouchType type);
    // Rows of an item: redrawn in use (marked owned first when bought) with conflicting rows switched off.
    void refreshItemRows(const DecorItemInfo& item, bool bought);
    void clearItemRows(const DecorItemInfo& item);
    void deactivateConflictingRows(NightShopRow* row, const std::string& slot);
    void markItemRowsOwned(const DecorItemInfo& item);

    // ---- previews ----
    void onDecorationTouched(engine::Ref* sender, TouchType type);
    void onDecorationPreviewTouched(engine::Ref* sender, TouchType type);
    void onZuzuzBoxTouched(engine::Ref* sender, TouchType type);
    void onGardenDecorationTouched(engine::Ref* sender, TouchType type);
    void onGardenDecorationPreviewTouched(engine::Ref* sender, TouchType type);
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
    // The "TOPPING_SKINS" sub-tab, added once a topping skin is granted.
    void addToppingSkinsTab();

    // ---- toppings, upgrades, repairs, gadgets, garden offers, flowers ----
    void onToppingTouched(engine::Ref* sender, TouchType type);
    // Buys topping `id`: `amount` units of a batch topping, or unlocks it (-1).
    void buyTopping(int32_t id, int32_t amount);
    void onUpgradeConfirmed(const UpgradeInfo& upgrade);
    void onUpgradeConfirmedAndClose(const UpgradeInfo& upgrade, engine::Node* popup);
    void buyUpgrade(const std::string& key);
    void onRepairTouched(engine::Ref* sender, TouchType type);
    void onGadgetTouched(engine::Ref* sender, TouchType type);
    void buyGadget(NightShopRow* row, engine::Node* popup);
    void onGardenStoreItemTouched(engine::Ref* sender, TouchType type);
    // True when bought; an "ad" offer is granted without taking anything.
    bool buyGardenStoreItem(NightShopRow* row, bool tutorial);
    void onMothersDayFlowerTouched(engine::Ref* sender, TouchType type);

    // ---- garden-shop refresh ----
    void onGardenShopRefreshTouched(engine::Ref* sender, TouchType type);
    void refreshGardenShopForGem(int32_t capturedCount, Price price);
    void onRefreshPopupCheckBoxTouched(engine::Ref* sender, TouchType type);
    void layoutGardenShopTab();
    void updateGardenShopRows();

    // ---- seasonal tabs ----
    struct SeasonalTab {
        std::string key;
        bool garden = false;  // on the garden row, else on the decorations row
        bool pink = false;
        std::string title;  // a misc-lines key, or an English text when `translated`
        bool translated = false;
        std::string icon;
        std::vector<std::string> sets;
        std::string seenKey;  // empty: no badge
    };
    static const std::vector<SeasonalTab>& getSeasonalTabs();
    // On while its event runs and from day 3 ("EARLY_ACCESS": while the session reports it, any day).
    static bool isSeasonalTabOn(const std::string& key);
    // Whether the tab's badge shows: on, and its seen key still false.
    static bool hasSeasonalBadge(const std::string& key);
    // The decoration sets of every event on now, in the order the list builders read them.
    static std::vector<std::string> collectActiveEventSets();
    // Builds a panel asked for before it was made (seasonal and late tabs).
    void buildPanelOnDemand(const std::string& key);
    // Sets the seen key of a shown panel.
    static void markPanelSeen(const std::string& key);
    // The sub-buttons of the tabs on tonight, under "DECORATIONS" or "GARDEN", with their badges.
    void addSeasonalTabButtons();
    void refreshSeasonalBadges();

    // ---- state ----
    NightShopRow* selectedRow = nullptr;
    NightShopRow* selectedGardenRow = nullptr;
    std::map<std::pair<std::string, int32_t>, std::vector<NightShopRow*>> itemRows;
    std::vector<DecorItemInfo> shopItems;
    // The panel nodes built for the garden-shop rows, the drawn and the regular stock.
    std::vector<NightShopRow*> gardenShopRows;
    std::vector<NightShopRow*> gardenRegularShopRows;
    engine::Node* gardenRefreshControls = nullptr;
    engine::Node* restockCountdown = nullptr;

private:
    engine::Node* rowNodeOf(engine::Ref* sender) const;
    // Shows the row `node` chosen and every other row of its list not chosen.
    void selectOnlyRow(engine::Node* node);
    NightShopRow* rowOf(engine::Ref* sender) const;
    void logDecorPurchase(const DecorItemInfo& item, const Price& price);
    void equipKitchenStation(const DecorItemInfo& item);
    void addPopupMeters(engine::Node* popup);
    void openShopItemPreview(const DecorItemInfo& item, bool owned, bool withMeters);
    // ==== the shop lists: item rows of the toppings and upgrades tabs ======================================
    // Bodies in ItemListViewBuilders.cpp. Each builder returns a horizontal list (ItemListView) that the menu
    // stores as the tab's panel; every row's buttons call one press handler of the night (onToppingTouched,
    // onUpgradeTouched).
public:
    engine::ui::ScrollView* createItemListView(const engine::Size& viewSize, const engine::Size& innerSize,
                                               const engine::Color4B& background);
    engine::ui::ScrollView* buildToppingsList(const engine::Size& panelSize);
    engine::ui::ScrollView* buildUpgradesList(const engine::Size& panelSize);
    // The list panel of a tab that has one ("TOPPINGS", "UPGRADES"); nullptr for the others.
    engine::Node* buildItemListPanel(const std::string& key, const engine::Size& panelSize);
    // The rows of the two lists, in their order on screen.
    std::vector<NMVItemToppings*> toppingRows;
    std::vector<NMVItemUpgrades*> upgradeRows;
    // ==== the category column's locks and badges, and the toppings tab's hand ==============================
    // Bodies in NightLayerMenu.cpp and ItemListViewBuilders.cpp. Upgrades wait for the second night and
    // repairs for the fourth: their buttons carry a lock and a press tells how many nights are left.
public:
    static constexpr int32_t PEPPERONI_HAND_Z = 100;
    // Whether the toppings button shows its badge: tonight is the Revovure offer night and one of the six
    // basic toppings is still locked.
    bool hasToppingsNotification() const;
    // The locked presses of "UPGRADES" and "REPAIRS": the floating "play more" notice with the nights left.
    void showUpgradesLockedNotice();
    void showRepairsLockedNotice();
    // The category whose button carries the lock tonight ("" for none), and the nights until it opens.
    static std::string lockedCategoryOn(int32_t night);
    static int32_t lockedNightsLeft(const std::string& key, int32_t night);
    // The "play more" text for that many nights.
    static std::string playMoreToUnlockText(int32_t nights);
    // A category added at the end of the column later on (no lock; badge unless this is night 2); the column
    // is laid out again from the top.
    AdvButton* addCategoryButton(engine::ui::ScrollView* column, const std::string& key, const std::string& icon,
                                 const std::string& pressedIcon, const std::string& title,
                                 const std::string& normalFrame, const std::string& pressedFrame,
                                 const engine::Color3B& normalColor, const engine::Color3B& pressedColor);

private:
    // The first night's hand at pepperoni's buy button, in the list so it scrolls and hides with it.
    void pointAtPepperoni(engine::ui::ScrollView* list);
    void lockCategoryButton(AdvButton* button, const std::string& key);
    // ==== the day's results receipt and the game-saved notice =============================================
    // Bodies in NightLayerReceipt.cpp. buildResultsTab builds the paper once: a root (tag 11 in the results
    // view's container) whose origin is the paper's top edge, lines going down from it, and a foot (separator,
    // total, remark, bottom piece) that slides up over the supplies breakdown while it is closed.
public:
    // One receipt line, by value; `y` points at the running position (negative, downwards) the line advances.
    struct ReceiptLineSpec {
        engine::Node* parent = nullptr;
        float* y = nullptr;
        std::string paperFrame = "receipt_purple_middle";
        std::string label;  // translated; no label when empty
        engine::Color3B labelColor;
        float spacing = 1.25f;  // line steps the line takes
        bool hasAmount = false;
        int32_t amount = 0;
        bool tipsRow = false;           // takes a second, empty row
        bool totalStyle = false;        // larger text and a money icon before the amount
        bool wrappedLabel = false;      // label wraps from its top-left corner
        bool breakdownButtons = false;  // the supplies breakdown's plus and minus buttons
        std::string rightText;          // shown in place of an amount
    };
    // Adds the line to the root (local z 2) and paper below it when the paper runs out.
    engine::Node* addReceiptLine(ReceiptLineSpec spec);
    // Hides the paper pieces and breakdown lines the foot covers now, shows the others.
    void updateReceiptLineVisibility();
    void onSuppliesExpandTouched(engine::Ref* sender, TouchType type);
    void onSuppliesCollapseTouched(engine::Ref* sender, TouchType type);
    void onSuppliesExpanded();
    void onSuppliesCollapsed();
    // Seconds between revealed line `index` and the one before, for a reveal of `nodeCount` lines; `index`
    // equal to `nodeCount` is the pause before the total's amount.
    static float getReceiptRevealStep(int32_t nodeCount, int32_t index);
    // "SHOW_GAME_SAVED_MESSAGE": its user data is the save's answer, or null when the save failed.
    void onGameSavedMessage(engine::EventCustom* event);

    engine::Node* receiptRoot = nullptr;
    engine::Node* receiptFoot = nullptr;
    float receiptTopMargin = 0.0f;  // room above the paper, unscaled
    float breakdownTop = 0.0f;      // y just below the supplies line
    float breakdownBottom = 0.0f;   // y just below the last breakdown line
    float receiptExpandedHeight = 0.0f;
    float receiptCollapsedHeight = 0.0f;
    AdvButton* suppliesPlusButton = nullptr;
    AdvButton* suppliesMinusButton = nullptr;
    engine::Node* suppliesAmountLabel = nullptr;
    std::vector<engine::Node*> receiptPaperPieces;
    std::vector<engine::Node*> receiptDetailLines;  // dough, then the toppings
    engine::Node* receiptSeparator = nullptr;
    engine::Node* receiptBottom = nullptr;
    engine::Node* totalMoneyIcon = nullptr;
    engine::Node* totalAmountLabel = nullptr;
    // The saved notice shows once, when both the receipt has finished and the save has answered.
    bool saveReported = false;
    bool savedNoticeShown = false;
    bool saveSucceeded = false;

    // ==== the way to the next day, the menu's small tools and the scene's callbacks ========================
    // Bodies in NightLayerDay.cpp (Next Day, bankruptcy, funds), NightLayerUtilities.cpp (the hand, the
    // wheel, the heads-up actions, badges, set offers, marks, snapshot) and NightLayerCallbacks.cpp.
public:
    // Heads-up actions by number: 0, 4, 5 and 6 do nothing.
    static constexpr int32_t HUD_POP_TO_ROOT = 1;
    static constexpr int32_t HUD_POP = 2;
    static constexpr int32_t HUD_REMOVE = 3;
    static constexpr int32_t HUD_BACK_TO_CATEGORIES = 7;
    // The heads-up step of the tutorial that a heads-up press moves on.
    static constexpr int32_t HUD_TUTORIAL_STEP = 35;
    static constexpr const char* TUTORIAL_FINGER_NAME = "boopFinger";
    static constexpr const char* BANKRUPT_PROMPT_NAME = "bankruptPrompt";

    // A hand that taps `target` (or slides from it to `end`) in `parent`, over and over after `delay`
    // seconds; any earlier hand of the parent goes.
    engine::Sprite* showTutorialFinger(engine::Node* parent, const engine::Vec2& target, const engine::Vec2& end,
                                       float delay);
    // The same hand turned on its side, tapping `target` every 2.5 s.
    engine::Sprite* showSideTutorialFinger(engine::Node* parent, const engine::Vec2& target);
    // The wheel scrolls the receipt while it shows, else the first visible list, a fifth of its view a notch.
    void onMouseScroll(float scrollY) override;
    // The wheel's step in percent for a view of `viewExtent` over content of `innerExtent`.
    static float wheelStepPercent(float viewExtent, float innerExtent);
    // Clears the action map and gives the four heads-up buttons their actions.
    void registerHudButtonActions(int32_t back, int32_t menu, int32_t addCoin, int32_t addMoney);
    // The heads-up buttons' touch handler: a released AdvButton's name picks the action.
    void onHudButtonTouched(engine::Ref* sender, TouchType type);
    // The category column again with the toppings (else garden seeds) category open.
    void returnToCategories();
    void refreshToppingsBadge();
    void refreshUpgradesBadge();
    // The end of a seasonal set's offer (the next occurrence of its remote end date); 0 for no offer end.
    static int64_t getSetOfferEndTime(const std::string& setKey);
    // "New!" for an item not owned whose set is featured tonight, else empty.
    std::string getNewMarkText(const DecorItemInfo& item) const;
    static bool isEidLanternsNew(const std::string& subCategoryKey);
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

    // The last event icon made, shown when the receipt is done.
    engine::Node* eventIcon = nullptr;

private:
    // The night's wheel handler moves its views: their own wheel scrolling is switched off so a notch moves once.
    void takeOverWheel();
    void playTutorialFingerMotion(engine::Sprite* hand, const engine::Vec2& target, const engine::Vec2& end);
    void playSideTutorialFingerMotion(engine::Sprite* hand, const engine::Vec2& target);
};
