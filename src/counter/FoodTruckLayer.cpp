/*
 * Runs one session of the food truck on top of the shared event counter, which brings the
 * customers in and calls back here for the truck's look, reports, gems and ending. Set-up checks
 * that the session has customers before it opens a provisional profile session, then builds the
 * room, the HUD and the kitchen and schedules the first arrival. That provisional session has to
 * be closed again: endSession closes it with true and moves on to the night scene, quitSession
 * closes it with false and returns to the title. The touch methods at the end form a small state
 * machine for the shaved ice, from press through drag to release.
 */
#include "core/RemoteConfig.h"
#include "counter/FoodTruckLayer.h"

#include <cmath>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterDayClock.h"
#include "decor/ShavedIceMachine.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/art/SheetHolds.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/days/PlayedTime.h"
#include "game/decor/DecorManager.h"
#include "game/events/DayMusic.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "night/NightLayer.h"
#include "core/ScreenHelpers.h"
#include "ui/FadeTransitionScene.h"
#include "game/money/Wallet.h"

namespace foodtruck_detail {

constexpr const char* kCounterSheet = "Counter Sprites";
constexpr const char* kShopSheet = "1800_SHOP_WINTER";
constexpr int kBeachMusic = 2;
constexpr const char* kVisitedSessionKey = "summer23_visited_session";
constexpr const char* kNightTab = "TOPPINGS";
constexpr float kNightFadeSeconds = 1.0f;
constexpr int kAnalyticsLevel = 2001;
constexpr int kSessions = 14;
// Stored per session in the profile. endSession turns only 1 into 2, and a 0, 1 or 4 anywhere in
// the list keeps the event from counting as completed.
constexpr int32_t kSessionOpen = 1;
constexpr int32_t kSessionPlayed = 2;
constexpr int32_t kSessionJustOpened = 4;
// The truck's own toppings: 1, 3 to 20, 25 and 32.
std::set<int> truckToppings() {
    std::set<int> toppings{1, 25, 32};
    for (int id = 3; id <= 20; ++id) toppings.insert(id);
    return toppings;
}
// The named visitors the player meets at the truck.
const std::pair<const char*, const char*> kMetFlags[] = {
    {"Brodi", "HAS_MET_BRODI"}, {"Jeff", "HAS_MET_JEFF"}, {"Stephanie", "HAS_MET_STEPHANIE"}};

}  // namespace foodtruck_detail

// Null means the session could not be set up, so the caller must check before switching scenes.
engine::Scene* FoodTruckLayer::createScene(const std::vector<int>& stages, int session) {
    FoodTruckLayer* layer = create(stages, session);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName("foodTruck");
    scene->addChild(layer);
    return scene;
}

FoodTruckLayer* FoodTruckLayer::create(const std::vector<int>& stages, int session) {
    return engine::createAndInit<FoodTruckLayer>(stages, session);
}

bool FoodTruckLayer::initWithSession(int session, const std::vector<int>& stages) {
    namespace d = foodtruck_detail;
    if (!Layer::init()) return false;
    setName("foodTruckCounter");
    stages_ = stages;
    // Only daytime visits carrying the truck rules' tag are asked for; initSession fails if they
    // leave this session without customers.
    const std::vector<VisitDefinition> rows =
        QuestSystem::getInstance()->getAvailableVisits(kVisitDuringDay, {EventCounterSession::foodTruckRules().tag});
    if (!initSession(EventCounterSession::foodTruckRules(), rows, session)) {
        // The hub stays where it is.
        engine::logOnce("food-truck-empty-" + std::to_string(session),
                        "Food truck: session %d has no customers; it cannot be played", session + 1);
        return false;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    // This comes after the last early return, so a session that cannot be played leaves the
    // profile untouched. provisionalOpen_ records that a matching endProvisionalSession is still
    // owed.
    profile->beginProvisionalSession();
    provisionalOpen_ = true;
    profile->saveCopyAs("last_day.dat");
    profile->setInt(d::kVisitedSessionKey, manager->getDay(), false);

    // The sheets are loaded before the view and HUD that follow, and their names are kept in
    // heldSheets_ as the record of what this layer holds.
    for (const char* sheet : {d::kCounterSheet, d::kShopSheet}) {
        SheetHolds::getInstance()->load(sheet);
        heldSheets_.push_back(sheet);
    }
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic(
        DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(d::kBeachMusic));
    audio->setMusicVolume(profile->getMusicVolume());
    CustomerPool::getInstance()->build(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
    QuestSystem::getInstance()->clearCharactersToday();

    // The room comes first because the customers are placed in it. It may be null, which is why
    // later code checks interior_ before using it.
    interior_ = buildVenue();
    buildHud();
    buildVenueKitchen();
    registerTouchListener();
    scheduleUpdate();
    scheduleNextCustomer();
    // The callback captures this, so the listener must not outlive the layer; the pointer is kept
    // so that it can be removed.
    shareListener_ =
        getEventDispatcher()->addCustomEventListener(kShareEvent, [this](engine::EventCustom*) { shareInterior(); });
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    return true;
}

FoodTruckLayer::~FoodTruckLayer() = default;

std::string FoodTruckLayer::clockText(float elapsed) const {
    // The language code alone decides between the 12-hour and the 24-hour form.
    return EventCounterSession::truckClockText(elapsed, usesTwentyFourHourClock(getGameLanguageCode(false)));
}

ShopInteriorController* FoodTruckLayer::buildVenue() {
    const DecorItemInfo box = DecorManager::getInstance()->getItemInCategory(
        "3_KITCHEN_PIZZABOX", int32_t(PlayerProfile::getInstance()->getCurrentZuzuzBox()));
    ShopInteriorController* view =
        ShopInteriorController::createFoodTruck(ShopInteriorController::boxColourCodeFromProfile(), box.spriteName);
    if (!view) return nullptr;
    const engine::Size size = view->getContentSize();
    // The view is scaled to fill the layer's width: a view 2048 wide in a layer 1024 wide gets
    // 0.5. A width of zero falls back to 1 rather than dividing by it. Customers and the bowl drag
    // have to allow for this scale.
    view->setScale(size.width > 0 ? getContentSize().width / size.width : 1.0f);
    view->setPosition(0, getContentSize().height);
    view->hideTipJar();
    addChild(view);
    return view;
}

void FoodTruckLayer::buildVenueKitchen() {
    namespace d = foodtruck_detail;
    placeKitchen(d::truckToppings(), kKitchenOptions, "floor_summerbeach");
}

EventCounterLayer::HudLook FoodTruckLayer::hudLook() const {
    HudLook look;
    look.clockFrame = "ui/HUD/day_full";
    look.meterBack = "ui/HUD/UI2_sun_back";
    look.meterSprite = "ui/HUD/sun";
    look.meterTint = CounterDayClock::kSunDayColor;
    look.servedFrame = "Counter/UI2_happiness_frame";
    look.menuNormal = "ui/hudbutton_top_normal";
    look.menuPressed = "ui/hudbutton_top_pressed";
    look.dropdown = "ui/dropdown_purple_buttons";
    // The session index starts at 0, so the label adds one and the first session reads as 1.
    look.sessionText =
        formatLocalized(CSVManager::getInstance()->getMiscLine("day_plus_number"), session_->sessionIndex() + 1);
    return look;
}

void FoodTruckLayer::onPizzasReported(const std::vector<RatingEntry>& ratings) {
    namespace d = foodtruck_detail;
    // A visit without orders is still reported, with 6 slices and option 0 in place of the order's
    // values.
    const bool hasOrder = !currentVisit_.orders.empty();
    const int slices = hasOrder ? currentVisit_.orders.front().slices : 6;
    const int optionByte = hasOrder ? int(currentVisit_.orders.front().wellDone) : 0;
    // The order's time is shared equally and cut to a whole number: 95 over two pizzas gives 47.
    // An empty list gives 0 instead of a division by zero.
    const int perPizza = ratings.empty() ? 0 : static_cast<int>(orderTimer_ / float(ratings.size()));
    Character* customer = currentCustomer();
    const int repeats = customer ? customer->whatCount + customer->hintCount : 0;
    const std::string rawLanguage = getGameLanguageCode(false);
    std::string language = normalizeLanguageCode(rawLanguage);
    // A code that cannot be normalized is reported as English; the raw code is sent beside it, so
    // the difference stays visible.
    if (language.empty()) language = "en";
    // Each pizza gets its own entry, while the time, repeats and order values are the same for the
    // whole order. The score is rounded to the nearest whole number, halves upward, so 4.5 is
    // logged as 5.
    for (const RatingEntry& entry : ratings)
        Analytics::getInstance()->logZuzuzScore(static_cast<int>(std::lround(entry.score())), d::kAnalyticsLevel,
                                                slices, optionByte, perPizza, repeats, language, rawLanguage);
}

// afterOrder calls this before the pass check, so a visitor counts as met even when the order
// failed. A retry only sets the same flag to true again.
void FoodTruckLayer::onVisitBookkeeping() {
    namespace d = foodtruck_detail;
    for (const auto& [name, flag] : d::kMetFlags)
        if (currentVisit_.characterName == name) PlayerProfile::getInstance()->setBool(flag, true, false);
}

void FoodTruckLayer::takeGems(int amount) { Wallet::spendGems(Wallet::Posting::Purchase, amount); }

// waited is set directly instead of being reduced: with a limit of 100 and no paused time it
// becomes 19 + 0 + 1 = 20. Paused time is added on top, so a customer with 10 paused gets 30.
// served must be cleared, or the customer would still count as served during the new attempt.
void FoodTruckLayer::restartAfterRetry(Character* customer) {
    // About four fifths of the patience back, then the same order again.
    customer->waited = customer->patienceLimit * 0.19f + customer->pausedTime + 1.0f;
    customer->served = false;
    startOrder();
}

void FoodTruckLayer::logSession(int code) const {
    if (isDataCollectionAllowed()) Analytics::getInstance()->logFoodTruckSession(session_->sessionIndex(), code);
}

// Sent here because endSession skips its own code when the player left, so a leave is logged once.
void FoodTruckLayer::onLeaveChosen() { logSession(kLeft); }

void FoodTruckLayer::endSession(bool stop) {
    namespace d = foodtruck_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<int32_t> statuses = profile->getSummer23SessionStatus();
    const size_t index = size_t(session_->sessionIndex());
    // Only a session played to its end and still marked open becomes played. The index check
    // covers a status list shorter than the session number.
    if (!stop && index < statuses.size() && statuses[index] == d::kSessionOpen) {
        statuses[index] = d::kSessionPlayed;
        profile->setSummer23SessionDone(statuses);
    }
    // Worked out after the update above, so finishing the last open session completes the event in
    // the same call. Fourteen entries of 2 pass; a shorter list or a single 1 does not.
    bool allDone = statuses.size() >= size_t(d::kSessions);
    for (int32_t status : statuses)
        if (status == 0 || status == d::kSessionOpen || status == d::kSessionJustOpened) allDone = false;
    if (allDone) AchievementSystem::getInstance()->addStat(1, false, "summer22_event_completed");
    // The receipt is copied before the provisional session closes, and the lambda below captures
    // that copy, so building the night scene does not depend on this layer.
    const DayReceipt receipt = DayLedger::getInstance().receipt();
    profile->endProvisionalSession(true);
    provisionalOpen_ = false;
    // Leaving has sent its own code already.
    if (!stop) logSession(kFinished);
    engine::Scene* next = FadeTransitionScene::createTransition(
        [receipt] { return NightLayer::createScene(receipt, kNightFlags, d::kNightTab); }, d::kNightFadeSeconds);
    if (next) engine::Director::getInstance()->replaceScene(next);
}

// Quitting does not go through nextCustomerOrEnd, so it sets ended_ and cancels the waiting
// arrival itself. With ended_ set, a late exit animation or visit end can no longer start
// endSession.
void FoodTruckLayer::quitSession() {
    if (ended_) return;
    ended_ = true;
    stopActionByTag(kNextCustomerActionTag);
    logSession(kQuit);
    if (provisionalOpen_) PlayerProfile::getInstance()->endProvisionalSession(false);
    provisionalOpen_ = false;
    DayRunState::getInstance().specialVisitorPending = false;
    DayScenes::goToTitleScene();
}

// ---- the shaved ice ------------------------------------------------------------------------------------------------

bool FoodTruckLayer::venueTouchBegan(engine::Touch* touch) {
    ShavedIceMachine* machine = interior_ ? interior_->getShavedIceMachine() : nullptr;
    // Both fields are reset on every press, even one that misses the machine, so a later move or
    // release cannot act on an old touch.
    iceTouch_ = IceTouch::None;
    iceDragged_ = false;
    if (!machine || !machine->isVisible()) return false;
    const engine::Vec2 at = touch->getLocation();
    iceTouchStart_ = at;
    engine::Sprite* bowl = machine->getBowl();
    // The bowl is tested before the machine, so where their boxes overlap a ready bowl wins and
    // can be picked up.
    if (machine->getState() == ShavedIceMachine::kBowlReady && bowl &&
        CounterBoxDrag::worldBox(bowl).containsPoint(at)) {
        iceTouch_ = IceTouch::Bowl;
        // Once held, the bowl must leave this state on release; venueTouchEnded does that through
        // resetBowl or returnBowl.
        machine->setState(ShavedIceMachine::kBowlHeld);
        setCursor(CounterCursor::kGrab, CounterCursor::kNoTopping);
        return true;
    }
    if (CounterBoxDrag::worldBox(machine).containsPoint(at)) {
        iceTouch_ = IceTouch::Machine;
        return true;
    }
    return false;
}

bool FoodTruckLayer::venueTouchMoved(engine::Touch* touch) {
    if (iceTouch_ == IceTouch::None) return false;
    ShavedIceMachine* machine = interior_ ? interior_->getShavedIceMachine() : nullptr;
    // Small wobbles below the threshold keep the touch a tap. Once passed, the flag stays set,
    // even if the finger comes back to its start.
    if (!iceDragged_ && touch->getLocation().distance(iceTouchStart_) > dragThreshold()) iceDragged_ = true;
    if (iceDragged_ && iceTouch_ == IceTouch::Bowl && machine && machine->getBowl()) {
        const float scale = interior_->getScale() > 0 ? interior_->getScale() : 1.0f;
        engine::Sprite* bowl = machine->getBowl();
        // The touch moves in screen units but the bowl lives inside the scaled interior: at scale
        // 0.5, a move of 10 becomes 20 there and shows as 10 under the finger.
        bowl->setPosition(bowl->getPosition() + touch->getDelta() / scale);
    }
    return true;
}

bool FoodTruckLayer::venueTouchEnded(engine::Touch* touch) {
    if (iceTouch_ == IceTouch::None) return false;
    ShavedIceMachine* machine = interior_ ? interior_->getShavedIceMachine() : nullptr;
    // The kind is copied before the reset, so the touch is over whichever branch follows.
    const IceTouch kind = iceTouch_;
    iceTouch_ = IceTouch::None;
    if (machine) {
        if (kind == IceTouch::Bowl && iceDragged_) {
            Character* customer = currentCustomer();
            // The bowl counts as given only to a customer standing at the counter and not yet
            // served; dropped on one walking in or out, it goes back.
            const bool onCustomer = customer && !customer->entering && !customer->leaving && !customer->served &&
                                    CounterBoxDrag::worldBox(customer).containsPoint(touch->getLocation());
            if (onCustomer) {
                interior_->playCustomerHearts();
                machine->resetBowl();
            } else {
                machine->returnBowl();
            }
        } else if (kind == IceTouch::Machine && machine->getState() == ShavedIceMachine::kReady) {
            // A tap starts a new portion only from kReady; in other states a touch on the machine
            // is claimed but changes nothing.
            machine->makeShavedIce();
        } else if (machine->getState() == ShavedIceMachine::kBowlHeld) {
            // Reached when the bowl was pressed but not dragged far enough; without this it would
            // stay in the held state.
            machine->returnBowl();
        }
    }
    iceDragged_ = false;
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    return true;
}
