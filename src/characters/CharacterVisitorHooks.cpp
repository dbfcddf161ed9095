// One-off and special visitors: the neighbour who greets the new shop on the first day, the delivery man who
// brings what the player bought, the Earth Day surfer who haggles, Iris who writes her order on a note, N's
// warning about the robot, the winter visitor Duzader, Velvette, and the neighbour's poster that comes off the
// window for gems.
#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/RefPtr.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/money/Affordability.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace character_visitor_hooks_detail {

// The tablet is among the deliveries when the purchased upgrades list it.
constexpr const char* kUpgradeKind = "U";
constexpr int32_t kTabletUpgrade = 24;

constexpr const char* kSurferDiscountKey = "SURFER_DISCOUNT_PERCENTAGE";
// What the surfer pays back for the discount the player gave him.
constexpr int kSurferHalfPayBack = 5000;
constexpr int kSurferFullPayBack = 5;  // gems

// Iris's two requests, by the line her visit opens with.
constexpr const char* kIrisCheese = "Iris_Cheese";
constexpr const char* kIrisPepperoni = "Iris_Pep";

// The poster comes off with the window wash, at that repair's gem price; the window then shows decoration 318.
constexpr const char* kPosterRepair = "WindowWash";
constexpr int kCleanWindow = 318;
constexpr uint32_t kNoOffer = static_cast<uint32_t>(-1);

// Adds one to a counter kept in the running day's storage (nothing without one).
void raiseActiveCount(const char* key) {
    if (velmora::KeyValueStorage* active = PlayerProfile::getInstance()->getActiveStorage())
        active->setInt(key, active->getInt(key, 0) + 1);
}

void markActive(const char* key) {
    if (velmora::KeyValueStorage* active = PlayerProfile::getInstance()->getActiveStorage()) active->setBool(key, true);
}

}  // namespace character_visitor_hooks_detail

using namespace character_visitor_hooks_detail;

void Character::doRevovureCheckFirstrun() {
    sayLine(PlayerProfile::getInstance()->isTutorialCompleted() ? "revovure_day1_ausure" : "revovure_day1_force");
}

void Character::doGetPurchasedItems() {
    if (!delegate) return;
    bool tablet = false;
    for (const auto& [kind, id] : PlayerProfile::getInstance()->getRecentlyPurchasedItems())
        tablet |= kind == kUpgradeKind && id == kTabletUpgrade;
    delegate->showPurchasedItems(tablet, true);
}

// ---- the Earth Day surfer ------------------------------------------------------------------------------------

void Character::setSurferDiscount(int percent, int price, const char* line) {
    PlayerProfile::getInstance()->setInt(kSurferDiscountKey, percent, false);
    // A negative price leaves the order at its own price.
    if (delegate && price >= 0) delegate->setDiscountMode(price);
    sayLine(line);
}

void Character::doSurferGetNoDiscount() { setSurferDiscount(0, -1, "2022_earth_day_surferdude1_8"); }

void Character::doSurferGetHalfDiscount() {
    // Half of a fixed price; a visit without one keeps its own price rather than becoming free.
    const int half = visit.priceAmount < 0 ? -1 : visit.priceAmount / 2;
    setSurferDiscount(50, half, "2022_earth_day_surferdude1_11");
}

void Character::doSurferGetFullDiscount() { setSurferDiscount(100, 0, "2022_earth_day_surferdude1_13"); }

void Character::doGetSurferHalfDiscountReward() {
    if (delegate) delegate->giveFunds(kSurferHalfPayBack);
    sayLine("2022_earth_day_surferdude_discount2_6");
}

void Character::doGetSurferFullDiscountReward() {
    if (delegate) delegate->giveGems(kSurferFullPayBack);
    sayLine("2022_earth_day_surferdude_free2_8");
}

// ---- Iris ------------------------------------------------------------------------------------------------------

void Character::showIrisNote(const char* noteKey) {
    if (!delegate) return;
    const std::string note = CSVManager::getInstance()->getMiscLine(noteKey);
    transcript.push_back(note);
    // The note may outlive nothing: the character is kept until the player has read it.
    engine::RefPtr<Character> self(this);
    delegate->showNotePopup("ScribbledNote", note, [self] {
        self->orderTaken = true;
        self->startPatience();
        if (self->delegate) self->delegate->takeOrder(false);
    });
}

void Character::doIrisNoteCh() { showIrisNote("iris_note_ch"); }
void Character::doIrisNotePe() { showIrisNote("iris_note_pe"); }
void Character::doIrisNoteMu() { showIrisNote("iris_note_mu"); }
void Character::doIrisNotePemu() { showIrisNote("iris_note_pemu"); }

void Character::doIrisComplete() {
    countVisit();
    PlayerProfile::getInstance()->setIrisLastVisit(GameManager::getInstance()->getDay());
    if (visit.dialogueId == kIrisCheese) markActive("iris_ch_complete");
    else if (visit.dialogueId == kIrisPepperoni) markActive("iris_pep_complete");
    if (hintCount == 0) AchievementSystem::getInstance()->addStat(1, false, "iris_no_hint");
}

void Character::doIrisFail() {
    countVisit();
    PlayerProfile::getInstance()->setIrisLastVisit(GameManager::getInstance()->getDay());
    if (visit.dialogueId == kIrisCheese) raiseActiveCount("iris_ch_fails");
    else if (visit.dialogueId == kIrisPepperoni) raiseActiveCount("iris_pe_fails");
    finishVisit();
}

// ---- N, the robot, Duzader and Velvette ------------------------------------------------------------------------

void Character::doShowNTip() {
    pendingAction.clear();
    countVisit();
    if (!delegate) return;
    engine::RefPtr<Character> self(this);
    delegate->showNotePopup(
        "SpecialNote",
        I18N::translate("Don't give pizza to the robot!",
                        "Text on a note given by N warning the player to not make pizza for Zarazuvu"),
        [self] {
            if (!self->delegate) return;
            self->delegate->postReview(5, self->visit.characterName, self->visit.gender, 0);
            self->delegate->dismissCharacter(true);
        });
}

void Character::doMegabyteTutorial() {
    PlayerProfile::getInstance()->grantFreeMegabyteHelp();
    sayLine("Megabyte_Visit5_6");
}

void Character::doDuzaderArriveAndDismiss() {
    pendingAction.clear();
    countVisit();
    if (delegate) {
        delegate->startWinterEvent();
        delegate->dismissCharacter(true);
    }
    // The winter visitor's first visit counts twice: his next visit is the exchange.
    pendingAction.clear();
    countVisit();
    if (delegate) delegate->refreshWinterButton();
}

void Character::doDuzaderExchangeAndLeave() {
    pendingAction.clear();
    countVisit();
    if (!delegate) return;
    delegate->exchangeWintermints();
    delegate->setDuzaderLeft();
    delegate->dismissCharacter(true);
}

void Character::doAcceptVelvette() {
    pendingAction.clear();
    countVisit();
    sayLine("velvette_accepted_leave");
}

void Character::doRejectVelvette() {
    pendingAction.clear();
    countVisit();
    sayLine("velvette_rejected_leave");
}

// ---- the neighbour's poster --------------------------------------------------------------------------------

void Character::doRevovurePosterRemovalBought() {
    int gems = 0;
    for (const auto& [currency, amount] :
         PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).repairByName(kPosterRepair).price)
        if (currency == Price::kGems) gems = amount;
    const Price price{{Price::kGems, gems}};
    // The poster stays, and the offer with it, until the player can pay.
    if (!Affordability(*PlayerProfile::getInstance()).canAffordGems(price)) {
        if (delegate) delegate->showNotEnoughGems(price);
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRevovureOffer(kNoOffer);
    profile->unlockDecor(kCleanWindow, WriteMode::Active);
    if (delegate) delegate->takeGems(gems);
    chainAction("do:increment_visits");
}
