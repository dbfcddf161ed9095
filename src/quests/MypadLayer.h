#pragma once
// The tablet: a handheld device drawn over a dimmed picture of the scene it was opened from, with that scene's
// gem and funds meters repeated at the same places. Its screen shows the home screen's app icons; the quests,
// reviews ("Pie Chart") and deliveries ("DuVire") apps are pages inside the screen that zoom out of their icon
// and back into it; the achievements, story timeline, social and collection apps are scenes of their own that
// the tablet pushes over itself. A tap outside the device, the home button or Escape on the home screen closes
// it (its scene is popped).
//
// Always a scene of its own: the opener (the counter's tablet button and its timeline openers, the device on
// the counter, the pizza pass) pushes createScene(...). The class is large, so its members live in several
// files:
//   MypadLayer.cpp             building the shell, opening and closing pages, keys, cursor, tutorial hooks
//   MypadLayerHome.cpp         the home screen: icons, badges, the social and collection apps
//   MypadLayerQuests.cpp       the daily quests page, claiming and the reward flights; the shared scroll page
//   MypadLayerReviews.cpp      the reviews page with the shop card and its editable name
//   MypadLayerDeliveries.cpp   the delivery page of order cards (DuvireViewItem) and accepting an order
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"
#include "quests/TutorialSystem.h"
#include "ui/MouseHoverEventListener.h"

namespace engine {
class Event;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
class ScrollView;
}  // namespace ui
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class DuvireViewItem;
class MoneyMeter;
struct ZuzuzRecipe;

class MypadLayer : public engine::Layer, public TutorialSystem::TutorialListener, public MouseHoverEventListener {
public:
    // What the opener hands the tablet.
    struct OpenRequest {
        engine::Node* snapshot = nullptr;  // the opening scene's picture (may be null)
        bool tutorialDemo = false;         // the delivery page shows its demonstration order
        std::string clockText;             // the status bar's clock, as the opening scene shows its time
        engine::Vec2 gemMeterPos;
        engine::Vec2 fundsMeterPos;
        std::function<void()> onClose;  // runs when the tablet goes (may be empty)
        std::string startPage;          // "", "Quests", "Achievement" or "Events"
        bool restricted = false;        // the castle night: bat case, only the story and social apps
        bool fromPass = false;          // opened by the pizza pass: home and back return to it
    };

    // Page ids: the key of the icons and of the pages.
    static constexpr int kPieChart = 1;
    static constexpr int kDuVire = 2;
    static constexpr int kQuests = 3;
    static constexpr int kAchievement = 4;
    static constexpr int kStory = 5;
    static constexpr int kSocial = 7;
    static constexpr int kCollection = 8;
    // Badges are icon children with this tag.
    static constexpr int kBadgeTag = 99;
    // Events the tablet hears while it lives.
    static constexpr const char* CLOSE_EVENT = "CLOSE_MYPAD";
    static constexpr const char* ENABLE_APPS_EVENT = "ENABLE_MYPAD_APPS";
    static constexpr const char* COLLECTION_NOTIFS_EVENT = "SHOW_COLLECTION_APP_NOTIFS";
    // The longest shop name the player may type.
    static constexpr int kMaxShopNameLetters = 24;

    static engine::Scene* createScene(engine::Node* snapshot, bool tutorialDemo, const std::string& clockText,
                                      const engine::Vec2& gemMeterPos, const engine::Vec2& fundsMeterPos,
                                      const std::function<void()>& onClose, const std::string& startPage,
                                      bool restricted, bool fromPass);
    static MypadLayer* create(const OpenRequest& request);
    virtual bool init(const OpenRequest& request);
    using engine::Layer::init;

    // ---- navigation ----
    void openPage(float duration, int pageId, AdvButton* icon);
    // Zooms every open page back into its icon; with none open the tablet closes.
    void goHome();
    void onAppButton(engine::Ref* button);
    void onIconTouch(engine::Ref* sender, int touchType);
    // Pops the tablet's scene; once only.
    void close();
    void addBadge(AdvButton* icon, int count);
    void refreshCollectionBadge();
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void update(float dt) override;
    void onEnter() override;

    // ---- quests page ----
    void refreshQuestRows();
    // The claim button of the first quest row that can be claimed now; nullptr when none can.
    engine::Node* firstClaimButton() const;
    void buildQuestRow(int slot);
    void updateQuestTimer(float dt);
    // Funds and gems start their meter's gain animation; any other kind is a sprite frame flown from `from`
    // (the running scene's space) past the window's top-right corner, at most ten copies.
    void playRewardFlight(const engine::Vec2& from, int amount, const std::string& kind);
    engine::ui::ScrollView* createScrollPage(const engine::Size& size, const engine::Size& innerSize,
                                             const std::string& tileFrame, const engine::Color3B& tileColour,
                                             bool horizontal = false);

    // ---- reviews page ----
    virtual void onShopNameEvent(engine::Ref* field, engine::ui::TextField::EventType type);

    // ---- delivery page ----
    void onDuvireAccept(int orderId);

    // ---- tutorial hooks ----
    engine::Vec2 getTabletTargetPosition() override;
    void showTabletTargetHint(Hint hint) override;
    void sendDuvireIntroToKitchen() override;
    engine::Vec2 getDuvireAppPosition() override;
    void showDuvireAppHint(Hint hint) override;
    engine::Vec2 getQuestsAppPosition() override;
    void showQuestsAppHint(Hint hint) override;
    engine::Vec2 getStoriesAppPosition() override;
    void showStoriesAppHint(Hint hint) override;
    engine::Vec2 getCollectionAppPosition() override;
    void showCollectionAppHint(Hint hint) override;
    engine::Vec2 getQuestClaimPosition() override;
    void showQuestClaimHint(Hint hint) override;
    engine::Vec2 getDuvireAcceptPosition() override;
    void showDuvireAcceptHint(Hint hint) override;
    void showDuvirePickupTimeHint() override;

    // ---- hover cursor ----
    void onHoverStart() override;
    void onHoverEnd() override;
    void onMouseMove(float x, float y) override;

    // ---- rules of the pages that need no pixels ----
    // The mean of the stars rounded half up; none without reviews.
    static std::optional<int> averageRating(const std::vector<int>& stars);
    // The collection badge's count: the buffer's parts split at ",", an empty last one counted; 0 when empty.
    static int countBufferEntries(const std::string& buffer);
    // The pass tokens a claimed quest of this rarity brings.
    static int passTokensForRarity(int rarity);
    // How much of a quest bar is green: current over total, within 0..1; an empty bar for a total of 0.
    static float questBarFraction(uint32_t current, uint32_t total);
    // The review window's colour word for a customer kind; "brown" outside 1..11.
    static std::string windowColourForKind(int kind);

    // ---- narrow views ----
    const OpenRequest& getRequest() const { return request_; }
    engine::Node* getPage(int pageId) const;
    AdvButton* getIcon(int pageId) const;
    // The icons on the home screen in their registry order.
    std::vector<AdvButton*> getIconsInOrder() const;
    engine::Node* getHomeNode() const { return homeNode_; }
    engine::Node* getDeviceBody() const;
    bool isAppScenePushed() const { return appScenePushed_; }
    bool isClosing() const { return closing_; }
    CoinMeter* getGemMeter() const { return gemMeter_; }
    MoneyMeter* getFundsMeter() const { return fundsMeter_; }
    const std::vector<engine::ui::Scale9Sprite*>& getQuestRows() const { return questRows_; }
    AdvLabel* getQuestTimerLabel() const { return questTimerLabel_; }
    engine::ui::ScrollView* getQuestScroll() const { return questScroll_; }
    int getReviewCount() const { return reviewCount_; }
    engine::ui::TextField* getShopNameField() const { return shopNameField_; }
    AdvButton* getEditPencil() const { return editPencil_; }
    const std::vector<DuvireViewItem*>& getDuvireItems() const { return duvireItems_; }
    engine::ui::ScrollView* getDuvireScroll() const { return duvireScroll_; }

protected:
    MypadLayer() = default;
    ~MypadLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // Build steps.
    void buildBackground();
    void buildMeters();
    void buildDevice(const std::string& casePrefix);
    void buildScreen(const std::string& casePrefix);
    void buildStatusBar();
    void buildClipping();
    void openStartPage();
    void addCursor();
    void addListeners();
    engine::Node* buildHomeScreen(float pageWidth, float pageHeight);
    void addHomeIcon(engine::Node* home, int id, const std::string& name, const std::string& frame,
                     const std::string& caption, int badge);
    void layoutHomeIcons(engine::Node* home, float pageWidth, float pageHeight);
    bool isSocialUnlockDay() const;
    void onSocialApp(AdvButton* icon);
    void onCollectionApp(AdvButton* icon);
    // A page's header: the back button and the title in `titleColour`.
    engine::Node* buildPageHeader(float pageWidth, float pageHeight, const std::string& title,
                                  const engine::Color3B& titleColour, bool backPops);
    engine::Node* buildQuestsPage(float pageWidth, float pageHeight);
    void claimQuest(int slot, AdvButton* button);
    engine::Node* buildReviewsPage(float pageWidth, float pageHeight);
    void buildReviewCards();
    engine::Node* buildReviewCard(const ZuzuzRecipe& record, const engine::Size& base);
    engine::Node* buildShopCard();
    void onEditPencil();
    engine::Node* buildDuvirePage(float pageWidth, float pageHeight);
    void addTutorialOverlay(const engine::Rect& highlight, Hint hint, engine::Node* extra);
    engine::Node* makeTutorialBubble(const std::string& text);
    // Pushes an app scene; the flag stays clear when none could be made.
    bool pushAppScene(engine::Scene* scene);
    engine::Vec2 iconCentre(int pageId) const;
    void showIconHint(int pageId, Hint hint);
    engine::Scene* runningScene() const;

    OpenRequest request_;
    engine::RefPtr<engine::Node> snapshot_;
    engine::Size frameSize_;
    engine::Size pageSize_;
    engine::ui::Scale9Sprite* body_ = nullptr;
    engine::ui::Scale9Sprite* screen_ = nullptr;
    engine::Node* clipper_ = nullptr;
    engine::Node* homeNode_ = nullptr;
    AdvButton* homeButton_ = nullptr;
    engine::Sprite* cursor_ = nullptr;
    CoinMeter* gemMeter_ = nullptr;
    MoneyMeter* fundsMeter_ = nullptr;
    std::map<int, AdvButton*> icons_;
    std::map<int, std::string> iconFrames_;
    std::map<int, engine::Node*> pages_;
    // The apps' pages still to build (see init); getPage builds them first.
    mutable engine::BuildSteps pageBuild_;
    engine::Vec2 iconOrigin_;
    float iconScaleX_ = 1, iconScaleY_ = 1;
    std::string iconFrame_;
    bool appScenePushed_ = false;
    bool closing_ = false;
    bool startPageOpened_ = false;
    std::vector<engine::EventListenerCustom*> customListeners_;
    engine::EventListenerCustom* collectionListener_ = nullptr;
    engine::EventListenerTouchOneByOne* outsideTouch_ = nullptr;

    // Quests page.
    std::vector<engine::ui::Scale9Sprite*> questRows_;
    AdvLabel* questTimerLabel_ = nullptr;
    engine::ui::ScrollView* questScroll_ = nullptr;
    engine::Vec2 flightOrigin_;

    // Reviews page.
    int ratingSum_ = 0;
    int reviewCount_ = 0;
    int averageRating_ = 0;
    std::vector<engine::Node*> reviewItems_;
    std::string shopName_;
    engine::ui::TextField* shopNameField_ = nullptr;
    AdvButton* editPencil_ = nullptr;
    int shopNameRoom_ = 0;

    // Delivery page.
    std::vector<DuvireViewItem*> duvireItems_;
    engine::ui::ScrollView* duvireScroll_ = nullptr;
    float duvireGap_ = 0;
};
