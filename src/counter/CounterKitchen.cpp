// The counter's kitchen and its drawer: making them, the view while the kitchen is open, the clean picture
// for photos and popups, and the kitchen's simple questions to the scene.
#include <algorithm>

#include "core/ScreenHelpers.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/Layout.h"
#include "game/GameManager.h"
#include "game/quests/TabletBadges.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "ui/WinterCandyMeter.h"
#include "core/PlayerProfile.h"
#include "game/toppings/ToppingSkins.h"

namespace counterkitchen_detail {
// The drawer slides over the counter and its customers but under the HUD.
constexpr int kDrawerZ = 2;
// The drawer-edge column sits with the HUD, above the drawer.
constexpr int kDrawerColumnZ = 10;
// With no customer at the counter the kitchen is told kind 3.
constexpr int kNoCustomerKind = 3;
}  // namespace counterkitchen_detail

void CounterLayer::createKitchen() {
    namespace d = counterkitchen_detail;
    ToppingSkins::getInstance()->load(*GameManager::getInstance(), *PlayerProfile::getInstance());
    kitchen = KitchenLayer::create(this, {}, KitchenOptions());
    if (!kitchen) return;
    drawer = DrawerLayer::create(getContentSize(), kitchen);
    if (!drawer) {
        kitchen = nullptr;
        return;
    }
    drawer->setName("drawer");
    addChild(drawer, d::kDrawerZ);

    // The column on the drawer's edge shows only while the kitchen is open.
    hud_.buildDrawerColumn(d::kDrawerColumnZ);
}

void CounterLayer::enterKitchenView() {
    namespace d = counterkitchen_detail;
    if (hud_.tabletButton) {
        hud_.tabletButton->setVisible(true);
        refreshTabletButton();
    }
    proposal_.showRingBox();
    hud_.showDrawerColumn(true);
    if (shopInterior) shopInterior->setVisible(false);
}

void CounterLayer::leaveKitchenView() {
    namespace d = counterkitchen_detail;
    if (hud_.tabletButton) {
        hud_.tabletButton->setVisible(false);
        if (proposal_.hasRingBox()) proposal_.removeRingBox();
    }
    hud_.showDrawerColumn(false);
    if (shopInterior) shopInterior->setVisible(true);
}

void CounterLayer::refreshTabletButton() {
    if (!hud_.tabletButton || !hud_.tabletButton->isVisible()) return;
    // The checks stop at the first that holds.
    const TabletBadges& badges = TabletBadges::getInstance();
    hud_.showTabletNews(badges.hasNewReviewNotice() || badges.getDeliveryAppBadgeCount() > 0 ||
                        badges.getQuestAppBadgeCount() > 0 || badges.getAchievementAppBadgeCount() > 0 ||
                        badges.hasNewEventStory() || badges.getSocialAppBadgeCount() > 0);
}

engine::RenderTexture* CounterLayer::captureScreen() {
    // An open drawer's clipping would cut the picture to the drawer's panel; it is switched off while drawing.
    // A closed drawer keeps it: its clipping is what keeps the kitchen it hides out of the picture.
    engine::ui::Layout* panel = drawer && drawer->isOpen() ? drawer->getLayout() : nullptr;
    const bool clipped = panel && panel->isClippingEnabled();
    if (clipped) panel->setClippingEnabled(false);
    engine::RenderTexture* picture = takeScreenshot();
    if (clipped) panel->setClippingEnabled(true);
    return picture;
}

int CounterLayer::getInteriorKind() {
    return shopInterior ? shopInterior->getVenueKind() : KitchenDelegate::getInteriorKind();
}

int CounterLayer::getCurrentCustomerKind() {
    namespace d = counterkitchen_detail;
    if (!shopInterior || !shopInterior->getCurrentCustomer()) return d::kNoCustomerKind;
    return order_.visit.gender;
}

CustomerVisit CounterLayer::getCurrentVisit() {
    if (!shopInterior || !shopInterior->getCurrentCustomer()) return CustomerVisit();
    return order_.visit;
}

void CounterLayer::unlockKitchenInput() {
    if (drawer) drawer->unlock();
}

void CounterLayer::resetKitchenFlags() {
    kitchenBusy_ = false;
    if (kitchen) kitchen->setCutsceneLatch(false);
}

void CounterLayer::shakeEventProp() {
    proposal_.stopRingWiggle();
    proposal_.startRingWiggle();
}

bool CounterLayer::isKeyboardEnabled() { return drawer && drawer->isOpen() && !proposal_.isRunning(); }
