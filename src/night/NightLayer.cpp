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

const char* const kSheets[] = {"Night Sprites", "Zuzuz", "Portraits", "DLC Sprites"};
// The pizzeria's sale is shown on the money meter as this much on top of the funds.
constexpr int32_t kSoldPizzeriaBonus = NightReceiptSheet::kPizzeriaSale;

const engine::Color3B kBannerText(181, 159, 176);
const engine::Color4B kClockText(240, 229, 238, 255);
const engine::Color4B kClockShadow(38, 18, 73, 255);
// The night banner's plain face, in shares of the banner: right of the moon, under the shine band at the top,
// inside the border; the night's row above the split, the clock's below.
constexpr float kBannerFaceLeft = 0.34f;
constexpr float kBannerFaceRight = 0.95f;
constexpr float kBannerFaceTop = 0.78f;
constexpr float kBannerFaceBottom = 0.06f;
constexpr float kBannerFaceSplit = 0.52f;
constexpr float kPmDrop = 0.035f;
constexpr float kNightLeft = 0.36f;
// A tab asked for by a group of the shop's dressing waits this many frames at most for its list to show.
constexpr int kGroupScrollFrames = 30;
constexpr const char* kGroupScrollKey = "decoration_group_in_view";

}  // namespace night_layer_detail

// ---- creation ------------------------------------------------------------------------------------------------

engine::Scene* NightLayer::createScene(const DayReceipt& receipt, int32_t flags, const std::string& tabKey) {
    engine::Scene* scene = engine::Scene::create();
    if (NightLayer* layer = create(receipt, flags, tabKey)) scene->addChild(layer);
    return scene;
}

NightShopLists::Hooks NightLayer::listHooks() {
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
    const std::string tabKey = NightMenuRules::catalogueTabFor(askedTab);
    const uint64_t loadStartMillis = ClockText::wallMillis();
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
        bookDayEnd();
        nightDay = manager->getDay() - 1;
    } else {
        nightDay = manager->getDay() - ((flags & FLAG_PREVIOUS_DAY) ? 1 : 0);
    }
    settleDay((flags & (FLAG_SHOP_ONLY | FLAG_NO_SETTLEMENT)) == 0);
    computeScales();
    buildHud(tabKey);

    if (!isShopOnly()) {
        // The receipt and the menu under it are the heavy part of the night's build: each is a step of its
        // own, so the frame that makes the night is not the frame that lays them out. The night is never
        // shown (nor touched) before its steps have all run.
        menuBuild_.add([this] { startReceipt(); });
        PlayerProfile* profile = PlayerProfile::getInstance();
        Analytics::getInstance()->finishDay(profile->getFunds(), profile->getGems());
        Analytics::getInstance()->flushDayEvents();
        pendingSave = true;
    }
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
        schedule(
            [this, askedTab, tabKey, framesLeft](float) {
                const bool shown = menu_.currentPanel == tabKey;
                if (shown) bringDecorationGroupIntoView(askedTab);
                if (shown || --*framesLeft <= 0) unschedule(d::kGroupScrollKey);
            },
            d::kGroupScrollKey);
    }

    AudioManager* audio = AudioManager::getInstance();
    audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    if (!isShopOnly()) audio->playMusic("Audio/Night Theme");

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();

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
    const auto panel = menu_.panels.find(menu_.currentPanel);
    auto* list = panel == menu_.panels.end() ? nullptr : dynamic_cast<engine::ui::ScrollView*>(panel->second);
    if (!list) return;
    engine::Node* first = nullptr;
    engine::Node* group = nullptr;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        auto* row = dynamic_cast<NightShopRow*>(child);
        if (!row) continue;
        if (!first || child->getPositionX() < first->getPositionX()) first = child;
        if (NightMenuRules::isInDecorationGroup(groupKey, row->getItem()) &&
            (!group || child->getPositionX() < group->getPositionX()))
            group = child;
    }
    if (!first || !group) return;
    // The group's first piece where the list's first piece stands, as far as the list reaches.
    const float least = std::min(0.0f, list->getContentSize().width - list->getInnerContainerSize().width);
    const float x = std::clamp(first->getPositionX() - group->getPositionX(), least, 0.0f);
    list->setInnerContainerPosition(engine::Vec2(x, list->getInnerContainer()->getPositionY()));
}

NightLayer::~NightLayer() {
    namespace d = night_layer_detail;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : customListeners_) dispatcher->removeEventListener(listener.get());
    SheetHolds* holds = SheetHolds::getInstance();
    for (const char* sheet : d::kSheets) holds->unload(sheet);
    for (const std::string& sheet : shop_.extraSheets) holds->unload(sheet);
    if (interiorChanged) {
        QuestManager::getInstance()->addProgress(12, 1);
        dispatcher->dispatchCustomEvent("INTERIOR_RELOAD");
    }
    if (gardenChanged) dispatcher->dispatchCustomEvent("GARDEN_DECOR_RELOAD");
    // What was bought or placed tonight goes up to the account too (quietly: the scene is gone).
    ServerAPI::getInstance()->saveUserData(false, false, nullptr);
    if (purchaseMade || interiorChanged || gardenChanged) PlayerProfile::getInstance()->save();
}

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
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (receipt.theftLoss > 0) profile->incrementBreakinsNumber();
    for (const int32_t kind : NightDayEndRules::questsEarned(receipt))
        QuestManager::getInstance()->addProgress(kind, 1);
    profile->save();
}

void NightLayer::settleDay(bool settle) {
    if (!settle) return;
    if (nightDay > 1)
        DayLedger::getInstance().payRent(
            receipt, DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getRatingFundsThreshold());
    if (nightDay >= DynamicDifficultySystem::kFirstDay) {
        DynamicDifficultySystem* difficulty = DynamicDifficultySystem::getInstance();
        difficulty->setLevel(difficulty->getLevel() + NightDayEndRules::difficultyStep(nightDay, receipt.getTotal()));
    }
    Analytics::getInstance()->recordDayResults(receipt);
}

// ---- scales and the heads-up display ---------------------------------------------------------------------

void NightLayer::computeScales() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    Scales& s = scales_;
    s.panelSize = NightMenuRules::menuPanelHeight(w, h);
    s.menuScale = 0.426f * w / s.panelSize;
    const float purpleHeight =
        frames->getSpriteFrameForSprite("ui/nightmenu_purplebutton_normal")->getOriginalSize().height;
    s.buttonScale = NightMenuRules::categoryButtonScale(s.panelSize, purpleHeight);
    const float greenHeight = frames->getSpriteFrameForSprite("ui/nextday_green_normal")->getOriginalSize().height;
    s.nextDayScale = s.buttonScale;
    const float room = 0.95f * (h - s.panelSize) / 2;
    if (greenHeight * s.nextDayScale > room) s.nextDayScale = room / greenHeight;
    const float receiptWidth = frames->getSpriteFrameForSprite("receipt_purple_top")->getOriginalSize().width;
    const float receiptRoom = 0.9f * w - 2 * 3.11f * greenHeight * s.buttonScale;
    if (receiptWidth > receiptRoom && receiptRoom > 0) s.receiptScale = receiptRoom / receiptWidth;
}

void NightLayer::buildHud(const std::string& tabKey) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(director->getVisibleOrigin());
    setContentSize(visible);
    addChild(engine::LayerColor::create(engine::Color4B(214, 255, 246, 255), visible.width, visible.height), -10);

    const std::string backdropFile =
        isShopOnly()
            ? "titlescreen_backdrop" + SeasonCalendar(*RemoteConfig::getInstance()).getSeasonalArtSuffix() + ".ccz"
            : "nightexterior.ccz";
    if (engine::Sprite* backdrop = engine::Sprite::create(backdropFile)) {
        const engine::Size size = backdrop->getContentSize();
        if (size.width > 0 && size.height > 0)
            backdrop->setScale(std::max(visible.width / size.width, visible.height / size.height));
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        backdrop->setName("backdrop");
        addChild(backdrop, -9);
    }

    const float hudScale = getAspectScale();
    const float margin = 0.02f * visible.width;
    const float left = margin / 2;
    const float right = visible.width - margin / 2;
    if (isShopOnly()) {
        buildBackButton(hudScale);
    } else {
        buildNightBanner(buildOwnAvatar(left, margin, hudScale), hudScale);
        buildMenuButton(right, hudScale);
    }
    const float menuWidth = hud_.menuButton ? hud_.menuButton->getBoundingBox().size.width + margin : 0;
    buildMeters(isShopOnly() ? right : right - menuWidth, hudScale);

    if (!isShopOnly()) registerHudButtonActions(0, 4, 5, 6);
    else if (openFlags & FLAG_FROM_CALLER)
        registerHudButtonActions(tabKey == "GARDEN_SEEDS" ? HUD_POP : HUD_BACK_TO_CATEGORIES, 0, 5, 6);
    listenToTheGame();
    schedule([this](float) { refreshMoneyMeters(); }, 0.5f, "MONEY_REFRESH");
}

void NightLayer::buildBackButton(float hudScale) {
    AdvButton* back = AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "");
    back->setIcon("ui/buttonicons_back");
    back->setClickSound("Audio/Button Back");
    back->setName("back");
    back->setAnchorPoint(engine::Vec2(0, 1));
    back->setPosition(engine::Vec2(0, getContentSize().height));
    back->setBaseScale(hudScale);
    back->setClickCallback([this](engine::Ref* sender, TouchType type) { onHudButtonTouched(sender, type); });
    addChild(back, 10);
    hud_.backButton = back;
}

void NightLayer::listenToTheGame() {
    listen("ZUZUZ_FUNDS_UPDATED", [this](void*) {
        updateNextDayButton(PlayerProfile::getInstance()->getFunds());
        // Money spent elsewhere tonight no longer covers the warmer: the night lets the player go on, and
        // the morning's news hands the warmer over. (Paying for the warmer itself brings the button with the
        // purchase.)
        const bool warmerOwned = PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                                     .has(NightMenuRules::kWarmerUpgrade);
        if (menuFlags_.warmerPurchaseRequired && !warmerOwned &&
            !NightMenuRules::warmerPurchaseRequired(isShopOnly())) {
            releaseWarmerHold();
            if (!menuFlags_.toppingPurchaseRequired && !NightMenuRules::hasToppingsNotification(nightDay))
                popInNextDayButton();
        }
    });
    listen("DECOR_ITEM_PURCHASED_FROM_IAP", [this](void* item) {
        if (item) onDecorItemGranted(*static_cast<const DecorItemInfo*>(item));
    });
    listen("SHOW_PANEL", [this](void* key) {
        if (key) showPanel(static_cast<const char*>(key));
    });
}

float NightLayer::buildOwnAvatar(float left, float margin, float hudScale) {
    // With the social app unlocked the player's own portrait leads the heads-up row and opens the social hub.
    if (!PlayerProfile::getInstance()->getBool("rizevad_unlocked", false)) return left;
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/hudbutton_top_night_normal");
    SocialAvatarViewItem* avatar = SocialAvatarViewItem::create(
        PlayerProfile::getInstance()->getAvatarString(), frame ? frame->getOriginalSize() : engine::Size(100, 100));
    if (!avatar) return left;
    avatar->setName("own_avatar");
    avatar->setAnchorPoint(engine::Vec2(0, 1));
    avatar->setScale(hudScale);
    avatar->setPosition(engine::Vec2(left, getContentSize().height));
    avatar->setCallback([] {
        const bool twentyFour = usesTwentyFourHourClock(getGameLanguageCode(false));
        const std::string clock =
            twentyFour ? "22:00" : "10:00" + I18N::translate("PM", "Post Meridiem time mark for 12h time format");
        if (engine::Scene* hub = SocialLayer::createScene(clock, false))
            engine::Director::getInstance()->pushScene(hub);
    });
    addChild(avatar, 10);
    listen("AVATAR_CHANGED",
           [avatar](void*) { avatar->setAvatarString(PlayerProfile::getInstance()->getAvatarString()); });
    return left + avatar->getContentSize().width * hudScale + margin;
}

void NightLayer::buildNightBanner(float left, float hudScale) {
    namespace d = night_layer_detail;
    const std::string language = getGameLanguageCode(false);
    const std::string code = normalizeLanguageCode(language);
    const float labelScale = (code == "ja" || code == "ko") ? 0.9f : 1.0f;
    const engine::Size visible = getContentSize();
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("night_full");
    banner->setName("night_full");
    banner->setAnchorPoint(engine::Vec2(0, 1));
    banner->setPosition(left, visible.height);
    banner->setScale(hudScale);
    addChild(banner, 2);
    const engine::Size size = banner->getContentSize();

    std::string nightText = I18N::translate("NIGHT: %s1", "Label for the night of the month. %s1 is from 1-31");
    const size_t mark = nightText.find("%s1");
    if (mark != std::string::npos) nightText.replace(mark, 3, std::to_string(nightDay));
    engine::Label* night =
        engine::Label::createWithTTF(nightText, getFontName(language, false), 0.35f * size.height * labelScale);
    night->setName("nightLabel");
    night->setTextColor(engine::Color4B(d::kBannerText.r, d::kBannerText.g, d::kBannerText.b, 255));
    night->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The plain face right of the moon, under the top shine and inside the border: the night's number on
    // its upper row, the clock on the lower one, each shrunk to fit its row.
    const float faceLeft = d::kBannerFaceLeft * size.width;
    const float faceWidth = (d::kBannerFaceRight - d::kBannerFaceLeft) * size.width;
    const float split = d::kBannerFaceSplit * size.height;
    const float rowTop = d::kBannerFaceTop * size.height - split;
    const float rowBottom = split - d::kBannerFaceBottom * size.height;
    const auto fitScale = [](const engine::Size& text, float width, float height) {
        if (text.width <= 0 || text.height <= 0) return 1.0f;
        return std::min({1.0f, width / text.width, height / text.height});
    };
    // The night's number starts a little further in than the clock.
    const float nightLeft = d::kNightLeft * size.width;
    night->setScale(fitScale(night->getContentSize(), faceLeft + faceWidth - nightLeft, rowTop));
    night->setPosition(nightLeft, split + rowTop / 2);
    banner->addChild(night);

    const bool twentyFour = usesTwentyFourHourClock(language);
    engine::Label* clock = engine::Label::createWithTTF(
        twentyFour ? "22:00" : "10:00", getBitmapFontName(language, false), 0.45f * size.height * labelScale);
    clock->setName("clockLabel");
    clock->setTextColor(d::kClockText);
    clock->enableShadow(d::kClockShadow, engine::Size(0, -4));
    clock->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->addChild(clock);
    engine::Label* pm = nullptr;
    if (!twentyFour) {
        pm = engine::Label::createWithTTF(I18N::translate("PM", "Post Meridiem time mark for 12h time format"),
                                          getBitmapFontName(language, false), 0.35f * size.height * labelScale);
        pm->setName("pmLabel");
        pm->setTextColor(d::kClockText);
        pm->enableShadow(d::kClockShadow, engine::Size(0, -4));
        pm->setAnchorPoint(engine::Vec2(0, 0.5f));
        banner->addChild(pm);
    }
    // The clock and its "PM" shrink together, so they stay one reading.
    const engine::Size clockSize = clock->getContentSize();
    const engine::Size pmSize = pm ? pm->getContentSize() : engine::Size();
    const float clockScale = fitScale(
        engine::Size(clockSize.width + pmSize.width, std::max(clockSize.height, pmSize.height)), faceWidth, rowBottom);
    const float clockY = split - rowBottom / 2;
    clock->setScale(clockScale);
    clock->setPosition(faceLeft, clockY);
    if (pm) {
        pm->setScale(clockScale);
        // A little under the clock's middle, as the small letters sit on its line.
        pm->setPosition(faceLeft + clockScale * clockSize.width, clockY - d::kPmDrop * clockScale * size.height);
    }
}

void NightLayer::buildMenuButton(float right, float hudScale) {
    const float height = getContentSize().height;
    ExpandMenuButton* menu = ExpandMenuButton::create(0.8f * height, 0.02f * height, "ui/hudbutton_top_night_normal",
                                                      "ui/hudbutton_top_night_pressed");
    if (!menu) return;
    menu->setName("menu");
    menu->setIcon("ui/icon_menu");
    menu->setMenuScale(hudScale);
    menu->setAnchorPoint(engine::Vec2(1, 1));
    menu->setPosition(engine::Vec2(right, height));
    addChild(menu, 10);
    hud_.menuButton = menu;
    auto addSub = [this, menu](const std::string& name, const std::string& icon, const std::function<void()>& action) {
        AdvButton* button = AdvButton::create("ui/dropdown_violet_buttons", "ui/dropdown_violet_buttons_pressed", "");
        button->setIcon(icon);
        button->setName(name);
        button->setClickSound("Audio/Button Forward");
        button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) action();
        });
        menu->addSubButton(button);
        return button;
    };
    addSub("settings", "ui/settings_icon_white", [this] { onSettingsTouched(); });
    // The picture wall of the special visitors, once one was met; badged while a newly met one is unseen.
    AdvButton* wall = addSub("collection", "ui/char_collection_Icon_night", [this] {
        if (engine::Scene* scene =
                screen_links::call(&screen_links::Slots::pictureWallScene, captureSceneTexture(this)))
            engine::Director::getInstance()->pushScene(scene);
    });
    if (wall) {
        menu->setSubButtonVisible(wall, PictureWall::menuButtonShown());
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
        badge->setPosition(0, wall->getContentSize().height / 2);
        badge->setVisible(PictureWall::menuBadgeShown());
        wall->addChild(badge, 1, BADGE_TAG);
        listen(PictureWall::kViewedEvent, [wall](void*) {
            if (engine::Node* seen = wall->getChildByTag(BADGE_TAG)) seen->setVisible(false);
        });
    }
    addSub("recipeBook", "ui/icon_recipebook", [this] { onRecipeBookTouched(); });
    if (PlayerProfile::getInstance()->isChapter4GardenGarlicTutorialDone()) {
        AdvButton* garden = addSub("garden", "ui/garden_icon_white", [] {
            if (engine::Scene* scene = CounterGardenLayer::createScene(false, 1.0f, false))
                engine::Director::getInstance()->pushScene(scene);
        });
        // A bed that wants the player marks the button.
        if (garden) {
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
            badge->setPosition(0, garden->getContentSize().height / 2);
            badge->setVisible(GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), -1));
            garden->addChild(badge, 1, BADGE_TAG);
        }
    }
    addSub("home", "ui/home_icon_white", [this] { confirmQuit(); });
}

void NightLayer::buildMeters(float right, float hudScale) {
    const float height = getContentSize().height;
    const float margin = 0.02f * getContentSize().width;
    const bool night = !isShopOnly();
    // Each meter hangs from the top edge, right-aligned at `right`; the next goes to its left.
    auto hang = [&](engine::Node* meter, const char* name) {
        if (!meter) return;
        meter->setName(name);
        meter->setAnchorPoint(engine::Vec2(1, 1));
        meter->setScale(hudScale);
        meter->setPosition(engine::Vec2(right, height));
        addChild(meter, 2);
        right -= meter->getBoundingBox().size.width + margin;
    };
    hud_.gemMeter = CoinMeter::create(night, true);
    hang(hud_.gemMeter, "gemMeter");
    hud_.moneyMeter = MoneyMeter::create(night, true);
    hang(hud_.moneyMeter, "moneyMeter");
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
        if (hud_.backButton) onHudButtonTouched("back");
        engine::log("Back button");
        return;
    }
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
    if (getChildByName("quitPrompt")) return;
    // "Quit" is the red button (the prompt's decline, answering false), "Resume" the green one.
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("zen_mode_quit_popup_body"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"), [](bool resume) {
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
        if ((openFlags & FLAG_SINGLE_PANEL) || (menu_.column && menu_.column->isVisible())) leaveShopScreen();
        else returnToCategories();
        break;
    default: break;
    }
}
