/*
 * Runs the calm mode's shop counter, where the daylight follows a cycle that repeats without
 * closing the shop. init() prepares the day's data, builds the interior, the HUD and the kitchen,
 * hooks up input and named events, and then starts the customers, at once or after a two-tap
 * tutorial. update() adds up the elapsed time, from which the daylight, the sun meter and the
 * street's crowd hour are worked out. The interior, the drawer and most HUD parts may be missing,
 * so the methods test them before use. The pause menu and the photo's share screen are pushed as
 * scenes over this one, which stays alive beneath them.
 */
#include "counter/ZenCounterLayer.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/CounterSharedTickets.h"
#include "counter/DrawerLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/achievements/AchievementSystem.h"
#include "game/SheetHolds.h"
#include "game/days/DayRules.h"
#include "game/days/DayScenes.h"
#include "game/days/DayWeather.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/dialogue/DialogueSystem.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/calm/CalmCounterOpening.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/LateRemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/calm/CalmModeRules.h"
#include "game/decor/DecorManager.h"
#include "game/events/DayMusic.h"
#include "game/events/SeasonStories.h"
#include "game/orders/OrderQueue.h"
#include "game/money/DayLedger.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialOverlay.h"
#include "title/ShareLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/DialogBanner.h"
#include "ui/MusicFade.h"
#include "ui/PauseMenuLayer.h"
#include "ui/PromptLayer.h"
#include "ui/SceneCapture.h"
#include "game/days/ClockText.h"
#include "game/story/StoryProgress.h"
#include "game/days/DayLength.h"
#include "game/toppings/ToppingSkins.h"

namespace zencounter_detail {

constexpr int kOverlayZ = 4;
// One above the tap overlay's 4, so the tutorial's mock home button and hand stay bright while the
// shop is dimmed.
constexpr int kMockMenuZ = 5;
constexpr int kFlashZ = 1000;
constexpr int kHintZ = 1000;
constexpr float kPromptFadeSeconds = 0.3f;
constexpr uint8_t kOverlayOpacity = 128;
constexpr int kDayMusicKind = 0;
// These are the fades before a new track starts: one second ahead of the opening jingle, two for a
// plain restart, one when the track is swapped.
constexpr float kJingleFadeSeconds = 1.0f;
constexpr float kMusicFadeSeconds = 2.0f;
constexpr float kDecorMusicFadeSeconds = 1.0f;
constexpr const char* kStartOfDaySound = "Audio/Start Of The Day";
constexpr const char* kCameraSound = "Audio/Camera";
const engine::Color3B kSunColour(250, 210, 104);
const engine::Color3B kPanelText(240, 229, 238);
const engine::Color3B kScoreText(79, 23, 29);
// The story stages whose street holds a waiting crowd.
constexpr int kCrowdStages[] = {4, 8};
constexpr int kCrowdOpeningHour = 12;
// Winter mornings that snow, out of ten.
constexpr int kSnowDaysInTen = 3;

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

// A score label centred on its panel at (0.53, 0.56), fitted into 0.9 of `widest`.
engine::Label* addScoreLabel(engine::Sprite* panel, const std::string& name, const std::string& text, float widest) {
    // A missing panel gives no label, so both score labels can be null.
    if (!panel) return nullptr;
    AdvLabel* label = AdvLabel::create(fontName(), text);
    if (!label) return nullptr;
    label->setName(name);
    // The font size must be set before the width is measured below, or the fitting would use the
    // wrong width.
    label->setFontSize(0.35f * panel->getContentSize().height);
    label->setColor(kScoreText);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(panel->getContentSize().width * 0.53f, panel->getContentSize().height * 0.56f);
    // With `widest` at 400 the limit is 360, so a label 450 wide is scaled to 0.8. A `widest` of
    // 0, passed when there is no day panel, leaves the label at full size.
    if (label->getContentSize().width > widest * 0.9f && widest > 0)
        label->setScale(widest * 0.9f / label->getContentSize().width);
    panel->addChild(label);
    return label;
}

}  // namespace zencounter_detail

// ---- making the scene ------------------------------------------------------------------------------------------

engine::Scene* ZenCounterLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName("calmMode");
    if (ZenCounterLayer* layer = create()) scene->addChild(layer);
    return scene;
}

ZenCounterLayer* ZenCounterLayer::create() { return engine::createAndInit<ZenCounterLayer>(); }

bool ZenCounterLayer::init() {
    if (!Layer::init()) return false;
    setName("zenCounter");
    // Taken before the heavy work, so the time logged in onEnter() covers the sheets, the orders
    // and the building of the shop.
    loadStartMs_ = ClockText::wallMillis();
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();

    // As at the day's counter: a start that missed the server's configuration asks again.
    LateRemoteConfig::requestIfMissing();
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    DayLedger::getInstance().startDay();
    day_ = manager->getDay();
    closingHour_ = DayRules(*manager, *PlayerProfile::getInstance()).getClosingHour();
    // At least one second, so that dividing the elapsed time by the cycle cannot divide by zero.
    cycleLength_ = std::max(1.0f, DayLength(manager->dayLengths(), *profile).seconds(day_));
    profile->setRainingToday(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday());
    CalmCounterOpening::repairOlderSave(*manager, *profile, static_cast<uint32_t>(day_));
    SheetHolds::getInstance()->load("Counter Sprites");
    // The name is kept in a field so that the destructor releases the very sheet loaded here, even
    // if the player has changed the tablet's case in the meantime.
    tabletCaseSheet_ = profile->getCurrentMyPadCase(false);
    if (!tabletCaseSheet_.empty()) SheetHolds::getInstance()->load(tabletCaseSheet_);
    // Tells the destructor that the holds were taken. A layer whose base init failed returns
    // before this and must not release sheets it never loaded.
    sheetsHeld_ = true;
    // Cleared before the queue is generated, so that yesterday's characters are gone when the new
    // orders are made.
    QuestSystem::getInstance()->clearCharactersToday();
    OrderQueue::getInstance()->generate(*manager, *profile, day_);

    // The order matters: the music below asks the interior for a decor track, and the listeners
    // act on the drawer and the HUD built here.
    buildInterior();
    buildHud();
    buildKitchen();
    registerListeners();
    scheduleUpdate();
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    profile->setZuzuzWarmerUsed(false);
    profile->resetTodayAverageScore();
    // The calm shop starts its own day: the helper's price and the day's served count start again; the
    // chapter-5 hint keeps its price.
    AnswerPrices::getInstance().resetCounterDayPrices(false);
    AchievementSystem::getInstance()->resetDailyVariables();
    // The proposal's day dresses the shop for the proposal here too.
    if (SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isValentineProposalDue())
        DecorManager::getInstance()->applyZenSet();
    // Comes after the proposal's decorations, because a track played by the decor takes the place
    // of the day's music.
    playBackgroundMusic(true);

    // The flag is missing on the first visit and then reads as false, so the tutorial runs and
    // starts the customers itself when it ends.
    if (profile->getBool(kTutorialSeenFlag, false)) startCustomers();
    else startTutorial();
    return true;
}

ZenCounterLayer::~ZenCounterLayer() {
    if (sheetsHeld_) {
        // Gives back the holds taken in init(), one for one; an empty case name was not loaded and
        // is skipped here too.
        SheetHolds* holds = SheetHolds::getInstance();
        holds->unload("Counter Sprites");
        if (!tabletCaseSheet_.empty()) holds->unload(tabletCaseSheet_);
    }
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Custom event listeners are not tied to a node, so they outlive the layer unless removed
    // here, and their handlers would then run on a destroyed object. The keyboard listener is
    // bound to this node and goes with it.
    for (engine::EventListenerCustom* listener : listeners_) events->removeEventListener(listener);
}

void ZenCounterLayer::onEnter() {
    Layer::onEnter();
    // onEnter() runs again when a pushed scene, such as the pause menu, is popped; the flag keeps
    // that from logging a false loading time.
    if (!loadTimeLogged_) {
        loadTimeLogged_ = true;
        engine::log("Loading time is: %llu ms",
                    static_cast<unsigned long long>(ClockText::wallMillis() - loadStartMs_));
    }
    // Done on each entry, so the badge follows what the player has seen in a scene shown over this
    // one.
    scheduleOnce([this](float) { refreshMenuBadge(); }, 0.01f, "counter-layer-on-enter");
}

// ---- the shop and the HUD --------------------------------------------------------------------------------------

void ZenCounterLayer::buildInterior() {
    interior_ = ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(),
                                               StoryProgress(*PlayerProfile::getInstance()).storyStage(false),
                                               ShopInteriorController::configFromProfile());
    if (!interior_) return;
    // As at the day's counter: the view's width across the scene, hanging from the top-left corner.
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The scale is the scene's width over the view's: a view 2000 wide in a scene 1000 wide is
    // drawn at 0.5. A view without width keeps its own scale instead of dividing by zero.
    const engine::Size view = interior_->getContentSize();
    interior_->setScale(view.width > 0 ? getContentSize().width / view.width : 1.0f);
    interior_->setPosition(origin.x, origin.y + getContentSize().height);
    // The weather as at the day's counter: snow on three winter mornings in ten and no rain in winter.
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active()) {
        // The draw is made when the interior is built and is not stored, so a later visit on the
        // same winter day can turn out differently.
        if (randomInt(10) < zencounter_detail::kSnowDaysInTen) interior_->startSnow();
    } else if (DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday()) {
        interior_->startRain();
    }
    // The stages differ from one another, so at most one matches and the crowd is started once at
    // most.
    for (int stage : zencounter_detail::kCrowdStages)
        if (interior_->getStoryStage() == stage) {
            interior_->startStreetPassers();
            interior_->setCrowdLevel(zencounter_detail::kCrowdOpeningHour);
        }
    // The calm counter keeps no tablet and no plant on the counter.
    interior_->hideMypadDevice();
    interior_->hideCounterPlant();
    addChild(interior_);
}

void ZenCounterLayer::buildHud() {
    const float scale = getAspectScale();
    const float margin = 0.02f * getContentSize().width;
    const float top = getContentSize().height;
    // On a screen with a notch the panel starts at the safe area's edge; elsewhere it keeps half a
    // margin, which is 1% of the scene's width.
    const float left = hasSafeAreaInsets()
                           ? engine::Director::getInstance()->getOpenGLView()->getSafeAreaRect().getMinX()
                           : margin / 2;
    // Built first because the other HUD parts measure it: its width limits the score labels, and
    // the order ticket stands to its right.
    buildDayPanel(scale, left, top);
    buildMenuAndScores(scale, margin, top);
    // These nodes are shown and hidden together. The event column and the ticket are added by
    // setHudVisible() itself, and the close button is left out because it follows the drawer.
    for (engine::Node* node :
         {static_cast<engine::Node*>(hud_.dayPanel), static_cast<engine::Node*>(hud_.menu),
          static_cast<engine::Node*>(hud_.bestPanel), static_cast<engine::Node*>(hud_.currentPanel)})
        if (node) hud_.nodes.push_back(node);
}

void ZenCounterLayer::buildDayPanel(float scale, float left, float top) {
    namespace d = zencounter_detail;
    hud_.dayPanel = engine::Sprite::createWithSpriteFrameName("ui/HUD/day_full");
    if (!hud_.dayPanel) return;
    hud_.dayPanel->setName("dayPanel");
    hud_.dayPanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.dayPanel->setScale(scale);
    hud_.dayPanel->setPosition(left, top);
    addChild(hud_.dayPanel, kHudZ);
    const engine::Size panel = hud_.dayPanel->getContentSize();
    // The backdrop and the meter share this point, so the radial meter uncovers the backdrop
    // exactly as it empties.
    const engine::Vec2 sunAt(panel.width * 0.182f, panel.height * 0.543f);
    if (auto* back = engine::Sprite::createWithSpriteFrameName("ui/HUD/UI2_sun_back")) {
        back->setPosition(sunAt);
        hud_.dayPanel->addChild(back);
    }
    if (auto* sun = engine::Sprite::createWithSpriteFrameName("ui/HUD/sun")) {
        hud_.sun = engine::ProgressTimer::create(sun);
        hud_.sun->setName("sunMeter");
        hud_.sun->setType(engine::ProgressTimer::Type::RADIAL);
        hud_.sun->setReverseDirection(true);
        // Full until the first update(), which from then on sets the percentage and the direction
        // on each frame.
        hud_.sun->setPercentage(100.0f);
        hud_.sun->setColor(d::kSunColour);
        hud_.sun->setPosition(sunAt);
        hud_.dayPanel->addChild(hud_.sun);
    }
    if (AdvLabel* label = AdvLabel::create(d::fontName(), CSVManager::getInstance()->getMiscLine("zen_mode"))) {
        label->setName("modeLabel");
        // The size follows the panel: at a height of 100 it is 0.45 * 0.78 * 100 = 35.1. It is set
        // before the width is measured for the fitting below.
        label->setFontSize(0.45f * 0.78f * panel.height);
        label->setColor(d::kPanelText);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(panel.width * 0.36f, panel.height * 0.604f);
        const float widest = panel.width * 0.59f;
        // A panel 400 wide leaves 236 for the text, so a label 295 wide is scaled to 0.8; a
        // shorter one is not enlarged.
        if (label->getContentSize().width > widest) label->setScale(widest / label->getContentSize().width);
        hud_.dayPanel->addChild(label);
    }
}

void ZenCounterLayer::buildMenuAndScores(float scale, float margin, float top) {
    namespace d = zencounter_detail;
    const engine::Size size = getContentSize();
    const float inset = hasSafeAreaInsets()
                            ? size.width - engine::Director::getInstance()->getOpenGLView()->getSafeAreaRect().getMaxX()
                            : margin / 2;
    // The right edge of the next item. Each item made moves it left by its scaled width and a
    // margin, and a missing one leaves it alone, so no gap appears. In a scene 1000 wide without
    // insets it starts at 990; a menu button 100 wide at scale 0.5 moves it to 920.
    float right = size.width - inset;
    hud_.menu = AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (hud_.menu) {
        hud_.menu->setName("menuButton");
        hud_.menu->setIcon("ui/icon_menu", "ui/icon_menu");
        hud_.menu->setClickSound("Audio/Button Forward", 1.0f);
        hud_.menu->setAnchorPoint(engine::Vec2(1, 1));
        hud_.menu->setScale(scale);
        hud_.menu->setPosition(engine::Vec2(right, top));
        if (auto* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
            // refreshMenuBadge() and hideMenuBadge() find the badge by this tag. It starts hidden,
            // and the refresh after onEnter() decides whether it shows.
            badge->setTag(kBadgeTag);
            badge->setPosition(0, hud_.menu->getContentSize().height * 0.5f);
            badge->setVisible(false);
            hud_.menu->addChild(badge);
        }
        onRelease(hud_.menu, [this] { openPauseMenu(); });
        addChild(hud_.menu, kMenuZ);
        right -= margin + scale * hud_.menu->getContentSize().width;
    }
    const float panelWidest = hud_.dayPanel ? hud_.dayPanel->getContentSize().width : 0.0f;
    // Changes `right` through its reference capture, so the order of the calls is the order on
    // screen: the best score next to the menu button, the current score to the left of it.
    auto scorePanel = [&](const char* frame, const char* name) -> engine::Sprite* {
        engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(frame);
        if (!panel) return nullptr;
        panel->setName(name);
        panel->setAnchorPoint(engine::Vec2(1, 1));
        panel->setScale(scale);
        panel->setPosition(right, top);
        addChild(panel, kMenuZ);
        right -= margin + scale * panel->getContentSize().width;
        return panel;
    };
    hud_.bestPanel = scorePanel("ui/zen_highest_score", "bestScorePanel");
    hud_.bestLabel =
        d::addScoreLabel(hud_.bestPanel, "bestScore",
                         std::to_string(PlayerProfile::getInstance()->getZenModeHighestScore()), panelWidest);
    hud_.currentPanel = scorePanel("ui/zen_current_score", "currentScorePanel");
    hud_.currentLabel = d::addScoreLabel(hud_.currentPanel, "currentScore", "0", panelWidest);

    // The column begins a margin below the menu button, or at the top of the scene when there is
    // no button.
    hud_.eventButtons = addEventColumn(hud_.menu ? hud_.menu->getBoundingBox().getMinY() - margin : top);

    hud_.ticket = engine::ui::Button::create("Counter/HUD_Ticket", "Counter/HUD_Ticket", "Counter/HUD_Ticket",
                                             engine::ui::Widget::TextureResType::PLIST);
    if (hud_.ticket) {
        hud_.ticket->setName("orderTicket");
        // The anchor lies at 95% of the ticket's height, so its top twentieth reaches past the
        // scene's upper edge.
        hud_.ticket->setAnchorPoint(engine::Vec2(0, 0.95f));
        // The bounding box includes the day panel's scale, which its content size would not.
        const float left = hud_.dayPanel ? hud_.dayPanel->getBoundingBox().getMaxX() + margin / 2 : margin;
        hud_.ticket->setPosition(engine::Vec2(left, top));
        hud_.ticket->setVisible(false);
        hud_.ticket->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) showBigTicket();
        });
        addChild(hud_.ticket, kHudZ);
    }

    hud_.closeButton = AdvButton::create("ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal");
    if (hud_.closeButton) {
        hud_.closeButton->setName("closeButton");
        hud_.closeButton->setScale9Enabled(true);
        const engine::Color4B text(d::kScoreText.r, d::kScoreText.g, d::kScoreText.b, 255);
        hud_.closeButton->setTitle(I18N::translate("Close", "Button label"), d::fontName(), 0.45f, text, text);
        // Being a nine-slice button, it grows by content size rather than by scale, which keeps
        // its corners from being stretched.
        const engine::Size bigger = hud_.closeButton->getContentSize() * 1.5f;
        hud_.closeButton->setContentSize(bigger);
        // The position is the button's centre, so half its size on both axes sets it flush in the
        // lower left corner.
        hud_.closeButton->setPosition(engine::Vec2(bigger.width / 2, bigger.height / 2));
        hud_.closeButton->setVisible(false);
        onRelease(hud_.closeButton, [this] {
            // The button is hidden at once, without waiting for the drawer to finish closing, so a
            // second tap cannot ask again.
            if (drawer_) drawer_->close(nullptr);
            if (hud_.closeButton) hud_.closeButton->setVisible(false);
        });
        addChild(hud_.closeButton, kHudZ);
    }
}

void ZenCounterLayer::setHudVisible(bool visible) {
    // Works on a copy, so the column and the ticket are not added to the stored list again on each
    // call.
    std::vector<engine::Node*> nodes = hud_.nodes;
    if (hud_.eventButtons) nodes.push_back(hud_.eventButtons);
    if (hud_.ticket) nodes.push_back(hud_.ticket);
    counter_scene::hideOrRestore(nodes, visible);
}

// Shows the HUD, and leaveKitchenMode() hides it. hudShown_ lets only a real change through, so a
// repeated call does not touch the nodes. update() reads the same flag to leave the event column
// alone while the HUD is hidden.
void ZenCounterLayer::enterKitchenMode() {
    if (hudShown_) return;
    hudShown_ = true;
    setHudVisible(true);
}

void ZenCounterLayer::leaveKitchenMode() {
    if (!hudShown_) return;
    hudShown_ = false;
    setHudVisible(false);
}

engine::Node* ZenCounterLayer::orderTicketButton() const { return hud_.ticket; }

// ---- the kitchen -----------------------------------------------------------------------------------------------

void ZenCounterLayer::buildKitchen() {
    GameManager* manager = GameManager::getInstance();
    // The skins are loaded before the kitchen that shows the toppings is built.
    ToppingSkins::getInstance()->load(*manager, *PlayerProfile::getInstance());
    counter_scene::buildKitchenDrawer(this, this, {}, kKitchenOptions, kDrawerZ, kitchen_, drawer_);
}

void ZenCounterLayer::registerListeners() {
    // Picking up decides whether the touch is taken, and the later phases follow only a touch that
    // was. The order is finished when dropBoxes() reports true; another drop changes nothing here.
    counter_scene::addTouchHandlers(
        this, [this](engine::Touch* touch) { return pickUpBoxes(touch); },
        [this](engine::Touch* touch) { moveBoxes(touch); },
        [this](engine::Touch*) {
            if (dropBoxes()) finishOrder();
        });
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    // Bound to this node, the listener is paused while another scene covers the counter, so Escape
    // there does not open this layer's question.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    listen("kitchen_preparation", [this](engine::EventCustom*) {
        // A repeated event while the drawer is open is ignored. The close button is shown from the
        // drawer's own callback, not right away.
        if (!drawer_ || drawer_->isOpen()) return;
        drawer_->open(true, [this] {
            if (hud_.closeButton) hud_.closeButton->setVisible(true);
        });
    });
    listen("start_day", [this](engine::EventCustom*) { startCustomers(); });
    listen("PLAY_BGM", [this](engine::EventCustom*) { playBackgroundMusic(false); });
    // This event and the next take the badge off without changing the profile, so the next
    // refreshMenuBadge() decides afresh from the saved values.
    listen("NEW_RECIPE_FOUND", [this](engine::EventCustom*) { hideMenuBadge(); });
    listen("NEW_SPECIAL_CHARACTER_VIEWED", [this](engine::EventCustom*) { hideMenuBadge(); });
    listen("BGM_CHECK", [this](engine::EventCustom*) { onBgmCheck(); });
    listen("UPDATE_TABLET", [this](engine::EventCustom*) { refreshMypadDevice(); });
    listen("SHARE_INTERIOR", [this](engine::EventCustom*) { onPhotoTaken(); });
}

// Registers a custom event and remembers its listener. Handlers here capture `this`, so events
// must be added through this method for the destructor to remove them.
void ZenCounterLayer::listen(const char* name, const std::function<void(engine::EventCustom*)>& handler) {
    if (engine::EventListenerCustom* listener = getEventDispatcher()->addCustomEventListener(name, handler))
        listeners_.push_back(listener);
}

void ZenCounterLayer::refreshMypadDevice() {
    if (CounterQuestTablet* tablet = interior_ ? interior_->getMypadDevice() : nullptr) tablet->refresh();
}

// ---- the first entry's two taps ---------------------------------------------------------------------------------

void ZenCounterLayer::startTutorial() {
    // The first of two taps. With a minimum of 0 seconds the first tap inside the overlay already
    // counts, and it leads to the menu step.
    showTapOverlay(
        this, [this] { showMenuTutorialStep(); }, 0.0f);
    showDialogBanner(CSVManager::getInstance()->getMiscLine("zen_mode_tutorial_line_1"));
}

void ZenCounterLayer::showMenuTutorialStep() {
    namespace d = zencounter_detail;
    // The first step's overlay and banner go before the second step puts up its own.
    removeTapOverlay();
    hideDialogBanner();
    const float scale = getAspectScale();
    // Without a menu button the mock entries hang from the scene's top right corner instead of the
    // button's lower right one.
    engine::Vec2 corner(getContentSize().width, getContentSize().height);
    if (hud_.menu) corner = engine::Vec2(hud_.menu->getBoundingBox().getMaxX(), hud_.menu->getBoundingBox().getMinY());
    engine::Node* last = nullptr;
    const char* icons[] = {"ui/settings_icon_white", "ui/home_icon_white"};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("ui/dropdown_purple_buttons");
        if (!button) continue;
        button->setName(i == 0 ? "mockSettings" : "mockHome");
        button->setAnchorPoint(engine::Vec2(1, 1));
        button->setScale(scale);
        const float step = 1.2f * button->getContentSize().height * scale;
        // A button 100 high at scale 0.5 gives a step of 60. The settings button hangs 12 below
        // the menu button and the home button another 60 lower, which leaves a gap of 10 between
        // them.
        corner.y -= i == 0 ? step * 0.2f : step;
        button->setPosition(corner);
        if (auto* icon = engine::Sprite::createWithSpriteFrameName(icons[i])) {
            icon->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(icon);
        }
        // The settings button goes in at the HUD's level and the home button above the dimming
        // overlay, so the eye is drawn to the way out.
        addChild(button, i == 0 ? kHudZ : d::kMockMenuZ);
        tutorialSprites_.push_back(button);
        last = button;
    }
    if (engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("ui/tutorialhand")) {
        hand->setName("mockHand");
        hand->setFlippedX(true);
        hand->setAnchorPoint(engine::Vec2(0.89f, 0.89f));
        hand->setRotation(-15.0f);
        hand->setScale(scale);
        // The hand points at the last button that could be made, normally the home button.
        if (last) hand->setPosition(last->getBoundingBox().getMinX(), last->getBoundingBox().getMidY());
        addChild(hand, d::kMockMenuZ);
        tutorialSprites_.push_back(hand);
    }
    showTapOverlay(
        this, [this] { finishTutorial(); }, 0.0f);
    showDialogBanner(CSVManager::getInstance()->getMiscLine("zen_mode_tutorial_line_2"));
}

void ZenCounterLayer::finishTutorial() {
    for (engine::Node* sprite : tutorialSprites_) sprite->removeFromParent();
    // The sprites have just left the scene and may be gone, so the pointers must not be kept.
    tutorialSprites_.clear();
    removeTapOverlay();
    hideDialogBanner();
    startCustomers();
    // Set at the end, so a tutorial left halfway is shown again on the next visit.
    PlayerProfile::getInstance()->setBool(kTutorialSeenFlag, true, false);
}

void ZenCounterLayer::showTapOverlay(engine::Node* parent, std::function<void()> onTap, float minimumSeconds) {
    namespace d = zencounter_detail;
    // One overlay at a time: tapOverlay_ can hold just one, and an older one would otherwise stay
    // on screen and keep swallowing touches.
    removeTapOverlay();
    if (!parent) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Larger than the screen on purpose. With the view and the window both 1000 wide it is 2000
    // wide and, moved left by 500 below, spans -500 to 1500, so the dimming shows no side edge.
    tapOverlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kOverlayOpacity), visible.width + window.width,
                                             visible.height + window.height);
    if (!tapOverlay_) return;
    tapOverlay_->setName("tapOverlay");
    tapOverlay_->setPosition(-visible.width / 2, 0);
    parent->addChild(tapOverlay_, d::kOverlayZ);
    const uint32_t shownAt = getServerTime();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Keeps the tap from also reaching the counter and the HUD below, so nothing else can be used
    // until the overlay goes.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The handler holds its own overlay, because the field is cleared or points to a newer one
    // once the step changes.
    engine::LayerColor* overlay = tapOverlay_;
    touches->onTouchEnded = [overlay, onTap, minimumSeconds, shownAt](engine::Touch* touch, engine::Event*) {
        if (minimumSeconds > 0 && static_cast<float>(getServerTime()) - static_cast<float>(shownAt) < minimumSeconds)
            return;
        const engine::Vec2 local = overlay->convertToNodeSpace(touch->getLocation());
        const engine::Rect area(engine::Vec2::ZERO, overlay->getContentSize());
        if (area.containsPoint(local) && onTap) onTap();
    };
    tapOverlay_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, tapOverlay_);
}

void ZenCounterLayer::removeTapOverlay() {
    if (!tapOverlay_) return;
    // The overlay may be removed from inside its own touch handler: it goes at the end of the frame.
    engine::LayerColor* overlay = tapOverlay_;
    // Cleared first, so showTapOverlay() can put up the next overlay while this one still waits to
    // be removed.
    tapOverlay_ = nullptr;
    overlay->setVisible(false);
    // The overlay stays in the scene a little longer; without its listeners a further tap cannot
    // run the step twice.
    overlay->getEventDispatcher()->removeEventListenersForTarget(overlay);
    overlay->runAction(engine::RemoveSelf::create());
}

// ---- the endless clock --------------------------------------------------------------------------------------------

void ZenCounterLayer::update(float dt) {
    elapsed_ += dt;
    // sunAt() turns the growing time into one light value that drives both the shop and the meter:
    // 0.25 sets the daylight to 0.25 and the meter to 25%. `reversed` picks the side from which
    // the meter fills.
    const CalmModeRules::Sun sun = CalmModeRules::sunAt(elapsed_, cycleLength_);
    if (interior_) interior_->setDaylight(sun.light);
    if (hud_.sun) {
        hud_.sun->setReverseDirection(sun.reversed);
        hud_.sun->setPercentage(sun.light * 100.0f);
    }
    // Without the test of hudShown_ this block would make the column visible again on the frame
    // after leaveKitchenMode() hid it.
    if (hud_.eventButtons && kitchen_ && drawer_ && hudShown_) {
        // x is the kitchen's centre in world space less half the drawer's width. It turns negative
        // as the kitchen moves left, and the column fades with it.
        const float drawerWidth = drawer_->getContentSize().width;
        const float x = kitchen_->convertToWorldSpace(engine::Vec2(kitchen_->getContentSize().width * 0.5f, 0)).x -
                        drawerWidth * 0.5f;
        if (x < 0 && drawerWidth > 0) {
            // The fade is complete after a sixth of the drawer's width. With a drawer 1200 wide, x
            // = -100 gives a fade of 127.5 and an opacity of 127; from -200 on the opacity is 0
            // and the column is hidden. The cap at 255 keeps the cast to a byte in range.
            const float fade = std::min(255.0f, std::fabs(x) / (drawerWidth / 6.0f) * 255.0f);
            const uint8_t opacity = static_cast<uint8_t>(255.0f - fade);
            hud_.eventButtons->setOpacity(opacity);
            hud_.eventButtons->setVisible(opacity > 0);
        } else {
            hud_.eventButtons->setOpacity(255);
            hud_.eventButtons->setVisible(true);
        }
    }
}

void ZenCounterLayer::updateCrowdForHour() {
    if (!interior_) return;
    const int stage = interior_->getStoryStage();
    // Other stages have no waiting crowd, so there is no level to set.
    if (std::find(std::begin(zencounter_detail::kCrowdStages), std::end(zencounter_detail::kCrowdStages), stage) ==
        std::end(zencounter_detail::kCrowdStages))
        return;
    // Keeps the part of the cycle now running: 250 seconds in a cycle of 100 is 2.5 cycles, which
    // gives 0.5, the middle of the day.
    const float fraction = cycleLength_ > 0 ? std::fmod(elapsed_ / cycleLength_, 1.0f) : 0.0f;
    const std::string clock = ClockText::format(fraction, closingHour_, false);
    int hour = stringToInt(clock.substr(0, clock.find(':')));
    // The crowd's level goes by afternoon hours on a 12-hour clock. A clock text of 15:20 gives 15
    // and so 3, the same as 3:20 in a language with the 12-hour clock.
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) hour -= 12;
    interior_->setCrowdLevel(hour);
}

// ---- music, keys, the menu and the photo ---------------------------------------------------------------------------

void ZenCounterLayer::playBackgroundMusic(bool jingle) {
    namespace d = zencounter_detail;
    musicName_ = DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                     .track(d::kDayMusicKind);
    const std::string decor = interior_ ? interior_->getPlayingMusicTrack() : std::string();
    // A track played by the shop's decor goes before the day's own music.
    if (!decor.empty()) musicName_ = decor;
    // A change still fading is dropped, so two requests in a row cannot both start a track.
    stopActionByTag(kMusicActionTag);
    // The lambda runs after the fade, when the field may already name another track, so it carries
    // its own copy.
    const std::string track = musicName_;
    auto play = engine::CallFunc::create([track, jingle] {
        AudioManager* audio = AudioManager::getInstance();
        audio->playMusic(track);
        // The fade has taken the volume down to 0, so the player's setting must be put back or the
        // new track would be silent.
        audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
        if (jingle) audio->playEffect(d::kStartOfDaySound);
    });
    engine::Action* fade = engine::Sequence::create(
        MusicFade::create(jingle ? d::kJingleFadeSeconds : d::kMusicFadeSeconds, 0.0f), play, nullptr);
    fade->setTag(kMusicActionTag);
    runAction(fade);
}

void ZenCounterLayer::onBgmCheck() {
    namespace d = zencounter_detail;
    std::string choice =
        DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .track(d::kDayMusicKind);
    const std::string decor = interior_ ? interior_->getPlayingMusicTrack() : std::string();
    if (!decor.empty()) choice = decor;
    // The same track goes on playing undisturbed, unlike in playBackgroundMusic(), which restarts
    // it.
    if (choice == musicName_) return;
    // Stored before the fade ends, so another check during the fade sees the new name and does not
    // begin the change again.
    musicName_ = choice;
    stopActionByTag(kMusicActionTag);
    auto play = engine::CallFunc::create([choice] {
        AudioManager::getInstance()->playMusic(choice);
        AudioManager::getInstance()->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    });
    engine::Action* fade = engine::Sequence::create(MusicFade::create(d::kDecorMusicFadeSeconds, 0.0f), play, nullptr);
    fade->setTag(kMusicActionTag);
    runAction(fade);
}

void ZenCounterLayer::refreshMenuBadge() {
    engine::Node* badge = hud_.menu ? hud_.menu->getChildByTag(kBadgeTag) : nullptr;
    if (!badge) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // New characters show as a counter ahead of its last seen value: 3 seen against 5 collected
    // shows the badge, 5 against 5 does not. A new recipe is enough by itself.
    badge->setVisible(profile->getLong("prev_collectible_character_counter", 0) <
                          profile->getLong("collectible_character_counter", 0) ||
                      profile->getBool("recipe_has_new", false));
}

void ZenCounterLayer::hideMenuBadge() {
    if (engine::Node* badge = hud_.menu ? hud_.menu->getChildByTag(kBadgeTag) : nullptr) badge->setVisible(false);
}

void ZenCounterLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stops the key here, so that listeners further along do not act on the same Escape.
    if (event) event->stopPropagation();
    showQuitPrompt();
}

void ZenCounterLayer::showQuitPrompt() {
    if (isQuitPromptOpen()) return;
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("zen_mode_quit_popup_body"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"), [](bool quit) {
            // "Resume" needs no action here; the counter has stayed beneath the prompt.
            if (quit) DayScenes::goToTitleScene();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    prompt->setOpacity(0);
    // The prompt starts fully transparent, so the fade has no first frame at full opacity.
    prompt->runAction(engine::FadeIn::create(zencounter_detail::kPromptFadeSeconds));
    addChild(prompt, kQuitPromptZ);
    quitPrompt_ = prompt;
}

// quitPrompt_ is not reset when the prompt closes, so having a parent is what tells an open one
// from one already dismissed.
bool ZenCounterLayer::isQuitPromptOpen() const { return quitPrompt_ && quitPrompt_->getParent(); }

// Pushes the pause menu in its own scene over a picture of this one. Returns the menu, or null
// with nothing pushed when it cannot be made.
engine::Node* ZenCounterLayer::pushPauseMenu(int mode) {
    engine::Vec2 position(getContentSize().width, getContentSize().height);
    if (hud_.menu) {
        const engine::Rect box = hud_.menu->getBoundingBox();
        // In world space, because the menu lives in another scene and this layer's coordinates
        // mean nothing there.
        position = convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // The menu unfolds from its own button where this one stood: the picture under it shows neither the button
    // nor its badge.
    const bool buttonShown = hud_.menu && hud_.menu->isVisible();
    if (hud_.menu) hud_.menu->setVisible(false);
    engine::RenderTexture* picture = captureSceneToTexture(this);
    // Puts back the earlier state rather than plain visible, so a button that was hidden with the
    // HUD stays hidden.
    if (hud_.menu) hud_.menu->setVisible(buttonShown);
    PauseMenuLayer* menu = PauseMenuLayer::create(picture, true, position, static_cast<PauseMenuMode>(mode), this);
    if (!menu) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    engine::Director::getInstance()->pushScene(scene);
    return menu;
}

void ZenCounterLayer::openPauseMenu() { pushPauseMenu(static_cast<int>(PauseMenuMode::Calm)); }

void ZenCounterLayer::onPhotoTaken() {
    namespace d = zencounter_detail;
    // The HUD is out of the way during the flash; the path without a flash has to bring it back
    // itself, as no sequence follows there.
    setHudVisible(false);
    auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0));
    if (!flash) {
        setHudVisible(true);
        return;
    }
    addChild(flash, d::kFlashZ);
    // The pictures are taken after the fade-out, when the flash is transparent, so it does not
    // whiten them. It is removed last, since the sequence runs on the flash itself.
    flash->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.07f), engine::FadeOut::create(0.25f), engine::CallFunc::create([this] {
            setHudVisible(true);
            engine::RenderTexture* withHud = captureScreen();
            // Held through the second capture and the making of the share scene, and released at
            // the end of this callback whether or not that scene was made.
            if (withHud) withHud->retain();
            // The same moment is taken twice, with the HUD and without it, so the share screen
            // gets both pictures. Without the clean one it is not opened.
            setHudVisible(false);
            engine::RenderTexture* clean = captureScreen();
            setHudVisible(true);
            if (clean)
                if (engine::Scene* share = ShareLayer::createScene(clean, withHud))
                    engine::Director::getInstance()->pushScene(share);
            if (withHud) withHud->release();
        }),
        engine::RemoveSelf::create(), nullptr));
    // Starting the sequence does not wait for it, so the sound comes with the flash and not after
    // it.
    AudioManager::getInstance()->playEffect(d::kCameraSound);
}

// ---- the tutorial system's questions --------------------------------------------------------------------------------

engine::Node* ZenCounterLayer::openPauseMenuShareButton() {
    // The tutorial opens the menu in its Day mode, while the menu button uses Calm. When no menu
    // could be made the cast gives null, and so does this method.
    auto* menu = dynamic_cast<PauseMenuLayer*>(pushPauseMenu(static_cast<int>(PauseMenuMode::Day)));
    return menu ? menu->getShareButton() : nullptr;
}

engine::Node* ZenCounterLayer::openPauseMenuRecipeBookButton() {
    auto* menu = dynamic_cast<PauseMenuLayer*>(pushPauseMenu(static_cast<int>(PauseMenuMode::Day)));
    return menu ? menu->getRecipeBookButton() : nullptr;
}

void ZenCounterLayer::showCustomerLine(const std::string& lineId) {
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // Without a customer at the counter there is nobody to speak, and the line is dropped.
    if (customer) customer->showDialogue(DialogueSystem::getInstance()->getLine(lineId));
}

void ZenCounterLayer::nextTutorialStep() {
    CounterQuestTablet* device = interior_ ? interior_->getMypadDevice() : nullptr;
    // A device that is absent, hidden or not taking taps counts as false, so the tutorial does not
    // wait for a tap the player cannot make.
    TutorialSystem::getInstance()->followTabletLine(device && device->isVisible() && device->isTappable());
}

// Hands out the device even while it is hidden; callers who need it on screen must check that
// themselves.
engine::Node* ZenCounterLayer::getTabletButton() { return interior_ ? interior_->getMypadDevice() : nullptr; }

void ZenCounterLayer::showTabletButtonHint(engine::Node* hint) {
    CounterQuestTablet* tablet = interior_ ? interior_->getMypadDevice() : nullptr;
    if (!tablet || !hint) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const engine::Vec2 at = tablet->getParent()->convertToWorldSpace(tablet->getPosition());
    // The tablet sits deep in the scaled interior, so its position goes through world space to the
    // scene's. The overlay is then added to this layer, which fits as long as the layer is not
    // moved within the scene.
    const engine::Vec2 local = running ? running->convertToNodeSpace(at) : at;
    // 1.8 times half the drawn width: a tablet 100 wide at scale 0.5 gives a radius of 45.
    const float radius = 1.8f * tablet->getContentSize().width * 0.5f * tablet->getScale();
    TutorialOverlay* overlay = TutorialOverlay::createSimple(local, radius, nullptr);
    if (overlay) addChild(overlay, zencounter_detail::kHintZ);
    // As a child of the tablet, the hint moves and scales with it.
    tablet->addChild(hint);
    std::vector<engine::Node*> nodes{hint};
    if (overlay) nodes.push_back(overlay);
    // The tutorial system is given the nodes to look after; the overlay is among them only if it
    // could be made.
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}

void ZenCounterLayer::sendDuvireIntroToKitchen() { showCustomerLine("duvire_intro_goto_kitchen"); }

void ZenCounterLayer::openOrderDrawer() {
    if (!drawer_) return;
    // Copied to a local so that the callback depends on the kitchen alone and not on this layer.
    KitchenLayer* kitchen = kitchen_;
    drawer_->open(false, [kitchen] {
        if (kitchen) kitchen->startDuvireTutorial();
    });
    // The kitchen scrolls right away, while its tutorial waits for the drawer's callback.
    if (kitchen_) kitchen_->scrollToOvenAndWarmer();
}

void ZenCounterLayer::closeOrderDrawer() {
    if (!drawer_) {
        // Without a drawer there is no closing to wait for, so the customer speaks at once and the
        // tutorial does not stall.
        showCustomerLine("duvire_intro_serveme");
        return;
    }
    // The line is spoken from the closing callback, so it does not start as soon as the drawer is
    // told to close.
    drawer_->close([this] { showCustomerLine("duvire_intro_serveme"); });
}
