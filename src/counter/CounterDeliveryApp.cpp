// Orders the counter books without the player cooking them: a visit whose dialogue says "do:auto_prepare" (the
// delivery app's first scripted delivery, its couriers, one Valentine visit) is paid at once and its boxes
// appear on the counter; a customer who asks for help ("do:request_help") is paid at once and a delivery-app
// courier brings the order ready-made. Also the counter's steps of the delivery-app introduction.
#include <cstdio>

#include "characters/Character.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/DeliveryOrder.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "game/quests/DeliveryManager.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialSystem.h"
#include "game/visits/QuestSystem.h"
#include "ui/AdvLabel.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"

namespace counterdelivery_detail {

// The fig, whose pizzas chapter 5 counts.
constexpr int32_t kFigTopping = 27;
constexpr const char* kFigCheckEvent = "CH5_FIG_CHECK";
constexpr const char* kIntroVisitId = "DuVire Intro";
constexpr const char* kValentineVisitLine = "Vday22_Zariz6_1";
// Help's courier: one of four opening lines, drawn at the scale of every customer.
constexpr int kHelpCourierLines = 4;
constexpr float kCustomerScale = 1.05f;
// The delivery-app introduction's customer lines.
constexpr const char* kGoToKitchenLine = "duvire_intro_goto_kitchen";
constexpr const char* kServeMeLine = "duvire_intro_serveme";
// The introduction's last step: the courier is served with the boxes the counter made.
constexpr int kIntroServedStep = 11;

}  // namespace counterdelivery_detail

// ---- booking without the kitchen ------------------------------------------------------------------------------

int CounterLayer::bookOrderWithoutKitchen(bool countFigPizzas) {
    namespace d = counterdelivery_detail;
    GameManager* manager = GameManager::getInstance();
    order_.price = 0;
    order_.basePrice = 0;
    if (order_.visit.priceAmount < 0) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (const ZuzuzOrder& order : order_.visit.orders) {
            order_.price += OrderPrices(*manager, *profile, PriceFactor::getInstance()->value()).orderPrice(order);
            if (!countFigPizzas || !order.hasTopping(d::kFigTopping)) continue;
            profile->setChapter5FigPizzasMade(profile->getChapter5FigPizzasMade() + 1);
            getEventDispatcher()->dispatchCustomEvent(d::kFigCheckEvent);
        }
    } else {
        order_.price = order_.visit.priceAmount;
    }
    order_.basePrice = order_.price;
    order_.price = ledger().takeOrderPayment(order_.basePrice);
    hud_.refreshMoneyMeter();

    if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr)
        customer->storyValue = order_.price;
    if (shopInterior) shopInterior->playTipJarEffect(order_.price, false);
    order_.results = order_.readyMadeResults();
    return order_.price;
}

void CounterLayer::autoPrepareOrder() {
    namespace d = counterdelivery_detail;
    bookOrderWithoutKitchen(true);
    const bool appBox = order_.isDelivery() || order_.visitId() == d::kIntroVisitId;
    if (shopInterior)
        shopInterior->showCounterBox(static_cast<int>(order_.visit.orders.size()), appBox ? kDuvireBoxSkin : "", true);
    if (order_.visit.dialogueId == d::kValentineVisitLine) tally_.valentineAnswerGiven = true;
}

void CounterLayer::requestHelper() {
    namespace d = counterdelivery_detail;
    const int booked = bookOrderWithoutKitchen(false);
    // The courier is built as a delivery-app visit without an order. The customer's paid order stays booked,
    // so that it is refunded should the customer leave unserved.
    CustomerVisit courier = CounterVisitQueue::deliveryAppVisit(DeliveryOrder{});
    order_.price = booked;
    char line[40];
    std::snprintf(line, sizeof line, "duvire_come_megabyte%d", 1 + randomInt(d::kHelpCourierLines));
    courier.dialogueId = line;
    // The courier only hands over the boxes: it never runs out of patience and walks off with the order.
    courier.noPatience = true;
    QuestSystem::getInstance()->markCharacterToday(courier.characterName);
    if (!shopInterior) return;
    const float interiorScale = shopInterior->getScale() > 0 ? shopInterior->getScale() : 1.0f;
    Character* character = Character::createWithVisit(courier, this, d::kCustomerScale / interiorScale);
    if (!character) return;
    character->setBubbleLayer(shopInterior);
    shopInterior->placeDuvireCustomer(character);
}

bool CounterLayer::turnDownDelivery() {
    if (!order_.isDelivery() || !shopInterior || !shopInterior->getCurrentCustomer()) return false;
    closeBigTicket();
    DeliveryManager::getInstance()->turnDownRunningOrder();
    // Whatever the kitchen had begun for it is not waited for: the courier goes now.
    resetKitchenFlags();
    return dismissCharacter(false);
}

// ---- the delivery reminder ------------------------------------------------------------------------------------

// ---- the delivery-app introduction --------------------------------------------------------------------------------

void CounterLayer::sendDuvireIntroToKitchen() { showCustomerLine(counterdelivery_detail::kGoToKitchenLine); }

void CounterLayer::openOrderDrawer() {
    if (!drawer) return;
    KitchenLayer* kitchenLayer = kitchen;
    drawer->open(false, [kitchenLayer] {
        if (kitchenLayer) kitchenLayer->startDuvireTutorial();
    });
    if (kitchen) kitchen->scrollToOvenAndWarmer();
}

void CounterLayer::finishDuvireIntroOnServe() {
    namespace d = counterdelivery_detail;
    TutorialSystem* lesson = TutorialSystem::getInstance();
    if (lesson->step != d::kIntroServedStep || order_.visitId() != d::kIntroVisitId) return;
    // The lesson's own pizza went into the warmer and the courier leaves with the boxes the counter made: with
    // him served the lesson has nothing left to wait for.
    PlayerProfile::getInstance()->setDuvireHasSeenTutorial();
    lesson->nextStep();
}

void CounterLayer::closeOrderDrawer() {
    if (!drawer) {
        showCustomerLine(counterdelivery_detail::kServeMeLine);
        return;
    }
    drawer->close([this] { showCustomerLine(counterdelivery_detail::kServeMeLine); });
}
