// The end of the counter's day, in three stages: at closing time the closing visits come one by one (the
// delivery man with the tablet on day 1, the visitor for a shop short of its rent, the scheduler's after-hours
// visits) and the day's achievements are booked; then the shop's lights go down; then the books close, the day
// number advances and the night opens with the day's accounts.
#include <optional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "counter/CounterLayer.h"
#include "counter/CounterShopLights.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/story/CounterEvening.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenLayer.h"
#include "night/NightLayer.h"
#include "game/quests/QuestManager.h"
#include "quests/TutorialSystem.h"
#include "ui/DropDownPopupManager.h"
#include "ui/FadeTransitionScene.h"
#include "ui/MusicFade.h"
#include "core/CSVManager.h"

namespace counterdayend_detail {

// The daily quests that count the days played.
constexpr int32_t kDaysPlayedQuestType = 9;
constexpr const char* kDaysOpenBoard = "Days Open";
constexpr const char* kBestDayPizzasBoard = "Best Day Pizzas";
// The lesson that points at the newly come tablet (this step) and on to its Story app (the next).
constexpr int kStoriesLessonStep = 86;
constexpr const char* kLessonWatchKey = "counter-lesson-after-closing";

constexpr float kMusicFadeSeconds = 1.0f;
constexpr int kMusicFadeTag = 7105;
constexpr int kArrowCursor = 0;
constexpr int kNoTopping = 30;

constexpr const char* kNightTab = "TOPPINGS";
constexpr float kNightFadeSeconds = 1.0f;
// The chapter-5 evening when the dough is stolen before the night.
constexpr const char* kDoughTheftEvening = "act1_octavia_n_conv1";

}  // namespace counterdayend_detail

bool CounterLayer::leavesAtClosing(const Character* customer) {
    if (!customer) return false;
    const CustomerVisit visit = customer->getVisit();
    return !visit.hasTag("duvire") && !customer->staysAtClosing && !customer->orderTaken &&
           !TutorialSystem::getInstance()->active;
}

void CounterLayer::closeShopAtClosingTime() {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (shopInterior) {
        shopInterior->sendAwayWaitingCustomers();
        // The customer who was stepping up to the counter has gone home with the waiting ones: the one at the
        // counter is whoever is left at the front of the line, if anyone.
        Character* front = shopInterior->getCurrentCustomer();
        if (front != customer) {
            customer = front;
            if (front) {
                shopInterior->advanceQueue();
                order_.visit = front->getVisit();
                keepBubbleOnScreen(front);
            }
        }
    }
    if (leavesAtClosing(customer)) {
        // Its leaving, the last of the day, starts the closing sequence.
        sendCustomerAway();
        return;
    }
    AudioManager::getInstance()->playEffect("Audio/endtimer");
    if (!customer) onClosingTime();
}

void CounterLayer::onClosingTime() {
    namespace d = counterdayend_detail;
    engine::log("end day");
    stopActionByTag(kArrivalActionTag);
    end_.closingVisitRunning = false;
    if (end_.booksClosed) return;
    if (!end_.closingPrepared) prepareClosingVisits();
    if (const std::optional<VisitDefinition> visit = visits_.takeClosingVisit()) {
        end_.closingVisitRunning = true;
        bringClosingVisitor(*visit);
        return;
    }

    end_.booksClosed = true;
    bookDayAchievements();
    stopActionByTag(d::kMusicFadeTag);
    engine::Action* fade =
        engine::Sequence::create(MusicFade::create(d::kMusicFadeSeconds, 0.0f), engine::CallFunc::create([] {
                                     AudioManager* audio = AudioManager::getInstance();
                                     audio->stopMusic();
                                     audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
                                 }),
                                 nullptr);
    fade->setTag(d::kMusicFadeTag);
    runAction(fade);

    auto lightsDown = [this] {
        hud_.refreshEventArrows();
        if (kitchen) kitchen->recordDayReview();  // one served pizza and its review join the history
        dimShopLights();
    };
    if (drawer) drawer->close(lightsDown);
    else lightsDown();
    setCursor(d::kArrowCursor, d::kNoTopping);
}

void CounterLayer::watchTabletLessonAfterClosing() {
    if (!end_.closingPrepared || end_.ended) return;
    // Called every frame by the Director's scheduler under a key of its own: the counter's own schedule is
    // paused while the tablet covers it.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [this, scheduler](float) {
            const int step = TutorialSystem::getInstance()->step;
            const bool lessonOn = step == counterdayend_detail::kStoriesLessonStep ||
                                  step == counterdayend_detail::kStoriesLessonStep + 1;
            if (engine::Director::getInstance()->getRunningScene() == getScene()) {
                // Back at the counter before the lesson's end: the closing goes on here.
                scheduler->unschedule(counterdayend_detail::kLessonWatchKey, &end_);
                return;
            }
            if (lessonOn) return;
            scheduler->unschedule(counterdayend_detail::kLessonWatchKey, &end_);
            endDayAfterTabletLesson();
        },
        &end_, 0.0f, false, counterdayend_detail::kLessonWatchKey);
}

void CounterLayer::endDayAfterTabletLesson() {
    if (end_.ended) return;
    if (!end_.booksClosed) {
        // Only when the delivery man is the day's last visitor; anyone after him still comes to the counter.
        if (!end_.closingVisitRunning || !visits_.closingVisits().empty()) return;
        if (shopInterior && shopInterior->getCurrentCustomer()) shopInterior->dismissFrontCustomer();
        ++tally_.customersGone;
        onClosingTime();  // books the day; its music fade and lights wait for the counter, which the night replaces
    }
    endDay();
}

void CounterLayer::prepareClosingVisits() {
    switch (CounterEvening(*GameManager::getInstance(), *CSVManager::getInstance(), *PlayerProfile::getInstance())
                .closingGuest(day)) {
    case CounterEvening::ClosingGuest::TabletDeliveryMan: visits_.addClosingDeliveryMan(); break;
    case CounterEvening::ClosingGuest::LowMoneyHelper: visits_.addDayTag(CounterEvening::kLowMoneyTag); break;
    case CounterEvening::ClosingGuest::None: break;
    }
    end_.closingPrepared = true;
    visits_.addScheduledClosingVisits();
}

void CounterLayer::bookDayAchievements() {
    namespace d = counterdayend_detail;
    AchievementSystem* achievements = AchievementSystem::getInstance();
    if (tally_.allCustomersHappy && day > 1) achievements->addStat(1, true, "all_customers_happy");
    uploadSteamLeaderboardScore(d::kDaysOpenBoard, day);
    QuestManager::getInstance()->addProgress(d::kDaysPlayedQuestType, 1);
    if (tally_.ordersFinished == 0) achievements->setStat(1, true, "lazy_day");
}

void CounterLayer::bringClosingVisitor(const VisitDefinition& visit) {
    // The visitor's leaving, the last of the day, comes back to onClosingTime.
    order_.visit = CounterVisitQueue::visitFromDefinition(visit, day);
    arriveCustomer(order_.visit);
}

void CounterLayer::dimShopLights() {
    hud_.setVisibleForPhoto(false);
    AudioManager::getInstance()->playEffect("Audio/End Of The Day");
    const bool lampsFlicker =
        counter_lights::dimShop(shopInterior, shopInterior ? shopInterior->getCurrentCustomer() : nullptr);
    scheduleOnce([this](float) { endDay(); }, lampsFlicker ? counter_lights::kLampsDoneWait : 0.0f, "counter-end-day");
}

void CounterLayer::endDay() {
    namespace d = counterdayend_detail;
    if (end_.ended) return;
    end_.ended = true;
    GameManager* manager = GameManager::getInstance();
    if (day == 0) {
        DayScenes::goToTitleScene();
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    DropDownPopupManager::getInstance()->setPaused(true);
    const int bestPizzas = tally_.bestDayPizzas();
    if (bestPizzas > 0) uploadSteamLeaderboardScore(d::kBestDayPizzasBoard, bestPizzas);
    CounterEvening evening(*manager, *CSVManager::getInstance(), *profile);
    evening.closeBooks(tally_.ratings, tally_.madePizzas);
    const DayReceipt receipt = DayLedger::getInstance().receipt();
    evening.commitIfRentPaid();

    const bool doughTheft = profile->getStoryProgress("Ch5") == d::kDoughTheftEvening;
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    // The figures that came today come again: their sheets stay with the rest of the day's.
    SheetHolds::getInstance()->holdLoadedForDay();
    SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
    director->replaceScene(FadeTransitionScene::createTransition(
        [receipt, doughTheft]() -> engine::Scene* {
            auto night = [receipt] {
                return NightLayer::createScene(receipt, NightLayer::FLAG_FROM_CALLER, d::kNightTab);
            };
            // On the evening of the theft the dough is stolen before the night; the night follows on black.
            engine::Scene* theft =
                doughTheft ? screen_links::call(&screen_links::Slots::doughTheftScene, std::function<void()>([night] {
                    engine::Director::getInstance()->replaceScene(night());
                }))
                           : nullptr;
            return theft ? theft : night();
        },
        d::kNightFadeSeconds));
}
