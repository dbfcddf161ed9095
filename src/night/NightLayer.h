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
#include <map>
#include <string>
#include <vector>

#include "core/DayReceipt.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "night/NightMenuTab.h"
#include "ui/BaseScene.h"

class AdvButton;
class CoinMeter;
class ExpandMenuButton;
class MoneyMeter;
class NightMenuCategoryButtons;
namespace engine {
class EventListenerCustom;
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
};
