/*
 * Runs the receipt step of the night scene: it places the paper's view, keeps the buttons hidden
 * while the lines are typed out, then books the day's achievements and offers Okay or Restart Day.
 * start() must come first, since it creates the node and buttons that the later handlers use. From
 * there events drive the flow: the paper's done event leads to onAnimationDone, and the save
 * result arrives through its own event. The two may come in either order and meet in
 * showGameSavedNotice through flags in state_. The event icons open their popups on the scene,
 * above the receipt.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/CalendarDates.h"
#include "core/DayReceipt.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "core/ScreenHelpers.h"
#include "core/SaveFailureReport.h"
#include "events/RecurringEventPopup.h"
#include "events/SummerEventPopup.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/days/PlayedTime.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonNights.h"
#include "game/net/Analytics.h"
#include "night/NightDayEndRules.h"
#include "night/NightReceiptScreen.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/CounterEventButton.h"
#include "ui/DropDownPopupManager.h"
#include "ui/MoneyMeter.h"
#include "ui/SmallNotificationPopup.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace night_receipt_detail {

constexpr const char* kSavedLine = "notification_game_saved";
constexpr const char* kNotSavedLine = "notification_game_not_saved_desc";
// Highest chapter number used in a confetti file name; later chapters reuse its files.
constexpr int32_t kConfettiChapters = 4;
constexpr int32_t kConfettiSides = 3;
// onAnimationDone finds the icons by these names: the summer one under the receipt node, the
// recurring one directly under the scene. An icon moved to another parent would no longer be found
// there.
constexpr const char* kSummerIconName = "summerEventIcon";
constexpr float kSummerIconScale = 1.3f;
// Scene z of both event popups, above the receipt node at 3 and the recurring icon at 6.
constexpr int kHubZ = 100;
constexpr const char* kRecurringIconName = "recurringEventIcon";

}  // namespace night_receipt_detail

NightReceiptScreen::NightReceiptScreen(Host host, State& state) : host_(std::move(host)), state_(state) {}

// The done listener is registered before buildView, because building the paper also starts its
// reveal. The node has to exist before buildView, which adds the view to it, and the Okay button
// before addEventIcons, which places the summer icon relative to it.
void NightReceiptScreen::start() {
    const engine::Size visible = host_.scene->getContentSize();
    host_.listen(NightReceiptPaper::kDoneEvent, [this](void*) { onAnimationDone(); });
    host_.keepListener(host_.scene->getEventDispatcher()->addCustomEventListener(
        "SHOW_GAME_SAVED_MESSAGE", [this](engine::EventCustom* event) { onGameSavedMessage(event); }));
    State& screen = state_;
    screen.node = engine::Node::create();
    screen.node->setName("receiptNode");
    host_.scene->addChild(screen.node, 3);
    buildView();

    // The right edge of the buttons, not their centre: half the scaled width is taken off below
    // because the anchor is in the middle. On a scene 1000 wide, a button 300 wide after scaling
    // ends at 975 and is centred at 825.
    const float x = 0.975f * visible.width;
    const float y = (visible.height - host_.panelSize) * 0.25f;
    AdvButton* okay = makeWideButton("ui/nextday_green_normal", "ui/nextday_green_pressed",
                                     I18N::translateNoComment("Okay"), "okayButton", host_.nextDayScale);
    okay->setClickSound("Audio/Button Back");
    okay->setPosition(engine::Vec2(x - 0.5f * okay->getContentSize().width * host_.nextDayScale, y));
    okay->setVisible(false);
    okay->setClickCallback([this](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) host_.onContinue();
    });
    screen.node->addChild(okay, 6);
    screen.okayButton = okay;

    AdvButton* restart = makeWideButton("ui/result_normal", "ui/result_pressed",
                                        I18N::translate("Restart Day", "Button label to restart the current day"),
                                        "restartButton", host_.nextDayScale);
    // Both buttons share one spot, which works because onAnimationDone shows exactly one of them.
    restart->setPosition(okay->getPosition());
    restart->setVisible(false);
    restart->setClickCallback([this](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) host_.onRestart();
    });
    screen.node->addChild(restart, 6);
    screen.restartButton = restart;
    addEventIcons();
}

// The size comes from the normal frame's original height, with the width fixed at 3.11 times that:
// a frame 100 high gives a button of 311 by 100 before `scale`. The title is expected to be
// translated already.
AdvButton* NightReceiptScreen::makeWideButton(const std::string& normal, const std::string& pressed,
                                              const std::string& title, const std::string& name, float scale) {
    const engine::Color4B textColor(38, 18, 73, 255);
    AdvButton* button = AdvButton::create(normal, pressed, "");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normal);
    const float height = frame->getOriginalSize().height;
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(3.11f * height, height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setBaseScale(scale);
    button->setTitle(title, getFontName(getGameLanguageCode(false), true), 0.45f, textColor, textColor, 0.9f, 0.9f);
    button->setName(name);
    return button;
}

// Can run again: the previous view is taken off the node first, so there is one receipt at a time.
void NightReceiptScreen::buildView() {
    State& screen = state_;
    if (screen.view) screen.view->removeFromParent();
    const engine::Size visible = host_.scene->getContentSize();
    const float scale = host_.receiptScale;
    screen.view = paper_.build(visible, host_.nightDay, receipt(), scale);
    engine::Node* sprite = screen.view->getInnerContainer()->getChildByTag(NightReceiptPaper::kRootTag);
    sprite->setScale(scale);
    const engine::Size view = screen.view->getContentSize();
    const float width = sprite->getContentSize().width * scale;
    const float top = paper_.topMargin(), body = paper_.closedHeight();
    // A short paper gets an inner area as high as the view; a longer one gets its own height plus
    // a margin at both ends, and scrolls. At scale 1 with a margin of 50 and a view 768 high, a
    // body of 600 needs 700 and gets 768, while a body of 1000 gets 1100.
    screen.view->setInnerContainerSize(engine::Size(width, std::max((2 * top + body) * scale, view.height)));
    // The root's origin is the paper's top edge, so this y is where the paper begins. With the
    // same numbers the body of 600 starts at 718, and the body of 1000 starts at 1050 and ends at
    // 50, leaving the margin free above and below.
    sprite->setPosition(view.width / 2 - width / 2, std::max(view.height - top, (top + body) * scale));
    screen.view->setPosition(engine::Vec2(visible.width / 2 - view.width / 2, visible.height / 2 - view.height / 2));
    screen.node->addChild(screen.view);
}

// `done` makes this run once, so a repeated event can't add the day's stats twice.
void NightReceiptScreen::onAnimationDone() {
    if (state_.done) return;
    DropDownPopupManager::getInstance()->setPaused(false);
    AchievementSystem* achievements = AchievementSystem::getInstance();
    // A negative sum counts as 0, and the whole division drops the remainder: 1250 adds 12, 99
    // adds nothing.
    achievements->addStat(std::max(0, receipt().revenue + receipt().otherIncome) / 100, true, "total_revenue");
    if (receipt().refunds == 0) achievements->addStat(1, true, "no_refund");
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (host_.nightDay == 8 && profile->getFunds() >= 10000) achievements->setStat(1, true, "balance_for_8_days");
    // Days in a row with automatic helpers owned and every one of them switched off.
    const PlayerUpgrades upgrades(*CSVManager::getInstance(), *profile);
    const std::map<int32_t, std::string> helpers = upgrades.ownedHelpers();
    // Without helpers the streak is left as it is, neither raised nor reset. With helpers, a
    // single active one sets it back to 0, and a night with all of them off adds 1.
    if (!helpers.empty()) {
        const bool anyOn = std::any_of(helpers.begin(), helpers.end(),
                                       [&upgrades](const auto& helper) { return upgrades.isActive(helper.second); });
        if (anyOn) achievements->setStat(0, true, "no_auto_buddy_days");
        else achievements->addStat(1, true, "no_auto_buddy_days");
    }
    PlayedTime(*PlayerProfile::getInstance()).update(true);
    // Comes after the stats above, so that the recheck runs on this night's values.
    achievements->recheckAll();
    const bool sold = profile->isPizzeriaSold();
    state_.restartButton->setVisible(sold);
    state_.okayButton->setVisible(!sold);
    if (engine::Node* summer = state_.node->getChildByName(night_receipt_detail::kSummerIconName))
        summer->setVisible(!sold);
    // An icon that addEventIcons has already made visible is left alone; a hidden one appears now
    // unless the pizzeria is sold.
    if (engine::Node* recurring = host_.scene->getChildByName(night_receipt_detail::kRecurringIconName))
        if (!recurring->isVisible()) recurring->setVisible(!sold);
    // A negative point means that this night has no funnel step to log.
    if (const int32_t point = NightDayEndRules::receiptDoneFunnelPoint(host_.nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
    if (receipt().getTotal() > 0)
        host_.scene->scheduleOnce([this](float) { playConfetti(); }, 0.5f, "receipt_confetti");
    // Has to be set before the call below, which returns early while `done` is false.
    state_.done = true;
    showGameSavedNotice();
}

void NightReceiptScreen::playConfetti() {
    namespace d = night_receipt_detail;
    const engine::Size visible = host_.scene->getContentSize();
    // Keeps the file name within the chapters that have confetti: chapter 0 uses 1, chapter 6 uses
    // 4.
    const int32_t chapter = std::clamp(PlayerProfile::getInstance()->getCurrentChapter(), 1, d::kConfettiChapters);
    for (int32_t side = 1; side <= d::kConfettiSides; ++side) {
        char file[64];
        std::snprintf(file, sizeof file, "ReceiptConfettiSide%d-%d.plist", chapter, side);
        // Each file is used twice, at the right and mirrored at the left, so up to six emitters
        // start together. One that can't be created is skipped without stopping the others.
        for (int copy = 0; copy < 2; ++copy) {
            engine::ParticleSystemQuad* confetti = engine::ParticleSystemQuad::create(file);
            if (!confetti) continue;
            confetti->setName("confetti");
            confetti->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            confetti->setPosition(copy == 0 ? 0.85f * visible.width : 0.15f * visible.width, 0);
            confetti->setScale(visible.height / 768.0f);
            // Must follow setScale, which would overwrite the negative x scale and undo the
            // mirroring.
            if (copy == 1) confetti->setScaleX(-confetti->getScaleX());
            state_.node->addChild(confetti);
        }
    }
    AudioManager::getInstance()->playEffect("Audio/fanfare banner");
}

void NightReceiptScreen::addEventIcons() {
    namespace d = night_receipt_detail;
    // No event offers for a sold pizzeria or a player out of funds.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->isPizzeriaSold() || profile->getFunds() < 0) return;
    GameManager* manager = GameManager::getInstance();
    // Stays null when no event is active or before day 3; the steps below check for that.
    CounterEventButton* recurring = nullptr;
    if (SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive() && manager->getDay() >= 3)
        recurring = CounterEventButton::createWithCountdown(
            "ui/recurring_event_icon",
            getNextOccurrenceTimeUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()));
    if (recurring) {
        const float aspect = getAspectScale();
        recurring->setName(d::kRecurringIconName);
        recurring->setEnabled(true);
        recurring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        recurring->setScale(aspect / 0.7f);
        if (const engine::Node* top = host_.menuButton) {
            const engine::Size size = top->getContentSize();
            const float height = recurring->getContentSize().height * recurring->getScale();
            // Below the menu button: one scaled button height, a gap of 2% of the scene's width,
            // then half the icon's own height. With the button at y 700 and 100 high, a scene 1000
            // wide, an aspect of 1 and an icon 80 high, that is 700 - 120 - 40 = 540.
            recurring->setPosition(top->getPositionX() - 0.5f * size.width * aspect,
                                   top->getPositionY() -
                                       (aspect * size.height + 0.02f * host_.scene->getContentSize().width) -
                                       0.5f * height);
        }
        recurring->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) openRecurringEventPopup();
        });
        // Shown with the receipt's Next Day, unless the summer icon takes that part.
        recurring->setVisible(false);
        host_.scene->addChild(recurring, 6);
    }
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isSummer23ShopTabShown(PlayerProfile::getInstance()->getDay()) ||
        !state_.node || !state_.okayButton)
        return;
    // Shown at once instead of waiting for the receipt to end. This happens before the summer icon
    // is created, so it holds even if that creation fails.
    if (recurring) recurring->setVisible(true);

    CounterEventButton* summer = CounterEventButton::createWithCountdown(
        "ui/summer_event_icon", getDateTimeThisYear(getRemoteConfigString("SUMMER_23_END_DATE")));
    if (!summer) return;
    summer->setName(d::kSummerIconName);
    summer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    summer->setScale(d::kSummerIconScale);
    const AdvButton* okay = state_.okayButton;
    // Raised above the Okay button by 2.3 scaled icon heights: 100 high at scale 1.3 gives 299.
    summer->setPosition(okay->getPosition() +
                        engine::Vec2(0, 2.3f * summer->getContentSize().height * summer->getScale()));
    summer->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        openSummerHub();
    });
    // A child of the icon, so it moves, scales and hides with it; its position is in the icon's
    // unscaled size.
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
        badge->setName("badge");
        const engine::Size size = summer->getContentSize();
        badge->setPosition(engine::Vec2(0.12f * size.width, 0.73f * size.height));
        summer->addChild(badge, 1);
    }
    // Shown with the receipt's Next Day.
    summer->setVisible(false);
    state_.node->addChild(summer, 6);
    // Registered before the dispatch at the end of this method, which sets the badge for the first
    // time. The badge is looked up by name because its creation may have failed.
    host_.listen(SummerEventPopup::kCheckSessionEvent, [summer](void*) {
        if (engine::Node* badge = summer->getChildByName("badge"))
            badge->setVisible(SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                                  .hasSummerSessionInState(SummerSessionBook::kCompleted));
    });
    // A session waiting to be played tonight opens the hub by itself.
    const bool playable =
        SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .hasSummerSessionInState(SummerSessionBook::kActive) ||
        SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateSummerSessions(true) != -1;
    // The hub opens by itself only if it was not visited on this day, a session is playable and
    // the avocado has been received. Otherwise the badge is refreshed instead.
    if (profile->getSummer23VisitedSession() != int32_t(manager->getDay()) && playable &&
        profile->hasSummer23ReceivedAvocado())
        summer->performClick();
    else host_.scene->getEventDispatcher()->dispatchCustomEvent(SummerEventPopup::kCheckSessionEvent);
}

void NightReceiptScreen::openSummerHub() {
    namespace d = night_receipt_detail;
    // A second click while the hub is open does nothing.
    if (host_.scene->getChildByName("summerEventPopup")) return;
    // The meters sit under their own parents, so their positions are converted to world space for
    // the hub. A missing meter gives the zero point.
    const engine::Vec2 gems = host_.gemMeter
                                  ? host_.gemMeter->getParent()->convertToWorldSpace(host_.gemMeter->getPosition())
                                  : engine::Vec2();
    const engine::Vec2 money = host_.moneyMeter
                                   ? host_.moneyMeter->getParent()->convertToWorldSpace(host_.moneyMeter->getPosition())
                                   : engine::Vec2();
    SummerEventPopup* hub = SummerEventPopup::create(
        true, false, host_.scene, [this] { host_.openSeasonalTab("SUMMER"); }, gems, money);
    if (!hub) return;
    host_.scene->addChild(hub, d::kHubZ);
}

void NightReceiptScreen::openRecurringEventPopup() {
    namespace d = night_receipt_detail;
    if (host_.scene->getChildByName(RecurringEventPopup::kName)) return;
    // Gives the zero point for a missing meter and for one that has no parent.
    const auto worldOf = [](const engine::Node* node) {
        return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : engine::Vec2();
    };
    // Its sheet decodes on the side while the window is built; the window shows once its pages are in.
    engine::addWhenReady(host_.scene, d::kHubZ, [this, &worldOf] {
        RecurringEventPopup* popup =
            RecurringEventPopup::create(false, false, worldOf(host_.gemMeter), worldOf(host_.moneyMeter));
        if (popup) popup->fadeTime = 0.0f;
        return popup;
    });
}

// Success needs both a non-null user data pointer and a local save that did not fail. The result
// is stored even while the receipt is still being typed out, and the notice then waits for
// onAnimationDone.
void NightReceiptScreen::onGameSavedMessage(engine::EventCustom* event) {
    if (!event) return;
    state_.saveReported = true;
    // Stored on the server is not saved when this computer's own copy could not be written.
    state_.saveSucceeded = event->getUserData() != nullptr && !SaveFailureReport::getInstance()->lastSaveFailed();
    showGameSavedNotice();
}

void NightReceiptScreen::showGameSavedNotice() {
    namespace d = night_receipt_detail;
    // Once per night, at the later of the receipt's end and the save's answer.
    State& screen = state_;
    // Both callers come through here, and the first finds the other's flag still unset. If the
    // save answers first, `done` is false and nothing shows; onAnimationDone then calls again and
    // the notice appears.
    if (!screen.done || !screen.saveReported || screen.savedNoticeShown) return;
    // Set before the popup is created, so later save messages don't queue another notice, even if
    // this creation fails.
    screen.savedNoticeShown = true;
    const std::string text =
        CSVManager::getInstance()->getMiscLine(screen.saveSucceeded ? d::kSavedLine : d::kNotSavedLine);
    if (SmallNotificationPopup* notice = SmallNotificationPopup::create(text, nullptr)) {
        notice->setName("gameSavedNotice");
        DropDownPopupManager::getInstance()->enqueue(notice);
    }
}
