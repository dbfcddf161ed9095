/*
 * Builds and runs the summer hub around one SummerSessionBook, which holds the session statuses
 * and decides what a press, a claim or an unlock does. init() loads the sheets, brings the
 * sessions up to date, makes the book and then builds the content that reads from it. Presses on
 * the info, Claim All, shop and Enter buttons arrive by name in onButton(), while box presses are
 * answered by claimSession(). After the book accepts a change, the methods here repaint the box,
 * refresh the buttons and play the reward or unlock animation. The countdown is refreshed from
 * update().
 */
#include "events/SummerEventPopup.h"

#include <algorithm>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/RewardFly.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/SheetHolds.h"
#include "game/events/SeasonNights.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FadeTransitionScene.h"
#include "ui/FloatingTextLayer.h"
#include "game/money/Wallet.h"

namespace summer_event_popup_detail {

namespace parts = generic_event_parts;
constexpr const char* kWindowSizeFrame = "ui/frames/frame_summer_event";
constexpr const char* kStartDateKey = "SUMMER_23_START_DATE";
constexpr const char* kEndDateKey = "SUMMER_23_END_DATE";
// The session index fills the %d, so session 3 counts its attempts under
// SUMMER22_FOOD_TRUCK_SESSION_3_ATTEMPT.
constexpr const char* kAttemptKey = "SUMMER22_FOOD_TRUCK_SESSION_%d_ATTEMPT";
constexpr const char* kCollectSound = "Audio/Buying upgrades";
constexpr const char* kForwardSound = "Audio/Button Forward";
// The night shop opened from the hub away from the night: no receipt, nothing charged, on the summer tab.
constexpr int kShopFlags = 19;
constexpr const char* kShopTab = "SUMMER";
// Puts the info page, the prize preview and the unlock prompt above the hub's own content.
constexpr int kTopZ = 1000;
constexpr float kFadeSeconds = 1.0f;
constexpr float kHandDelay = 1.0f;
constexpr const char* kHandKey = "add_finger";
const engine::Color4B kBlack(0, 0, 0, 255);

// The line shown when Enter cannot start a session, by the button's name.
const char* enterRefusalLine(const std::string& name) {
    // These names must match the ones SummerSessionBook::enterName() gives the Enter button. A
    // name missing from this list yields null, and onButton() then does nothing.
    if (name == "completed_all") return "enter_event_all_session_completed";
    if (name == "cannot_enter") return "enter_event_session_not_ready";
    if (name == "already_visited") return "enter_event_session_already_done";
    if (name == "no_night") return "enter_event_no_session";
    if (name == "not_enough_avocado") return "summer22_event_no_avocado";
    return nullptr;
}

// The disabled frame comes from the caller, because the shop button keeps its green look there
// while the Enter button has a grey one. Returns null when the button cannot be made, and both
// callers check for that.
AdvButton* makePanelButton(const std::string& caption, const std::string& disabled) {
    AdvButton* button = AdvButton::create("ui/nextday_green_normal", "ui/nextday_green_pressed", disabled);
    if (!button) return nullptr;
    button->setTitle(caption, parts::fontName(), 0.45f, kBlack, kBlack);
    button->setClickSound(kForwardSound);
    return button;
}

}  // namespace summer_event_popup_detail

engine::Scene* SummerEventPopup::createScene(engine::Node* backdrop, bool omitTruckPanel, const engine::Vec2& gemMeter,
                                             const engine::Vec2& moneyMeter) {
    // Entry is refused, and there is neither a host nor a shop callback, so View will push the
    // night shop as a scene of its own.
    SummerEventPopup* popup = create(false, omitTruckPanel, nullptr, nullptr, gemMeter, moneyMeter);
    if (!popup) return nullptr;
    return generic_event_parts::sceneWithPopup(popup, backdrop, "summerEventPopup");
}

SummerEventPopup* SummerEventPopup::create(bool entryAllowed, bool omitTruckPanel, engine::Node* host,
                                           std::function<void()> openShopTab, const engine::Vec2& gemMeter,
                                           const engine::Vec2& moneyMeter) {
    return engine::createAndInit<SummerEventPopup>(entryAllowed, omitTruckPanel, host, std::move(openShopTab), gemMeter,
                                                   moneyMeter);
}

bool SummerEventPopup::init(bool entryAllowed, bool omitTruckPanel, engine::Node* host,
                            std::function<void()> openShopTab, const engine::Vec2& gemMeter,
                            const engine::Vec2& moneyMeter) {
    namespace d = summer_event_popup_detail;
    // The sheets are loaded before PopupView::init(), whose config already names a SummerEvent
    // frame for the window.
    SheetHolds::getInstance()->load(kSheet);
    SheetHolds::getInstance()->load(generic_event_parts::kClaimAllSheet);
    // Set before anything below can fail, so the destructor also gives the sheets back when init()
    // returns false.
    sheetLoaded_ = true;
    if (!PopupView::init(PopupConfig{d::parts::frameSize(d::kWindowSizeFrame),
                                     CSVManager::getInstance()->getPopupLine("summer_generic_event_popup_title"), true,
                                     "SummerEvent/ui_window", RIBBON_FRAME}))
        return false;
    setName("summerEventPopup");
    entryAllowed_ = entryAllowed;
    omitTruckPanel_ = omitTruckPanel;
    host_ = host;
    openShopTab_ = std::move(openShopTab);
    // Cached because the layout is worked out as fractions of it. It stays zero when there is no
    // window.
    window_ = getWindow() ? getWindow()->getContentSize() : engine::Size();
    // Five boxes share 65% of the width, so a window 1000 wide gives boxes with a side of 130.
    boxSide_ = window_.width * 0.65f / 5.0f;
    // For a window of 1000 by 700 this is (120, 476). buildPanels() also takes the panels' top
    // edge from it, so moving the grid moves the panels.
    gridOrigin_ = engine::Vec2(window_.width * 0.12f, window_.height * 0.68f);
    setCascadeOpacityEnabled(true);
    if (getWindow()) getWindow()->setCascadeOpacityEnabled(true);

    // Runs before the book is made, so the statuses the book is given already include whatever
    // this update stores in the profile. The result is the session opening now, or a negative
    // number when there is none.
    todaysSession_ =
        SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateSummerSessions(false);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The book reaches the game through two callbacks: the first grants a prize and reports
    // whether that worked, the second writes the statuses back. This keeps the reward and profile
    // code out of the book.
    book_ = std::make_unique<SummerSessionBook>(
        profile->getSummer23SessionStatus(), CSVManager::getInstance()->getSummerEventPopupData(),
        [](const std::string& kind, int32_t amount) {
            return RewardManager::getInstance()->grantReward(kind, amount, false);
        },
        [](const std::vector<int32_t>& statuses) {
            PlayerProfile* p = PlayerProfile::getInstance();
            p->setSummer23SessionDone(statuses);
            // Saving right after the change keeps a granted prize and its collected status from
            // drifting apart if the game is closed soon after.
            p->save();
        });

    // The order matters: the content creates the boxes, and the unlock overlay and its animation
    // are then laid over them.
    buildContent(gemMeter, moneyMeter);
    placeUnlockOverlay();
    playUnlockAnimation(todaysSession_);
    // The unlock overlay moved to the session opening now; the next one shows its own lock again until the
    // animation hands the overlay back.
    const int next = todaysSession_ + 1;
    // With session 3 opening now, session 4 gets its lock back if its status is locked or waiting.
    // The bounds leave out the case of no session today and the last session, which has no
    // successor.
    if (todaysSession_ >= 0 && next < SummerSessionBook::kSessions && boxes_[size_t(next)].lockOverlay) {
        const int32_t status = book_->status(next);
        boxes_[size_t(next)].lockOverlay->setVisible(status == SummerSessionBook::kLocked ||
                                                     status == SummerSessionBook::kWaiting);
    }
    updateClaimAllButton();
    fitBelowMoneyMeter(0.95f, 0.5f);
    // Fills in the text at once, so the label is not blank until the first update().
    updateCountdown();
    scheduleUpdate();
    return true;
}

SummerEventPopup::~SummerEventPopup() {
    // Unloads just what init() loaded, so the sheet holds stay balanced even for a popup whose
    // init() never got that far.
    if (sheetLoaded_) {
        SheetHolds::getInstance()->unload(kSheet);
        SheetHolds::getInstance()->unload(generic_event_parts::kClaimAllSheet);
    }
}

// Builds the window from back to front using z orders: the tree at 0, texts and panels at 2, Claim
// All and the countdown at 3, and the info button at 10. A piece whose sprite or label cannot be
// made is skipped, so later code has to check the stored pointers for null.
void SummerEventPopup::buildContent(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    namespace d = summer_event_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    useSummerRibbon();
    addRibbonDecoration("summer_shells");
    addCoinMeter(gemMeter, getAspectScale(), entryAllowed_);
    addMoneyMeter(moneyMeter, getAspectScale(), entryAllowed_);

    if (engine::Sprite* tree = engine::Sprite::createWithSpriteFrameName("SummerEvent/Tree")) {
        tree->setName("tree");
        tree->setPosition(engine::Vec2(0.05f * window_.width, 0.62f * window_.height));
        window->addChild(tree, 0);
    }
    if (AdvLabel* body = d::parts::makeLabel(CSVManager::getInstance()->getPopupLine("summer_event_popup_body"),
                                             0.04f * window_.height)) {
        body->setName("bodyText");
        // The top left corner is the fixed point, so the text starts at the same place whatever
        // its length, and it shrinks once it outgrows its area.
        body->setAnchorPoint(engine::Vec2(0, 1));
        body->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        body->setDimensions(0.65f * window_.width, 0.1f * window_.height);
        body->setOverflow(engine::Label::Overflow::SHRINK);
        body->setPosition(engine::Vec2(0.223f * window_.width, 0.9f * window_.height));
        window->addChild(body, 2);
    }

    buildSessionGrid();

    AdvButton* info = AdvButton::create("SummerEvent/infobutton_normal", "SummerEvent/infobutton_pressed",
                                        "SummerEvent/infobutton_normal");
    if (info) {
        info->setName("info");
        info->setClickSound(d::kForwardSound);
        const engine::Size size = info->getContentSize();
        // The factor 0.6 is half the button plus a tenth as margin: a button 50 wide has its
        // centre at 30 and its left edge at 5.
        info->setPosition(engine::Vec2(0.6f * size.width, window_.height - 0.6f * size.height));
        d::parts::onRelease(info, [this] { onButton("info"); });
        window->addChild(info, 10);
    }

    claimAllButton_ = d::parts::makeClaimAllButton(window_, [this] { onButton("claim_all"); });
    if (claimAllButton_) {
        claimAllButton_->setName("claim_all");
        const engine::Size size = claimAllButton_->getContentSize();
        // Below the grid's last row, left of the countdown.
        claimAllButton_->setPosition(engine::Vec2(0.04f * window_.width + 0.5f * size.width, 0.065f * window_.height));
        // Visibility is settled here, when the popup opens. updateClaimAllButton() and claimAll()
        // change the brightness alone, so the button stays in place, dimmed, after the last prize
        // is taken.
        claimAllButton_->setVisible(book_->has(SummerSessionBook::kCompleted));
        window->addChild(claimAllButton_, 3);
    }

    // Comes after the Claim All button, because buildPanels() lines up the lower panel with that
    // button's bottom edge.
    buildPanels();

    countdownLabel_ = d::parts::makeLabel("", 0.05f * window_.height);
    if (countdownLabel_) {
        countdownLabel_->setName("countdownLabel");
        countdownLabel_->enableWrap(false);
        countdownLabel_->setDimensions(0.4f * window_.width, 0.07f * window_.height);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        countdownLabel_->setPosition(engine::Vec2(0.5f * window_.width, 0.09f * window_.height));
        window->addChild(countdownLabel_, 3);
    }
}

// Stacks the shop panel above the food-truck panel at the right side of the window. They span the
// height from the top of the grid's first row down to the bottom of the Claim All button, or to 5%
// of the window height if there is no such button.
void SummerEventPopup::buildPanels() {
    namespace d = summer_event_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float right = 0.95f * window_.width;
    const float top = gridOrigin_.y + 0.5f * boxSide_;
    const float bottom = claimAllButton_
                             ? claimAllButton_->getPositionY() - 0.5f * claimAllButton_->getContentSize().height
                             : 0.05f * window_.height;
    // Two panels at 47% leave a 6% gap between them. In a 1000 by 700 window without a Claim All
    // button, top is 541 and bottom is 35, so each panel is about 238 high with a gap of about 30.
    const float panelHeight = 0.47f * (top - bottom);
    auto makePanel = [&](const std::string& name, const engine::Vec2& anchor, float y, const std::string& picture,
                         const std::string& titleKey) -> engine::ui::Scale9Sprite* {
        engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName("SummerEvent/blueframe1");
        if (!panel) return nullptr;
        panel->setName(name);
        // The anchor decides which way the panel extends from y: (1, 1) hangs the shop down from
        // the top line, and (1, 0) stands the truck on the bottom line. Both end at the same right
        // edge.
        panel->setAnchorPoint(anchor);
        panel->setContentSize(engine::Size(panel->getContentSize().width, panelHeight));
        panel->setPosition(engine::Vec2(right, y));
        window->addChild(panel, 2);
        const engine::Size size = panel->getContentSize();
        if (AdvLabel* title =
                d::parts::makeLabel(CSVManager::getInstance()->getPopupLine(titleKey), 0.13f * size.height)) {
            title->setDimensions(0.9f * size.width, 0.2f * size.height);
            title->setOverflow(engine::Label::Overflow::SHRINK);
            title->setPosition(engine::Vec2(0.5f * size.width, 0.86f * size.height));
            panel->addChild(title, 1);
        }
        if (engine::Sprite* art = engine::Sprite::createWithSpriteFrameName(picture)) {
            art->setScale(0.85f);
            art->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            panel->addChild(art, 0);
        }
        return panel;
    };
    // Fits a button into the lower part of a panel. The width is capped at 85% of the panel, so a
    // 200 wide panel allows at most 170, and a narrower button keeps its width.
    auto placeButton = [](engine::Node* panel, AdvButton* button) {
        const engine::Size size = panel->getContentSize();
        const float width = std::min(button->getContentSize().width, 0.85f * size.width);
        // Switched on before the resize, so the new size stretches the middle of the picture and
        // leaves its corners undistorted.
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(width, button->getContentSize().height * 0.8f));
        button->setPosition(engine::Vec2(0.5f * size.width, 0.17f * size.height));
        panel->addChild(button, 2);
    };

    if (engine::Node* shop =
            makePanel("shopPanel", engine::Vec2(1, 1), top, "SummerEvent/Shop", "summer_event_shop_title")) {
        shopButton_ = d::makePanelButton(I18N::translate("View", "Button caption, keep it short as possible"),
                                         "ui/nextday_green_normal");
        if (shopButton_) {
            shopButton_->setName("shop");
            d::parts::onRelease(shopButton_, [this] { onButton("shop"); });
            placeButton(shop, shopButton_);
        }
    }
    // From here on enterButton_ stays null, which updateEnterButton() and startTutorialHand() both
    // allow for.
    if (omitTruckPanel_) return;
    if (engine::Node* truck =
            makePanel("truckPanel", engine::Vec2(1, 0), bottom, "SummerEvent/Food Truck", "summer_event_truck_title")) {
        enterButton_ = d::makePanelButton(I18N::translate("Enter", "Label for button to enter Dracula's castle"),
                                          "ui/nightmenu_board_grey_button_normal");
        if (enterButton_) {
            // The name is read at the moment of the press, not captured, because
            // updateEnterButton() renames the button whenever its state changes.
            d::parts::onRelease(enterButton_, [this] { onButton(enterButton_->getName()); });
            placeButton(truck, enterButton_);
            if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
                mark->setName("notification");
                // Hidden until updateEnterButton() finds that today's session can be entered.
                mark->setVisible(false);
                const engine::Size size = enterButton_->getContentSize();
                mark->setPosition(engine::Vec2(0.95f * size.width, 0.9f * size.height));
                enterButton_->addChild(mark, 1);
            }
        }
        // Called once the notification mark is attached, since it looks the mark up by name and
        // shows it.
        updateEnterButton();
    }
}

// Sends a button's name to its action. For the Enter button the name is also its state:
// "go_to_beach" starts the session, and the refusal names show a floating line that explains why
// it cannot start.
void SummerEventPopup::onButton(const std::string& name) {
    namespace d = summer_event_popup_detail;
    if (name == "shop") {
        // Over a running night the callback opens the tab there and the hub closes itself. Without
        // a callback the shop is pushed as a scene, and the hub waits underneath for the player to
        // return.
        if (openShopTab_) {
            openShopTab_();
            if (getCloseButton()) getCloseButton()->performClick();
        } else if (engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene, d::kShopFlags,
                                                            std::string(d::kShopTab))) {
            engine::Director::getInstance()->pushScene(shop);
        }
    } else if (name == "info") {
        if (EventInfoPopup* info = EventInfoPopup::create(window_)) {
            info->showSummerPage();
            addChild(info, d::kTopZ);
        }
    } else if (name == "go_to_beach") {
        enterBeach();
    } else if (name == "claim_all") {
        claimAll();
    } else if (const char* line = d::enterRefusalLine(name)) {
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine(line));
    }
}

// Recomputes the Enter button's look and name from the book, the entry permission, the avocado and
// today's visit. Runs when the panel is built and again after a gem unlock, which can turn a
// refusal into "go_to_beach".
void SummerEventPopup::updateEnterButton() {
    namespace d = summer_event_popup_detail;
    if (!enterButton_) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The profile keeps the game day of the last visit, so equality with the current day means
    // today's session has been used.
    const bool visitedToday = profile->getSummer23VisitedSession() == int32_t(GameManager::getInstance()->getDay());
    const bool permit = profile->hasSummer23ReceivedAvocado();
    enterButton_->setBright(book_->enterBright(entryAllowed_, permit, visitedToday));
    const std::string name = book_->enterName(entryAllowed_, permit, visitedToday);
    enterButton_->setName(name);
    if (name != "go_to_beach") return;
    if (engine::Node* mark = enterButton_->getChildByName("notification")) mark->setVisible(true);
    // The delay lets the popup settle before the hand appears. The key names the timer, so it can
    // be told apart from others on this node.
    scheduleOnce([this](float) { startTutorialHand(); }, d::kHandDelay, d::kHandKey);
}

// Adds a hand that taps the Enter button over and over. The hand is a sibling of the button, so
// the button's position can be used for it unchanged, and finding one by name in the panel
// prevents a second when this runs again.
void SummerEventPopup::startTutorialHand() {
    using namespace engine;
    if (!enterButton_ || !enterButton_->getParent() || enterButton_->getParent()->getChildByName("tutorialHand"))
        return;
    Sprite* hand = Sprite::createWithSpriteFrameName("ui/tutorialhand");
    if (!hand) return;
    hand->setName("tutorialHand");
    hand->setOpacity(0);
    // Moves the hand's reference point close to its top left corner, so that this point, rather
    // than the middle of the picture, lands on the button.
    hand->setAnchorPoint(Vec2(0.11f, 0.89f));
    enterButton_->getParent()->addChild(hand, 3);
    const Vec2 p = enterButton_->getPosition();
    // A hand 100 high starts 40 above the button, comes down onto it and then lifts by 12.
    const float h = 0.4f * hand->getContentSize().height;
    // One round takes about 4.9 seconds, most of it the closing pause. The hand is transparent at
    // the start and after the fade-out, so the jump back to the starting point is not seen.
    auto* tap = Sequence::create(
        Spawn::create(Place::create(p + Vec2(0, h)), ScaleTo::create(0.01f, 1.0f), RotateTo::create(0.01f, -5.0f)),
        Spawn::create(FadeIn::create(0.2f), EaseSineIn::create(RotateTo::create(0.4f, -11.0f)),
                      ScaleTo::create(0.4f, 0.87f), EaseSineIn::create(MoveTo::create(0.4f, p))),
        Spawn::create(EaseSineOut::create(MoveTo::create(0.3f, p + Vec2(0, 0.3f * h))),
                      EaseSineOut::create(RotateTo::create(0.3f, -9.0f))),
        DelayTime::create(0.15f), FadeOut::create(0.5f), DelayTime::create(3.5f));
    hand->runAction(RepeatForever::create(tap));
}

// Starts the active session's beach scene. The steps go from what can fail to what is recorded:
// find the session, make the scene, count the attempt, then fade over.
void SummerEventPopup::enterBeach() {
    namespace d = summer_event_popup_detail;
    const int session = book_->firstWith(SummerSessionBook::kActive);
    // A negative index means that no session is active, so there is nothing to start.
    if (session < 0) return;
    const std::vector<int> stages = SummerSessionBook::beachStages(session);
    // A beach that cannot be made (no food truck yet) goes nowhere and counts no attempt.
    engine::Scene* beach = screen_links::call(&screen_links::Slots::makeFoodTruckScene, stages, session);
    if (!beach) {
        engine::logOnce("summer-beach-missing", "Summer hub: the beach session cannot be played yet");
        return;
    }
    char key[64];
    std::snprintf(key, sizeof key, d::kAttemptKey, session);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt(key, profile->getInt(key, 0) + 1, false);
    // The transition asks for the scene through a callback, so the captured reference must keep
    // the beach alive until then.
    engine::RefPtr<engine::Scene> held(beach);
    if (engine::Scene* fade = FadeTransitionScene::createTransition([held] { return held.get(); }, d::kFadeSeconds))
        engine::Director::getInstance()->replaceScene(fade);
}

// Kept apart from the claiming itself so that claimAll() can play one sound and send one pair of
// events for a whole batch, and a silent claim can leave them out.
void SummerEventPopup::announceClaim() {
    namespace d = summer_event_popup_detail;
    AudioManager::getInstance()->playEffect(d::kCollectSound);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(kCheckEvent);
    events->dispatchCustomEvent(kCheckSessionEvent);
}

void SummerEventPopup::playRewardFlyOf(int session) {
    const SummerSessionBook::Reward prize = book_->reward(session);
    // A session without a prize, or one without a box, has nothing to fly.
    if (prize.kind.empty() || session < 0 || size_t(session) >= boxes_.size()) return;
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(prize.kind, prize.amount, false);
    // The displayed amount is passed twice, so the meter counts up by the same number the player
    // reads on the prize.
    playRewardFly(this, boxes_[size_t(session)].icon, prize.kind, shown, shown);
}

// Lets the book decide what the press means and then shows the outcome. A silent call still
// collects, repaints the box and flies the reward, but it leaves out the sound, the events, the
// unlock prompt and the prize preview.
void SummerEventPopup::claimSession(int session, bool silent) {
    namespace d = summer_event_popup_detail;
    switch (book_->press(session)) {
    case SummerSessionBook::Press::Collected:
        // The book has already changed its status at this point, and this brings the box into line
        // with it.
        setSessionBoxState(session, SummerSessionBook::kCollected);
        playRewardFlyOf(session);
        updateClaimAllButton();
        if (!silent) announceClaim();
        return;
    case SummerSessionBook::Press::OfferUnlock:
        if (!silent) showUnlockPrompt(session);
        return;
    case SummerSessionBook::Press::Preview: break;
    }
    if (silent) return;
    const SummerSessionBook::Reward prize = book_->reward(session);
    if (prize.kind.empty()) return;
    if (engine::Node* preview = RewardManager::getInstance()->createRewardInfoPopup(prize.kind, prize.amount))
        addChild(preview, d::kTopZ);
}

// Collects the finished sessions in one go. The book returns the ones it really collected, so just
// those boxes are repainted and just their rewards fly. An empty list makes no sound and sends no
// events.
void SummerEventPopup::claimAll() {
    const std::vector<int> collected = book_->collectAll();
    for (int session : collected) {
        setSessionBoxState(session, SummerSessionBook::kCollected);
        playRewardFlyOf(session);
    }
    if (!collected.empty()) announceClaim();
    if (claimAllButton_) claimAllButton_->setBright(false);
}

void SummerEventPopup::updateClaimAllButton() {
    if (claimAllButton_) claimAllButton_->setBright(book_->has(SummerSessionBook::kCompleted));
}

// Asks before gems are spent. It does nothing while an unlock animation runs or while a prompt is
// already open, so repeated taps do not stack prompts.
void SummerEventPopup::showUnlockPrompt(int session) {
    namespace d = summer_event_popup_detail;
    if (unlockAnimating_ || unlockPrompt_) return;
    CustomizedPopupLayer* prompt = CustomizedPopupLayer::create();
    if (!prompt) return;
    prompt->setName("unlockPrompt");
    prompt->setTitle(I18N::translate("Unlock Session", "Title for popup to unlock a halloween night to play"));
    prompt->addText(engine::TextHAlignment::CENTER,
                    formatLocalized(CSVManager::getInstance()->getMiscLine("unlock_session_text")));
    prompt->addGreenAndRedButtons(
        std::to_string(SummerSessionBook::kUnlockGems) + " [gem]", [this, session] { unlockSessionForGems(session); },
        I18N::translate("Cancel", ""),
        [this] {
            // Cancel presses the prompt's own close button, so both ways out take the same closing
            // path.
            if (unlockPrompt_)
                if (auto* open = dynamic_cast<PopupView*>(unlockPrompt_))
                    if (open->getCloseButton()) open->getCloseButton()->performClick();
        });
    // Clearing the pointer lets the prompt be opened again later. Left set, it would make the
    // check at the top refuse every later request and would point to a closed node.
    prompt->setCallback([this] { unlockPrompt_ = nullptr; });
    prompt->layout();
    unlockPrompt_ = prompt;
    addChild(prompt, d::kTopZ);
}

// Pays for and opens a session. The payment is handed to the book as a function, so the book's own
// checks and the charge are settled in one call, and any result other than Unlocked leaves the
// screen as it was.
void SummerEventPopup::unlockSessionForGems(int session) {
    const auto spend = [](int32_t gems) {
        // A failed payment returns before the analytics call, so just gems really spent are
        // logged.
        if (!Wallet::spendGems(Wallet::Posting::Purchase, gems)) return false;
        Analytics::getInstance()->logCurrencySpent(1, gems);
        return true;
    };
    if (book_->unlock(session, spend) != SummerSessionBook::Unlock::Unlocked) return;
    playUnlockAnimation(session);
    setSessionBoxState(session, SummerSessionBook::kActive);
    // The newly active session may now be enterable, so the Enter button and the selection frame
    // are brought up to date as well.
    updateEnterButton();
    updateSelection();
    // The cast gives null when no prompt is open, so this method also works when called without
    // one.
    if (auto* open = dynamic_cast<PopupView*>(unlockPrompt_))
        if (open->getCloseButton()) open->getCloseButton()->performClick();
}

void SummerEventPopup::update(float) { updateCountdown(); }

void SummerEventPopup::updateCountdown() {
    namespace d = summer_event_popup_detail;
    if (!countdownLabel_) return;
    const std::string start = getRemoteConfigString(d::kStartDateKey);
    const std::string end = getRemoteConfigString(d::kEndDateKey);
    // Outside the event's dates the label keeps its last text, which is empty if the popup was
    // opened outside them.
    if (!isTodayInDateWindow(start, end)) return;
    int64_t remaining = getNextOccurrenceTime(end) - int64_t(getServerTime());
    // Once the end has passed, a difference such as -5 is shown as zero rather than as a negative
    // time.
    if (remaining < 1) remaining = 0;
    const std::string text = I18N::translate("Event ends in:", "timer prefix description, followed by a timer") + " " +
                             formatCountdown(remaining, false);
    // This runs on each update, while the text changes far less often, so comparing first avoids
    // laying out the label again for nothing.
    if (countdownLabel_->getString() != text) countdownLabel_->setString(text);
}
