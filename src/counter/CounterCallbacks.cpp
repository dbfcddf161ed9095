// The customer's small questions and requests to the counter: may its patience run, its mood on the HUD face,
// the visit it continues with, the review it leaves, the kitchen's lessons it asks for, the special pizza box,
// the counter plant, vase and note; and the hand-overs after which the giver leaves (the delivery man's
// purchases, a plant, a new pizza box).
#include <algorithm>

#include "characters/Character.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/CounterPlant.h"
#include "decor/CounterVase.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialSystem.h"

namespace countercallbacks_detail {

constexpr int kLastDayToSayGoodbye = 3;
// The special pizza box of the robot courier's visit, and the visit whose box the player must hand over.
constexpr const char* kMegabyteBoxSheet = "pizzabox_megabyte";
constexpr const char* kZarazuvuVisit = "Zarazuvu";

const char* faceForMood(int mood) {
    switch (mood) {
    case Character::Happy:
    case Character::Normal: return "Counter/UI2_happiness_happy";
    case Character::Irritated:
    case Character::Concerned:
    case Character::Sad: return "Counter/UI2_happiness_meh";
    case Character::Mad: return "Counter/UI2_happiness_mad";
    default: return nullptr;
    }
}

}  // namespace countercallbacks_detail

void CounterLayer::onMoodChanged(int mood) {
    const char* face = countercallbacks_detail::faceForMood(mood);
    if (face && hud_.happinessFace) hud_.happinessFace->setSpriteFrame(face);
}

void CounterLayer::showPurchasedItems(bool tabletDelivered, bool secondFlag) {
    namespace d = countercallbacks_detail;
    if (!shopInterior) return;
    auto afterDelivery = [this, tabletDelivered] {
        Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
        if (!customer) return;
        if (tabletDelivered) {
            // The tablet arrives with news: its first stories wait unseen.
            EventSystem::getInstance()->markChanged();
            TutorialSystem::getInstance()->startStoriesAppTutorial();
        }
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (day > d::kLastDayToSayGoodbye && !profile->getBool("HAS_AUTUMN_GIFTBOX", false)) {
            sendCustomerAway();
            return;
        }
        customer->showDialogue(DialogueSystem::getInstance()->getLine("delivery_guy_leave1"));
    };
    // The box opens (with the welcome letter when the tablet is in it) and the purchases drop in; the
    // delivery man waits until the last one has landed.
    shopInterior->openDeliveryBox(tabletDelivered ? 1 : 0, secondFlag ? 1 : 0, [this, afterDelivery](float delay) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(afterDelivery),
                                           nullptr));
    });
}

// ---- the review, the kitchen's lessons, the special box ------------------------------------------------------

void CounterLayer::postReview(int stars, const std::string& characterName, int gender, int variant) {
    if (kitchen) kitchen->reviewLastServedZuzuz(stars, characterName, gender, variant);
}

void CounterLayer::startHalfAndHalfTutorial() {
    if (kitchen) kitchen->setHalfHalfTutorialPending(true);
}

void CounterLayer::setPepperoniTutorial(bool on) {
    // The lesson starts in the kitchen when the player first picks pepperoni for this order, on a fresh pizza:
    // raw pizzas already on the spots go back (their dough paid back) so the lesson is followed from the dough.
    if (!kitchen) return;
    if (on) kitchen->refundDoughOnSpots();
    kitchen->setPepperoniTutorialPending(on);
}

void CounterLayer::showMegabyteZuzuzBox() {
    namespace d = countercallbacks_detail;
    if (std::find(hold_.heldSheets.begin(), hold_.heldSheets.end(), d::kMegabyteBoxSheet) == hold_.heldSheets.end())
        holdSheet(d::kMegabyteBoxSheet);
    if (shopInterior)
        shopInterior->showCounterBox(static_cast<int>(order_.visit.orders.size()), d::kMegabyteBoxSheet, true);
}

void CounterLayer::dismissMegabyte() {
    if (!shopInterior) return;
    shopInterior->dismissFrontCustomer();
    // Zarazuvu stays at the counter after his robot has gone: the hand shows where his boxes go.
    if (order_.visitId() == countercallbacks_detail::kZarazuvuVisit) shopInterior->showBoxToCustomerHint();
}

// ---- the counter plant, the vase and the note ----------------------------------------------------------------

void CounterLayer::showNotePopup(const std::string& title, const std::string& text,
                                 const std::function<void()>& onClose) {
    // The note's title names its paper ("ScribbledNote", "SpecialNote").
    if (!shopInterior) {
        if (onClose) onClose();
        return;
    }
    shopInterior->placeCounterNote(title, text, onClose);
}

namespace countercallbacks_detail {
CounterPlant* plantOf(ShopInteriorController* interior) {
    return interior ? dynamic_cast<CounterPlant*>(interior->getPlantPot()) : nullptr;
}
}  // namespace countercallbacks_detail

void CounterLayer::hideCounterPlantStatus() {
    if (CounterPlant* plant = countercallbacks_detail::plantOf(shopInterior)) plant->hideStatusIcon();
}

void CounterLayer::waterCounterPlant(const std::function<void()>& onDone) {
    CounterPlant* plant = countercallbacks_detail::plantOf(shopInterior);
    // Without a pot the story does not wait for a watering that cannot happen.
    if (!plant) {
        if (onDone) onDone();
        return;
    }
    plant->enableWateringStep(onDone);
}

void CounterLayer::harvestCounterPlant(const std::function<void()>& onDone) {
    CounterPlant* plant = countercallbacks_detail::plantOf(shopInterior);
    if (!plant) {
        if (onDone) onDone();
        return;
    }
    plant->enableHarvestStep(onDone);
}

void CounterLayer::markCounterPlantReady() {
    if (CounterPlant* plant = countercallbacks_detail::plantOf(shopInterior)) plant->stopWatering();
}

void CounterLayer::celebrateFlowerVase() {
    if (!shopInterior) return;
    if (auto* vase = dynamic_cast<CounterVase*>(shopInterior->getFlowerVase())) vase->giveFlower();
}

// ---- gifts after which the giver leaves ------------------------------------------------------------------------

void CounterLayer::sendCustomerAwayAfter(float delay) {
    // An action of the scene, so nothing is left to run when the scene goes first.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                           if (shopInterior && shopInterior->getCurrentCustomer()) sendCustomerAway();
                                       }),
                                       nullptr));
}

void CounterLayer::unlockCounterDecor(int decorationId) {
    if (!shopInterior) return;
    shopInterior->replaceCounterPlantItem(decorationId, [this](float delay) { sendCustomerAwayAfter(delay); });
}

void CounterLayer::unlockAndUseZuzuzBox(int boxId) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockZuzuzBox(boxId, WriteMode::Active);
    profile->setCurrentZuzuzBox(static_cast<uint32_t>(boxId), WriteMode::Active);
    getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    if (!shopInterior) return;
    shopInterior->previewZuzuzBoxSkin(boxId, [this](float delay) { sendCustomerAwayAfter(delay); });
}
