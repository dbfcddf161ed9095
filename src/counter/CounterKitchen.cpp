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

namespace counterkitchen_detail {
// The drawer slides over the counter and its customers but under the HUD.
constexpr int kDrawerZ = 2;
// The drawer-edge column sits with the HUD, above the drawer.
constexpr int kDrawerColumnZ = 10;
// The ring box the Valentine proposal leaves on the counter.
constexpr const char* kRingBoxName = "vday22_ring";
// The tablet button's wiggle when there is news: eight short turns, then a rest.
constexpr float kWiggleTurns[] = {4, -4, -4, 4, 2, -2, -2, 2};
constexpr float kWiggleTurnSeconds = 0.05f;
constexpr float kWiggleRestSeconds = 2.1f;
// With no customer at the counter the kitchen is told kind 3.
constexpr int kNoCustomerKind = 3;
}  // namespace counterkitchen_detail

void CounterLayer::createKitchen() {
    namespace d = counterkitchen_detail;
    GameManager::getInstance()->loadToppingSkins();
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
    if (!hud_.drawerEventButtons) {
        hud_.drawerEventButtons = CounterEventButtonLayer::create();
        if (hud_.drawerEventButtons) {
            hud_.drawerEventButtons->setName("drawerEventButtons");
            hud_.drawerEventButtons->hideAll();
            addChild(hud_.drawerEventButtons, d::kDrawerColumnZ);
        }
    }
}

void CounterLayer::enterKitchenView() {
    namespace d = counterkitchen_detail;
    if (hud_.tabletButton) {
        hud_.tabletButton->setVisible(true);
        refreshTabletButton();
    }
    if (engine::Node* ring = getChildByName(d::kRingBoxName)) ring->setVisible(true);
    if (hud_.drawerEventButtons) hud_.drawerEventButtons->showAll();
    if (shopInterior) shopInterior->setVisible(false);
}

void CounterLayer::leaveKitchenView() {
    namespace d = counterkitchen_detail;
    if (hud_.tabletButton) {
        hud_.tabletButton->setVisible(false);
        if (getChildByName(d::kRingBoxName)) removeRingBox();
    }
    if (hud_.drawerEventButtons) hud_.drawerEventButtons->hideAll();
    if (shopInterior) shopInterior->setVisible(true);
}

void CounterLayer::refreshTabletButton() {
    namespace d = counterkitchen_detail;
    if (!hud_.tabletButton || !hud_.tabletButton->isVisible()) return;
    // The checks stop at the first that holds.
    const TabletBadges& badges = TabletBadges::getInstance();
    const bool news = badges.hasNewReviewNotice() || badges.getDeliveryAppBadgeCount() > 0 ||
                      badges.getQuestAppBadgeCount() > 0 || badges.getAchievementAppBadgeCount() > 0 ||
                      badges.hasNewEventStory() || badges.getSocialAppBadgeCount() > 0;
    hud_.tabletButton->stopAllActions();
    hud_.tabletButton->setRotation(0.0f);
    if (news) {
        std::vector<engine::FiniteTimeAction*> wiggle;
        for (float turn : d::kWiggleTurns) wiggle.push_back(engine::RotateBy::create(d::kWiggleTurnSeconds, turn));
        wiggle.push_back(engine::DelayTime::create(d::kWiggleRestSeconds));
        hud_.tabletButton->runAction(engine::RepeatForever::create(engine::Sequence::create(wiggle)));
    }
    if (engine::Node* badge = hud_.tabletButton->getChildByTag(kBadgeTag)) badge->setVisible(news);
}

void CounterLayer::setHudVisibleForPhoto(bool visible) {
    std::vector<engine::Node*> nodes = hud_.nodes;
    if (hud_.eventButtons) nodes.push_back(hud_.eventButtons);
    if (hud_.orderTicket) nodes.push_back(hud_.orderTicket);
    counter_scene::hideOrRestore(nodes, visible);
    if (hud_.drawerEventButtons) hud_.drawerEventButtons->setVisible(visible);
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

engine::Vec2 CounterLayer::getMeterPositionA() { return hud_.gemMeter ? hud_.gemMeter->getPosition() : engine::Vec2(); }

engine::Vec2 CounterLayer::getMoneyMeterPosition() {
    return hud_.moneyMeter ? hud_.moneyMeter->getPosition() : engine::Vec2();
}

engine::Vec2 CounterLayer::getMeterPositionB() {
    return hud_.seasonalMeter ? hud_.seasonalMeter->getPosition() : engine::Vec2();
}

void CounterLayer::shakeEventProp() {
    stopRingWiggle();
    startRingWiggle();
}

bool CounterLayer::isKeyboardEnabled() { return drawer && drawer->isOpen() && !valentine_.proposalRunning; }

void CounterLayer::refreshEventButtons() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->setVisible(true);
    const bool several = hud_.eventButtons->getVisibleButtonCount() > 1;
    if (hud_.openEventsArrow) hud_.openEventsArrow->setVisible(false);
    if (hud_.closeEventsArrow) hud_.closeEventsArrow->setVisible(several);
    layoutRightButtons();
}

void CounterLayer::layoutRightButtons() {
    const float width = getContentSize().width;
    float x = width - width * 0.01f;
    if (hasSafeAreaInsets()) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        const float inset = std::max(safe.getMinX(), director->getWinSize().width - safe.getMaxX());
        x = width - inset;
    }
    for (engine::Node* button : hud_.rightButtons) {
        if (!button || !button->isVisible()) continue;
        button->setPositionX(x);
        x -= button->getScaleX() * button->getContentSize().width + width * 0.02f;
    }
}
