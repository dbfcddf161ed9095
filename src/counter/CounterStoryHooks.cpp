// Small story services and HUD hooks of the counter: the tutorial highlight on a dialogue button, scripted
// visits, the castle guest's leave, the pick-up from the warmer, the counter plant, the promotional ads, the
// kitchen opened for arranging, gems flying into the meter, the tablet's timeline, the player's own portrait and
// the three-day event's introduction.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/ThreeDayIntroScene.h"
#include "counter/CounterTutorialHints.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "events/ThreeDayEvent.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/events/ThreeDayIntro.h"
#include "game/events/TimedEventStarts.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/WarmerInventoryView.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/tablet/AchievementLayer.h"
#include "quests/tablet/TimelineLayer.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayer.h"
#include "ui/AdvButton.h"
#include "ui/BaseScene.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"

namespace counterstoryhooks_detail {

constexpr float kDraculaDismissDelay = 0.5f;
constexpr const char* kDraculaDismissKey = "dracula_dismiss";
constexpr int kPromoAdChooserZ = 1000;

// The flag that the three-day event's introduction was seen.
constexpr const char* kIntroSeenKey = "3d_event_has_seen";

}  // namespace counterstoryhooks_detail

// ---- the tutorial highlight ---------------------------------------------------------------------------------

void CounterLayer::pointTutorialAt(engine::Node* node) {
    if (!node) return;
    hideDialogBanner();
    const bool refusal = TutorialSystem::getInstance()->step == TutorialSystem::kRefuseSwapStep;
    if (refusal) showDialogBanner(CSVManager::getInstance()->getMiscLine("reject_tutorial"));
    counter_hints::pointAtDialogueButton(this, node, refusal);
}

// ---- visits ---------------------------------------------------------------------------------------------------

void CounterLayer::setupVisitChain(int visitNumber) {
    const VisitDefinition visit = QuestSystem::getInstance()->findVisitByNumber(visitNumber);
    if (visit.number <= 0) return;
    visits_.putFirst(visit);
}

void CounterLayer::dismissCastleGuest() {
    namespace d = counterstoryhooks_detail;
    scheduleOnce(
        [this](float) {
            if (shopInterior && shopInterior->getCurrentCustomer()) callNextCustomer();
        },
        d::kDraculaDismissDelay, d::kDraculaDismissKey);
}

// ---- story services -----------------------------------------------------------------------------------------

void CounterLayer::openPickupOrder() {
    order_.boxedFromWarmer = false;
    // The courier takes the order's pizzas from the kitchen's warmer: the player picks them in the warmer's
    // popup, and the kitchen completes the delivery with them.
    ZuzuzWarmer* warmer = kitchen ? kitchen->getWarmer() : nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!warmer || !scene) return;
    engine::RefPtr<KitchenLayer> owner(kitchen);
    WarmerInventoryView* view = WarmerInventoryView::create(
        [owner](std::map<int, bool> picks) { owner->deliverFromWarmer(std::move(picks)); }, warmer, true);
    if (view) scene->addChild(view, WarmerInventoryView::kZOrder);
}

void CounterLayer::showPromoAdPopup(int kind, bool closeButton, const std::function<void()>& onDone) {
    // The chooser's meters sit where the counter shows its own; a week that offers nothing has already let
    // the visitor go on. A chooser still open when the day ends goes with the counter: its visitor has left
    // with the shop and goes on no more.
    const std::function<void()> done = [onStage = onStage_, onDone] {
        if (*onStage && onDone) onDone();
    };
    if (engine::Node* chooser = screen_links::call(&screen_links::Slots::promoAdChooser, kind, closeButton,
                                                   getMeterPositionA(), getMoneyMeterPosition(), done))
        addChild(chooser, counterstoryhooks_detail::kPromoAdChooserZ);
}

void CounterLayer::addKitchenPreparationButton() {
    hud_.addKitchenButton([this] {
        bool boxesOut = false;
        if (shopInterior)
            for (const auto& box : shopInterior->getCounterBoxes()) boxesOut |= box && box->isVisible();
        return day >= 2 && !(drawer && drawer->isOpen()) && !boxesOut;
    });
}

void CounterLayer::openKitchenDrawer() {
    if (!drawer) return;
    drawer->open(true, [this] {
        if (hud_.drawerTab) hud_.drawerTab->setVisible(true);
    });
}

void CounterLayer::openTabletTimeline() {
    // The tablet goes first, so that closing the timeline lands on its home screen. The tablet did not push the
    // timeline itself, so its icons stay open once the timeline is gone.
    if (!openTablet("")) return;
    if (engine::Scene* timeline = TimelineLayer::createScene(getClockText()))
        engine::Director::getInstance()->pushScene(timeline);
}

void CounterLayer::openAchievementsApp() {
    if (engine::Scene* achievements = AchievementLayer::createScene(getClockText()))
        engine::Director::getInstance()->pushScene(achievements);
}

void CounterLayer::openEventTimeline() {
    // The event's new lines are news no longer once the player is taken to them.
    EventSystem::getInstance()->markStoriesSeen();
    openTabletTimeline();
}

// ---- the player's own portrait ----------------------------------------------------------------------------

void CounterLayer::showAvatarButton() {
    hud_.showAvatarButton(PlayerProfile::getInstance()->getString("avatar_string", ""), [this] {
        if (engine::Scene* hub = SocialLayer::createScene(getClockText(), false))
            engine::Director::getInstance()->pushScene(hub);
    });
}

// ---- the three-day event's introduction -------------------------------------------------------------------

void CounterLayer::showThreeDayIntroPopup() {
    namespace d = counterstoryhooks_detail;
    if (!three_day_intro::isDue(day, *PlayerProfile::getInstance(), *RemoteConfig::getInstance())) return;
    engine::Scene* scene = makeThreeDayIntroScene(getMeterPositionA(), getMoneyMeterPosition());
    if (!scene) return;

    TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                     *PlayerProfile::getInstance())
        .startThreeDayEvent();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setThreeDayEventStartTime(getServerTime());
    profile->setBool(d::kIntroSeenKey, true, false);

    hud_.addToEventColumn([](CounterEventButtonLayer& column) { column.addThreeDayEventButton(); });
    engine::Director::getInstance()->pushScene(scene);
}
