/*
 * Builds the time attack's window, keeps its countdowns current and starts sessions. A shared base
 * step loads the sprites and the frame; the full window then queues its panels as build steps,
 * with the listeners and the per-frame update queued last. Entering defers its refresh until those
 * steps are done, and the refresh runs again when a pushed session scene pops. The main page and
 * the boards page take turns in one window, and the selected session index ties together the
 * session panel, Play and the tab opened on the boards page. Panels can be absent, so their
 * widgets are checked for null before use.
 */
#include "events/RecurringEventPopup.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/TimeAttackNoTrialsPopup.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimeAttackBoards.h"
#include "game/events/TimeAttackCalendar.h"
#include "game/events/TimeAttackLeaderboard.h"
#include "game/events/TimedEventStarts.h"
#include "game/net/ServerAPI.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/TextFit.h"
#include "ui/TransitionOverlay.h"

namespace recurring_event_popup_detail {

namespace parts = generic_event_parts;
constexpr const char* kSizeFrame = "ui/frames/frame_recurring_event";
constexpr const char* kRibbonFrame = "RecurringEvent/ui_ribbon";
constexpr const char* kTabFrame = "RecurringEvent/popup_tab";
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr const char* kPanelKey = "session_tab_update";
constexpr float kFitFraction = 0.75f;
// Applied to the side tabs when they are made and again to the width handed to fitToScreen;
// changing it in one place alone would make the two disagree.
constexpr float kPanelScale = 1.4f;
// Above the pages, which sit at 2, and used for wipes, offers and the info page alike.
constexpr int kTopZ = 1000;
constexpr float kWipeSeconds = 0.75f;
constexpr float kWipeStagger = 1.0f;
// Lets the board request and the automatic claim run shortly after refreshOnEnter has returned
// instead of inside it.
constexpr float kOnceDelay = 0.02f;
const engine::Color4B kDark(79, 23, 29, 255);
// The room a panel button's caption takes of its face.
constexpr float kCaptionWidth = 0.78f;
constexpr float kCaptionHeight = 0.7f;

// A panel's green button, sized to its panel.
AdvButton* greenButton(const engine::Size& panel) {
    AdvButton* button = AdvButton::create("RecurringEvent/button_green", "RecurringEvent/button_green_pressed",
                                          "RecurringEvent/button_green");
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    // The size follows the panel's unscaled content size: a panel of 200 by 300 gives a button of
    // 170 by 60, which the panel's own scale then enlarges.
    button->setContentSize(engine::Size(0.85f * panel.width, 0.2f * panel.height));
    button->setClickSound(kForwardSound);
    return button;
}

// A one-line label in a fixed box. With wrapping off and SHRINK on, a long translation gets
// smaller instead of breaking into a second line; a font size of 20 gives a box 28 high. Returns
// null if the label cannot be made, which callers check.
AdvLabel* panelLabel(const std::string& text, float fontSize, float width) {
    AdvLabel* label = parts::makeLabel(text, fontSize);
    if (!label) return nullptr;
    label->enableWrap(false);
    label->setDimensions(width, 1.4f * fontSize);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    return label;
}

// Anchored at its left middle and placed by callers at x equal to the window's width, so the tab
// hangs outside the window's right edge. It is the window's child, not a page's, so it stays
// visible when the pages switch.
engine::Sprite* panelTab(engine::Node* window, float x, float y) {
    engine::Sprite* tab = engine::Sprite::createWithSpriteFrameName(kTabFrame);
    if (!tab) return nullptr;
    tab->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    tab->setScale(kPanelScale);
    tab->setPosition(x, y);
    window->addChild(tab, 1);
    return tab;
}

}  // namespace recurring_event_popup_detail

RecurringEventPopup* RecurringEventPopup::create(bool fromCounter, bool returnToTitle, const engine::Vec2& gemMeter,
                                                 const engine::Vec2& moneyMeter) {
    // The order changes here: this factory takes the flags first, init takes them last. Two flags
    // and two positions of the same types sit side by side, so a swapped pair would still compile.
    return engine::createAndInit<RecurringEventPopup>(gemMeter, moneyMeter, fromCounter, returnToTitle);
}

engine::Scene* RecurringEventPopup::createScene(engine::Node* background, bool fromCounter,
                                                const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    // The second flag is false: a session begun from a popup in its own scene is never told to
    // return to the title.
    RecurringEventPopup* popup = create(fromCounter, false, gemMeter, moneyMeter);
    if (!popup) return nullptr;
    return generic_event_parts::sceneWithPopup(popup, background, kName);
}

RecurringEventPopup* RecurringEventPopup::createLeaderboardOnly(const engine::Vec2& gemMeter,
                                                                const engine::Vec2& moneyMeter) {
    return engine::createAndInit<RecurringEventPopup>(BoardsOnly{}, gemMeter, moneyMeter);
}

// The part both kinds of window share. It returns false when the base popup fails or there is no
// window to build on, and callers must stop there because the later builders use the window
// unchecked.
bool RecurringEventPopup::initBase() {
    namespace d = recurring_event_popup_detail;
    SheetHolds::getInstance()->load(kSheet);
    // Set before anything can fail, so the destructor gives the sheet back even when the rest of
    // the initialisation does not succeed.
    sheetLoaded_ = true;
    if (!PopupView::init(PopupConfig{d::parts::frameSize(d::kSizeFrame),
                                     CSVManager::getInstance()->getPopupLine("time_attack_popup_title"), true,
                                     THICKER_WINDOW_FRAME, d::kRibbonFrame}))
        return false;
    setName(kName);
    setCascadeOpacityEnabled(false);
    window_ = getWindow() ? getWindow()->getContentSize() : engine::Size();
    sessions_ = CSVManager::getInstance()->getRecurringEventTimeAttacks();
    return getWindow() != nullptr;
}

// The gem position goes to the coin meter and the money position to the money meter; both play the
// forward sound when tapped.
void RecurringEventPopup::addMeters(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    const auto click = [] { AudioManager::getInstance()->playEffect(recurring_event_popup_detail::kForwardSound); };
    addMoneyMeter(moneyMeter, getAspectScale(), false, click);
    addCoinMeter(gemMeter, getAspectScale(), false, click);
    addRibbonDecoration("speed_flag");
}

bool RecurringEventPopup::init(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter, bool fromCounter,
                               bool returnToTitle) {
    namespace d = recurring_event_popup_detail;
    // Both flags are stored before any building, since the queued steps and the session launch
    // read them from the members later on.
    fromCounter_ = fromCounter;
    returnToTitle_ = returnToTitle;
    if (!initBase()) return false;
    TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                     *PlayerProfile::getInstance())
        .initRecurringEvent(true);
    tasks_ = CSVManager::getInstance()->getRecurringEventTasks();
    strip_ = std::make_unique<TimeAttackRewardStrip>(CSVManager::getInstance()->getRecurringEventRewards());
    // Runs before the panels are built, so the trial count they read is already today's.
    // refreshOnEnter repeats it for a popup that is entered again later.
    refillTrials();
    addMeters(gemMeter, moneyMeter);
    // The second argument is the scaled width of the side tabs, which stick out beyond the window
    // and are not part of its own size.
    fitToScreen(d::kFitFraction, d::parts::frameSize(d::kTabFrame).width * d::kPanelScale);
    if (AdvButton* close = getCloseButton())
        close->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onClose();
        });
    // The window and its frame are built now; its pages and panels are steps (see buildContent), and what
    // answers the boards' and the timer's news waits for them.
    buildContent();
    laterSteps().add([this] {
        listenForEvents(true);
        scheduleUpdate();
    });
    return true;
}

bool RecurringEventPopup::init(BoardsOnly, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    return initLeaderboardOnly(gemMeter, moneyMeter);
}

// Builds the boards straight away, without build steps, per-frame update or session listener. The
// main page stays null, and that is what makes the refresh skip the trials and the reward strip in
// this mode.
bool RecurringEventPopup::initLeaderboardOnly(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    namespace d = recurring_event_popup_detail;
    leaderboardOnly_ = true;
    if (!initBase()) return false;
    addMeters(gemMeter, moneyMeter);
    boardPage_ = engine::Node::create();
    boardPage_->setName("leaderboardPage");
    getWindow()->addChild(boardPage_, 2);
    buildLeaderboards(false);
    fitToScreen(d::kFitFraction, d::parts::frameSize(d::kTabFrame).width * d::kPanelScale);
    listenForEvents(false);
    return true;
}

// The listeners' callbacks capture this popup, so they must be removed before it goes away. The
// list is still empty if the popup dies before the step that registers them, and the loop then
// does nothing.
RecurringEventPopup::~RecurringEventPopup() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : listeners_) events->removeEventListener(listener);
    if (sheetLoaded_) SheetHolds::getInstance()->unload(kSheet);
}

void RecurringEventPopup::listenForEvents(bool withSessions) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    listeners_.push_back(events->addCustomEventListener(kLeaderboardLoaded, [this](engine::EventCustom*) {
        // The rows are filled before the message is hidden, so the notice that refreshOnEnter put
        // up gives way to a board that is already complete.
        fillLeaderboards();
        setLeaderboardMessage(false, "");
    }));
    if (withSessions)
        listeners_.push_back(events->addCustomEventListener(
            kEnteringSession, [this](engine::EventCustom*) { returningFromSession_ = true; }));
}

void RecurringEventPopup::buildContent() {
    engine::ui::Scale9Sprite* window = getWindow();
    mainPage_ = engine::Node::create();
    mainPage_->setName("mainPage");
    window->addChild(mainPage_, 2);
    boardPage_ = engine::Node::create();
    boardPage_->setName("leaderboardPage");
    boardPage_->setVisible(false);
    window->addChild(boardPage_, 2);
    buildBackground();
    // Each step a few milliseconds at most: opened on a tap, the window builds over the frames after it.
    engine::BuildSteps& steps = laterSteps();
    steps.add([this] { buildRewardProgression(); });
    steps.add([this] { buildTaskPanel(); });
    // Runs at once and not as a step, because the loop below needs the number of board slots to
    // know how many steps to queue. Each step captures its index by value, as the loop variable is
    // gone when the step runs.
    layBoards();
    for (int i = 0; i < int(boards_.size()); ++i) steps.add([this, i] { buildBoard(i); });
    steps.add([this] { buildBoardHeader(true); });
    steps.add([this] {
        // Opened from the counter there is no session panel, so Play, the arrows, the countdown
        // and the session name stay null for the popup's whole life.
        if (!fromCounter_) buildSessionPanel();
        buildLeaderboardPanel();
    });
    steps.add([this] {
        buildClaimAllButton();
        updateClaimAllButton();
        buildInfoAndTimer();
    });
}

// Lays pattern tiles side by side behind a clipping mask slightly narrower than the window. Any
// sprite that cannot be made ends the work there, leaving a plainer background without failing the
// popup.
void RecurringEventPopup::buildBackground() {
    const float W = window_.width;
    const float H = window_.height;
    engine::ui::Scale9Sprite* mask =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/exterior_mask");
    if (!mask) return;
    mask->setContentSize(engine::Size(0.924f * W, H));
    mask->setPosition(0.5f * W, 0.5f * H);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    if (!clip) return;
    clip->setName("background");
    mainPage_->addChild(clip, 0);
    const float tile = recurring_event_popup_detail::parts::frameSize("RecurringEvent/background_pattern").width;
    // Guards the division below: a frame without width would give no usable tile count.
    if (tile <= 0.0f) return;
    const int count = int(std::ceil(W / tile));
    for (int i = 0; i < count; ++i) {
        auto* pattern = engine::ui::Scale9Sprite::createWithSpriteFrameName("RecurringEvent/background_pattern");
        if (!pattern) break;
        pattern->setContentSize(engine::Size(tile, 0.9f * H));
        pattern->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The row starts 0.15 of a tile left of the window and the mask hides the overhang. With a
        // window 1000 wide and tiles of 300 there are 4 tiles, starting at -45, 255, 555 and 855
        // and ending at 1155.
        pattern->setPosition((float(i) - 0.15f) * tile, 0.5f * H);
        clip->addChild(pattern);
    }
}

void RecurringEventPopup::buildSessionPanel() {
    namespace d = recurring_event_popup_detail;
    engine::Sprite* panel = d::panelTab(getWindow(), window_.width, 0.72f * window_.height);
    if (!panel) return;
    panel->setName("sessionPanel");
    const engine::Size size = panel->getContentSize();
    // Despite the getter's name, the value is the number of trials left: refillTrials stores the
    // refilled count in it, and playSession refuses to start at zero or below.
    const int32_t trials = PlayerProfile::getInstance()->getRecurringEventSessionUsed();
    const CSVManager* lines = CSVManager::getInstance();
    sessionNameLabel_ = d::panelLabel("", 0.095f * size.height, 0.9f * size.width);
    if (sessionNameLabel_) {
        sessionNameLabel_->setName("sessionName");
        sessionNameLabel_->setPosition(0.5f * size.width, 0.92f * size.height);
        panel->addChild(sessionNameLabel_, 1);
    }
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("RecurringEvent/session_icon")) {
        icon->setPosition(0.5f * size.width, 0.6f * size.height);
        panel->addChild(icon, 0);
    }
    // The trials line is only the first text. While the event runs, updateSessionPanel replaces it
    // with the time to the next refill, and the trial count appears on Play instead.
    countdownLabel_ = d::panelLabel(formatLocalized(lines->getMiscLine("trials_left"), std::max(0, trials)),
                                    0.08f * size.height, 0.8f * size.width);
    if (countdownLabel_) {
        countdownLabel_->setName("countdown");
        countdownLabel_->setColor(d::parts::kWarningText);
        countdownLabel_->setPosition(0.5f * size.width, 0.34f * size.height);
        panel->addChild(countdownLabel_, 1);
    }
    // Play gets no caption here; refreshOnEnter writes it with the current trial count each time
    // the popup is entered.
    playButton_ = d::greenButton(size);
    if (playButton_) {
        playButton_->setName("play");
        playButton_->setPosition(engine::Vec2(0.5f * size.width, 0.16f * size.height));
        d::parts::onRelease(playButton_, [this] { playSession(); });
        panel->addChild(playButton_, 1);
    }
    auto arrow = [&](const char* name, float x, bool mirrored, void (RecurringEventPopup::*move)()) {
        AdvButton* button = AdvButton::create("ui/arrow_normal", "ui/arrow_pressed", "ui/arrow_normal");
        // The cast gives both returns of the lambda the same type; a bare nullptr would clash with
        // the button pointer in the deduced return type.
        if (!button) return static_cast<AdvButton*>(nullptr);
        button->setName(name);
        button->setScale9Enabled(true);
        button->setBaseScale(0.5f);
        button->setFlippedX(mirrored);
        // Hidden until updateSessionPanel finds that the day has no session of its own and lets
        // the player choose one.
        button->setVisible(false);
        button->setPosition(engine::Vec2(x * size.width, 0.6f * size.height));
        d::parts::onRelease(button, [this, move] { (this->*move)(); });
        panel->addChild(button, 1);
        return button;
    };
    leftArrow_ = arrow("arrowLeft", 0.15f, true, &RecurringEventPopup::showPreviousSession);
    rightArrow_ = arrow("arrowRight", 0.85f, false, &RecurringEventPopup::showNextSession);
    // Called once directly so the name and the countdown are right from the start; the schedule
    // repeats it every second.
    updateSessionPanel();
    schedule([this](float) { updateSessionPanel(); }, 1.0f, d::kPanelKey);
}

void RecurringEventPopup::buildLeaderboardPanel() {
    namespace d = recurring_event_popup_detail;
    engine::Sprite* panel = d::panelTab(getWindow(), window_.width, 0.27f * window_.height);
    if (!panel) return;
    panel->setName("leaderboardPanel");
    leaderboardPanel_ = panel;
    const engine::Size size = panel->getContentSize();
    if (AdvLabel* title = d::panelLabel(CSVManager::getInstance()->getPopupLine("time_attack_leaderboard_title"),
                                        0.095f * size.height, 0.8f * size.width)) {
        title->setPosition(0.5f * size.width, 0.9f * size.height);
        panel->addChild(title, 1);
    }
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("RecurringEvent/leaderboard_icon")) {
        icon->setScale(1.3f);
        icon->setPosition(0.5f * size.width, 0.55f * size.height);
        panel->addChild(icon, 0);
    }
    leaderboardButton_ = d::greenButton(size);
    if (!leaderboardButton_) return;
    leaderboardButton_->setName("enter");
    leaderboardButton_->setTitle(I18N::translate("Enter", "Button label to enter the garden."), d::parts::fontName(),
                                 0.45f, d::kDark, d::kDark);
    leaderboardButton_->setPosition(engine::Vec2(0.5f * size.width, 0.16f * size.height));
    d::parts::onRelease(leaderboardButton_, [this] { toggleLeaderboardPage(); });
    panel->addChild(leaderboardButton_, 1);
}

void RecurringEventPopup::buildInfoAndTimer() {
    namespace d = recurring_event_popup_detail;
    infoButton_ = AdvButton::create("RecurringEvent/infobutton_normal", "RecurringEvent/infobutton_normal_pressed",
                                    "RecurringEvent/infobutton_normal");
    if (infoButton_) {
        infoButton_->setName("info");
        infoButton_->setClickSound(d::kForwardSound);
        const engine::Size size = infoButton_->getContentSize();
        // Measured from the window's top left by the button's own size: an 80 by 80 button in a
        // window 600 high is placed at 60, 543.2.
        infoButton_->setPosition(engine::Vec2(0.75f * size.width, window_.height - 0.71f * size.height));
        d::parts::onRelease(infoButton_, [this] { openInfoPopup(); });
        mainPage_->addChild(infoButton_, 10);
    }
    timerLabel_ = d::panelLabel("", 0.04f * window_.height, 0.8f * window_.width);
    if (timerLabel_) {
        timerLabel_->setName("timer");
        timerLabel_->setPosition(0.5f * window_.width, 0.895f * window_.height);
        mainPage_->addChild(timerLabel_, 10);
    }
    updateTimer();
}

// ---- the trials and today's session ---------------------------------------------------------------------------

void RecurringEventPopup::refillTrials() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const TimeAttackCalendar::Refill refill = TimeAttackCalendar::refill(
        profile->getRecurringEventTrialGainedTime(), getServerTime(), profile->getRecurringEventSessionUsed());
    if (!refill.changed) return;
    profile->setRecurringEventSessionUsed(refill.trials);
    profile->setRecurringEventTrialGainedTime(refill.gainDay);
    profile->save();
}

void RecurringEventPopup::updateSessionPanel() {
    namespace d = recurring_event_popup_detail;
    // Outside the event's dates the panel keeps its last state; closing the window is left to
    // updateTimer.
    if (!isTodayInDateWindowUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventStartDate(),
                                SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()))
        return;
    const int64_t now = getServerTime();
    const int64_t seconds = TimeAttackCalendar::secondsToRefill(now);
    if (countdownLabel_) {
        const std::string text = formatCountdown(seconds, false);
        if (countdownLabel_->getString() != text) countdownLabel_->setString(text);
        // At exactly the warning limit the text is still dark. The event's own timer differs: it
        // already shows the warning colour at its limit.
        countdownLabel_->setColor(seconds >= TimeAttackCalendar::kRefillWarningSeconds ? d::parts::kDarkText
                                                                                       : d::parts::kWarningText);
    }
    // A negative result means that the day has no scheduled session. The arrows then appear and
    // the index is left as the player set it, so this tick does not undo their choice; on other
    // days the index is forced to today's session.
    const int session = TimeAttackCalendar::sessionOfDay(
        TimeAttackCalendar::eventDay(now, SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventStartDate()));
    noSessionToday_ = session < 0;
    if (leftArrow_) leftArrow_->setVisible(noSessionToday_);
    if (rightArrow_) rightArrow_->setVisible(noSessionToday_);
    if (!noSessionToday_) sessionIndex_ = session;
    setSessionName();
}

void RecurringEventPopup::setSessionName() {
    if (!sessionNameLabel_) return;
    // The index counts from zero and the shown number from one, so index 0 reads as session 1.
    const std::string text = formatLocalized(CSVManager::getInstance()->getMiscLine("session_name"), sessionIndex_ + 1);
    if (sessionNameLabel_->getString() != text) sessionNameLabel_->setString(text);
}

void RecurringEventPopup::showPreviousSession() {
    // The move wraps within the number of loaded sessions. Only the index and the name change
    // here; Play and the boards page read the index when they are used.
    sessionIndex_ = TimeAttackCalendar::wrapSession(sessionIndex_, -1, int(sessions_.size()));
    setSessionName();
}

void RecurringEventPopup::showNextSession() {
    sessionIndex_ = TimeAttackCalendar::wrapSession(sessionIndex_, 1, int(sessions_.size()));
    setSessionName();
}

void RecurringEventPopup::playSession() {
    namespace d = recurring_event_popup_detail;
    // Ignores a second press during the wipe, and an index without a loaded session, such as when
    // the list is empty.
    if (playing_ || sessionIndex_ < 0 || size_t(sessionIndex_) >= sessions_.size()) return;
    if (sessions_[size_t(sessionIndex_)].entries.empty()) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // Without a trial the offer popup opens and the function returns before playing_ is set, so
    // Play stays usable afterwards.
    if (PlayerProfile::getInstance()->getRecurringEventSessionUsed() <= 0) {
        if (TimeAttackNoTrialsPopup* offer = TimeAttackNoTrialsPopup::create(sessionIndex_, returnToTitle_))
            running->addChild(offer, d::kTopZ);
        return;
    }
    playing_ = true;
    if (playButton_) playButton_->setEnabled(false);
    // Makes onEnter uncover the window with a matching wipe when the session scene pops back.
    returningFromSession_ = true;
    // Copied because the wipe runs its callback later: the lambda then holds plain values and does
    // not depend on this popup.
    const int session = sessionIndex_;
    const bool toTitle = returnToTitle_;
    TransitionOverlay* wipe =
        TransitionOverlay::create(false, d::kWipeSeconds, d::kWipeStagger, 0.0f, [session, toTitle] {
            engine::Scene* scene = screen_links::call(&screen_links::Slots::makeTimeAttackSession, session, toTitle);
            if (scene) engine::Director::getInstance()->pushScene(scene);
            else engine::logOnce("time-attack-no-session", "The time-attack session %d could not be opened", session);
        });
    if (wipe) running->addChild(wipe, d::kTopZ);
}

// ---- entering, the timer and closing ----------------------------------------------------------------------------

void RecurringEventPopup::onEnter() {
    namespace d = recurring_event_popup_detail;
    PopupView::onEnter();
    // Cleared as it is used, so one return draws one reveal and a later ordinary entry draws none.
    if (returningFromSession_) {
        returningFromSession_ = false;
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            if (TransitionOverlay* reveal =
                    TransitionOverlay::create(true, d::kWipeSeconds, d::kWipeStagger, 0.0f, nullptr))
                running->addChild(reveal, d::kTopZ);
    }
    // The claims and the refresh need the whole window: a window still building runs them after its last step.
    enterBuilt([this] { refreshOnEnter(); });
}

void RecurringEventPopup::refreshOnEnter() {
    namespace d = recurring_event_popup_detail;
    // Undoes what playSession locked: the flag here and the disabled button just below.
    playing_ = false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (playButton_) {
        playButton_->setEnabled(true);
        const std::string caption = formatLocalized(CSVManager::getInstance()->getMiscLine("trials_left"),
                                                    std::max(0, profile->getRecurringEventSessionUsed()));
        playButton_->setTitle(caption, d::parts::fontName(), 0.45f, d::kDark, d::kDark);
        // The count's line keeps clear of the button's rim, whatever the language makes of it.
        if (AdvLabel* label = playButton_->getCaption()) {
            const engine::Size size = playButton_->getContentSize();
            TextFit::fit(label, engine::Size(d::kCaptionWidth * size.width, d::kCaptionHeight * size.height),
                         0.45f * size.height);
        }
    }
    // Null in the window that shows the boards alone, which has no trials, strip or claim button
    // to refresh.
    if (mainPage_) {
        refillTrials();
        updateClaimAllButton();
        refreshProgress();
    }
    const std::string account = profile->getBrindlexId();
    const bool session = ServerAPI::getInstance()->hasSession();
    // The message goes up before the request is made; the listener for the loaded boards takes it
    // down. Without permission to request, this refresh sends nothing and the message stays as the
    // explanation.
    setLeaderboardMessage(true, CSVManager::getInstance()->getMiscLine(TimeAttackBoards::messageKey(
                                    account, session, profile->getRecurringEventRecords())));
    if (TimeAttackBoards::mayRequest(account, session))
        scheduleOnce([](float) { TimeAttackLeaderboard::getInstance().load(*ServerAPI::getInstance()); }, d::kOnceDelay,
                     "RELOAD_LEADERBOARD");
    scheduleOnce([this](float) { onAutoClaim(); }, d::kOnceDelay, "AUTO_CLAIM");
}

void RecurringEventPopup::update(float) {
    followStripScroll();
    updateTimer();
}

void RecurringEventPopup::updateTimer() {
    namespace d = recurring_event_popup_detail;
    if (leaderboardOnly_) return;
    if (!isTodayInDateWindowUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventStartDate(),
                                SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate())) {
        // The event is over: the window closes itself, once.
        if (!isClosing() && isRunning() && getCloseButton() && getCloseButton()->isEnabled()) {
            // onClose treats a visible boards page as a wish to go back to the main page, so the
            // page is hidden first for the click to close the window. onClose then disables the
            // button, which keeps later frames from clicking again.
            if (boardPage_) boardPage_->setVisible(false);
            getCloseButton()->performClick();
        }
        return;
    }
    if (!timerLabel_) return;
    // The subtraction is done in signed 64 bits, so an end already passed gives a negative number
    // and is held at 0: an end 5 seconds ago shows as zero and does not wrap to a huge time.
    const int64_t remaining = std::max<int64_t>(
        0, getNextOccurrenceTimeUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()) -
               int64_t(getServerTime()));
    const std::string text = I18N::translate("Event ends in:", "timer prefix description, followed by a timer") + " " +
                             formatCountdown(remaining, true);
    // This runs every frame while the text changes far less often, so the label is touched only
    // when the string differs.
    if (timerLabel_->getString() != text) timerLabel_->setString(text);
    timerLabel_->setColor(remaining > TimeAttackCalendar::kEndWarningSeconds ? d::parts::kDarkText
                                                                             : d::parts::kWarningText);
}

// Closing has two stages: from the boards page the first press returns to the main page, and a
// press there closes the window. The button is disabled before close so that it cannot start
// twice.
void RecurringEventPopup::onClose() {
    if (boardPage_ && boardPage_->isVisible() && mainPage_) {
        mainPage_->setVisible(true);
        boardPage_->setVisible(false);
        return;
    }
    if (getCloseButton()) getCloseButton()->setEnabled(false);
    close(getCloseButton(), engine::ui::Widget::TouchEventType::ENDED);
}

void RecurringEventPopup::toggleLeaderboardPage() {
    if (!mainPage_ || !boardPage_) return;
    if (mainPage_->isVisible()) {
        mainPage_->setVisible(false);
        boardPage_->setVisible(true);
        // Clicking the tab goes through the same path as a player's tap, so the boards page opens
        // on the session chosen in the panel. The size and null checks cover an index without a
        // built board.
        if (sessionIndex_ >= 0 && size_t(sessionIndex_) < boards_.size() && boards_[size_t(sessionIndex_)].tab)
            boards_[size_t(sessionIndex_)].tab->performClick();
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // Opening the boards page is what the tour waits for at step 105. It moves on only after
        // the page is visible and its tab is chosen.
        if (tutorial->step == 105) tutorial->nextStep();
        return;
    }
    mainPage_->setVisible(true);
    boardPage_->setVisible(false);
}

void RecurringEventPopup::openInfoPopup() {
    namespace d = recurring_event_popup_detail;
    EventInfoPopup* info = EventInfoPopup::create(window_);
    if (!info) return;
    info->setName("infoPopup");
    info->showTimeAttackPage();
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The step is advanced before the callback is set, so opening the page again later finds
    // another step and adds no second claim on closing.
    if (tutorial->step == 102) {
        tutorial->nextStep();
        // The first visit's finished tasks are claimed once the player has read the page.
        // The page is this popup's child, so it never outlives it.
        info->setCloseCallback([this] { claimAllTasks(); });
    }
    addChild(info, d::kTopZ);
}
