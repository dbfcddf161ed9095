/*
 * Runs one night at the castle counter, from the row of the night table to the pop back to the
 * previous scene. The init step first checks the night and starts the session, and only then loads
 * art, music and views and books the first customer. The challenge mode read there steers the
 * rest: the impatient night shows the guest's patience as a face and a percentage, the countdown
 * night turns the clock into a timer. A session guest's arrival starts the timer,
 * updateTimeDisplay steps it, and running out opens a popup that sells more time or ends the
 * night. Leaving, quitting and finishing all meet in endNight, which does its work once.
 */
#include "core/RemoteConfig.h"
#include "counter/DraculaCastleLayer.h"

#include <algorithm>
#include <cstdio>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "decor/CounterQuestTablet.h"
#include "decor/GotDecorPopup.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/BatOverlay.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/art/SheetHolds.h"
#include "game/days/DayRunState.h"
#include "game/days/PlayedTime.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/events/DayMusic.h"
#include "game/net/Analytics.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "game/money/Wallet.h"
#include "game/toppings/ToppingSkins.h"

namespace draculacastle_detail {

constexpr const char* kCounterSheet = "Counter Sprites";
constexpr int kHalloweenMusic = 1;
constexpr const char* kVisitedNightKey = "halloween_visited_night";
constexpr int kHudZ = 3;
constexpr int kBatsZ = 1000;
constexpr int kGemsCurrency = 1;
constexpr float kPanelSlideSeconds = 0.5f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);
// The bubble stops this far left of the fireplace (a share of the screen's width); it never becomes narrower
// than its own share of the screen's width (its lines then wrap once more instead of squeezing).
constexpr float kFireplaceGapShare = 0.009f;
constexpr float kNarrowestBubbleShare = 0.22f;

// The castle's toppings: 0 to 14 and 32.
std::set<int> castleToppings() {
    std::set<int> toppings{32};
    for (int id = 0; id <= 14; ++id) toppings.insert(id);
    return toppings;
}

// English gets the sheet with "_text" in its name, every other language the plain one. The
// interior and the kitchen both ask here, so their boxes match.
std::string boxSheet() {
    return isEnglishLanguage(getGameLanguageCode(false)) ? "pizzabox_dracula_text" : "pizzabox_dracula";
}

}  // namespace draculacastle_detail

// Null when the night cannot be played; the layer comes first, so a refused night makes no scene
// either.
engine::Scene* DraculaCastleLayer::createScene(const std::vector<int>& list, int night) {
    DraculaCastleLayer* layer = create(list, night);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName("castleNight");
    scene->addChild(layer);
    return scene;
}

DraculaCastleLayer* DraculaCastleLayer::create(const std::vector<int>& list, int night) {
    return engine::createAndInit<DraculaCastleLayer>(list, night);
}

bool DraculaCastleLayer::initWithNight(int night, const std::vector<int>& list) {
    namespace d = draculacastle_detail;
    if (!Layer::init()) return false;
    setName("castleCounter");
    list_ = list;
    const std::vector<HalloweenLevel> nights = CSVManager::getInstance()->getHalloweenLevels();
    // The negative test has to come before the cast, since -1 as size_t would be a huge number.
    // Nights count from 0 here, while the log shows them from 1.
    if (night < 0 || size_t(night) >= nights.size()) {
        engine::logOnce("castle-night-missing-" + std::to_string(night),
                        "Castle: night %d is not in the night table (%zu nights); the map stays", night + 1,
                        nights.size());
        return false;
    }
    const HalloweenLevel& row = nights[size_t(night)];
    // A modifier outside the known range plays as a night without a challenge instead of being
    // refused.
    mode_ = (row.modifier >= kNoChallenge && row.modifier <= kCountdown) ? row.modifier : kNoChallenge;
    // A negative value in the table becomes a limit of 0, and the meter code checks for that
    // before it divides by the limit.
    countdown_.limit = mode_ == kCountdown ? std::max(0, row.modifierValue) : 0;
    const std::vector<VisitDefinition> rows =
        QuestSystem::getInstance()->getAvailableVisits(kVisitAnySlot, {EventCounterSession::castleRules().tag});
    // This comes before anything is loaded or written, so a night without guests leaves the music,
    // the profile and the topping skins as they were.
    if (!initSession(EventCounterSession::castleRules(), rows, night)) {
        engine::logOnce("castle-night-empty-" + std::to_string(night), "Castle: night %d has no guests; the map stays",
                        night + 1);
        return false;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    SheetHolds::getInstance()->load(d::kCounterSheet);
    heldSheets_.push_back(d::kCounterSheet);
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic(
        DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(d::kHalloweenMusic));
    audio->setMusicVolume(profile->getMusicVolume());
    // The pool and the list of today's characters are set up before scheduleNextCustomer below
    // books the first guest.
    CustomerPool::getInstance()->build(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
    QuestSystem::getInstance()->clearCharactersToday();
    // Marked only once the session has started, so a refused night does not count as visited.
    profile->setInt(d::kVisitedNightKey, manager->getDay(), false);

    interior_ = buildVenue();
    // The order matters: buildChallengeHud lines its parts up with the served frame and the ticket
    // in hud_, so the common HUD has to stand first.
    buildHud();
    buildChallengeHud();
    buildVenueKitchen();
    registerTouchListener();
    scheduleUpdate();
    scheduleNextCustomer();
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    // The opening bats take themselves off the layer when they are done; without an overlay the
    // night simply starts without them.
    if (BatOverlay* bats = BatOverlay::create(true, [](engine::Ref* overlay) {
            if (auto* node = dynamic_cast<engine::Node*>(overlay)) node->removeFromParent();
        }))
        addChild(bats, d::kBatsZ);
    return true;
}

// Only a night that got as far as buildVenueKitchen has swapped the skins, so one refused earlier
// reloads nothing. The manager is asked for with a null check because it may already be gone.
DraculaCastleLayer::~DraculaCastleLayer() {
    // The player's own topping skins again.
    if (skinsSwapped_)
        if (GameManager* manager = GameManager::getExistingInstance())
            ToppingSkins::getInstance()->load(*manager, *PlayerProfile::getInstance());
}

std::string DraculaCastleLayer::clockText(float elapsed) const {
    return EventCounterSession::castleClockText(elapsed, usesTwentyFourHourClock(getGameLanguageCode(false)));
}

// The suffix is added only while its label shows. On a countdown night buildChallengeHud hides
// that label, so the time stands alone.
std::string DraculaCastleLayer::getClockText() const {
    std::string text = getTimeText();
    if (hud_.pmLabel && hud_.pmLabel->isVisible()) text += hud_.pmLabel->getString();
    return text;
}

// May return null, and the night goes on without an interior; fitBubbleRect checks for that.
ShopInteriorController* DraculaCastleLayer::buildVenue() {
    namespace d = draculacastle_detail;
    std::vector<DecorItemInfo> items;
    const DecorItemInfo counterItem = DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", kCounterItemId);
    // The id and category are compared because the lookup hands back an item by value; one that
    // does not match is left out and the castle is built with an empty list.
    if (counterItem.id == kCounterItemId && !counterItem.category.empty()) items.push_back(counterItem);
    ShopInteriorController* view = ShopInteriorController::createCastle(3, d::boxSheet(), items);
    if (!view) return nullptr;
    const engine::Size size = view->getContentSize();
    // Fits the interior to the layer's width: a 2000 wide interior on a 1000 wide layer is scaled
    // by 0.5. A width of 0 keeps scale 1 instead of dividing by zero.
    view->setScale(size.width > 0 ? getContentSize().width / size.width : 1.0f);
    view->setPosition(0, getContentSize().height);
    view->hideTipJar();
    if (CounterQuestTablet* tablet = view->getMypadDevice()) tablet->setVisible(false);
    addChild(view);
    return view;
}

void DraculaCastleLayer::buildVenueKitchen() {
    namespace d = draculacastle_detail;
    ToppingSkins::getInstance()->loadCastle(*GameManager::getInstance(), *PlayerProfile::getInstance());
    // Set before the kitchen is placed, so the destructor restores the player's skins even when no
    // kitchen comes of it.
    skinsSwapped_ = true;
    placeKitchen(d::castleToppings(), kKitchenOptions, "floor_draculacastle");
    if (!kitchen_) return;
    // The call with true takes the plain sheet in every language; only the call with false follows
    // the game's language.
    kitchen_->swapZuzuzBoxSheet("pizzabox_dracula", true);
    kitchen_->swapZuzuzBoxSheet(d::boxSheet(), false);
}

// Reads session_ for the night's number, so it may be called only after initSession has succeeded.
// Index 0 reads as night 1.
EventCounterLayer::HudLook DraculaCastleLayer::hudLook() const {
    HudLook look;
    look.clockFrame = "Counter/night_full";
    look.meterBack = "Counter/moon";
    look.meterSprite = "Counter/moon";
    look.barMeter = true;
    look.servedFrame = "Counter/night_happiness_frame";
    look.menuNormal = "ui/hudbutton_top_night_normal";
    look.menuPressed = "ui/hudbutton_top_night_pressed";
    look.dropdown = "ui/dropdown_violet_buttons";
    look.sessionText = formatLocalized(
        I18N::translate("Night %d1",
                        "Label keeping track of which night the player is in for halloween, %d1 is the number"),
        session_->sessionIndex() + 1);
    return look;
}

// Adds the parts that depend on the mode. The happiness frame is made in each mode but shown only
// on an impatient night, while the challenge panel is not made at all without a challenge.
void DraculaCastleLayer::buildChallengeHud() {
    namespace d = draculacastle_detail;
    const float a = getAspectScale();
    const float top = getContentSize().height;
    if (hud_.gemMeter) hud_.gemMeter->setVisible(false);

    happinessFrame_ = engine::Sprite::createWithSpriteFrameName("Counter/night_happiness_frame");
    if (happinessFrame_) {
        happinessFrame_->setName("happinessFrame");
        happinessFrame_->setAnchorPoint(engine::Vec2(0, 1));
        happinessFrame_->setScale(a);
        // The bounding box already includes the scale, so the frame starts half a margin right of
        // the served frame as it is drawn, or at the left margin when there is none.
        const float x = hud_.servedFrame ? hud_.servedFrame->getBoundingBox().getMaxX() + margin_ * 0.5f : margin_;
        happinessFrame_->setPosition(x, top);
        happinessFrame_->setVisible(mode_ == kImpatient);
        addChild(happinessFrame_, d::kHudZ);
        hud_.nodes.push_back(happinessFrame_);
        const engine::Size frame = happinessFrame_->getContentSize();
        happinessFace_ = engine::Sprite::createWithSpriteFrameName(kHappyFace);
        if (happinessFace_) {
            happinessFace_->setName("happinessFace");
            happinessFace_->setPosition(0.28f * frame.width, 0.55f * frame.height);
            happinessFrame_->addChild(happinessFace_);
        }
        happinessLabel_ = makeHudLabel("100%", 0.45f * frame.height);
        if (happinessLabel_) {
            happinessLabel_->setName("happinessLabel");
            happinessLabel_->setPosition(0.68f * frame.width, 0.57f * frame.height);
            happinessFrame_->addChild(happinessLabel_);
        }
        // The ticket makes room only when the frame is visible. The panel further down reads the
        // ticket's x after this move, so the two steps must keep their order.
        if (mode_ == kImpatient && hud_.ticket)
            hud_.ticket->setPositionX(happinessFrame_->getBoundingBox().getMaxX() + margin_);
    }
    // The time label now shows the time left, so the part-of-day label beside it would make no
    // sense.
    if (mode_ == kCountdown) {
        if (hud_.pmLabel) hud_.pmLabel->setVisible(false);
        if (hud_.timeLabel) hud_.timeLabel->setString(countdown_.text());
    }
    // Leaves challengePanel_ null, which later makes startDraculaChallenge do nothing.
    if (mode_ == kNoChallenge) return;

    challengePanel_ =
        AdvButton::create("dracula_challenge_panel", "dracula_challenge_panel", "dracula_challenge_panel");
    if (!challengePanel_) return;
    challengePanel_->setName("challengePanel");
    challengePanel_->setScale9Enabled(true);
    const engine::Size own = challengePanel_->getContentSize();
    // Resized through the content size, not the scale, so that the scale-9 borders keep their
    // shape. The new size is read back below, because the icon and the text are placed as shares
    // of it.
    challengePanel_->setContentSize(engine::Size(6.0f * own.width, 0.7f * own.height));
    challengePanel_->setScale(a);
    // Hung by its top edge: our panel picture has no empty headroom above its band.
    challengePanel_->setAnchorPoint(engine::Vec2(0, 1));
    const engine::Size panel = challengePanel_->getContentSize();
    const float ticketX = hud_.ticket ? hud_.ticket->getPositionX() : margin_;
    const float ticketWidth = hud_.ticket ? hud_.ticket->getContentSize().width : 0.0f;
    // Parked above the top edge until the first guest brings the challenge.
    challengePanel_->setPosition(engine::Vec2(ticketX + 1.3f * ticketWidth * a + margin_, top + panel.height * a));
    addChild(challengePanel_, d::kHudZ);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("dracula_challenge_icon")) {
        icon->setAnchorPoint(engine::Vec2(1, 0.5f));
        icon->setScale(0.5f);
        icon->setPosition(0.1f * panel.width, 0.507f * panel.height);
        challengePanel_->addChild(icon, 1);
    }
    // The mode's number is part of the text's key: mode 2 reads "dracula_challenge_info2".
    // Renumbering the modes means renaming the lines in the table.
    const std::string text = CSVManager::getInstance()->getMiscLine("dracula_challenge_info" + std::to_string(mode_));
    if (engine::Label* label = makeHudLabel(text, 0.5f * panel.height)) {
        label->setName("challengeText");
        label->setPosition(0.5f * panel.width, 0.507f * panel.height);
        const float widest = 0.8f * panel.width;
        // Long translations shrink to 80 percent of the panel, short ones keep their size. On a
        // panel 1000 wide, a text 1000 wide is scaled by 0.8.
        if (label->getContentSize().width > widest) label->setScale(widest / label->getContentSize().width);
        challengePanel_->addChild(label, 1);
    }
}

void DraculaCastleLayer::startDraculaChallenge() {
    namespace d = draculacastle_detail;
    // The panel comes down once; a second call would push it below its place.
    if (!challengePanel_ || challengeShown_) return;
    challengeShown_ = true;
    // The same distance the panel was parked above the edge, so its top ends level with the
    // screen's top. With a height of 80, a scale of 0.5 and a top of 640 it waits at 680 and drops
    // 40 to 640.
    const float drop = challengePanel_->getContentSize().height * challengePanel_->getScaleY();
    challengePanel_->runAction(engine::MoveBy::create(d::kPanelSlideSeconds, engine::Vec2(0, -drop)));
}

void DraculaCastleLayer::onMoodChanged(int mood) { showMoodFace(happinessFace_, mood); }

void DraculaCastleLayer::showDecorRewardPopup(const DecorItemInfo& item) {
    // Captured before the popup scene is pushed, so the picture shows the counter.
    engine::RenderTexture* picture = captureScreen();
    if (engine::Scene* popup = GotDecorPopup::createScene(picture, item, nullptr))
        engine::Director::getInstance()->pushScene(popup);
}

// Each visitor resets the face, but only a guest of the session switches on patience or the
// countdown. A visitor from outside the session therefore does not start the timer.
void DraculaCastleLayer::onVisitTaken(bool sessionVisit) {
    onMoodChanged(0);
    if (!sessionVisit) return;
    if (mode_ == kImpatient) patienceSwitch_ = true;
    if (mode_ == kCountdown) countdown_.start();
}

void DraculaCastleLayer::onCustomerPassed(bool sessionVisit) {
    if (sessionVisit) AchievementSystem::getInstance()->addStat(1, false, "dracula_guest_served");
}

void DraculaCastleLayer::takeGems(int amount) { Wallet::spendGems(Wallet::Posting::Purchase, amount); }

void DraculaCastleLayer::restartAfterRetry(Character* customer) {
    if (mode_ == kImpatient) {
        // Full patience again; a later expiry counts as a failure.
        customer->served = false;
        // Counted from pausedTime, so pauses already taken are not held against the customer. With
        // pausedTime 12 and patienceLimit 100 this gives 12 - 1 + 1 = 12. It is set before
        // startPatience runs.
        customer->waited = customer->pausedTime - customer->patienceLimit * 0.01f + 1.0f;
        customer->patienceStarted = false;
        customer->startPatience();
        onMoodChanged(0);
    }
    DialogueSystem* dialogue = DialogueSystem::getInstance();
    // Repeats the last line of the visit's dialogue, so the player hears the order again without
    // the whole talk. An empty id means no line was found, and nothing new is shown.
    const DialogueLine line = EventCounterSession::findFinalDialogueLine(
        currentVisit_.dialogueId, [dialogue](const std::string& id) { return dialogue->getLine(id); });
    if (!line.id.empty()) customer->showDialogue(line);
}

void DraculaCastleLayer::decorateRetryPopup(CustomizedPopupLayer* popup) {
    popup->addCoinMeter(getMeterPositionA(), getAspectScale());
}

// Narrows the customer's speech bubble so it ends before the fireplace. The edges are compared in
// world space, because the fireplace and the customer sit under different parents, and the result
// is turned back into the customer's own units. Without an interior or a fireplace the bubble
// stays as it is.
void DraculaCastleLayer::fitBubbleRect(Character* customer) {
    namespace d = draculacastle_detail;
    engine::Sprite* background = interior_ ? interior_->getBackground() : nullptr;
    engine::Node* fire = background ? background->getChildByName("fireplace") : nullptr;
    if (!customer || !fire) return;
    engine::Rect rect = customer->bubbleRect;
    const float fireLeft = background->convertToWorldSpace(fire->getBoundingBox().origin).x;
    const float bubbleLeft = customer->convertToWorldSpace(rect.origin).x;
    // The world length of one customer unit, found by converting two points one unit apart; it
    // takes in the scale of the customer and all its parents.
    const float unit =
        customer->convertToWorldSpace(engine::Vec2(1, 0)).x - customer->convertToWorldSpace(engine::Vec2::ZERO).x;
    // A customer scaled to zero or mirrored would make the divisions below fail or change sign.
    if (unit <= 0) return;
    const float narrowest = d::kNarrowestBubbleShare * getContentSize().width / unit;
    const float room = (fireLeft - d::kFireplaceGapShare * getContentSize().width - bubbleLeft) / unit;
    // On a screen 1000 wide with the fire at 600, the bubble at 200 and unit 0.5, room is (600 - 9
    // - 200) / 0.5 = 782 and narrowest is 440, so a 900 wide bubble becomes 782. With the bubble
    // at 500, room is only 182 and 440 wins. A bubble that is already narrower is never widened.
    rect.size.width = std::min(rect.size.width, std::max(room, narrowest));
    customer->setDialogueBubbleRect(rect);
}

// On a countdown night the base class's clock is not called at all, and until the countdown runs
// the label keeps the text it was given when the HUD was built.
void DraculaCastleLayer::updateTimeDisplay(float dt) {
    namespace d = draculacastle_detail;
    if (mode_ != kCountdown) {
        EventCounterLayer::updateTimeDisplay(dt);
    } else if (countdown_.running()) {
        const bool outOfTime = countdown_.step(dt);
        if (hud_.timeLabel) {
            hud_.timeLabel->setString(outOfTime ? formatTimer(0) : countdown_.text());
            // Set again on each step, so the label turns white once bought time lifts the
            // countdown out of its urgent stretch.
            hud_.timeLabel->setColor(outOfTime || countdown_.urgent() ? d::kRed : d::kWhite);
        }
        // The meter shows the share of the limit still left: 30 of 120 gives 25 percent. A limit
        // of 0 skips it, as there is nothing to divide by.
        if (hud_.meter && countdown_.limit > 0)
            hud_.meter->setPercentage(float(outOfTime ? 0 : countdown_.left()) / float(countdown_.limit) * 100.0f);
        if (outOfTime) showOutOfTimePopup();
    }
    if (mode_ == kImpatient && happinessLabel_) {
        if (Character* customer = currentCustomer()) {
            char text[16];
            // The cast drops the fraction, so 0.758 shows as 75%. With no customer at the counter
            // the last figure stays.
            std::snprintf(text, sizeof text, "%d%%", static_cast<int>(customer->getPatience() * 100.0f));
            happinessLabel_->setString(text);
        }
    }
}

void DraculaCastleLayer::update(float dt) { EventCounterLayer::update(dt); }

// ---- out of time ---------------------------------------------------------------------------------------------------

void DraculaCastleLayer::showOutOfTimePopup() {
    // Keeps a repeated call from stacking popups, and keeps one from opening while the night is
    // ending. A popup that has left its parent no longer counts, so running out again after buying
    // time opens a new one.
    if (nightEnding_ || (outOfTimePopup_ && outOfTimePopup_->getParent())) return;
    CSVManager* lines = CSVManager::getInstance();
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("outOfTimePopup");
    // The player has to choose between buying and leaving, as the timer has nothing left to go on
    // with.
    popup->hideCloseButton();
    popup->addCoinMeter(getMeterPositionA(), getAspectScale());
    popup->setTitle(lines->getPopupLine("easter_egg_hunt_out_of_time_title"));
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("easter_egg_hunt_out_of_time_body"));
    char caption[32];
    std::snprintf(caption, sizeof caption, "%d [gem]", EventCounterSession::kExtraTimePrice);
    popup->addGreenAndRedButtons(
        caption, [this] { buyExtraTime(); }, I18N::translate("Leave", "Button Label to leave the current game night"),
        [this] {
            if (outOfTimePopup_) outOfTimePopup_->close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
            outOfTimePopup_ = nullptr;
            ended_ = true;
            // Cancels the booked next customer, who could otherwise step up while the closing bats
            // are on screen.
            stopActionByTag(kNextCustomerActionTag);
            endNight();
        });
    popup->layout();
    addChild(popup, kPopupZ);
    outOfTimePopup_ = popup;
}

void DraculaCastleLayer::buyExtraTime() {
    // The pointer is cleared after a purchase, so a second tap on the button of a closing popup
    // cannot pay twice.
    if (!outOfTimePopup_ || !outOfTimePopup_->getParent()) return;
    // When the gems do not suffice, the popup stays open and the player can still leave.
    if (!Wallet::spendGems(Wallet::Posting::Purchase, EventCounterSession::kExtraTimePrice)) {
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    }
    // Logged only after the wallet has really paid.
    Analytics::getInstance()->logCurrencySpent(draculacastle_detail::kGemsCurrency,
                                               EventCounterSession::kExtraTimePrice);
    countdown_.extend(EventCounterSession::kExtraTimeSeconds);
    if (hud_.timeLabel) hud_.timeLabel->setString(countdown_.text());
    outOfTimePopup_->close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    outOfTimePopup_ = nullptr;
}

// ---- the end -------------------------------------------------------------------------------------------------------

void DraculaCastleLayer::endSession(bool stop) {
    const int night = session_->sessionIndex();
    // Only a night that was not stopped, and whose index lies below kMarkedNights, has its stored
    // status reset; a stopped night leaves the profile alone.
    if (!stop && night < kMarkedNights) PlayerProfile::getInstance()->resetHalloween23NightStatus(night);
    endNight();
}

// Ends the night early without touching its stored status, unlike endSession.
void DraculaCastleLayer::quitSession() {
    if (nightEnding_) return;
    ended_ = true;
    stopActionByTag(kNextCustomerActionTag);
    // DayRunState is shared and outlives this layer, so a visitor still pending here would carry
    // over beyond the night.
    DayRunState::getInstance().specialVisitorPending = false;
    endNight();
}

void DraculaCastleLayer::endNight() {
    namespace d = draculacastle_detail;
    if (nightEnding_) return;
    // Set before anything else happens, because a second pass would pop one more scene than this
    // night pushed.
    nightEnding_ = true;
    countdown_.elapsed = -1.0f;
    getEventDispatcher()->dispatchCustomEvent("PLAY_BGM");
    // The scene is popped when the overlay reports back, so the bats are seen first. Without an
    // overlay it is popped at once, or the player would be stuck in a finished night.
    BatOverlay* bats = BatOverlay::create(false, [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (bats) addChild(bats, d::kBatsZ);
    else engine::Director::getInstance()->popScene();
}
