// The steps the "do:" actions share, and the actions on the main road of a day at the counter: a fixed
// pepperoni order, the order repeated in words, refusing an order (and its tutorial), and the helper robot.
#include <algorithm>

#include "characters/Character.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderSpecParser.h"
#include "game/orders/OrderWords.h"
#include "quests/TutorialSystem.h"
#include "game/money/Wallet.h"
#include "game/visits/VisitCounter.h"

namespace character_order_hooks_detail {

// The first refusal, during its tutorial, always says this response of the level's list.
constexpr size_t kTutorialRefusal = 14;
constexpr const char* kRefuseTutorialDoneKey = "refuse_tutorial_done";
constexpr const char* kFreeHelpKey = "free_megabyte_help";
// The farewell said last, so that the next refusal never says it again straight away (the tutorial's farewell
// is not the one the draw remembers).
std::string lastFarewell;

// The refusal tutorial's first step: the machine waits on the answer page turner, and every listener (the
// figure saying the line) points the hand at it.
void showRefuseTutorialStep() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->step = TutorialSystem::kRefuseSwapStep;
    tutorial->active = true;
    TutorialSystem::TutorialListener::forEachRegistered(
        [](TutorialSystem::TutorialListener* listener) { listener->showSwapButtonHint(); });
}

}  // namespace character_order_hooks_detail

using namespace character_order_hooks_detail;

// ---- shared steps ----------------------------------------------------------------------------------------

// A visit of the visit table counts under its row's id, which the row's count test reads.
void Character::countVisit() { VisitCounter::count(visit); }

void Character::finishVisit() {
    if (delegate) delegate->dismissCharacter(served);
}

void Character::dismissAs(bool servedFlag) {
    if (delegate) delegate->dismissCharacter(servedFlag);
}

void Character::sayLine(const std::string& lineId) { showDialogue(DialogueSystem::getInstance()->getLine(lineId)); }

void Character::startOrder() {
    orderTaken = true;
    startPatience();
}

void Character::chainAction(const std::string& action) { performDialogueAction(nullptr, action); }

int Character::reviewGrade(float score) {
    if (score >= 95) return 5;
    if (score >= 90) return 4;
    if (score >= 80) return 3;
    if (score >= 70) return 2;
    return 1;
}

// ---- orders ----------------------------------------------------------------------------------------------

void Character::doPlaceOrderRegularPepperoni() {
    visit.orders = parseOrderSpec("[sa, ch, pe]");
    visit.priceAmount = -1;
    visit.specialScore = -1.0f;
    visit.badReactionId.clear();
    startOrder();
    if (!delegate) return;
    delegate->setPendingVisit(visit);
    delegate->takeOrder(false);
}

void Character::doOrderDetails() {
    const std::string sentence = OrderWords(*GameManager::getInstance()).orderSentence(visit.orders);
    const std::string id = DialogueSystem::getInstance()->addGeneratedLine(
        DialogueOption(KindNoButton, "", ""), DialogueOption(KindOkay, "do:place_order", ""), sentence, "");
    sayLine(id);
}

void Character::doRefuseOrder() {
    if (!delegate) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The "Refuse" upgrade offers the answer with no token left, so the count stops at 0.
    profile->setRefuseTokenAmount(std::max(0, profile->getRefuseTokenAmount() - 1));
    const bool tutorialDone = profile->isRefuseTutorialDone();
    if (!tutorialDone)
        if (velmora::KeyValueStorage* active = profile->getActiveStorage())
            active->setBool(kRefuseTutorialDoneKey, true);

    // The customer stays to say goodbye: the meter reads empty, but a refused customer is not sent away by it.
    refused = true;
    waited = patienceLimit * 99.99f + pausedTime + 1.0f;
    setMood(Mad, true);
    delegate->onMoodChanged(Mad);

    CSVManager* tables = CSVManager::getInstance();
    const int level = getRelationshipLevel();
    std::string farewell = tables->pickRefuseResponse(level);
    if (farewell == lastFarewell) farewell = tables->pickRefuseResponse(level);
    if (!tutorialDone) {
        // A level with a shorter list keeps the drawn response.
        auto responses = tables->getRefuseResponses().find(level);
        if (responses != tables->getRefuseResponses().end() && responses->second.size() > kTutorialRefusal)
            farewell = responses->second[kTutorialRefusal];
    }
    lastFarewell = farewell;
    const std::string id = DialogueSystem::getInstance()->addGeneratedLine(
        DialogueOption(KindNoButton, "", ""), DialogueOption(KindNoButton, "", ""), farewell, "");
    showDialogue(DialogueSystem::getInstance()->getLine(id), "", [this, tutorialDone] {
        if (delegate) delegate->onOrderRefused(tutorialDone);
    });
}

void Character::doRefuseTutorial() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRefuseTokenAmount(profile->getRefuseTokenAmount() + 1);
    showDialogue(DialogueSystem::getInstance()->getLine("reject_tutorial2"), "", nullptr, showRefuseTutorialStep, true);
}

// ---- the helper robot -------------------------------------------------------------------------------------

void Character::doRequestHelpFree() {
    if (!delegate) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t freeHelps = profile->getFreeMegabyteHelp();
    if (freeHelps > 0)
        if (velmora::KeyValueStorage* active = profile->getActiveStorage())
            active->setLong(kFreeHelpKey, freeHelps - 1);
    startOrder();
    delegate->requestHelper();
}

void Character::doRequestHelp() {
    const int32_t price = AnswerPrices::getInstance().helpPriceGems;
    // Checked here as well as by the answer: a chained or waiting action must not take the gems below zero.
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, price)) {
        if (delegate) delegate->showNotEnoughGems(Price{{Price::kGems, price}});
        return;
    }
    startOrder();
    if (delegate) delegate->requestHelper();
    Analytics::getInstance()->logCurrencySpent(Price::kGems, price);
    AnswerPrices::getInstance().helpPriceGems = price + 1;
}
