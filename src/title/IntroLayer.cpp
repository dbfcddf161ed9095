/*
 * Runs the title scene: its upkeep of the profile on entry, its requests to the server, gift
 * boxes, deep links and the replies of the store platform. init drops an unfinished day and
 * migrates the save before it builds the scene, then asks the server what it kept for the player.
 * onEnter settles the volumes and a stored link, and onEnterTransitionDidFinish repairs equipment
 * and runs the daily reset. After that, work arrives through custom events and through update on
 * each frame. Gifts that come while a box is showing wait in giftsWaiting_ for their turn.
 */
#include "core/CSVManager.h"
#include "game/SheetHolds.h"
#include "game/days/DayScenes.h"
#include "game/days/PlayedTime.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimedEventStarts.h"
#include "game/money/StoreDailyDeals.h"
#include "game/title/TitleRunFlags.h"
#include "title/IntroLayer.h"

#include <algorithm>

#include <map>

#include "core/AudioManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileSaveBatch.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/StorePlatform.h"
#include "engine/actions/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/quests/QuestManager.h"
#include "game/social/AvatarCatalogue.h"
#include "game/social/SocialLocalManager.h"
#include "platform/GameSettings.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game/title/SaveMigrations.h"
#include "social/SocialAvatarViewItem.h"
#include "title/TitleMenuRules.h"
#include "ui/ActivityIndicator.h"
#include "ui/DropDownPopupManager.h"
#include "game/seasons/EventTaskTracker.h"
#include "ui/FloatingTextLayer.h"
#include "ui/GotFundsInformer.h"
#include "ui/NotificationPopup.h"
#include "ui/PromptLayer.h"
#include "game/toppings/PlayerToppings.h"

namespace intro_layer_detail {
// Topping ids used by the sauce check after the transition: 30 stands for an empty slot, while 0
// is a real topping, so a test against zero would not find an empty slot.
constexpr int kNoneTopping = 30;
constexpr int kTomatoSauce = 0;
constexpr int kDailyUndos = 5;
constexpr int kDailyPassAds = 3;
constexpr int kDailyEasterEggs = 5;
// In seconds, one day, added to the server time of the last request.
constexpr uint32_t kNotificationsInterval = 86400;
constexpr float kNoConnectionNoticeDelay = 0.6f;
// How often a waiting gift looks whether the box before it has gone.
constexpr const char* kNextGiftKey = "next_gift_box";
constexpr float kNextGiftCheck = 0.1f;
}  // namespace intro_layer_detail

engine::Scene* IntroLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be set up, the caller still gets a scene, only an empty one, and not a
    // null pointer.
    if (IntroLayer* layer = create()) scene->addChild(layer);
    return scene;
}

IntroLayer* IntroLayer::create() { return engine::createAndInit<IntroLayer>(); }

IntroLayer::~IntroLayer() {
    noteTitleGone();
    // Gives back the sheets this title loaded and no others, through SheetHolds, because a day may
    // be holding some of the same ones.
    for (const std::string& sheet : loadedSheets_) SheetHolds::getInstance()->unload(sheet);
    if (!logoTexture_.empty()) engine::TextureCache::getInstance()->removeTextureForKey(logoTexture_);
    // Only this title's own listeners go: removing every listener of a name would silence the title that
    // replaced this one.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : customListeners_) dispatcher->removeEventListener(listener.get());
}

bool IntroLayer::init() {
    if (!BaseScene::init()) return false;
    setName("intro");
    noteTitleEntered();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A day that was started and not finished is dropped: the title shows the state before it.
    profile->endProvisionalSession(false);
    // Both conditions are needed: a save on day 1 whose intro is already completed does not count
    // as a first play.
    firstPlay_ = !profile->isIntroCompleted() && profile->getDay() == 1;
    // The save is brought up to date before the equipment check and before buildScene, so what
    // follows works from migrated data.
    runSaveMigrations();
    checkEquippedItems();
    registerListeners();
    if (profile->getDay() == 1) Analytics::getInstance()->logFunnelPoint(0);
    computeGemBadgeAnchor();
    restoreLostShop();
    // The title's changes to the profile, its build's and its entry's bookkeeping, are written once, together,
    // at the end of init rather than a file write each.
    ProfileSaveBatch saves;
    buildScene();
    // Back at the title the day's road is left: the sheets kept for the day go (those the title shows itself
    // were loaded by it just now and stay).
    SheetHolds::getInstance()->releaseDay();
    // This title's own listener answers the event by starting the music, so registerListeners has
    // to come earlier in init.
    getEventDispatcher()->dispatchCustomEvent("PLAY_INTRO_BGM");
    loadZuzuzHistory();

    // What the server kept for the player, asked for on every entry and applied as it comes.
    requestServerCommands();
    requestServerCommandsForAccount();
    requestCustomServerCommands();
    requestCustomServerCommandsForAccount();
    requestOfferWallRewards();
    ServerAPI* server = ServerAPI::getInstance();
    const uint32_t now = getServerTime();
    // The stored time is widened to 64 bits before the day is added, so the sum cannot wrap. After
    // a request at 1,700,000,000 the next one goes out once the time is past 1,700,086,400; at
    // exactly that second it still waits.
    if (int64_t(uint32_t(profile->getLong("last_notifications_check", 0))) +
            intro_layer_detail::kNotificationsInterval <
        now) {
        server->requestNotifications();
        // The time noted is that of the request, not of the reply, so an unanswered request is not
        // repeated until the day is over.
        profile->setUInt("last_notifications_check", now, false);
    }
    scheduleUpdate();
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    return true;
}

void IntroLayer::registerListeners() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Each listener registered here goes through keep, because the destructor removes what
    // customListeners_ holds. One left out would stay registered with a plain this after the title
    // is gone.
    auto keep = [this](engine::EventListenerCustom* listener) { customListeners_.emplace_back(listener); };

    auto* funds = engine::EventListenerCustom::create("GOT_FUNDS_INFORM",
                                                      [this](engine::EventCustom* event) { onGotFundsInform(event); });
    dispatcher->addEventListenerWithFixedPriority(funds, 1);
    keep(funds);
    auto* remote = engine::EventListenerCustom::create("PROGRESS_UPDATED_REMOTELY",
                                                       [this](engine::EventCustom*) { onProgressUpdatedRemotely(); });
    dispatcher->addEventListenerWithFixedPriority(remote, 1);
    keep(remote);
    keep(dispatcher->addCustomEventListener("AVATAR_CHANGED",
                                            [this](engine::EventCustom* event) { onOwnAvatarChanged(event); }));
    keep(dispatcher->addCustomEventListener("PLAY_INTRO_BGM", [this](engine::EventCustom*) { playTitleMusic(); }));
    // Handles a link that comes by event while the title is up, so the resolver is told that this
    // is not an entry. Clearing and saving it keeps onEnter from opening the same link again.
    keep(dispatcher->addCustomEventListener("DEEP_LINK_WINTER_21", [this](engine::EventCustom*) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        openDeepLink(profile->getString("deep_link", ""), false);
        profile->setString("deep_link", "", false);
        profile->save();
    }));
}

// Fills gemAnchor_ with two points: entries 0 and 1 for the gem meter, 2 and 3 for the money meter
// to its left, both at the same height.
void IntroLayer::computeGemBadgeAnchor() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float gap = 0.02f * getContentSize().width;
    // No safe area on the desktop: the margin is half the side gap.
    const float margin = gap / 2;
    engine::SpriteFrame* badge = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/steam_gem_day");
    // With a layer 1920 wide the gap is 38.4 and the margin 19.2, so the gem meter goes to 1900.8;
    // a badge 100 wide at scale 1 then puts the money meter at 1762.4.
    gemAnchor_[0] = getContentSize().width - margin;
    gemAnchor_[1] = win.height;
    gemAnchor_[2] = gemAnchor_[0] - (getAspectScale() * badge->getOriginalSize().width + gap);
    // The meters hang under the buttons of the top-right corner rather than over them.
    const engine::Node* corners[] = {menuBox_.get(), plushButton_.get()};
    for (const engine::Node* corner : corners) {
        // Buttons that are missing, hidden or detached are passed over. init calls this before
        // buildScene, so it has to work without them, and the height then stays at the window's
        // top.
        if (!corner || !corner->isVisible() || !corner->getParent()) continue;
        const engine::Rect box = corner->getParent()->getNodeToWorldTransform().applyRect(corner->getBoundingBox());
        // A button lowers the meters only if it reaches into their columns, that is, past the
        // money meter's anchor less one gap. With that anchor at 1762.4, a box ending at 1880
        // counts; if its lower edge is at 980, the meters drop to 960.8. The minimum keeps the
        // lower of two such results.
        if (box.size.height > 0 && box.getMaxX() > gemAnchor_[2] - gap)
            gemAnchor_[1] = std::min(gemAnchor_[1], box.getMinY() - margin);
    }
    gemAnchor_[3] = gemAnchor_[1];
}

void IntroLayer::onGotFundsInform(engine::EventCustom* event) {
    // The record is the sender's gift to whoever hears it: freed here whether or not the title shows it.
    std::unique_ptr<GotFundsRecord> record(static_cast<GotFundsRecord*>(event->getUserData()));
    // A title that is not running neither shows the gift nor queues it.
    if (!isRunning()) return;
    // A copy is queued and shown, so nothing depends on the record after this method frees it. An
    // event without a record gives a default one.
    const GotFundsRecord shown = record ? *record : GotFundsRecord();
    // Two boxes at once would dim the title twice and hide the first box's meter under the second's dimming.
    if (showsGiftBox() || !giftsWaiting_.empty()) {
        giftsWaiting_.push_back(shown);
        // One timer serves the whole queue, and its key keeps a second gift from starting another.
        if (!isScheduled(intro_layer_detail::kNextGiftKey))
            schedule([this](float) { showNextWaitingGift(); }, intro_layer_detail::kNextGiftCheck,
                     intro_layer_detail::kNextGiftKey);
        return;
    }
    showGiftBox(shown);
}

// Looks at direct children, which is where showGiftBox adds its boxes. A box counts as gone once
// it has left this layer.
bool IntroLayer::showsGiftBox() const {
    for (const engine::Node* child : getChildren())
        if (dynamic_cast<const GotFundsInformer*>(child)) return true;
    return false;
}

// Runs on the timer and shows one gift each time the screen is free. Of three gifts sent together
// the first is shown directly and two wait; when its box goes the second appears and the timer
// runs on, and when the third is taken the queue is empty and the timer stops. The next gift that
// has to wait starts it again.
void IntroLayer::showNextWaitingGift() {
    if (showsGiftBox()) return;
    if (!giftsWaiting_.empty()) {
        // Copied out before the erase, which would destroy the element a reference points to.
        const GotFundsRecord next = giftsWaiting_.front();
        giftsWaiting_.erase(giftsWaiting_.begin());
        showGiftBox(next);
    }
    if (giftsWaiting_.empty()) unschedule(intro_layer_detail::kNextGiftKey);
}

void IntroLayer::showGiftBox(const GotFundsRecord& shown) {
    // Measured again for each box, since the corner buttons may have appeared or gone since the
    // last time.
    computeGemBadgeAnchor();
    // The box's amount flies into the meter of its own currency: a gift of funds gets the money meter, in the
    // slot left of the gem badge, as the time-attack popup places it; every other gift the gem meter.
    const bool funds = shown.code == "VM";
    // One of the two points is real and the other stays at zero. A record with the code VM uses
    // the second anchor pair, and other codes use the first.
    const engine::Vec2 gems = funds ? engine::Vec2::ZERO : engine::Vec2(gemAnchor_[0], gemAnchor_[1]);
    const engine::Vec2 money = funds ? engine::Vec2(gemAnchor_[2], gemAnchor_[3]) : engine::Vec2::ZERO;
    if (GotFundsInformer* informer = GotFundsInformer::create(gems, money, shown.code, shown.amount, nullptr)) {
        addChild(informer, 100);
        placeEventReminder();
    }
}

void IntroLayer::onOwnAvatarChanged(engine::EventCustom* event) {
    // The event is only a signal: the look is read from ServerAPI, and a title without an avatar
    // view ignores it.
    if (event && ownAvatar_) ownAvatar_->setAvatarString(ServerAPI::getInstance()->getOwnAvatarString());
}

void IntroLayer::playTitleMusic() {
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic(MUSIC);
    audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
}

void IntroLayer::onEnter() {
    BaseScene::onEnter();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Old saves kept on/off switches; now both stay on and silence is a volume of 0.
    if (!profile->isMusicEnabled()) {
        profile->setMusicVolume(0.0f);
        profile->setMusicEnabled(true);
    }
    if (!profile->isSfxEnabled()) {
        profile->setSfxVolume(0.0f);
        profile->setSfxEnabled(true);
    }
    AudioManager* audio = AudioManager::getInstance();
    // Read after the conversion above, so a save that had its sound switched off starts silent.
    audio->setEffectVolume(profile->getSfxVolume());
    audio->setMusicVolume(profile->getMusicVolume());
    if (ownAvatar_) ownAvatar_->setVisible(profile->getBool("rizevad_unlocked", false));

    const std::string link = profile->getString("deep_link", "");
    if (!link.empty()) {
        // Cleared and saved before the link is opened, so a link that leads to trouble is not
        // tried again on each entry.
        profile->setString("deep_link", "", false);
        profile->save();
        openDeepLink(link, true);
    }
}

// title_rules decides what a link opens; the function passed in only tells it whether a given
// season is running now. The result is the name of what was opened, or empty when the link leads
// nowhere.
std::string IntroLayer::openDeepLink(const std::string& link, bool onEntry) {
    using title_rules::LinkSwitch;
    GameManager* gm = GameManager::getInstance();
    const std::string opened = title_rules::resolveDeepLink(link, onEntry, [gm](LinkSwitch which) {
        switch (which) {
        case LinkSwitch::Winter22: return SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active();
        case LinkSwitch::Valentines23: return SeasonCalendar(*RemoteConfig::getInstance()).isValentines23Active();
        case LinkSwitch::StPatricks23: return SeasonCalendar(*RemoteConfig::getInstance()).isStPatricks23Active();
        case LinkSwitch::Easter23: return SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active();
        case LinkSwitch::Earth23: return SeasonCalendar(*RemoteConfig::getInstance()).isEarth23Active();
        case LinkSwitch::MothersDay23: return SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active();
        case LinkSwitch::ChildrensDay23: return SeasonCalendar(*RemoteConfig::getInstance()).isChildrensDay23Active();
        case LinkSwitch::Summer23: return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active();
        case LinkSwitch::RecurringEvent: return SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive();
        case LinkSwitch::Autumn22: return SeasonCalendar(*RemoteConfig::getInstance()).isAutumn22Active();
        case LinkSwitch::ZuzuzPass1: return SeasonCalendar(*RemoteConfig::getInstance()).isZuzuzPass1Active();
        case LinkSwitch::GoldenSet: return SeasonCalendar(*RemoteConfig::getInstance()).isGoldenSetActive();
        case LinkSwitch::WoodenSet: return SeasonCalendar(*RemoteConfig::getInstance()).isWoodenSetActive();
        case LinkSwitch::None: return false;
        }
        return false;
    });
    // Six results have a method of their own; another non-empty result is taken as a popup id. A
    // new start popup with its own method needs a branch before the last one.
    if (opened == "winter_start") showWinterStartPopup();
    else if (opened == "valentines_start") showValentines22StartPopup();
    else if (opened == "grandpi_start") showGrandPiStartPopup();
    else if (opened == "stpatricks_start") showStPatricks23StartPopup();
    else if (opened == "autumn_start") showAutumn22StartPopup();
    else if (opened == "pizza_pass") openZuzuzPass();
    else if (!opened.empty()) showTitlePopupById(opened);
    return opened;
}

void IntroLayer::onEnterTransitionDidFinish() {
    namespace d = intro_layer_detail;
    BaseScene::onEnterTransitionDidFinish();
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager::getInstance()->resetShopSkinsToDefault();
    repairGoldenSet();
    GameManager* gm = GameManager::getInstance();
    // Tomato sauce goes into slot 1 only when both sauce slots are empty; a single filled slot is
    // left as it is.
    if (PlayerToppings(*gm, *profile).sauceSlot(1) == d::kNoneTopping &&
        PlayerToppings(*gm, *profile).sauceSlot(2) == d::kNoneTopping)
        PlayerToppings(*gm, *profile).setSauceSlot(1, d::kTomatoSauce);
    // With no server address set the game is offline by choice: only a server that was asked and did not
    // answer is worth a notice.
    const bool serverConfigured = !platform::GameSettings::getInstance().serverUrl().empty();
    if (serverConfigured && RemoteConfig::getInstance()->isEmpty())
        scheduleOnce([this](float) { showServerConnectionFailedNotice(); }, d::kNoConnectionNoticeDelay,
                     "no_event_popup");
    profile->setHasTopping("TOMATO_SAUCE", true, WriteMode::Active);
    profile->setHasTopping("CHEESE", true, WriteMode::Active);
    // Shifts the entry times by one place: the time of the last visit moves to _0 before the
    // present time takes _-1. In the other order both would hold the present time, and the length
    // of the break could no longer be told.
    profile->setUInt("login_streak_pre_break_intro_0", uint32_t(profile->getLong("login_streak_pre_break_intro_-1", 0)),
                     false);
    profile->setUInt("login_streak_pre_break_intro_-1", getServerTime(), false);

    // Days are compared by the server's month and day as text, and runDailyReset stores the new
    // text itself.
    if (title_rules::isNewCalendarDay(profile->getString("last_played_date", ""), formatMonthDay(getServerTime())))
        runDailyReset();

    CurrentGenericEvent::getInstance().update(false, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    ZuzuzPassManager::getInstance()->loadSeasons();
    // Done once per profile: the mark is set along with the switch, so a player who later turns
    // haptics off is not overruled on the next entry.
    if (!profile->hasTriedHaptics()) {
        profile->setTriedHaptics(true);
        profile->setHapticsEnabled(true);
    }
    StoreDailyDeals(*profile).refresh();
}

void IntroLayer::runDailyReset() {
    namespace d = intro_layer_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Uses the same format as the check that led here, so a second entry on the same day finds
    // equal texts and skips the reset.
    profile->setString("last_played_date", formatMonthDay(getServerTime()), false);
    profile->setInt("sponsor_ads_watched_times_today", 0, false);
    // The daily amounts are set, not added: 2 undos left from yesterday become 5, not 7.
    profile->setInt("undo_amount", d::kDailyUndos, false);
    if (profile->getBool("chapter_4_got_megabyte", false)) profile->grantFreeMegabyteHelp();
    TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                     *PlayerProfile::getInstance())
        .initRecurringEvent(false);
    // The three-day event's daily visit.
    EventTaskTracker::addProgress(1, 1);
    profile->setInt("zuzuz_pass_ad_count", d::kDailyPassAds, false);
    profile->setBool("easter_egg_hunt_seen_today", false, false);
    profile->setInt("easter_egg_hunt_claimable_eggs", d::kDailyEasterEggs, false);
    profile->setInt("TODAY_PNN_WATCHED", 0, false);
    QuestManager::getInstance()->rebuildQuestIndex();
    QuestManager::getInstance()->clearDailyQuests();
    // A look that came out since the player last opened the avatar editor marks the social app.
    if (profile->getBool("rizevad_unlocked", false) && hasNewAvatarItems()) profile->setSocialNotification(true);
    SocialLocalManager::getInstance()->setStarsLeftToday(SocialLocalManager::kStarsPerDay);
    profile->setBool("ch5_evidence_free_hint_available", true, false);
}

// Sorts the activated shop items by slot into golden and default ones, then settles the slots that
// appear in both maps. Deactivation waits for the second loop, so the order in which the items are
// listed does not matter.
void IntroLayer::repairGoldenSet() {
    // A golden kitchen item placed beside the default one of the same kind: the golden one stays.
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::map<std::string, int32_t> golden, plain;
    for (const DecorItemInfo& item : DecorManager::getInstance()->getAvailableItemsInCategory("0_SHOP_ITEM")) {
        if (!profile->isDecorActivated(item.id)) continue;
        if (item.setName == "GOLDEN_SET") golden[item.slot] = item.id;
        else if (item.setName == "DEFAULT") plain[item.slot] = item.id;
    }
    for (const auto& [kind, goldenId] : golden) {
        auto found = plain.find(kind);
        // A golden item with no default beside it has nothing to settle, so its slot is left
        // untouched.
        if (found == plain.end()) continue;
        profile->deactivateDecor(found->second, WriteMode::Active);
        const uint32_t id = uint32_t(goldenId);
        // These four kinds also have a current item in the profile, which has to name the golden
        // one once the default is off. With a golden cutter 512 and a default cutter 12, 12 is
        // deactivated and 512 becomes current; for other kinds the deactivation is enough.
        if (kind == "CUTTER") profile->setCurrentCutter(id, WriteMode::Active);
        else if (kind == "TRASHCAN") profile->setCurrentTrashcan(id, WriteMode::Active);
        else if (kind == "CONTAINER") profile->setCurrentToppingBin(id, WriteMode::Active);
        else if (kind == "DOUGHCONTAINER") profile->setCurrentDoughBin(id, WriteMode::Active);
    }
}

void IntroLayer::showServerConnectionFailedNotice() {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/shop_noconnection_icon");
    icon->setScale(0.5f);
    NotificationPopup* notice = NotificationPopup::create(
        I18N::translate("Server Connection Failed", "In game drop down notification popup title"),
        I18N::translate("Some features disabled", "In game drop down notification popup description"), icon);
    if (notice) DropDownPopupManager::getInstance()->enqueue(notice);
}

void IntroLayer::update(float dt) {
    moveStreetCar(dt);
    showPendingRewardNotices();
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
    // The reply is looked for on each frame, and the flag makes sure it is used once by this
    // title.
    if (!notificationsHandled_ && ServerAPI::getInstance()->hasNotificationsAnswer()) {
        notificationsHandled_ = true;
        pickEventReminder();
    }
    runSteamCallbacks();
}

void IntroLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    // Other keys are left alone and travel on; Escape is stopped here and turned into the quit
    // question.
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    event->stopPropagation();
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Are you sure you want to quit? Your current day progress will be lost.",
                        "Confirmation dialog for exit to main menu"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"), [this](bool resume) {
            // The prompt reports true for Resume and false for Quit, so only false ends the game.
            if (!resume) quitGame();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    // Starts invisible so that the fade brings it in from nothing.
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(0.3f));
    addChild(prompt, 100);
}

void IntroLayer::quitGame() {
    // The work the application does on going to the background is run here by hand, before the
    // director ends the game.
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
    engine::Director::getInstance()->end();
}

// ---- the store platform -------------------------------------------------------------------------------

void IntroLayer::onLoggedIn() {
    engine::log("GC: logged in!");
    // Hides the indicator only while a sign-in of this title has one up, then forgets it, so a
    // second reply cannot take down an indicator shown for something else.
    if (loginIndicator_) {
        ActivityIndicator::hide();
        loginIndicator_ = nullptr;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->getBool("chapter_3_achievements_update_check_7", false)) {
        // Chapter-3 statistics of older saves, reported again once.
        AchievementSystem* achievements = AchievementSystem::getInstance();
        auto counter = [profile](const char* name) { return profile->getCharacterCounter(name); };
        // A statistic whose condition is not met is not sent at all, so old saves report no zeros.
        auto report = [achievements](bool due, const char* stat, uint32_t value) {
            if (due) achievements->setStat(value, true, stat);
        };
        // The threshold and the reported value are separate: three magicians served report 1, four
        // travelers report 4, and the math student further down reports his counter as it stands.
        report(counter("Magician") >= 3, "serve_magician", 1);
        report(counter("World Traveler") >= 4, "serve_traveler", 4);
        report(counter("Fire Fighter") >= 1, "serve_fireman", 1);
        report(counter("Vampire") >= 1, "serve_vampire", 1);
        // The athlete counts as failed until he is served, so a save that never met him reports nothing.
        report(!profile->isChapter3FitnessGuyFailed(), "serve_athlete", 1);
        report(profile->getBool("chapter_3_zuzuz_palooza_win", false) && profile->getInt("chapter_3_ranking", 0) == 1,
               "riderid_position", 1);
        report(counter("Dog") >= 1, "see_dog", 1);
        report(counter("Poet") >= 4, "help_poet", 1);
        report(counter("Math Student") > 0, "help_math_student", counter("Math Student"));
        report(counter("Weird") >= 4, "make_zuzuz_art", 1);
        report(profile->getInt("daters_flags", 0) >= 15, "help_daters", 1);
        // Set after the reports, so later sign-ins skip the whole block.
        profile->setBool("chapter_3_achievements_update_check_7", true, true);
    }
    // The mark is cleared only when the platform is up and the reports have been made; otherwise
    // it stays for a later sign-in.
    if (profile->getBool("out_of_sync_achievements", false) && isSteamUp()) {
        AchievementSystem::getInstance()->reportAllToStore();
        profile->setBool("out_of_sync_achievements", false, false);
    }
}

void IntroLayer::onLoggedOut() {
    engine::log("GC: logout happened");
    if (loginIndicator_) {
        ActivityIndicator::hide();
        loginIndicator_ = nullptr;
    }
}

void IntroLayer::onLoginError() {
    engine::log("GC: error happened");
    if (loginIndicator_) {
        ActivityIndicator::hide();
        loginIndicator_ = nullptr;
    }
    FloatingTextLayer::show(I18N::translate("Failed to sign in. Please check your network connection and try again.",
                                            "Game service connection error"));
}

void IntroLayer::onServiceDisabled() {
    if (loginIndicator_) {
        ActivityIndicator::hide();
        loginIndicator_ = nullptr;
    }
    // A player on the first day is not bothered with the notice. The flag lives outside the layer,
    // so a title built anew does not repeat it.
    if (PlayerProfile::getInstance()->getDay() <= 1 || TitleRunFlags::getInstance().platformNoticeShown) return;
    // Set before the prompt is created, so a prompt that cannot be made is not tried again either.
    TitleRunFlags::getInstance().platformNoticeShown = true;
    PromptLayer* prompt =
        PromptLayer::create(I18N::translate("To sign in again, open the game service's settings and sign in there.",
                                            "Message for user if the game service is switched off"),
                            I18N::translate("Okay", "Caption for button to close notification popup"), "", nullptr);
    if (!prompt) return;
    prompt->addTitle(I18N::translate("Looks like you switched off the game service.",
                                     "Title of prompt to user if the game service is switched off"),
                     1.0f);
    addChild(prompt, 100);
}

// ---- the first-play intro and the save migrations --------------------------------------------------------

void IntroLayer::runSaveMigrations() { SaveMigrations::runSaveMigrations(); }

// Follows the migrations in init, so it checks the equipment as the migrated save has it.
void IntroLayer::checkEquippedItems() { SaveMigrations::checkEquippedItems(); }
