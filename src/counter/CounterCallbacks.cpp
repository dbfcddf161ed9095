// The customer's small questions and requests to the counter: its mood on the HUD face, the special pizza box,
// and the hand-overs after which the giver leaves (the delivery man's purchases, a plant, a new pizza box). The
// shop's props and the kitchen's lessons it asks for are CounterShopProps'.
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

// ---- the special box ----------------------------------------------------------------------------------------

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
