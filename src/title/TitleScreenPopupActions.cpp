// The title popup's action button, the prices its offer hears from the store and the purchase updates.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "title/TitleScreenPopup.h"
#include "ui/ActivityIndicator.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"

namespace title_popup_actions_detail {

// The Okay case only breaks, so it shares the return after the switch with a value that matches
// none of the cases. That way a caption always comes back.
std::string captionText(title_popups::CaptionKind caption) {
    switch (caption) {
    case title_popups::CaptionKind::EnterShop: return CSVManager::getInstance()->getPopupLine("enter_shop");
    case title_popups::CaptionKind::Activate:
        return I18N::translate("Activate", "Button label to activate the decoration");
    case title_popups::CaptionKind::Buy:
        return I18N::translate("Buy", "Not Enough Funds popup button caption, to purchase requested item");
    case title_popups::CaptionKind::Okay: break;
    }
    return I18N::translate("Okay", "Caption for button to close notification popup");
}

void dispatch(const char* eventName) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

}  // namespace title_popup_actions_detail

// The shop goes on top of the scene stack and the running scene stays beneath it. When the link
// yields no scene, nothing is pushed and the player stays where they are.
void TitleScreenPopup::openTitleShopTab(const std::string& tabKey) {
    if (engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene, kNightShopOrigin, tabKey))
        engine::Director::getInstance()->pushScene(shop);
}

// The plan is worked out before the check for a button, because the price request, the purchase
// check and getProductId all read plan_ even when there is no button. The event is marked finished
// here, while the button is set up, and does not wait for a press.
void TitleScreenPopup::setupActionButton() {
    namespace d = title_popup_actions_detail;
    plan_ = title_popups::planAction(popupInfo_);
    if (plan_.finishesGenericEvent) PlayerProfile::getInstance()->setGenericEventFinished(true);
    if (plan_.hidesCloseButton) hideCloseButton();
    if (!actionButton_) return;
    const engine::Color4B dark(TEXT_COLOR, 255);
    actionButton_->setTitle(d::captionText(plan_.caption), popup_parts::regularFont(), 0.45f, dark, dark, 0.9f, 0.9f);
    // Only the end of a touch on the button acts; its other touch events are ignored.
    actionButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onActionReleased();
    });
}

// A press runs in a fixed order: close (unless a scene popup is selling something), listen for
// purchases, start the purchase, then carry out the effect. Members are still read after close, so
// close must not destroy the popup on the spot.
void TitleScreenPopup::onActionReleased() {
    namespace d = title_popup_actions_detail;
    // A popup of its own scene that sells something waits for the store's answer; every other one goes first.
    if (!shownAsScene || plan_.productId.empty()) close(this, engine::ui::Widget::TouchEventType::ENDED);
    // The store's answer comes back to this popup while it is open.
    if (!plan_.productId.empty()) platform::StoreProducts::getInstance()->listenForPurchases(this);
    // Listening starts before the purchase does, so an answer that comes at once is not missed. If
    // the purchase cannot start, the player gets a notice, and an offer shown as its own scene
    // stays open.
    if (!plan_.productId.empty() && !platform::StoreProducts::getInstance()->startPurchase(plan_.productId))
        FloatingTextLayer::show(I18N::translate("Purchases are not available in this version.",
                                                "Notice when the player tries to buy something with real money"));
    // The effect runs whether or not a purchase was started, and does not wait for its result.
    switch (plan_.effect) {
    case title_popups::ActionEffect::NightShop: openTitleShopTab(plan_.shopTab); break;
    case title_popups::ActionEffect::ToppingSkins:
        if (engine::Scene* chooser = screen_links::call(&screen_links::Slots::toppingSkinsScene))
            engine::Director::getInstance()->pushScene(chooser);
        break;
    case title_popups::ActionEffect::QuestPopup: d::dispatch("CHECK_TITLE_QUEST_POPUP"); break;
    case title_popups::ActionEffect::PassPopup: d::dispatch("SHOW_ZUZUZ_PASS_POPUP"); break;
    case title_popups::ActionEffect::TurnOnHaptics: {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setTriedHaptics(true);
        profile->setHapticsEnabled(true);
        break;
    }
    case title_popups::ActionEffect::None: break;
    }
}

// Needs plan_, so setupActionButton has to run first. With nothing to price no request is made and
// pricesAsked_ stays false.
void TitleScreenPopup::askForPrices() {
    const std::vector<std::string> products = title_popups::productsToPrice(popupInfo_.id, plan_.productId);
    if (products.empty()) return;
    pricesAsked_ = true;
    platform::StoreProducts::getInstance()->requestPrices(products, this);
}

// Handles the price of one product, which may fill several slots or none. The Caption slot writes
// on the button itself, while the StrikePrice and Price slots hide the caption, because separate
// labels carry the amounts. Without a caption no slot is filled at all.
void TitleScreenPopup::onProductPrice(const std::string& productId, const std::string& priceText) {
    const std::string price = title_popups::sanitizePriceText(priceText);
    AdvLabel* caption = actionButton_ ? actionButton_->getCaption() : nullptr;
    for (title_popups::PriceSlot slot : title_popups::priceSlotsFor(popupInfo_.id, plan_.productId, productId)) {
        if (!caption) break;
        switch (slot) {
        case title_popups::PriceSlot::Caption: caption->setString(price); break;
        case title_popups::PriceSlot::StrikePrice:
            caption->setVisible(false);
            if (strikePriceLabel_) strikePriceLabel_->setString(price);
            break;
        case title_popups::PriceSlot::Price:
            caption->setVisible(false);
            if (priceLabel_) priceLabel_->setString(price);
            break;
        case title_popups::PriceSlot::None: break;
        }
    }
    // Set even when no slot took the price, so it tells that the store answered, not that a price
    // is on screen.
    priceReceived_ = true;
}

void TitleScreenPopup::onPurchaseUpdated(const std::string& productId, int, const std::string&) {
    // Hidden before the product is checked, so the indicator goes away on an update for another
    // popup's product too.
    ActivityIndicator::hide();
    // Another popup's purchase is none of this one's business.
    if (!title_popups::isOwnPurchase(popupInfo_.id, plan_.productId, productId)) return;
    if (productId == "chapter5autobuddybundle") title_popup_actions_detail::dispatch(HELPERS_BOUGHT_EVENT);
    close(this, engine::ui::Widget::TouchEventType::ENDED);
}
