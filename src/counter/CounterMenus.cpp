// What the counter's HUD buttons open (the pause menu, the tablet, the share dialog, the deep link's event), the
// quit question on Escape, the software cursor, and the money the counter books: funds, tips and the store's
// starter bundle arriving.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "kitchen/KitchenLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/HalloweenPopup.h"
#include "events/RecurringEventPopup.h"
#include "events/SummerEventPopup.h"
#include "game/days/ClockText.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/decor/DecorManager.h"
#include "game/money/DayLedger.h"
#include "game/seasons/CounterDeepLink.h"
#include "game/seasons/GemSaleBadge.h"
#include "game/seasons/SeasonCalendar.h"
#include "quests/MypadLayer.h"
#include "social/SocialAvatarViewItem.h"
#include "ui/CoinMeter.h"
#include "ui/PauseMenuLayer.h"
#include "ui/SceneCapture.h"

namespace countermenus_detail {
// The tablet lesson starts at the tablet button; its overlay goes before the tablet opens.
constexpr int kTabletTutorialStep = 3;
// While the delivery lesson runs (steps 3 to 11) the tablet shows its demonstration order.
constexpr int kFirstDemoStep = 3;
constexpr int kLastDemoStep = 11;
// The lesson that points at the tablet when it has just come, on to the Story app.
constexpr int kStoriesLessonStep = 86;
// Tips fill the jar: this many make it full.
constexpr float kFullTipJar = 3000.0f;
}  // namespace countermenus_detail

// ---- the HUD --------------------------------------------------------------------------------------------------

void CounterLayer::buildHud() {
    CounterHud::Actions actions;
    actions.openMenu = [this] { onMenuButton(); };
    actions.openTablet = [this] { onTabletButton(); };
    actions.showTicket = [this] { showBigTicket(); };
    actions.closeDrawer = [this] {
        if (drawer) drawer->close(nullptr);
    };
    actions.gemMeterPressed = [this] { onAddCoinBadge(); };
    actions.makeEventRow = [this] { return makeEventRow(); };
    PlayerProfile* profile = PlayerProfile::getInstance();
    hud_.build(this, day, gem_sale_badge::shows(SeasonCalendar(*RemoteConfig::getInstance()), *profile, day),
               profile->getCurrentMyPadCase(true), actions);
    // Once the social app is open the player's own portrait leads to it from the counter too.
    if (profile->isRizevadUnlocked()) {
        showAvatarButton();
        hud_.nodes.push_back(hud_.avatarButton);
    }
    hud_.nodes.erase(std::remove(hud_.nodes.begin(), hud_.nodes.end(), nullptr), hud_.nodes.end());
}

CounterEventButtonLayer* CounterLayer::makeEventRow() { return CounterEventButtonLayer::create(); }

void CounterLayer::refreshMenuBadge() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    hud_.showMenuBadge(profile->getInt("prev_collectible_character_counter", 0) <
                           profile->getInt("collectible_character_counter", 0) ||
                       profile->getBool("recipe_has_new", false));
}

void CounterLayer::reloadTabletButton() {
    hud_.reloadTabletButton(PlayerProfile::getInstance()->getCurrentMyPadCase(true));
}

void CounterLayer::onAddCoinBadge() {
    if (!hud_.dismissSaleBadge()) return;
    const std::string seen = gem_sale_badge::seenKey(SeasonCalendar(*RemoteConfig::getInstance()));
    if (!seen.empty()) PlayerProfile::getInstance()->setBool(seen, true, false);
}

void CounterLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    event->stopPropagation();
    hud_.askToQuit([this] { quitDay(); });
}

void CounterLayer::showDialogBanner(std::string text) {
    hud_.showDialogBanner(text, kitchen && kitchen->isKitchenOpen());
}

void CounterLayer::quitDay() {
    PlayerProfile::getInstance()->endProvisionalSession(false);
    DayRunState::getInstance().specialVisitorPending = false;
    DayScenes::goToTitleScene();
}

void CounterLayer::setCursor(int kind, int toppingId) { cursor_.set(this, kind, toppingId); }

void CounterLayer::onHoverStart() { setCursor(CounterCursor::kHand, CounterCursor::kNoTopping); }

void CounterLayer::onHoverEnd() { setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping); }

void CounterLayer::onMouseMove(float x, float y) { cursor_.moveTo(x, y); }

DayLedger CounterLayer::ledger() { return DayLedger::getInstance(); }

void CounterLayer::addFunds(int amount) {
    ledger().adjustFunds(amount);
    hud_.refreshMoneyMeter();
}

void CounterLayer::addTip(int amount) {
    const int tip = ledger().takeTip(amount);
    hud_.refreshMoneyMeter();
    if (!shopInterior) return;
    shopInterior->playTipJarAmount(tip);
    shopInterior->setTipJarLevel(
        std::min(100.0f, static_cast<float>(ledger().receipt().tips) * 100.0f / countermenus_detail::kFullTipJar));
}

void CounterLayer::updateCrowdForHour() {
    if (!shopInterior || clock_.dayLength() <= 0) return;
    const int stage = shopInterior->getStoryStage();
    if (stage != 4 && stage != 8) return;
    const std::string clock = ClockText::format(clock_.elapsed() / clock_.dayLength(), clock_.closingHour(), false);
    int hour = std::atoi(clock.substr(0, clock.find(':')).c_str());
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) hour -= 12;
    shopInterior->setCrowdLevel(hour);
}

void CounterLayer::onMenuButton() { pushPauseMenu(!clock_.hasBegun()); }

PauseMenuLayer* CounterLayer::pushPauseMenu(bool dayNotStarted) {
    // The frozen picture behind the menu shows the counter as the screen does (the kitchen drawer clipped to its
    // panel) but without its own menu button: the menu's button stands in the same place.
    // Nor the column of buttons under it (the tablet, the event arrows and buttons): the menu's own buttons drop
    // down over that column, and a button half showing behind each of them reads as a second menu.
    engine::Vec2 position(getContentSize().width, getContentSize().height);
    std::vector<std::pair<engine::Node*, bool>> hidden;
    const auto hide = [&hidden](engine::Node* node) {
        if (!node) return;
        hidden.emplace_back(node, node->isVisible());
        node->setVisible(false);
    };
    if (hud_.menuButton) position = hud_.menuButton->getParent()->convertToWorldSpace(hud_.menuButton->getPosition());
    hide(hud_.menuButton);
    for (engine::Node* button : hud_.rightButtons) hide(button);
    hide(hud_.openEventsArrow);
    hide(hud_.closeEventsArrow);
    hide(hud_.eventButtons);
    engine::RenderTexture* picture = captureSceneToTexture(this);
    for (const auto& [node, shown] : hidden) node->setVisible(shown);
    const PauseMenuMode mode = dayNotStarted ? PauseMenuMode::DayNotStarted : PauseMenuMode::Day;
    PauseMenuLayer* menu = PauseMenuLayer::create(picture, false, position, mode, this);
    if (!menu) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    engine::Director::getInstance()->pushScene(scene);
    pauseMenu_ = menu;
    return menu;
}

void CounterLayer::onTabletButton() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == countermenus_detail::kTabletTutorialStep) tutorial->clearOverlayNodes();
    openTablet("");
}

bool CounterLayer::openTablet(const std::string& startPage) {
    namespace d = countermenus_detail;
    const int step = TutorialSystem::getInstance()->step;
    const bool demo = step >= d::kFirstDemoStep && step <= d::kLastDemoStep;
    // The counter stays alive under the tablet until the tablet's close says it is done with it.
    retain();
    engine::RenderTexture* snapshot = captureScreen();
    engine::Scene* tablet = nullptr;
    {
        // Its sheets decode on the side; the tablet comes on stage once their pages are in.
        engine::Texture2D::DeferScope deferPixels;
        tablet = MypadLayer::createScene(
            snapshot, demo, getClockText(), getMeterPositionA(), getMoneyMeterPosition(),
            [this] {
                refreshTabletButton();
                refreshMypadDevice();
                autorelease();
            },
            startPage, false, false);
    }
    if (!tablet) {
        release();
        return false;
    }
    engine::Director::getInstance()->pushScene(tablet);
    if (step == countermenus_detail::kStoriesLessonStep) watchTabletLessonAfterClosing();
    return true;
}

void CounterLayer::refreshMypadDevice() {
    if (shopInterior && shopInterior->getMypadDevice()) shopInterior->getMypadDevice()->refresh();
}

engine::Node* CounterLayer::findTabletDevice() const { return shopInterior ? shopInterior->getMypadDevice() : nullptr; }

void CounterLayer::openShareDialog() {
    // Two quiet pictures, no flash nor camera sound: the shop without its HUD, then the shop with its HUD but
    // without the drawer and the customer, so the share dialog can show the room on its own. Each picture, and
    // the dialog's build, takes a frame of its own.
    auto withoutHud = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    auto emptyRoom = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    engine::runOneAFrame(
        this, {[this, withoutHud] {
                   hud_.setVisibleForPhoto(false);
                   *withoutHud = captureScreen();
                   hud_.setVisibleForPhoto(true);
               },
               [this, emptyRoom] {
                   Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
                   std::vector<std::pair<engine::Node*, bool>> hidden;
                   for (engine::Node* node : {static_cast<engine::Node*>(drawer), static_cast<engine::Node*>(customer),
                                              customer ? static_cast<engine::Node*>(customer->getBubble()) : nullptr}) {
                       if (!node) continue;
                       hidden.emplace_back(node, node->isVisible());
                       node->setVisible(false);
                   }
                   *emptyRoom = captureScreen();
                   for (const auto& [node, visible] : hidden) node->setVisible(visible);
               },
               [this, withoutHud, emptyRoom] { pushShareScene(emptyRoom->get(), withoutHud->get()); }});
}

void CounterLayer::openDeepLink() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const CounterDeepLink link = CounterDeepLink::forLink(profile->getString("deep_link", ""));
    if (link.opens != CounterDeepLink::Opens::Nothing && hud_.eventButtons &&
        hud_.eventButtons->findButton(link.button)) {
        engine::Scene* scene = nullptr;
        switch (link.opens) {
        case CounterDeepLink::Opens::LongGenericEvent: hud_.eventButtons->openGenericEventPopup(true); break;
        case CounterDeepLink::Opens::ShortGenericEvent: hud_.eventButtons->openGenericEventPopup(false); break;
        case CounterDeepLink::Opens::ZuzuzPass: hud_.eventButtons->openZuzuzPass(); break;
        // The summer hub and the time attack's window open over the counter, where sessions cannot be entered.
        case CounterDeepLink::Opens::SummerHub:
            scene = SummerEventPopup::createScene(captureScreen(), false, getMeterPositionA(), getMoneyMeterPosition());
            break;
        case CounterDeepLink::Opens::TimeAttack:
            scene =
                RecurringEventPopup::createScene(captureScreen(), true, getMeterPositionA(), getMoneyMeterPosition());
            break;
        case CounterDeepLink::Opens::WinterSkins: openSkinsMenu(); break;
        case CounterDeepLink::Opens::HalloweenMap:
            scene = HalloweenPopup::createScene(false, getMeterPositionA(), getMoneyMeterPosition());
            break;
        case CounterDeepLink::Opens::Nothing: break;
        }
        if (scene) engine::Director::getInstance()->pushScene(scene);
    }
    profile->setString("deep_link", "", false);
    profile->save();
}

void CounterLayer::onStarterBundlePurchased(engine::EventCustom* event) {
    // The goods are already the player's; the shop shows them arrive.
    const auto* itemId = event ? static_cast<const std::string*>(event->getUserData()) : nullptr;
    if (!itemId) return;
    int32_t funds = 0;
    std::vector<DecorItemInfo> decorations;
    for (const auto& [kind, amount] : CSVManager::getInstance()->getIapStoreItem(*itemId).rewards) {
        if (kind == "GEMS") continue;
        if (kind == "FUNDS") {
            funds = amount;
            continue;
        }
        DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(kind, amount);
        if (!item.category.empty()) decorations.push_back(std::move(item));
    }
    if (shopInterior) {
        if (!decorations.empty()) shopInterior->applyPurchasedItems(decorations);
        if (funds > 0) shopInterior->playTipJarAmount(funds);
    }
    hud_.refreshMoneyMeter();
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
    if (hud_.eventButtons) hud_.eventButtons->removeButton("START_BUNDLE");
}
