// The customer's small questions and requests to the counter: may its patience run, its mood on the HUD face,
// the visit it continues with, the review it leaves, the kitchen's lessons it asks for, the special pizza box,
// the counter plant, vase and note; and the hand-overs after which the giver leaves (the delivery man's
// purchases, a plant, a new pizza box).
#include <algorithm>

#include "characters/Character.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialSystem.h"

namespace countercallbacks_detail {

constexpr int kLastDayToSayGoodbye = 3;
// stand-in: the interior's delivery animation hands its own delay back once it books the purchases.
constexpr float kDeliveryDoneDelay = 0.05f;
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
    if (face && happinessFace) happinessFace->setSpriteFrame(face);
}

void CounterLayer::showPurchasedItems(bool tabletDelivered, bool secondFlag) {
    namespace d = countercallbacks_detail;
    if (!shopInterior) return;
    // stand-in: ShopInteriorController::openDeliveryBox(tabletDelivered, secondFlag, done) plays the delivery
    // and puts the purchases in the shop; until it does, the purchases are taken as delivered at once.
    (void)secondFlag;
    PlayerProfile::getInstance()->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
    const float delay = d::kDeliveryDoneDelay;
    auto afterDelivery = [this, tabletDelivered] {
        Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
        if (!customer) return;
        if (tabletDelivered) TutorialSystem::getInstance()->startStoriesAppTutorial();
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (day > d::kLastDayToSayGoodbye && !profile->getBool("HAS_AUTUMN_GIFTBOX", false)) {
            sendCustomerAway();
            return;
        }
        customer->showDialogue(DialogueSystem::getInstance()->getLine("delivery_guy_leave1"));
    };
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(afterDelivery), nullptr));
}

// ---- the review, the kitchen's lessons, the special box ------------------------------------------------------

void CounterLayer::postReview(int stars, const std::string& characterName, int gender, int variant) {
    if (kitchen) kitchen->reviewLastServedZuzuz(stars, characterName, gender, variant);
}

void CounterLayer::startHalfAndHalfTutorial() {
    if (kitchen) kitchen->setHalfHalfTutorialPending(true);
}

void CounterLayer::setPepperoniTutorial(bool on) {
    // The lesson starts in the kitchen when the player first picks pepperoni for this order.
    if (kitchen) kitchen->setPepperoniTutorialPending(on);
}

void CounterLayer::showMegabyteZuzuzBox() {
    namespace d = countercallbacks_detail;
    if (std::find(heldSheets.begin(), heldSheets.end(), d::kMegabyteBoxSheet) == heldSheets.end())
        holdSheet(d::kMegabyteBoxSheet);
    if (shopInterior)
        shopInterior->showCounterBox(static_cast<int>(currentVisit.orders.size()), d::kMegabyteBoxSheet, true);
}

void CounterLayer::dismissMegabyte() {
    if (!shopInterior) return;
    shopInterior->dismissFrontCustomer();
    // Zarazuvu stays at the counter after his robot has gone: the hand shows where his boxes go.
    if (currentVisitId() == countercallbacks_detail::kZarazuvuVisit) shopInterior->showBoxToCustomerHint();
}

// ---- the counter plant, the vase and the note ----------------------------------------------------------------

void CounterLayer::showNotePopup(const std::string&, const std::string&, const std::function<void()>& onClose) {
    // stand-in: ShopInteriorController::placeCounterNote shows the note paper on the counter with the texts and
    // calls onClose when the player puts it away; until it exists the note is taken as read at once.
    engine::logOnce("counter_note", "Counter: the note on the counter comes with the interior's counter props");
    if (onClose) onClose();
}

void CounterLayer::hideCounterPlantStatus() {
    // stand-in: CounterPlant::hideStatusIcon with the interior's counter plant.
    engine::logOnce("counter_plant", "Counter: the counter plant comes with the interior's counter props");
}

void CounterLayer::waterCounterPlant(const std::function<void()>& onDone) {
    // stand-in: the counter plant's watering plays before onDone.
    engine::logOnce("counter_plant", "Counter: the counter plant comes with the interior's counter props");
    if (onDone) onDone();
}

void CounterLayer::harvestCounterPlant(const std::function<void()>& onDone) {
    // stand-in: the counter plant's harvest plays before onDone.
    engine::logOnce("counter_plant", "Counter: the counter plant comes with the interior's counter props");
    if (onDone) onDone();
}

void CounterLayer::markCounterPlantReady() {
    // stand-in: clears the counter plant's status flag (not its icon).
    engine::logOnce("counter_plant", "Counter: the counter plant comes with the interior's counter props");
}

void CounterLayer::celebrateFlowerVase() {
    // stand-in: CounterVase::playReward (the flower's harvest) when the counter has a vase.
    engine::logOnce("counter_vase", "Counter: the counter vase comes with the interior's counter props");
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
    // stand-in: ShopInteriorController::replaceCounterPlantItem(decorationId, done) puts the plant on the
    // counter and hands back its delay; until then the giver leaves at once.
    (void)decorationId;
    engine::logOnce("counter_plant", "Counter: the counter plant comes with the interior's counter props");
    sendCustomerAwayAfter(0.0f);
}

void CounterLayer::unlockAndUseZuzuzBox(int boxId) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockZuzuzBox(boxId, WriteMode::Active);
    profile->setCurrentZuzuzBox(static_cast<uint32_t>(boxId), WriteMode::Active);
    getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    if (!shopInterior) return;
    shopInterior->previewZuzuzBoxSkin(boxId, [this](float delay) { sendCustomerAwayAfter(delay); });
}
