// The customer's small questions to the counter: may its patience run, its mood on the HUD face, the visit it
// continues with; and the delivery man's hand-over of the shop's purchases.
#include "characters/Character.h"
#include "characters/DialogueSystem.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "quests/TutorialSystem.h"

namespace countercallbacks_detail {

constexpr int kLastDayToSayGoodbye = 3;
// stand-in: the interior's delivery animation hands its own delay back once it books the purchases.
constexpr float kDeliveryDoneDelay = 0.05f;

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
