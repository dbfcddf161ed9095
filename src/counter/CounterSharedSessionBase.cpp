#include "counter/CounterSharedSessionBase.h"

#include "core/ScreenHelpers.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/CounterSharedTickets.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "ui/DialogBanner.h"

// ---- the big ticket --------------------------------------------------------------------------------------------------

void SessionCounterBase::showBigTicket() {
    if (bigTicket_ || !interior_) return;
    Character* customer = currentCustomer();
    if (!customer) return;
    bigTicket_ = counter_tickets::openBigTicket(this, customer, orderTicketButton(), getContentSize().height,
                                                [this] { hideBigTicket(); });
}

void SessionCounterBase::hideBigTicket() {
    if (!bigTicket_) return;
    bigTicket_->close(orderTicketButton());
    bigTicket_ = nullptr;
}

// ---- the box drag ------------------------------------------------------------------------------------------------------

bool SessionCounterBase::pickUpBoxes(engine::Touch* touch) {
    if (!boxDrag_.began(interior_, touch->getLocation())) return false;
    setCursor(CounterCursor::kGrab, CounterCursor::kNoTopping);
    return true;
}

void SessionCounterBase::moveBoxes(engine::Touch* touch) { boxDrag_.moved(interior_, touch); }

bool SessionCounterBase::dropBoxes() {
    const CounterBoxDrag::Drop drop = boxDrag_.ended(interior_);
    if (drop != CounterBoxDrag::Drop::None) setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    return drop == CounterBoxDrag::Drop::OnCustomer;
}

// ---- the kitchen's, the customers' and the pointer's answers ----------------------------------------------------------

void SessionCounterBase::setCursor(int kind, int toppingId) { cursor_.show(this, kind, toppingId); }

void SessionCounterBase::onHoverStart() { setCursor(CounterCursor::kHand, CounterCursor::kNoTopping); }

void SessionCounterBase::onHoverEnd() { setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping); }

void SessionCounterBase::onMouseMove(float x, float y) { cursor_.moveTo(x, y); }

void SessionCounterBase::addFunds(int amount) { GameManager::getInstance()->getDayLedger().adjustFunds(amount); }

engine::RenderTexture* SessionCounterBase::captureScreen() {
    return counter_scene::captureWithoutDrawerClip(drawer_, [this] { return takeScreenshot(); });
}

int SessionCounterBase::getInteriorKind() {
    return interior_ ? interior_->getVenueKind() : KitchenDelegate::getInteriorKind();
}

void SessionCounterBase::showDialogBanner(std::string text) {
    hideDialogBanner();
    dialogBanner_ = addDialogBanner(this, text, kBannerZ, "dialogBanner");
}

void SessionCounterBase::hideDialogBanner() {
    if (!dialogBanner_) return;
    dialogBanner_->removeFromParent();
    dialogBanner_ = nullptr;
}

Character* SessionCounterBase::currentCustomer() const {
    return interior_ ? interior_->getCurrentCustomer() : nullptr;
}

int SessionCounterBase::getCurrentCustomerKind() {
    if (!currentCustomer()) return KitchenDelegate::getCurrentCustomerKind();
    return currentVisit_.gender;
}

CustomerVisit SessionCounterBase::getCurrentVisit() {
    if (!currentCustomer()) return CustomerVisit();
    return currentVisit_;
}

void SessionCounterBase::unlockKitchenInput() {
    if (drawer_) drawer_->unlock();
}

void SessionCounterBase::resetKitchenFlags() {
    if (kitchen_) kitchen_->setCutsceneLatch(false);
}

bool SessionCounterBase::isKeyboardEnabled() { return drawer_ && drawer_->isOpen(); }

void SessionCounterBase::replaceCounterPlant(int decorationId) {
    if (interior_) interior_->replaceCounterPlantItem(decorationId);
}
