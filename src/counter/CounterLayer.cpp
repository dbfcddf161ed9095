#include "counter/CounterLayer.h"

#include "counter/CounterEventButtonLayer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "core/GeneralUtils.h"
#include "characters/Character.h"
#include "counter/CounterDayVisits.h"
#include "counter/CounterPreparationLayer.h"
#include "game/SheetHolds.h"
#include "game/story/CounterMorning.h"
#include "game/days/DayRules.h"
#include "game/days/DayWeather.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/quests/DeliveryManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/LateRemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "game/ToppingStock.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderQueue.h"
#include "quests/TutorialSystem.h"
#include "social/SocialAvatarViewItem.h"
#include "ui/DropDownPopupManager.h"
#include "ui/NotificationPopup.h"
#include "ui/FadeTransitionScene.h"
#include "game/days/ClockText.h"
#include "game/story/StoryProgress.h"
#include "game/days/DayLength.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace counterlayer_detail {

constexpr const char* kCounterSheet = "Counter Sprites";
constexpr const char* kEntryChecksKey = "counter-layer-on-enter";
constexpr const char* kAchievementsKey = "CheckAchievementsUnlocked";
constexpr float kEntryChecksDelay = 0.01f;
constexpr float kAchievementsDelay = 0.1f;

// The House Special lesson's last step, answered when the player comes back from the recipe book.
constexpr int kHouseSpecialDoneStep = 84;
// The chapter-5 lessons that answer when the player comes back to the counter.
constexpr int kBearLessonStep = 116;
constexpr int kFirstCustomerLessonStep = 121;
constexpr int kInvestigatorLessonStep = 127;
constexpr const char* kBearVisit = "Ch5_act3_hobo_bear_conv1";
constexpr const char* kBearLine = "ch5_hobo_bear_conv1_9";
constexpr const char* kInvestigatorLine = "ch5_n_conv2_1";
constexpr const char* kDoughSealedLock = "dough_sealed_today";
constexpr const char* kKehReminderVisit = "Ch5_act3_keh_reminder";
constexpr const char* kHouseSpecialSeenFlag = "HAS_SEEN_HOUSE_SPECIAL_TUTORIAL";
constexpr const char* kHouseSpecialVisit = "Revovure_Ch4";
constexpr const char* kHouseSpecialDialogue = "CH4_Revovure_Visit2";
constexpr const char* kHouseSpecialThanks = "CH4_Revovure_Visit2_6";
}  // namespace counterlayer_detail

engine::Scene* CounterLayer::createScene(bool robbed, bool infested) {
    engine::Scene* scene = engine::Scene::create();
    if (CounterLayer* layer = create(robbed, infested)) scene->addChild(layer);
    return scene;
}

CounterLayer* CounterLayer::create(bool robbed, bool infested) {
    return engine::createAndInit<CounterLayer>(robbed, infested);
}

bool CounterLayer::init(bool robbed, bool infested) {
    namespace d = counterlayer_detail;
    if (!Layer::init()) return false;
    setName("counter");
    hold_.loadTimeLogged = false;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    hold_.loadStartMs = ClockText::wallMillis();

    // A start that missed the server's configuration asks again; when it comes the day's event, the recurring
    // event, the pass seasons and the event stories are chosen anew. Only singletons are touched: the counter
    // may be gone by then.
    LateRemoteConfig::requestIfMissing();
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    DayLedger::getInstance().startDay();
    // The day's statistics hold only this attempt at the day; a day changed without the night is filed.
    Analytics* analytics = Analytics::getInstance();
    if (DayStatsEvent* stats = analytics->getDayStats()) stats->resetCounters();
    if (manager->getDay() > 1) analytics->closeDayIfChanged();

    day = manager->getDay();
    hold_.rainingToday = DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday();
    profile->setRainingToday(hold_.rainingToday);
    tally_.madePizzas = profile->loadMadePizzas();
    if (day == 1) profile->setTutorialActive(true);

    // Repairs of older saves and upgrades that come with the story, the tablet among them.
    CounterMorning morning(*manager, *CSVManager::getInstance(), *profile);
    morning.settleUpgrades(day);
    clock_ = CounterDayClock(day, DayLength(manager->dayLengths(), *profile).seconds(day),
                             DayRules(*manager, *profile).getClosingHour(), morning.ovenSparkSecond(day));

    // The night's incidents. A break-in takes a tenth of the funds shown, never gives any.
    DayLedger::getInstance().bookNightIncidents(robbed, infested);

    holdSheet(d::kCounterSheet);

    scheduleDayVisits(robbed, infested);
    DeliveryManager::getInstance()->generateOrders(static_cast<int32_t>(clock_.dayLength()));

    build();
    music_.setStage(this, shopInterior);
    createKitchen();
    CounterProposal::Stage stage;
    stage.counter = this;
    stage.shop = shopInterior;
    stage.kitchen = kitchen;
    stage.ringBoxAnchor = hud_.tabletButton ? static_cast<engine::Node*>(hud_.tabletButton) : hud_.orderTicket;
    stage.capture = [this] { return captureScreen(); };
    stage.showHud = [this](bool shown) { shown ? enterKitchenMode() : leaveKitchenMode(); };
    stage.arrowCursor = [this] { setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping); };
    proposal_.setStage(std::move(stage));
    CounterGiftPopups::Stage giftStage;
    giftStage.counter = this;
    giftStage.shop = shopInterior;
    giftStage.capture = [this] { return captureScreen(); };
    giftStage.gemMeterAt = [this] { return getMeterPositionA(); };
    giftStage.moneyMeterAt = [this] { return getMoneyMeterPosition(); };
    gifts_.setStage(std::move(giftStage));
    props_.setStage(shopInterior, kitchen);
    addCounterListeners();
    scheduleUpdate();
    logMorningFunnelPoint();

    checkFailedChallenges();
    if (profile->getBool("chapter4_garden_reset", false)) profile->setBool("counter_garden_visited", false, false);
    profile->setBool("zuzuz_warmer_used", false, false);
    // What counts for one shop day starts again every morning: the day's average score, the paid answers'
    // rising gem prices and the customers served towards the one-day achievements.
    profile->resetTodayAverageScore();
    AnswerPrices::getInstance().resetCounterDayPrices(true);
    AchievementSystem::getInstance()->resetDailyVariables();
    // The proposal's day dresses the shop for the proposal.
    if (SeasonStories(*RemoteConfig::getInstance(), *profile).isValentineProposalDue())
        DecorManager::getInstance()->applyZenSet();

    addCustomListeners();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Every morning builds the counter again, with its shop, kitchen and decorations: what it holds now stays
    // for the day instead of being drawn again.
    SheetHolds::getInstance()->holdLoadedForDay();
    return true;
}

// The first week's mornings each mark their step of the newcomer's funnel; later mornings report the
// chapter-3 progress when it moved since the day before.
void CounterLayer::logMorningFunnelPoint() {
    Analytics* analytics = Analytics::getInstance();
    if (const int point = CounterMorning::firstWeekFunnelPoint(day); point >= 0) {
        analytics->logFunnelPoint(point);
        return;
    }
    const std::optional<int32_t> progress =
        CounterMorning(*GameManager::getInstance(), *CSVManager::getInstance(), *PlayerProfile::getInstance())
            .chapter3FunnelPoint();
    if (progress && isDataCollectionAllowed()) analytics->logFunnelPoint(*progress);
}

void CounterLayer::holdSheet(const std::string& sheet) {
    SheetHolds::getInstance()->load(sheet);
    hold_.heldSheets.push_back(sheet);
}

void CounterLayer::scheduleDayVisits(bool robbed, bool infested) {
    std::vector<std::string> tags = CounterDayVisits::dayTags(robbed, infested);
    const CounterDayVisits plan = CounterDayVisits::build(day, tags);
    visits_.plan(day, clock_.dayLength(), std::move(tags), plan);
    // The day's queue of ordinary orders, which the generated customers take from.
    OrderQueue::getInstance()->generate(*GameManager::getInstance(), *PlayerProfile::getInstance(), day);
}

void CounterLayer::checkFailedChallenges() {
    const std::string key =
        CounterMorning(*GameManager::getInstance(), *CSVManager::getInstance(), *PlayerProfile::getInstance())
            .takeFailedChallenge();
    if (key.empty()) return;
    hold_.challengePopupShown = true;
    if (key == "peppertiti_failed") {
        // "Try Again!" once per failure: the mark is already cleared.
        if (engine::Node* popup = screen_links::call(&screen_links::Slots::peppertitiFailPopup, [] {})) {
            popup->setName("peppertitiFailPopup");
            addChild(popup, kChallengePopupZ);
        }
    } else {
        showFailedChallengeNotice(key);
    }
}

void CounterLayer::build() {
    ShopInteriorConfig config = ShopInteriorController::configFromProfile();
    shopInterior = ShopInteriorController::create(
        ShopInteriorController::boxColourCodeFromProfile(),
        StoryProgress(*PlayerProfile::getInstance()).storyStage(hold_.rainingToday), config);
    if (shopInterior) {
        // The view hangs from the scene's top-left corner with its width across the scene; on a window wider
        // than 4:3 its lower part falls below the screen and the view raises its counter to the lower edge, so
        // the counter and the customers stay in sight.
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Size view = shopInterior->getContentSize();
        const float scale = view.width > 0 ? getContentSize().width / view.width : 1.0f;
        shopInterior->setScale(scale);
        shopInterior->setPosition(origin.x, origin.y + getContentSize().height);
        addChild(shopInterior);
        shopInterior->setTabletHost(this);
        startWeather();
        // The interior dresses itself for the season as it is built; the counter adds the street and the wall.
        dressShopStreetAndWall();
    }
    buildHud();
    if (hud_.clockLabel) hud_.clockLabel->setString("9:00");
    setClockMeridiem(false);
    hold_.preparation = CounterPreparationLayer::create(this);
    CounterMorning(*GameManager::getInstance(), *CSVManager::getInstance(), *PlayerProfile::getInstance())
        .unlockEventTopping();
    setCursor(0, 30);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// In the winter season it snows on three mornings in ten and never rains; otherwise it rains on the days the
// profile says it does.
void CounterLayer::startWeather() {
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active()) {
        if (CounterMorning::snowsThisMorning()) shopInterior->startSnow();
    } else if (hold_.rainingToday) {
        shopInterior->startRain();
    }
}

// Life on the street and the story on the wall, after the weather so every poster takes its tint: the bears
// and the passing cars, the chosen mascot, the featured topping's poster, the convention's dressing and the
// rival's poster once his offer has been made.
void CounterLayer::dressShopStreetAndWall() {
    shopInterior->addWalkingBears();
    shopInterior->startStreetTraffic();
    // On the story's busy days the crowd waits behind its barriers from the opening on.
    const int stage = shopInterior->getStoryStage();
    if (CounterMorning::crowdWaits(stage)) {
        shopInterior->startStreetPassers();
        shopInterior->setCrowdLevel(CounterMorning::kCrowdOpeningLevel);
    }
    const std::string mascot = DecorManager::getInstance()->getCurrentMascotName();
    if (!mascot.empty()) shopInterior->addMascot(mascot);
    shopInterior->setToppingPosters(
        DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getToppingPosterIndex());
    shopInterior->updatePromoPoster();
    shopInterior->addPizzaconDecor();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t offerDay = profile->getRevovureOffer();
    if (offerDay > 0 && profile->getDay() >= offerDay) shopInterior->addRevovurePoster();
}

void CounterLayer::listen(const char* eventName, const std::function<void(engine::EventCustom*)>& handler) {
    hold_.customListeners.push_back(getEventDispatcher()->addCustomEventListener(eventName, handler));
}

void CounterLayer::addCustomListeners() {
    // A visit scene that closes over the counter hands the music back to the day's.
    listen("PLAY_BGM", [this](engine::EventCustom*) { changeMusic(false); });
    listen("NEW_RECIPE_FOUND", [this](engine::EventCustom*) { refreshMenuBadge(); });
    listen("NEW_SPECIAL_CHARACTER_VIEWED", [this](engine::EventCustom*) { refreshMenuBadge(); });
    listen("DELIVERY_SCHEDULED", [this](engine::EventCustom*) { onDeliveryScheduled(); });
    listen("GEMS_BY_ACHIEVEMENT", [](engine::EventCustom*) {});
    listen("MYPAD_SKIN_CHANGED", [this](engine::EventCustom*) { reloadTabletButton(); });
    // A tapped achievement notice and the device's story request reach the shop's tablet, which asks the counter
    // (its host) for the achievements app or the tablet with its timeline.
    listen("SHARE_INTERIOR", [this](engine::EventCustom*) { openShareDialog(); });
    // The social tour's end asks nothing more of the counter.
    listen("RIZEVAD_TUTORIAL_FINISHED", [](engine::EventCustom*) {});
    listen("BGM_CHECK", [this](engine::EventCustom*) { onBgmCheck(); });
    listen("TIP_UPDATE_STATUS", [this](engine::EventCustom*) {
        // A tip booster bought in the middle of the day joins the column at once.
        hud_.addToEventColumn([](CounterEventButtonLayer& column) { column.addExtraTipButton(); });
    });
    listen("DEEP_LINK_WINTER_21", [this](engine::EventCustom*) { openDeepLink(); });
    listen("UPDATE_TABLET", [this](engine::EventCustom*) { refreshMypadDevice(); });
    listen("STARTER_BUNDLE_PURCHASED", [this](engine::EventCustom* event) { onStarterBundlePurchased(event); });
    hold_.avatarListener = getEventDispatcher()->addCustomEventListener("AVATAR_CHANGED", [this](engine::EventCustom*) {
        if (hud_.avatarButton) hud_.avatarButton->setAvatarString(PlayerProfile::getInstance()->getAvatarString());
    });
    hold_.kitchenPreparationListener = getEventDispatcher()->addCustomEventListener(
        "kitchen_preparation", [this](engine::EventCustom*) { openKitchenDrawer(); });
    addKitchenPreparationButton();
    listen("start_day", [this](engine::EventCustom*) { startDay(); });
}

void CounterLayer::onEnter() {
    Layer::onEnter();
    if (!hold_.loadTimeLogged) {
        hold_.loadTimeLogged = true;
        engine::log("Loading time is: %llu ms",
                    static_cast<unsigned long long>(ClockText::wallMillis() - hold_.loadStartMs));
    }
    hud_.refreshMeters();
    scheduleOnce([this](float) { runEntryChecks(); }, counterlayer_detail::kEntryChecksDelay,
                 counterlayer_detail::kEntryChecksKey);
}

void CounterLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce(
        [](float) {
            // Back at the counter: the drop-down notices go on and every achievement is checked again.
            DropDownPopupManager::getInstance()->setPaused(false);
            AchievementSystem::getInstance()->recheckAll();
        },
        counterlayer_detail::kAchievementsDelay, counterlayer_detail::kAchievementsKey);
}

void CounterLayer::runEntryChecks() {
    refreshMenuBadge();
    finishGardenLesson();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->dispatchCustomEvent("GARDEN_CHECK");
    dispatcher->dispatchCustomEvent("GENERIC_EVENT_CHECK");
    namespace d = counterlayer_detail;
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    // Keh's reminder has nothing left to remind of once the dough is sealed today.
    if (customer && PlayerProfile::getInstance()->isStoryContentLocked(d::kDoughSealedLock) &&
        customer->getVisit().auxText == d::kKehReminderVisit)
        dismissCharacter(false);
    finishHouseSpecialLesson();
    answerChapter5Lessons();
}

void CounterLayer::answerChapter5Lessons() {
    namespace d = counterlayer_detail;
    TutorialSystem* lesson = TutorialSystem::getInstance();
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    switch (lesson->step) {
    case d::kBearLessonStep:
        if (customer && customer->getVisit().auxText == d::kBearVisit) customer->sayLine(d::kBearLine);
        break;
    case d::kFirstCustomerLessonStep: bringFirstCustomer(); break;
    case d::kInvestigatorLessonStep:
        if (customer) customer->sayLine(d::kInvestigatorLine);
        break;
    default: return;
    }
    lesson->nextStep();
}

void CounterLayer::finishHouseSpecialLesson() {
    TutorialSystem* lesson = TutorialSystem::getInstance();
    if (lesson->step != counterlayer_detail::kHouseSpecialDoneStep) return;
    // Back from the recipe book with a House Special made: the customer who asked for it thanks the player.
    if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr) {
        PlayerProfile::getInstance()->setBool(counterlayer_detail::kHouseSpecialSeenFlag, true, true);
        const CustomerVisit visit = customer->getVisit();
        if (visit.auxText == counterlayer_detail::kHouseSpecialVisit &&
            visit.dialogueId == counterlayer_detail::kHouseSpecialDialogue)
            customer->sayLine(counterlayer_detail::kHouseSpecialThanks);
    }
    lesson->nextStep();
}

CounterLayer::~CounterLayer() {
    *onStage_ = false;
    // The shop may outlive the counter for a moment (a picture of it held elsewhere); its tablet must not call
    // back into a counter that is gone.
    if (shopInterior) shopInterior->setTabletHost(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(&end_);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : hold_.customListeners) dispatcher->removeEventListener(listener);
    if (hold_.kitchenPreparationListener) dispatcher->removeEventListener(hold_.kitchenPreparationListener);
    if (hold_.avatarListener) dispatcher->removeEventListener(hold_.avatarListener);
    for (const std::string& sheet : hold_.heldSheets) SheetHolds::getInstance()->unload(sheet);
}

void CounterLayer::goToKehScene() {
    // Keh's visit of the day: the appointment's variant for his step names the visit, which counts as made.
    engine::Scene* fade = FadeTransitionScene::createTransition(
        FadeTransitionScene::SceneFactory([]() -> engine::Scene* {
            PlayerProfile* profile = PlayerProfile::getInstance();
            CSVManager* tables = CSVManager::getInstance();
            if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
            const Ch5AppointmentVariant variant =
                tables->getCh5AppointmentEntry("keh").getVariant(profile->getCh5CallCharacterStep("keh"));
            profile->setCh5CharacterVisited(profile->getCh5CharacterVisited() + 1, WriteMode::Active);
            return screen_links::call(&screen_links::Slots::chapter5VisitScene, std::string("keh"), variant.text3,
                                      true);
        }),
        1.0f);
    if (fade) engine::Director::getInstance()->pushScene(fade);
}
