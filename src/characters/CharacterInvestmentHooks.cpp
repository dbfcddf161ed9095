// Chapter 4's money stories and investigation: the player puts shop money into other characters' ventures and
// gets it back, lends Zaror money he repays in seeds or cash, steers the look into the rival company, and hears
// the gadget seller go on after one of his adverts. The sums and answers are the rules' (game/story/
// InvestmentRules); these hooks book them, move the money through the host and say the next line.
#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/story/InvestmentRules.h"

namespace character_investment_hooks_detail {

// The achievement every risky venture counts towards.
constexpr const char* kBigRisk = "big_risk";
// The helper robot's poster that comes with investing in it.
constexpr int kDuvirePoster = 115;

void step(const char* variable) { AchievementSystem::getInstance()->addStat(1, false, variable); }

}  // namespace character_investment_hooks_detail

using namespace character_investment_hooks_detail;

// The caller books the investment before coming here, so with no host the choice stays on record
// and the line is still said; only the money does not move.
void Character::investAndSay(int32_t amount, const char* line) {
    if (delegate) delegate->takeFunds(amount);
    sayLine(line);
}

void Character::payAndSay(int32_t amount, const char* line) {
    if (delegate) delegate->giveFunds(amount);
    sayLine(line);
}

void Character::doHobo2Come5Yes() {
    PlayerProfile::getInstance()->setHobo2VividavideInvested();
    investAndSay(10000, "hobo2_come5_yes");
}

// The flag set here and in doHobo2KeepPiHalf is what doHobo2Come8Yes later works the payout from,
// so it has to agree with the money: true goes with the 5,000 paid now, half of the 10,000 put in,
// and false goes with no payment.
void Character::doHobo2ReturnPiHalf() {
    PlayerProfile::getInstance()->setHobo2VividavideInvestHalfReturned(true);
    payAndSay(5000, "hobo2_come6_okay");
}

void Character::doHobo2KeepPiHalf() {
    PlayerProfile::getInstance()->setHobo2VividavideInvestHalfReturned(false);
    sayLine("hobo2_come6_keep_it");
}

void Character::doHobo2DuvireInvest() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setHobo2DuvireInvested();
    // The poster goes straight into the profile, not through the host, so it is unlocked even when
    // there is no delegate.
    profile->unlockDecor(kDuvirePoster, WriteMode::Active);
    investAndSay(15000, "hobo2_come7_yes");
}

// The last payout depends on whether half the stake was already handed back. The rules turn that
// one flag into the sum, and nothing here adds to it or takes from it.
void Character::doHobo2Come8Yes() {
    const bool halfReturned = PlayerProfile::getInstance()->isHobo2VividavideInvestHalfReturned();
    payAndSay(InvestmentRules::vividavidePayout(halfReturned), "hobo2_come8_yes");
}

void Character::doInvestInCars() {
    PlayerProfile::getInstance()->setChapter4InvestedInCars(true);
    investAndSay(20000, "CEO_Visit1_13");
    // Cars and the coin or rocket project add to the same stat, so a player who backs the cars and
    // then a project adds two.
    step(kBigRisk);
}

// Pays back twice the 20,000 taken by doInvestInCars. The invested flag is not read here, so
// reaching this hook is what grants the money.
void Character::doGetCarsInvestmentReturn() { payAndSay(40000, "CEO_Visit3_1"); }

// Ends the visit itself instead of saying a line, so it clears the pending action and counts the
// visit first. Both projects share one profile field: a later choice replaces the earlier one.
void Character::investInProject(const char* project) {
    pendingAction.clear();
    countVisit();
    PlayerProfile::getInstance()->setChapter4InvestedProject(project);
    if (delegate) {
        delegate->takeFunds(25000);
        delegate->dismissCharacter(true);
    }
    step(kBigRisk);
}

void Character::doInvestInCoins() { investInProject("Coin"); }
void Character::doInvestInRockets() { investInProject("Rocket"); }

// Only the decision is booked; no money moves. doCheckIfRatchBecomesBdpCeo reads it later.
void Character::doRatchInvestBdp() {
    PlayerProfile::getInstance()->setChapter4BdpInvestment(true);
    sayLine("CEO_Visit2_2");
}

void Character::doSetInvestigationTargetToZuvoruve() {
    PlayerProfile::getInstance()->setChapter4InvestigationTarget("Zuvoruve");
    sayLine("N_Visit3_9");
}

void Character::doSetInvestigationTargetToBdp() {
    PlayerProfile::getInstance()->setChapter4InvestigationTarget("BDP");
    sayLine("N_Visit3_10");
}

void Character::doSetInvestigationPlaceToFactory() {
    PlayerProfile::getInstance()->setChapter4InvestigationPlace("Factory");
    sayLine("N_Visit4_6");
}

void Character::doSetInvestigationPlaceToHq() {
    PlayerProfile::getInstance()->setChapter4InvestigationPlace("HQ");
    sayLine("N_Visit4_7");
}

void Character::doDecideToReveal() {
    PlayerProfile::getInstance()->setChapter4InvestigationReveal(true);
    sayLine("N_Visit5_5");
}

// Puts together three answers saved by earlier hooks: the BDP investment, the investigation's
// target and whether the player chose to reveal. If the rules say yes, the talk goes on and this
// hook does not count the visit; otherwise it counts the visit and dismisses the character.
void Character::doCheckIfRatchBecomesBdpCeo() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (InvestmentRules::ratchBecomesCeo(profile->isChapter4BdpInvestment(), profile->getChapter4InvestigationTarget(),
                                         profile->isChapter4InvestigationReveal())) {
        sayLine("CEO_Visit4_4_RevealInvest");
        return;
    }
    pendingAction.clear();
    countVisit();
    dismissAs(true);
}

void Character::doCheckIfCanGetVozarReward() {
    // Without the reveal there is no reward line, and counting the visit is left to the chained
    // action.
    if (PlayerProfile::getInstance()->isChapter4InvestigationReveal()) sayLine("N_Visit6_5");
    else chainAction("do:increment_visits");
}

void Character::doGetVozarReward() {
    pendingAction.clear();
    countVisit();
    if (delegate) delegate->showItemGiftPopup("vozar");
    sayLine("N_Visit6_6");
}

void Character::doGetZuvoruveReward() {
    pendingAction.clear();
    countVisit();
    // The visit is already counted by now, so a missing host costs the review, the gift and the
    // goodbye, but not the count.
    if (!delegate) return;
    delegate->postReview(5, "Zuvoruve", visit.gender, 5);
    delegate->showItemGiftPopup("zuvoruve");
    finishVisit();
}

void Character::doZuvoruveStoryHeard() {
    sayLine("Zuvoruve_Visit9_7");
    step("zuvoruves_story");
}

void Character::doLearnNSecret() {
    pendingAction.clear();
    countVisit();
    finishVisit();
    step("n_secret");
}

// Loans add up, and the line is picked from the total with this loan included: on the first, the
// rules see one kZarorLoan, not zero. The same total later decides the gift box and the repayment.
void Character::doGiveZarorFund() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t total = profile->getChapter4GaveZarorFundsAmount() + InvestmentRules::kZarorLoan;
    profile->setChapter4GaveZarorFundsAmount(total);
    if (delegate) delegate->takeFunds(InvestmentRules::kZarorLoan);
    step("help_zaror");
    sayLine(InvestmentRules::zarorLoanLine(total));
}

// A null line means the visit ends here: it is counted and finished. With a line the talk goes on,
// and the count is left for later.
void Character::zarorGift(const std::string& gift, const char* line) {
    if (delegate) delegate->showItemGiftPopup(gift);
    if (line) {
        sayLine(line);
        return;
    }
    pendingAction.clear();
    countVisit();
    finishVisit();
}

std::string Character::zarorBox() {
    return InvestmentRules::zarorBoxGift(PlayerProfile::getInstance()->getChapter4GaveZarorFundsAmount());
}

void Character::doZarorGiveSeeds() { zarorGift("zaror_50", "Zaror_Visit5_fifty_4"); }
void Character::doZarorGiveSeedsLeave() { zarorGift("zaror_50", nullptr); }
void Character::doZarorGiveSeedsAndBox() { zarorGift(zarorBox(), "Zaror_Visit5_hundred_4"); }
void Character::doZarorGiveSeedsAndBoxLeave() { zarorGift(zarorBox(), nullptr); }
// The top gift is fixed, unlike the two hooks above, whose box follows the total lent.
void Character::doZarorGiveSeedsAndBoxMax() { zarorGift("zaror_250", "Zaror_Visit5_max_4"); }

// The repayment is worked out from the recorded total, which is read but not changed.
void Character::doZarorGiveMoneyBack() {
    const int32_t lent = PlayerProfile::getInstance()->getChapter4GaveZarorFundsAmount();
    if (delegate) delegate->giveFunds(InvestmentRules::zarorRepayment(lent));
    sayLine("Zaror_Visit5_max_5");
}

void Character::doZarorGiveMoneyBackLeave() {
    pendingAction.clear();
    countVisit();
    if (!delegate) return;
    delegate->giveFunds(
        InvestmentRules::zarorRepayment(PlayerProfile::getInstance()->getChapter4GaveZarorFundsAmount()));
    finishVisit();
}

void Character::doGivePlantladyDust() {
    PlayerProfile::getInstance()->setChapter4GavePlantladyDust(true);
    pendingAction.clear();
    countVisit();
    if (!delegate) return;
    delegate->showItemGiftPopup("plantlady_dust");
    finishVisit();
}

// ---- the gadget seller goes on once his advert's chooser is closed ----

void Character::onPromoAdGarlicDone() { sayLine("Price_Visit1_4"); }
void Character::onPromoAdSlicedTomatoDone() { sayLine("Price_Visit2_9"); }
void Character::onPromoAdJalapenoDone() { sayLine("Price_Visit3_8"); }
void Character::onPromoAdHouseSpecialDone() { sayLine("Price_Visit4_9"); }
// The line follows the current visit's dialogue id, unlike the fixed lines above: an id of
// "Price_Visit5" would give "Price_Visit5_1".
void Character::onPromoAdBossWeekDone() { sayLine(visit.dialogueId + "_1"); }
