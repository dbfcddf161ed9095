/*
 * Plays one timed session of the recurring event at the shop counter. createScene checks the
 * session number; init spends a trial, opens a provisional profile session, then builds the
 * interior, the HUD and the kitchen in that order. A wipe leads to the intro, which shows two
 * hints the first time and otherwise goes straight to the countdown, whose last step brings in the
 * first customer. The HUD panels are laid out from the left, each placed by its neighbour's box,
 * and the hints point at those same panels, so the HUD must stand before the intro starts. The
 * destructor gives back the sheets and the share listener that init took.
 */
#include "core/RemoteConfig.h"
#include "counter/RecurringEventCounterLayer.h"

#include <algorithm>
#include <set>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/CounterSharedTickets.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/events/DayMusic.h"
#include "game/visits/CustomerPool.h"
#include "game/money/DayLedger.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialOverlay.h"
#include "title/ShareLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/DialogBanner.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "ui/TransitionOverlay.h"
#include "game/days/ClockText.h"
#include "game/story/StoryProgress.h"
#include "game/toppings/ToppingSkins.h"

namespace recurringcounter_detail {

constexpr int kTutorialZ = 4;
// The day panel's picture: its size, the round well at its left (where the score panel's star sits) and the
// rounded right end, in the picture's points.
constexpr engine::Size kPanelFrame(340.0f, 110.0f);
constexpr engine::Vec2 kWellCentre(0.182f * 340.0f, 0.543f * 110.0f);
// The two ends that are not stretched take 112 + 40 = 152 of the 340 points, which leaves 188 in
// the middle to narrow.
constexpr float kWellEnd = 112.0f;
constexpr float kRightEnd = 40.0f;
// The line wipes in and out of a session.
constexpr float kWipeSeconds = 0.75f;
constexpr float kWipeStagger = 1.0f;
// The countdown: each picture a second, with short fades around them.
constexpr float kCountdownFade = 0.3f;
// With three pictures the whole countdown lasts 0.3 + 3 x 1.0 + 0.3 + 0.3 = 3.9 seconds before the
// first customer is called.
constexpr float kCountdownFrameSeconds = 1.0f;
// Equal to the fade-in, so the sound starts as the first digit reaches full opacity.
constexpr float kCountdownSoundDelay = 0.3f;
// The digits change at 0.3, 1.3 and 2.3 seconds, so the music comes in with the last one. Changing
// the fade or the frame time means changing this too.
constexpr float kMusicDelay = 2.3f;
constexpr int kSessionMusicRequest = 3;
// 3, 2, 1: each picture shows its own digit.
constexpr const char* kCountdownFrames[] = {"ZuzuzBoy/pizzaboy_countdown_3", "ZuzuzBoy/pizzaboy_countdown_2",
                                            "ZuzuzBoy/pizzaboy_countdown_1"};
const engine::Color3B kHudText(255, 255, 255);
const engine::Color4B kHudShadow(79, 23, 29, 255);

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

// Callers pass a size worked out from their panel's height; the shared font factor is applied
// here, once. The result can be null, so each caller tests it before placing it.
engine::Label* makeHudLabel(const std::string& text, float size) {
    AdvLabel* label = AdvLabel::create(fontName(), text);
    if (!label) return nullptr;
    label->setFontSize(size * SessionCounterBase::hudFontFactor());
    label->setColor(kHudText);
    label->enableShadow(kHudShadow, engine::Size(0, -3));
    return label;
}

}  // namespace recurringcounter_detail

// ---- making the scene ------------------------------------------------------------------------------------------

engine::Scene* RecurringEventCounterLayer::createScene(int session, bool returnToTitle) {
    const size_t rows = CSVManager::getInstance()->getRecurringEventTimeAttacks().size();
    // Sessions count from 0: with five rows, 0 to 4 pass and 5 is refused. Refusing here, before a
    // layer is made, means a bad number costs the player no trial.
    if (session < 0 || size_t(session) >= rows) {
        engine::log("Time attack: there is no session %d (the table has %zu)", session, rows);
        return nullptr;
    }
    RecurringEventCounterLayer* layer = create(session, returnToTitle);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName("timeAttackSession");
    scene->addChild(layer);
    return scene;
}

// Callers that come straight here skip createScene's check and its log line, which is why init
// tests the range again.
RecurringEventCounterLayer* RecurringEventCounterLayer::create(int session, bool returnToTitle) {
    return engine::createAndInit<RecurringEventCounterLayer>(session, returnToTitle);
}

bool RecurringEventCounterLayer::init(int session, bool returnToTitle) {
    namespace d = recurringcounter_detail;
    if (!Layer::init()) return false;
    const std::vector<TimeAttackLevel> rows = CSVManager::getInstance()->getRecurringEventTimeAttacks();
    // This must stay above the lines that touch the profile: a refused session leaves the trial
    // count and the saved profile as they were.
    if (session < 0 || size_t(session) >= rows.size()) return false;
    setName("timeAttackCounter");
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();

    // The trial is spent into the saved profile, before the session's own storage opens: quitting keeps it spent.
    profile->setRecurringEventSessionUsed(profile->getRecurringEventSessionUsed() - 1);
    // The stored number goes down by one with each session started, so 3 becomes 2.
    profile->save();
    session_ = session;
    returnToTitle_ = returnToTitle;
    DayLedger::getInstance().startDay();
    level_ = rows[size_t(session)];
    // Read again in onEnter, which logs the difference as the loading time.
    loadStartMs_ = ClockText::wallMillis();

    // A session starts like a day: the snapshot and a provisional session, committed when it ends.
    profile->beginProvisionalSession();
    profile->saveCopyAs("last_day.dat");

    sessionVisits_ = QuestSystem::getInstance()->getAvailableVisits(1, {"time_attack_CN"});
    // Has to exist before buildHud: the customers panel asks run_ for its text without a null
    // test. It needs level_ and the visit list, so those come first.
    run_ = std::make_unique<TimeAttackSessionRun>(level_, sessionVisits_.size());

    // The sheets are loaded before any sprite is built, since the HUD and the countdown make
    // theirs from frame names.
    SheetHolds::getInstance()->load(kCounterSheet);
    SheetHolds::getInstance()->load(kZuzuzBoySheet);
    // Tells the destructor that there is something to unload. init can return false before this
    // point, and the layer is destroyed then as well.
    sheetsHeld_ = true;
    // Built from the profile as it stands now; the destructor builds it again from whatever the
    // profile holds when the layer goes.
    CustomerPool::getInstance()->build(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
    QuestSystem::getInstance()->clearCharactersToday();

    buildInterior();
    buildHud();
    buildKitchen();
    registerTouchListener();
    scheduleUpdate();
    // Tied to this node by scene graph priority, so the dispatcher drops the listener along with
    // the layer. The share listener further down has no such tie and is removed by hand.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);

    // The intro waits for the wipe's callback. If no wipe can be made, the intro starts at once,
    // so the session does not hang on a missing overlay.
    if (TransitionOverlay* wipe =
            TransitionOverlay::create(true, d::kWipeSeconds, d::kWipeStagger, 0.0f, [this] { startSessionIntro(); }))
        addChild(wipe, kOverlayZ);
    else startSessionIntro();

    // The handler captures this layer, so the pointer is kept for the destructor to unregister it;
    // an event arriving after the layer's end would otherwise call into freed memory.
    shareListener_ =
        getEventDispatcher()->addCustomEventListener(kShareEvent, [this](engine::EventCustom*) { shareInterior(); });
    return true;
}

RecurringEventCounterLayer::~RecurringEventCounterLayer() {
    GameManager* manager = GameManager::getInstance();
    CustomerPool::getInstance()->build(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
    if (sheetsHeld_) {
        SheetHolds::getInstance()->unload(kCounterSheet);
        SheetHolds::getInstance()->unload(kZuzuzBoySheet);
    }
    // Goes through the Director's dispatcher and is skipped when init stopped before registering
    // the listener.
    if (shareListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shareListener_);
}

void RecurringEventCounterLayer::onEnter() {
    Layer::onEnter();
    // onEnter runs again when a scene pushed on top, such as the share screen, is closed, so the
    // meter is refreshed each time.
    if (hud_.moneyMeter) hud_.moneyMeter->refresh(0);
    // Keeps the load time to the first entry; on a later one the difference would include all the
    // time played since.
    if (!loadTimeLogged_) {
        loadTimeLogged_ = true;
        engine::log("Loading time is: %llu ms",
                    static_cast<unsigned long long>(ClockText::wallMillis() - loadStartMs_));
    }
}

// ---- the shop and the HUD --------------------------------------------------------------------------------------

void RecurringEventCounterLayer::buildInterior() {
    // Starts from the player's own shop as the profile describes it; only the fields set below
    // differ for the session.
    ShopInteriorConfig config = ShopInteriorController::configFromProfile();
    // The session's counter keeps only the counter itself: no tip jar, plant pot or tablet.
    config.withCounterProps = 0;
    config.venueKind = 3;
    interior_ = ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(),
                                               StoryProgress(*PlayerProfile::getInstance()).storyStage(false), config);
    // A missing interior does not fail init. Code that uses interior_ later has to test it, as
    // update and shareInterior do.
    if (!interior_) return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size view = interior_->getContentSize();
    // Fits the shop to the layer's width and lets the height follow: a view 1000 wide in a layer
    // 1200 wide is scaled by 1.2. A view without width keeps scale 1, which avoids a division by
    // zero.
    interior_->setScale(view.width > 0 ? getContentSize().width / view.width : 1.0f);
    interior_->setPosition(origin.x, origin.y + getContentSize().height);
    interior_->hideTipJar();
    addChild(interior_);
}

void RecurringEventCounterLayer::buildHud() {
    const float scale = getAspectScale();
    const float margin = getContentSize().width * 0.01f;
    // The order of these calls is part of the layout. The happiness panel reads the score panel's
    // box, the customers panel reads the happiness panel's, and the order ticket reads the
    // customers panel's.
    buildScorePanel(scale, margin);
    buildHappinessPanel(scale, margin);
    buildCustomersPanel(scale, margin);
    buildMenuAndMeters(scale, margin);
    hud_.nodes = {hud_.scorePanel, hud_.happinessPanel, hud_.customersPanel, hud_.menu,
                  hud_.gemMeter,   hud_.moneyMeter,     hud_.eventButtons};
    // Any piece that could not be created is null here and is taken out, so code walking the list
    // meets real nodes only.
    hud_.nodes.erase(std::remove(hud_.nodes.begin(), hud_.nodes.end(), nullptr), hud_.nodes.end());
}

void RecurringEventCounterLayer::buildScorePanel(float scale, float margin) {
    namespace d = recurringcounter_detail;
    hud_.scorePanel = engine::Sprite::createWithSpriteFrameName("ui/HUD/day_full");
    if (!hud_.scorePanel) return;
    hud_.scorePanel->setName("scorePanel");
    // The anchor is the top left corner, so the position below is simply the margin in from that
    // corner of the layer.
    hud_.scorePanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.scorePanel->setScale(scale);
    hud_.scorePanel->setPosition(margin, getContentSize().height - margin);
    addChild(hud_.scorePanel, kHudZ);
    const engine::Size panel = hud_.scorePanel->getContentSize();
    hud_.star = engine::Sprite::createWithSpriteFrameName(TimeAttackScoring::starFrame(TimeAttackScoring::Medal::None));
    if (hud_.star) {
        hud_.star->setName("star_" + TimeAttackScoring::medalName(TimeAttackScoring::Medal::None));
        hud_.star->setScale(0.8f);
        hud_.star->setPosition(panel.width * 0.182f, panel.height * 0.543f);
        hud_.scorePanel->addChild(hud_.star);
    }
    if (engine::Label* title =
            d::makeHudLabel(CSVManager::getInstance()->getMiscLine("total_score"), 0.3f * panel.height)) {
        title->setName("scoreTitle");
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        title->setPosition(panel.width * 0.36f, panel.height * 0.78f);
        // The title starts at 0.36 of the panel and may take 0.6 more, ending at 0.96 at the
        // latest. In a panel 340 wide the limit is 204, so a translation 255 wide is scaled to
        // 0.8; a shorter one keeps its size.
        const float widest = panel.width * 0.6f;
        if (title->getContentSize().width > widest) title->setScale(widest / title->getContentSize().width);
        hud_.scorePanel->addChild(title);
    }
    hud_.scoreLabel = d::makeHudLabel("0.00", 0.42f * panel.height);
    if (hud_.scoreLabel) {
        hud_.scoreLabel->setName("scoreLabel");
        hud_.scoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        hud_.scoreLabel->setPosition(panel.width * 0.36f, panel.height * 0.4f);
        hud_.scorePanel->addChild(hud_.scoreLabel);
    }
}

void RecurringEventCounterLayer::buildHappinessPanel(float scale, float margin) {
    namespace d = recurringcounter_detail;
    hud_.happinessPanel = engine::Sprite::createWithSpriteFrameName("Counter/UI2_happiness_frame");
    if (!hud_.happinessPanel) return;
    hud_.happinessPanel->setName("happinessPanel");
    hud_.happinessPanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.happinessPanel->setScale(scale);
    // The bounding box already includes the scale. With a margin of 10 and a panel 340 wide at
    // scale 0.5, the right edge is at 180 and this panel starts at 185. Without a score panel it
    // takes the first place at the margin.
    const float left = hud_.scorePanel ? hud_.scorePanel->getBoundingBox().getMaxX() + margin * 0.5f : margin;
    hud_.happinessPanel->setPosition(left, getContentSize().height - margin);
    addChild(hud_.happinessPanel, kHudZ);
    const engine::Size panel = hud_.happinessPanel->getContentSize();
    hud_.happinessFace = engine::Sprite::createWithSpriteFrameName(kHappyFace);
    if (hud_.happinessFace) {
        hud_.happinessFace->setName("happinessFace");
        hud_.happinessFace->setPosition(panel.width * 0.28f, panel.height * 0.55f);
        hud_.happinessPanel->addChild(hud_.happinessFace);
    }
    // Starts full; update rewrites it while a customer who has not been served is at the counter.
    hud_.happinessLabel = d::makeHudLabel("100%", 0.32f * panel.height);
    if (hud_.happinessLabel) {
        hud_.happinessLabel->setName("happinessLabel");
        hud_.happinessLabel->setPosition(panel.width * 0.68f, panel.height * 0.57f);
        hud_.happinessPanel->addChild(hud_.happinessLabel);
    }
}

void RecurringEventCounterLayer::buildCustomersPanel(float scale, float margin) {
    namespace d = recurringcounter_detail;
    // The day panel at 0.7 of its width: the panel narrows between its ends, so the round well at its left
    // (which holds the customers' icon) and the rounded right end keep their shape.
    hud_.customersPanel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "ui/HUD/day_full",
        engine::Rect(d::kWellEnd, 0.2f * d::kPanelFrame.height, d::kPanelFrame.width - d::kWellEnd - d::kRightEnd,
                     0.6f * d::kPanelFrame.height));
    if (!hud_.customersPanel) return;
    hud_.customersPanel->setName("customersPanel");
    // For a picture 340 wide this gives 238. The ends keep their 152 points, so the middle shrinks
    // from 188 to 86.
    hud_.customersPanel->setContentSize(engine::Size(0.7f * hud_.customersPanel->getOriginalSize().width,
                                                     hud_.customersPanel->getOriginalSize().height));
    hud_.customersPanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.customersPanel->setScale(scale);
    // The nearest panel that exists to the left is used, so a missing happiness panel leaves no
    // gap in the row.
    const engine::Node* before = hud_.happinessPanel ? hud_.happinessPanel : hud_.scorePanel;
    const float left = before ? before->getBoundingBox().getMaxX() + margin * 0.5f : margin;
    hud_.customersPanel->setPosition(left, getContentSize().height - margin);
    addChild(hud_.customersPanel, kHudZ);
    const engine::Size panel = hud_.customersPanel->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/char_collection_Icon")) {
        icon->setName("customersIcon");
        icon->setScale(0.8f);
        // In the well's centre (the same place the score panel's star takes).
        icon->setPosition(d::kWellCentre.x, d::kWellCentre.y);
        hud_.customersPanel->addChild(icon);
    }
    // The text comes from the session run, which init creates before the HUD. With the panel 238
    // wide, the label's centre falls at (112 + 238) / 2 = 175.
    hud_.customersLabel = d::makeHudLabel(run_->customersText(), 0.42f * panel.height);
    if (hud_.customersLabel) {
        hud_.customersLabel->setName("customersLabel");
        hud_.customersLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Centred in what the panel shows right of the well.
        hud_.customersLabel->setPosition(0.5f * (d::kWellEnd + panel.width), panel.height * 0.5f);
        hud_.customersPanel->addChild(hud_.customersLabel);
    }
}

void RecurringEventCounterLayer::buildMenuAndMeters(float scale, float margin) {
    const engine::Size size = getContentSize();
    const float top = size.height - margin;
    // The menu's quit choice opens the same prompt as the Escape key, so both ways out go through
    // showQuitPrompt.
    addMenuAndMeters(hud_, {"ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/dropdown_purple_buttons"}, scale,
                     engine::Vec2(size.width - margin, top), margin, margin, [this] { showQuitPrompt(); });
    // The event column under the menu.
    hud_.eventButtons = addEventColumn(hud_.menu ? hud_.menu->getBoundingBox().getMinY() - margin : top);

    // The small order ticket, right of the customers panel, shown while an order is open.
    hud_.orderTicket = addOrderTicket(
        engine::Vec2(hud_.customersPanel ? hud_.customersPanel->getBoundingBox().getMaxX() + margin : margin, top));
}

void RecurringEventCounterLayer::setHudVisible(bool visible) {
    // Works on a copy, because the order ticket is not among hud_.nodes and is added for this call
    // alone.
    std::vector<engine::Node*> nodes = hud_.nodes;
    if (hud_.orderTicket) nodes.push_back(hud_.orderTicket);
    counter_scene::hideOrRestore(nodes, visible);
}

engine::Node* RecurringEventCounterLayer::orderTicketButton() const { return hud_.orderTicket; }

// ---- the kitchen -----------------------------------------------------------------------------------------------

void RecurringEventCounterLayer::buildKitchen() {
    namespace d = recurringcounter_detail;
    GameManager* manager = GameManager::getInstance();
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    // A set, so a topping named twice in the level's row is offered once. Names missing from the
    // code map are logged and left out, and the session still runs with the rest.
    std::set<int> toppings;
    for (const std::string& code : level_.names) {
        const auto found = codes.find(code);
        if (found != codes.end()) toppings.insert(found->second);
        else engine::logOnce("time-attack-topping-" + code, "Time attack: no topping is written \"%s\"", code.c_str());
    }
    // The skins are loaded before the drawer is made, so that they are ready when the toppings are
    // built.
    ToppingSkins::getInstance()->load(*manager, *PlayerProfile::getInstance());
    counter_scene::buildKitchenDrawer(this, this, toppings, kKitchenOptions, kDrawerZ, kitchen_, drawer_);
}

void RecurringEventCounterLayer::registerTouchListener() {
    // The three handlers follow one drag: picking up, moving, letting go. The order is served only
    // when dropBoxes returns true; any other release ends the drag without serving.
    counter_scene::addTouchHandlers(
        this, [this](engine::Touch* touch) { return pickUpBoxes(touch); },
        [this](engine::Touch* touch) { moveBoxes(touch); },
        [this](engine::Touch*) {
            if (dropBoxes()) serveOrder();
        });
}

engine::Vec2 RecurringEventCounterLayer::getMeterPositionA() {
    // Without a gem meter this gives (0, 0), so a caller cannot tell a missing meter from one at
    // the origin.
    return hud_.gemMeter ? hud_.gemMeter->getPosition() : engine::Vec2();
}

// ---- the intro ---------------------------------------------------------------------------------------------------

void RecurringEventCounterLayer::startSessionIntro() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Players who have seen the hints go straight to the countdown. For the others the countdown
    // waits until the second hint is closed.
    if (profile->getBool(kTutorialSeenFlag, false)) {
        startCountdown();
        return;
    }
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The step is set before the listeners are called, because closing a hint does nothing more
    // than hide the banner unless the tutorial is still at that hint's step.
    tutorial->active = true;
    tutorial->step = kFirstTutorialStep;
    for (TutorialSystem::TutorialListener* listener : TutorialSystem::TutorialListener::getListeners())
        listener->showTimeAttackSessionHint1();
    // Set as soon as the first hint is up, not after the last one.
    profile->setBool(kTutorialSeenFlag, true, true);
}

void RecurringEventCounterLayer::showTimeAttackSessionHint1() {
    const CSVManager* lines = CSVManager::getInstance();
    // The first hint's line has a place for the event's title, which is filled in here; the second
    // hint's line is used as it is.
    showSessionTutorial(formatLocalized(lines->getMiscLine("time_attack_session_tutorial1"),
                                        lines->getPopupLine("time_attack_popup_title")),
                        hud_.customersPanel, kFirstTutorialStep);
}

void RecurringEventCounterLayer::showTimeAttackSessionHint2() {
    showSessionTutorial(CSVManager::getInstance()->getMiscLine("time_attack_session_tutorial2"), hud_.scorePanel,
                        kSecondTutorialStep);
}

void RecurringEventCounterLayer::showSessionTutorial(const std::string& text, engine::Node* target, int step) {
    namespace d = recurringcounter_detail;
    showDialogBanner(text);
    // Without a panel to point at, the hint falls back to the layer's centre with an empty cut-out
    // size.
    engine::Vec2 at(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    engine::Size size;
    if (target) {
        // The box is in the panel's parent's coordinates. That fits because the HUD panels and the
        // overlay are both direct children of this layer; a target nested deeper would need
        // converting.
        const engine::Rect box = target->getBoundingBox();
        at = engine::Vec2(box.getMidX(), box.getMidY());
        size = box.size;
    }
    TutorialOverlay* overlay = TutorialOverlay::create(at, size, [this, step] {
        hideDialogBanner();
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // Guards against a late or repeated callback: once the tutorial has moved on, closing this
        // overlay neither advances it again nor starts a second countdown.
        if (tutorial->step != step) return;
        tutorial->nextStep();
        if (step == kSecondTutorialStep) startCountdown();
    });
    if (!overlay) {
        // Without the cut-out the banner alone stays a moment, and the session goes on.
        scheduleOnce(
            [this, step](float) {
                // The timer's key includes the step number, so the two hints' timers stay
                // separate.
                hideDialogBanner();
                TutorialSystem* tutorial = TutorialSystem::getInstance();
                if (tutorial->step == step) tutorial->nextStep();
                if (step == kSecondTutorialStep) startCountdown();
            },
            2.0f, "session_tutorial_" + std::to_string(step));
        return;
    }
    overlay->setName("sessionTutorial");
    addChild(overlay, d::kTutorialZ);
    TutorialSystem::getInstance()->addOverlayNodes({overlay});
}

void RecurringEventCounterLayer::startCountdown() {
    namespace d = recurringcounter_detail;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Pictures that are not in the cache are left out, and each one missing shortens the countdown
    // by a second. With none at all an empty sprite still runs the fades, so the first customer
    // comes after 0.9 seconds.
    std::vector<engine::SpriteFrame*> shown;
    for (const char* name : d::kCountdownFrames)
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) shown.push_back(frame);
    engine::Sprite* countdown =
        shown.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(shown.front());
    std::vector<engine::FiniteTimeAction*> steps;
    if (countdown) {
        countdown->setName("countdown");
        countdown->setOpacity(0);
        countdown->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        // One below the wipe, which covers the digits if the two overlap.
        addChild(countdown, kOverlayZ - 1);
        steps.push_back(engine::FadeIn::create(d::kCountdownFade));
        if (!shown.empty()) {
            engine::Animation* animation = engine::Animation::createWithSpriteFrames(shown, d::kCountdownFrameSeconds);
            steps.push_back(engine::Animate::create(animation));
        }
        steps.push_back(engine::FadeOut::create(d::kCountdownFade));
        steps.push_back(engine::DelayTime::create(d::kCountdownFade));
        // The customer is called from the sprite's own actions. The sprite is a child of this
        // layer, so the captured pointer is good for as long as the sequence runs.
        steps.push_back(engine::CallFunc::create([this] {
            currentVisit_ = nextVisit();
            spawnCustomer(currentVisit_);
        }));
        // Must stay last: removing the sprite stops its actions, and a step placed after this one
        // would not run.
        steps.push_back(engine::RemoveSelf::create());
        countdown->runAction(engine::Sequence::create(steps));
    }
    scheduleOnce([](float) { AudioManager::getInstance()->playEffect("Audio/countdown"); }, d::kCountdownSoundDelay,
                 "countdown_audio");
    AudioManager* audio = AudioManager::getInstance();
    // Whatever was playing stops at once, even if no new track follows, so the countdown is heard
    // without music under it.
    audio->stopMusic();
    // With the volume at zero the track is not scheduled at all; turning the volume up later does
    // not start it from here.
    if (PlayerProfile::getInstance()->getMusicVolume() > 0) {
        scheduleOnce(
            [](float) {
                // The track is chosen when the timer fires, not when it is set, so it follows the
                // profile as it is at that moment.
                AudioManager::getInstance()->playMusic(
                    DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                        .track(d::kSessionMusicRequest));
            },
            d::kMusicDelay, "play_background");
    }
}

// ---- every frame, the keyboard and the share picture --------------------------------------------------------------

void RecurringEventCounterLayer::update(float dt) {
    orderTimer_ += dt;
    if (hud_.gemMeter) hud_.gemMeter->refresh(dt);
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // Once the customer is served the label keeps its last value until an unserved one stands at
    // the counter.
    if (customer && !customer->served && hud_.happinessLabel) {
        // The cast cuts the fraction off: a patience of 0.756 shows 75%, and 100% needs the full
        // 1.0.
        const int percent = static_cast<int>(customer->getPatience() * 100.0f);
        hud_.happinessLabel->setString(std::to_string(percent) + "%");
    }
}

void RecurringEventCounterLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Keeps the key press from reaching other listeners, which might act on the same Escape.
    if (event) event->stopPropagation();
    showQuitPrompt();
}

void RecurringEventCounterLayer::shareInterior() {
    // Takes two pictures of the same moment, one with the HUD and one of the bare shop. The HUD is
    // turned on first so that the first picture has it whatever its state was.
    setHudVisible(true);
    engine::RenderTexture* withHud = captureScreen();
    // Holds the first picture through the second capture and the making of the share scene. The
    // release at the end of the method balances it, so an early return added in between would leak
    // the texture.
    if (withHud) withHud->retain();
    setHudVisible(false);
    if (drawer_) drawer_->setVisible(false);
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // The bubble is hidden and shown by its own calls beside the customer's, and a customer may
    // have none.
    AdvButton* bubble = customer ? customer->getBubble() : nullptr;
    if (customer) customer->setVisible(false);
    if (bubble) bubble->setVisible(false);
    engine::RenderTexture* clean = captureScreen();
    // Everything is put back before the share scene is pushed, so the counter is whole again when
    // the player returns to it.
    if (customer) customer->setVisible(true);
    if (bubble) bubble->setVisible(true);
    setHudVisible(true);
    if (drawer_) drawer_->setVisible(true);
    // Only the bare picture is required. The one with the HUD may be null and is handed on as it
    // is.
    if (clean) {
        if (engine::Scene* share = ShareLayer::createScene(clean, withHud))
            engine::Director::getInstance()->pushScene(share);
    } else {
        engine::logOnce("time-attack-share", "Time attack: the shop's picture could not be taken to share");
    }
    if (withHud) withHud->release();
}
