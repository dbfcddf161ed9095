/*
 * Sets up the night scene in both its forms, the day's end and the shop-only screen, and runs its
 * frame, keys, heads-up presses and tear-down. init fixes the day number and settles the books,
 * then measures the layout and builds the heads-up row at once, while the receipt and the menu are
 * queued in menuBuild_ as later steps. Those steps read receipt, nightDay, scales_ and hud_, so
 * these must be set before the first step runs. Messages from the game arrive through listen,
 * which finishes the queued steps before the handler sees them. The purchase and change flags
 * gathered during the night are acted on in the destructor.
 */
#include "core/RemoteConfig.h"
#include "game/SheetHolds.h"
#include "game/days/DayRules.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimedEventStarts.h"
#include "game/garden/GardenGrowth.h"
#include "night/NightLayer.h"
#include "engine/ui/ScrollView.h"
#include "night/NightShopRow.h"

#include <algorithm>
#include <memory>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "engine/base/SaturatingAdd.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/DynamicDifficultySystem.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "engine/scene/RenderTexture.h"
#include "game/story/PictureWall.h"
#include "game/ScreenLinks.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "night/NightDayEndRules.h"
#include "night/NightHudBuild.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightMenuRules.h"
#include "night/NightReceiptSheet.h"
#include "game/quests/QuestManager.h"
#include "quests/TutorialSystem.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayer.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/DropDownPopupManager.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "garden/CounterGardenLayer.h"
#include "game/days/ClockText.h"

namespace night_layer_detail {

// init loads from this array and the destructor unloads from it, so a sheet added here is handled
// at both ends.
const char* const kSheets[] = {"Night Sprites", "Zuzuz", "Portraits", "DLC Sprites"};
// The pizzeria's sale is shown on the money meter as this much on top of the funds.
constexpr int32_t kSoldPizzeriaBonus = NightReceiptSheet::kPizzeriaSale;

// A tab asked for by a group of the shop's dressing waits this many frames at most for its list to show.
constexpr int kGroupScrollFrames = 30;
// The same key starts and stops the schedule in init; a different string in either place would
// leave it running.
constexpr const char* kGroupScrollKey = "decoration_group_in_view";

}  // namespace night_layer_detail

// ---- creation ------------------------------------------------------------------------------------------------

engine::Scene* NightLayer::createScene(const DayReceipt& receipt, int32_t flags, const std::string& tabKey) {
    // When create gives null the scene is still returned, only without a night in it, so a scene
    // in hand does not prove that init succeeded.
    engine::Scene* scene = engine::Scene::create();
    if (NightLayer* layer = create(receipt, flags, tabKey)) scene->addChild(layer);
    return scene;
}

// Called by the initializer of lists_, while the object is still being constructed and before
// init. It may therefore only capture `this`; the scene's state is read later, when a row is
// pressed.
NightShopLists::Hooks NightLayer::listHooks() {
    // Binds one member function to this night and gives it the (sender, type) shape the rows
    // expect, so the eight touch hooks below need no lambda of their own.
    auto press = [this](void (NightLayer::*handler)(engine::Ref*, TouchType)) {
        return [this, handler](engine::Ref* sender, TouchType type) { (this->*handler)(sender, type); };
    };
    NightShopLists::Hooks hooks;
    hooks.topping = press(&NightLayer::onToppingTouched);
    hooks.decoration = press(&NightLayer::onDecorationTouched);
    hooks.decorationPreview = press(&NightLayer::onDecorationPreviewTouched);
    hooks.zuzuzBox = press(&NightLayer::onZuzuzBoxTouched);
    hooks.trophyEmblem = press(&NightLayer::onTrophyEmblemTouched);
    hooks.repair = press(&NightLayer::onRepairTouched);
    hooks.gadget = press(&NightLayer::onGadgetTouched);
    hooks.flower = press(&NightLayer::onMothersDayFlowerTouched);
    hooks.keepRow = [this](NightShopRow* row) { addItemRow(row); };
    return hooks;
}

NightLayer* NightLayer::create(const DayReceipt& receipt, int32_t flags, const std::string& tabKey) {
    return engine::createAndInit<NightLayer>(receipt, flags, tabKey);
}

bool NightLayer::init(const DayReceipt& dayReceipt, int32_t flags, const std::string& askedTab) {
    namespace d = night_layer_detail;
    // The key asked for may name a group inside a tab rather than a tab. From here on tabKey picks
    // the tab to build and open, and askedTab is used only to scroll to the group.
    const std::string tabKey = NightMenuRules::catalogueTabFor(askedTab);
    const uint64_t loadStartMillis = ClockText::wallMillis();
    // Kept as a copy because the receipt screen is given a pointer to it and starts in a later
    // step, when the caller's receipt may be gone.
    receipt = dayReceipt;
    if (!BaseScene::init()) return false;
    setName("night");
    openFlags = flags;
    GameManager* manager = GameManager::getInstance();
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    // The night shop comes every evening: its sheets stay for the day.
    SheetHolds::getInstance()->holdLoadedForDay();
    DropDownPopupManager::getInstance()->setPaused(false);

    if (!isShopOnly()) {
        // At a day's end the manager already counts the coming day, so the night belongs to the
        // one before: with getDay() at 8, nightDay is 7.
        bookDayEnd();
        nightDay = manager->getDay() - 1;
    } else {
        // The caller decides which day a shop screen stands for. Flags 11 contain the 8 of
        // FLAG_PREVIOUS_DAY, so on day 8 nightDay is 7; flags 19 do not, and it stays 8.
        nightDay = manager->getDay() - ((flags & FLAG_PREVIOUS_DAY) ? 1 : 0);
    }
    // Settles only when neither bit is set: flags 2 give 2 & 33 = 0 and settle, while 34 gives 32
    // and does not, although bookDayEnd has run for it above. nightDay must be set first, since
    // both the rent and the difficulty depend on it.
    settleDay((flags & (FLAG_SHOP_ONLY | FLAG_NO_SETTLEMENT)) == 0);
    computeScales();
    // Must come before the receipt's step, because startReceipt copies the pointers to the menu
    // button and the meters out of hud_.
    buildHud(tabKey);

    if (!isShopOnly()) {
        // The receipt and the menu under it are the heavy part of the night's build: each is a step of its
        // own, so the frame that makes the night is not the frame that lays them out. The night is never
        // shown (nor touched) before its steps have all run.
        menuBuild_.add([this] { startReceipt(); });
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Placed after settleDay so that the funds reported are those left once the rent step has
        // run.
        Analytics::getInstance()->finishDay(profile->getFunds(), profile->getGems());
        Analytics::getInstance()->flushDayEvents();
        pendingSave = true;
    }
    // Queued behind the receipt's step when there is one. tabKey is captured by copy because init
    // has returned by the time this runs.
    menuBuild_.add([this, tabKey] {
        buildMenuFrame(tabKey);
        // After the pages and the day's buttons the frame queued: behind the receipt it waits hidden.
        menuBuild_.add([this] {
            if (!isShopOnly()) menu_.frame->setVisible(false);
        });
    });

    if (tabKey != askedTab) {
        // The first tab shows a few frames into the night (its category button asks for it): the list is
        // scrolled to the group once it is the one shown.
        auto framesLeft = std::make_shared<int>(d::kGroupScrollFrames);
        // The counter is shared through a pointer so that copies of the callback count down
        // together, and so that a lambda that is not mutable can change it.
        schedule(
            [this, askedTab, tabKey, framesLeft](float) {
                const bool shown = menu_.currentPanel == tabKey;
                if (shown) bringDecorationGroupIntoView(askedTab);
                // Finding the tab shown ends the wait without touching the counter. Otherwise the
                // counter drops from 30 by one a call, and the thirtieth call brings it to 0 and
                // gives up.
                if (shown || --*framesLeft <= 0) unschedule(d::kGroupScrollKey);
            },
            d::kGroupScrollKey);
    }

    AudioManager* audio = AudioManager::getInstance();
    audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    // A shop screen only applies the volume and leaves the choice of music alone.
    if (!isShopOnly()) audio->playMusic("Audio/Night Theme");

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();

    // The bonus goes into the text only; the profile's funds stay as they are. The saturating sum
    // stops at the type's limit, so very large funds cannot wrap round to a negative figure.
    if (PlayerProfile::getInstance()->isPizzeriaSold() && hud_.moneyMeter) {
        // The meter is written once and left alone: the refresh schedule skips it from now on.
        hud_.moneyMeter->setText(formatNumber(
            engine::saturatingAdd(PlayerProfile::getInstance()->getFunds(), d::kSoldPizzeriaBonus), false));
    }
    engine::log("Loading time: %llu ms", (unsigned long long)(ClockText::wallMillis() - loadStartMillis));
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    TimedEventStarts(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
        .initRecurringEvent(true);
    return true;
}

void NightLayer::bringDecorationGroupIntoView(const std::string& groupKey) {
    // A panel that is not a scroll view, or no panel under the current key, ends the method with
    // nothing moved.
    const auto panel = menu_.panels.find(menu_.currentPanel);
    auto* list = panel == menu_.panels.end() ? nullptr : dynamic_cast<engine::ui::ScrollView*>(panel->second);
    if (!list) return;
    engine::Node* first = nullptr;
    engine::Node* group = nullptr;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        auto* row = dynamic_cast<NightShopRow*>(child);
        if (!row) continue;
        // Positions are compared instead of taking the first child found, so the result does not
        // depend on the order in which the rows were added.
        if (!first || child->getPositionX() < first->getPositionX()) first = child;
        if (NightMenuRules::isInDecorationGroup(groupKey, row->getItem()) &&
            (!group || child->getPositionX() < group->getPositionX()))
            group = child;
    }
    if (!first || !group) return;
    // The group's first piece where the list's first piece stands, as far as the list reaches.
    const float least = std::min(0.0f, list->getContentSize().width - list->getInnerContainerSize().width);
    // With a view 800 wide and content of 2000, least is -1200. A first row at 100 and a group at
    // 700 give -600; a group at 1500 would give -1400 and is held at -1200, the list's end.
    // Content narrower than the view makes least 0, which keeps the clamp's bounds in order and
    // the list still.
    const float x = std::clamp(first->getPositionX() - group->getPositionX(), least, 0.0f);
    list->setInnerContainerPosition(engine::Vec2(x, list->getInnerContainer()->getPositionY()));
}

NightLayer::~NightLayer() {
    namespace d = night_layer_detail;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The handlers capture `this`, so a listener left in the dispatcher would call into a
    // destroyed night. They go before the reload events below are sent.
    for (const auto& listener : customListeners_) dispatcher->removeEventListener(listener.get());
    SheetHolds* holds = SheetHolds::getInstance();
    for (const char* sheet : d::kSheets) holds->unload(sheet);
    for (const std::string& sheet : shop_.extraSheets) holds->unload(sheet);
    // A flag and not a count: however many pieces were changed in one visit, the quest moves on by
    // one and the interior reloads once.
    if (interiorChanged) {
        QuestManager::getInstance()->addProgress(12, 1);
        dispatcher->dispatchCustomEvent("INTERIOR_RELOAD");
    }
    if (gardenChanged) dispatcher->dispatchCustomEvent("GARDEN_DECOR_RELOAD");
    // What was bought or placed tonight goes up to the account too (quietly: the scene is gone).
    ServerAPI::getInstance()->saveUserData(false, false, nullptr);
    // The upload above is made whatever happened tonight; this save is skipped when nothing was
    // bought or changed.
    if (purchaseMade || interiorChanged || gardenChanged) PlayerProfile::getInstance()->save();
}

// Collects what the receipt screen needs, so that it does not have to know this class. The sizes
// and node pointers are copied now and would not follow a later change in scales_ or hud_, while
// the receipt is passed by address and must stay in place as long as receiptView_ lives.
void NightLayer::startReceipt() {
    NightReceiptScreen::Host host;
    host.scene = this;
    host.receipt = &receipt;
    host.nightDay = nightDay;
    host.panelSize = scales_.panelSize;
    host.nextDayScale = scales_.nextDayScale;
    host.receiptScale = scales_.receiptScale;
    host.menuButton = hud_.menuButton;
    host.gemMeter = hud_.gemMeter;
    host.moneyMeter = hud_.moneyMeter;
    host.onContinue = [this] { onReceiptContinueTouched(); };
    host.onRestart = [this] { onRestartTouched(); };
    host.openSeasonalTab = [this](const std::string& set) { openSeasonalTab(set); };
    host.listen = [this](const std::string& event, const std::function<void(void*)>& handler) {
        listen(event, handler);
    };
    // Listeners the receipt screen makes for itself join the night's own list, so the destructor
    // removes them too.
    host.keepListener = [this](engine::EventListenerCustom* listener) { customListeners_.emplace_back(listener); };
    receiptView_ = std::make_unique<NightReceiptScreen>(std::move(host), receiptScreen_);
    receiptView_->start();
}

void NightLayer::listen(const std::string& event, const std::function<void(void*)>& handler) {
    // A message that comes while the menu is still being built finds it whole.
    customListeners_.emplace_back(
        getEventDispatcher()->addCustomEventListener(event, [this, handler](engine::EventCustom* custom) {
            menuBuild_.finish();
            handler(custom->getUserData());
        }));
}

// ---- a day's end: quests, rent, difficulty -----------------------------------------------------------------

void NightLayer::bookDayEnd() {
    // Runs for any opening that is not shop-only, including one with FLAG_NO_SETTLEMENT, so
    // break-ins and quests are counted even where no rent is charged.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (receipt.theftLoss > 0) profile->incrementBreakinsNumber();
    for (const int32_t kind : NightDayEndRules::questsEarned(receipt))
        QuestManager::getInstance()->addProgress(kind, 1);
    profile->save();
}

void NightLayer::settleDay(bool settle) {
    if (!settle) return;
    // The first night is free of rent; the first that can be charged is night 2.
    if (nightDay > 1)
        DayLedger::getInstance().payRent(
            receipt, DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getRatingFundsThreshold());
    if (nightDay >= DynamicDifficultySystem::kFirstDay) {
        DynamicDifficultySystem* difficulty = DynamicDifficultySystem::getInstance();
        // The rule gives a step relative to the present level, not a level. The total is read
        // after payRent has been handed the receipt, so this order matters if the rent is entered
        // there.
        difficulty->setLevel(difficulty->getLevel() + NightDayEndRules::difficultyStep(nightDay, receipt.getTotal()));
    }
    Analytics::getInstance()->recordDayResults(receipt);
}

// ---- scales and the heads-up display ---------------------------------------------------------------------

void NightLayer::computeScales() {
    // The measures come from the frames' original sizes, so those frames must be in the cache by
    // now; init loads its sheets before calling this.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    Scales& s = scales_;
    s.panelSize = NightMenuRules::menuPanelHeight(w, h);
    // Makes panelSize times menuScale equal 42.6% of the visible width: at 1280 wide with a
    // panelSize of 640 the scale is 545.28 / 640 = 0.852.
    s.menuScale = 0.426f * w / s.panelSize;
    const float purpleHeight =
        frames->getSpriteFrameForSprite("ui/nightmenu_purplebutton_normal")->getOriginalSize().height;
    s.buttonScale = NightMenuRules::categoryButtonScale(s.panelSize, purpleHeight);
    const float greenHeight = frames->getSpriteFrameForSprite("ui/nextday_green_normal")->getOriginalSize().height;
    s.nextDayScale = s.buttonScale;
    // Allows the button 95% of half the height the panel leaves over. With h 720 and a panel of
    // 560, room is 76; a button 100 high at scale 1 is then reduced to 0.76, while one that fits
    // keeps the category buttons' scale.
    const float room = 0.95f * (h - s.panelSize) / 2;
    if (greenHeight * s.nextDayScale > room) s.nextDayScale = room / greenHeight;
    const float receiptWidth = frames->getSpriteFrameForSprite("receipt_purple_top")->getOriginalSize().width;
    // What is left of 90% of the width after two strips of 3.11 scaled button heights. With w
    // 1280, a button 100 high and buttonScale 0.8, that is 1152 - 497.6 = 654.4.
    const float receiptRoom = 0.9f * w - 2 * 3.11f * greenHeight * s.buttonScale;
    // The receipt is only ever shrunk: 700 wide in a room of 654.4 gives about 0.935, and a
    // narrower one stays at 1. Without a positive room the default of 1 also stands, as the
    // division would give a zero or negative scale.
    if (receiptWidth > receiptRoom && receiptRoom > 0) s.receiptScale = receiptRoom / receiptWidth;
}

void NightLayer::buildHud(const std::string& tabKey) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(director->getVisibleOrigin());
    setContentSize(visible);
    // Lies one layer below the backdrop, so the screen still has a plain colour when the picture
    // cannot be made.
    addChild(engine::LayerColor::create(engine::Color4B(214, 255, 246, 255), visible.width, visible.height), -10);

    const std::string backdropFile =
        isShopOnly()
            ? "titlescreen_backdrop" + SeasonCalendar(*RemoteConfig::getInstance()).getSeasonalArtSuffix() + ".ccz"
            : "nightexterior.ccz";
    if (engine::Sprite* backdrop = engine::Sprite::create(backdropFile)) {
        const engine::Size size = backdrop->getContentSize();
        // The larger ratio covers the whole screen and lets the other side overhang: a 1000 x 500
        // picture on 1280 x 720 takes 1.44, not 1.28, and becomes 1440 x 720. An empty picture is
        // left unscaled to avoid dividing by zero.
        if (size.width > 0 && size.height > 0)
            backdrop->setScale(std::max(visible.width / size.width, visible.height / size.height));
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        backdrop->setName("backdrop");
        addChild(backdrop, -9);
    }

    NightHudBuild::Hooks hooks;
    hooks.listen = [this](const std::string& event, const std::function<void(void*)>& handler) {
        listen(event, handler);
    };
    hooks.hudButton = [this](engine::Ref* sender, TouchType type) { onHudButtonTouched(sender, type); };
    hooks.settings = [this] { onSettingsTouched(); };
    hooks.recipeBook = [this] { onRecipeBookTouched(); };
    hooks.pictureWall = [this] {
        // The wall is pushed over the night, which stays on the scene stack beneath it; if no
        // scene comes back, the press does nothing.
        if (engine::Scene* scene =
                screen_links::call(&screen_links::Slots::pictureWallScene, captureSceneTexture(this)))
            engine::Director::getInstance()->pushScene(scene);
    };
    hooks.quit = [this] { confirmQuit(); };
    NightHudBuild build(*this, getAspectScale(), std::move(hooks));
    const float margin = 0.02f * visible.width;
    const float left = margin / 2;
    const float right = visible.width - margin / 2;
    // Just one of the two buttons is asked for and the other pointer stays null, so code using
    // either has to check it.
    if (isShopOnly()) {
        hud_.backButton = build.backButton();
    } else {
        build.nightBanner(build.ownAvatar(left, margin), nightDay);
        hud_.menuButton = build.menuButton(right);
    }
    // The meters start left of the menu button. At 1000 wide the margin is 20 and right is 990, so
    // a button 100 wide puts their right edge at 870; a shop screen has no menu button and uses
    // 990.
    const float menuWidth = hud_.menuButton ? hud_.menuButton->getBoundingBox().size.width + margin : 0;
    build.meters(isShopOnly() ? right : right - menuWidth, !isShopOnly(), hud_.gemMeter, hud_.moneyMeter);

    // These four numbers have no case in onHudButtonTouched, so at a day's end such a press can
    // move the tutorial on but leads nowhere; the menu's entries work through the hooks above.
    if (!isShopOnly()) registerHudButtonActions(0, 4, 5, 6);
    else if (openFlags & FLAG_FROM_CALLER)
        registerHudButtonActions(tabKey == "GARDEN_SEEDS" ? HUD_POP : HUD_BACK_TO_CATEGORIES, 0, 5, 6);
    listenToTheGame();
    // Polled twice a second, so the meters also follow money that changes without a message.
    schedule([this](float) { refreshMoneyMeters(); }, 0.5f, "MONEY_REFRESH");
}

void NightLayer::listenToTheGame() {
    listen("ZUZUZ_FUNDS_UPDATED", [this](void*) {
        updateNextDayButton(PlayerProfile::getInstance()->getFunds());
        // Money spent elsewhere tonight no longer covers the warmer: the night lets the player go on, and
        // the morning's news hands the warmer over. (Paying for the warmer itself brings the button with the
        // purchase.)
        const bool warmerOwned = PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                                     .has(NightMenuRules::kWarmerUpgrade);
        // The stored flag says the night was being held for the warmer, and the rule is asked
        // again with the funds as they are now. Only a hold that has since lapsed, with the warmer
        // still not owned, is released here.
        if (menuFlags_.warmerPurchaseRequired && !warmerOwned &&
            !NightMenuRules::warmerPurchaseRequired(isShopOnly())) {
            releaseWarmerHold();
            // The toppings can hold the night as well, so the button waits until neither their
            // required purchase nor their notice stands.
            if (!menuFlags_.toppingPurchaseRequired && !NightMenuRules::hasToppingsNotification(nightDay))
                popInNextDayButton();
        }
    });
    listen("DECOR_ITEM_PURCHASED_FROM_IAP", [this](void* item) {
        // The cast is unchecked: whoever sends this event must pass a DecorItemInfo, and
        // SHOW_PANEL a null-terminated string. A null payload is ignored in both.
        if (item) onDecorItemGranted(*static_cast<const DecorItemInfo*>(item));
    });
    listen("SHOW_PANEL", [this](void* key) {
        if (key) showPanel(static_cast<const char*>(key));
    });
}

void NightLayer::refreshMoneyMeters() {
    if (PlayerProfile::getInstance()->isPizzeriaSold()) return;
    if (hud_.moneyMeter) hud_.moneyMeter->refresh(0);
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
}

// ---- per frame, keys, the heads-up actions -------------------------------------------------------------

void NightLayer::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    resetMouseCursor();
    takeOverWheel();
    // The flag is cleared below, so a further call of this method neither saves nor uploads a
    // second time.
    if (!pendingSave) return;
    // The night's save, then its upload; the answer's notice ("saved" or "not saved") shows over the receipt.
    PlayerProfile::getInstance()->save();
    ServerAPI::getInstance()->saveUserData(false, true, nullptr);
    pendingSave = false;
}

void NightLayer::update(float dt) {
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
}

void NightLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    if (event) event->stopPropagation();
    if (isShopOnly()) {
        // Goes through the same action map as the button on screen, so the key and the button
        // cannot come to behave differently.
        if (hud_.backButton) onHudButtonTouched("back");
        engine::log("Back button");
        return;
    }
    // A visible frame with its column hidden means the player is inside a sub-row, so Escape goes
    // up one level instead of asking to quit. While the receipt covers the menu the frame is
    // hidden, and before the menu is built it is null; both lead to the quit prompt.
    if (menu_.frame && menu_.frame->isVisible() && menu_.column && !menu_.column->isVisible()) {
        if (menu_.resultsButton) menu_.resultsButton->setVisible(true);
        if (menu_.categoryBackButton) menu_.categoryBackButton->setVisible(false);
        showToppingsTab();
        return;
    }
    showQuitPrompt(false);
}

void NightLayer::showQuitPrompt(bool fromHomeButton) {
    (void)fromHomeButton;
    // The name given below marks an open prompt, so pressing Escape repeatedly does not stack
    // several.
    if (getChildByName("quitPrompt")) return;
    // "Quit" is the red button (the prompt's decline, answering false), "Resume" the green one.
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("zen_mode_quit_popup_body"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"), [](bool resume) {
            // The callback captures nothing of the night and works through singletons and static
            // calls, so it does not rely on this scene while it is being left.
            if (resume) return;
            // Both ways out drop the night's open provisional session, so nothing of it reaches another day.
            PlayerProfile* profile = PlayerProfile::getInstance();
            if (profile->isInProvisionalSession()) profile->endProvisionalSession(false);
            DayRunState::getInstance().specialVisitorPending = false;
            DayScenes::goToTitleScene();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(0.3f));
    addChild(prompt, 100);
}

void NightLayer::leaveShopScreen() {
    engine::Director* director = engine::Director::getInstance();
    // Opened as the first scene (a development start) there is nothing below to go back to: the title then.
    if (director->getSceneStackSize() > 1) director->popScene();
    else DayScenes::goToTitleScene();
}

void NightLayer::onHudButtonTouched(const std::string& name) {
    const auto found = hud_.actions.find(name);
    // A name without an action stops here, before the tutorial is touched. With an action, even
    // one that does nothing, the press counts for the tutorial step.
    if (found == hud_.actions.end()) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == HUD_TUTORIAL_STEP) tutorial->nextStep();
    engine::Director* director = engine::Director::getInstance();
    switch (found->second) {
    case HUD_POP_TO_ROOT: director->popToRootScene(); break;
    case HUD_POP: leaveShopScreen(); break;
    case HUD_REMOVE: {
        // Kept alive until the handler returns: removing the layer may drop its last reference.
        engine::RefPtr<NightLayer> keep(this);
        removeFromParent();
        break;
    }
    case HUD_BACK_TO_CATEGORIES:
        // With flags 11 and a category open, the first press returns to the column and the next
        // one leaves. Flags 19 include the 16 of FLAG_SINGLE_PANEL, so there the first press
        // already leaves.
        if ((openFlags & FLAG_SINGLE_PANEL) || (menu_.column && menu_.column->isVisible())) leaveShopScreen();
        else returnToCategories();
        break;
    default: break;
    }
}
