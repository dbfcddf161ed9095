/*
 * Passes the story's requests on to the shop's props and the kitchen through the two pointers
 * stored by setStage, each checked for null before use. The plant calls share one lookup that
 * finds the pot and tests its type. A call without a callback does nothing when its target is
 * absent, while one that takes a callback runs it at once instead.
 */
#include "counter/CounterShopProps.h"

#include "decor/CounterPlant.h"
#include "decor/CounterVase.h"
#include "decor/ShopInteriorController.h"
#include "kitchen/KitchenLayer.h"

namespace countershopprops_detail {
// Null stands for both no shop and a pot that is not a CounterPlant, since dynamic_cast on a
// pointer gives null for a mismatch as well as for a null input.
CounterPlant* plantOf(ShopInteriorController* interior) {
    return interior ? dynamic_cast<CounterPlant*>(interior->getPlantPot()) : nullptr;
}
}  // namespace countershopprops_detail

void CounterShopProps::hidePlantStatus() {
    if (CounterPlant* plant = countershopprops_detail::plantOf(shop_)) plant->hideStatusIcon();
}

void CounterShopProps::waterPlant(const std::function<void()>& onDone) {
    CounterPlant* plant = countershopprops_detail::plantOf(shop_);
    // Without a pot the story does not wait for a watering that cannot happen.
    if (!plant) {
        if (onDone) onDone();
        return;
    }
    plant->enableWateringStep(onDone);
}

void CounterShopProps::harvestPlant(const std::function<void()>& onDone) {
    CounterPlant* plant = countershopprops_detail::plantOf(shop_);
    if (!plant) {
        if (onDone) onDone();
        return;
    }
    plant->enableHarvestStep(onDone);
}

void CounterShopProps::markPlantReady() {
    if (CounterPlant* plant = countershopprops_detail::plantOf(shop_)) plant->stopWatering();
}

void CounterShopProps::replacePlant(int decorationId) {
    if (shop_) shop_->replaceCounterPlantItem(decorationId);
}

void CounterShopProps::celebrateVase() {
    if (!shop_) return;
    if (auto* vase = dynamic_cast<CounterVase*>(shop_->getFlowerVase())) vase->giveFlower();
}

void CounterShopProps::showNote(const std::string& title, const std::string& text,
                                const std::function<void()>& onClose) {
    if (!shop_) {
        if (onClose) onClose();
        return;
    }
    shop_->placeCounterNote(title, text, onClose);
}

void CounterShopProps::postReview(int stars, const std::string& characterName, int gender, int variant) {
    if (kitchen_) kitchen_->reviewLastServedZuzuz(stars, characterName, gender, variant);
}

void CounterShopProps::startHalfAndHalfLesson() {
    if (kitchen_) kitchen_->setHalfHalfTutorialPending(true);
}

void CounterShopProps::setPepperoniLesson(bool on) {
    if (!kitchen_) return;
    // The refund runs only when the lesson is switched on, and before the flag is raised;
    // switching it off leaves the spots alone.
    if (on) kitchen_->refundDoughOnSpots();
    kitchen_->setPepperoniTutorialPending(on);
}
