/*
 * Rewrites a visit in place just before its customer appears, by pointing its dialogue id at
 * another stored line or at lines generated on the spot. The steward's step runs first and picks
 * its wording by the number of tries in the profile; a chain of story cases keyed by the dialogue
 * id follows. Some cases also write to the profile, and the contest's closing visit relies on the
 * result the judge's visit stored there.
 */
#include "game/orders/OrderQueue.h"
#include "game/orders/OrderWords.h"
#include "game/visits/ArrivingVisit.h"

#include <utility>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/CustomerVisitBuilder.h"
#include "game/visits/VisitCounter.h"

namespace arriving_visit_detail {

// The answer kinds the opening uses.
constexpr int kOkay = 4;
constexpr int kWhat = 5;
// Stands where an answer otherwise names the next dialogue line, and leads on to the order
// instead.
constexpr const char* kPlaceOrder = "do:place_order";

// The steward's visits, one a challenge.
constexpr std::pair<const char*, const char*> kStewardChallenges[] = {
    {"steward_come1", "first"}, {"steward_come3", "basil"},   {"steward_come4", "pineapple"},
    {"steward_come5", "wheat"}, {"steward_come6", "anchovy"}, {"steward_come7", "pork"},
};

// The openings the story swaps in for a visit's own.
constexpr const char* kHobo2DataKept = "hobo2_come5_yes4";
constexpr const char* kHobo2DataLost = "hobo2_come5_no4";
constexpr const char* kCookOffTie = "cook_off_judge_visit_tie";
constexpr const char* kCookOffLost = "cook_off_judge_visit_fail";
constexpr const char* kContestWon = "palooza_judge_visit_win";
constexpr const char* kContestLost = "palooza_judge_visit_fail";

std::string lineText(const std::string& id) { return DialogueSystem::getInstance()->getLineText(id); }

}  // namespace arriving_visit_detail

std::string ArrivingVisit::stewardChallenge(const std::string& dialogueId) {
    // The comparison is by content, as dialogueId is a string. The empty result doubles as "not a
    // steward's line", on which prepareSteward() leaves the visit alone.
    for (const auto& [dialogue, challenge] : arriving_visit_detail::kStewardChallenges)
        if (dialogueId == dialogue) return challenge;
    return "";
}

std::vector<std::string> ArrivingVisit::rewrittenOpenings() {
    namespace d = arriving_visit_detail;
    // Must be kept in step with prepare() and prepareSteward(): a line id newly used there belongs
    // here too. Now it yields 6 outcomes and 6 * 2 = 12 steward texts, 18 ids.
    std::vector<std::string> lines = {d::kHobo2DataKept, d::kHobo2DataLost, d::kCookOffTie,
                                      d::kCookOffLost,   d::kContestWon,    d::kContestLost};
    for (const auto& [dialogue, challenge] : d::kStewardChallenges)
        for (const char* suffix : {"_what", "_what2"}) lines.push_back(std::string(dialogue) + suffix);
    return lines;
}

void ArrivingVisit::rebuildOpening(CustomerVisit& visit, const std::string& opening, const std::string& explanation) {
    namespace d = arriving_visit_detail;
    DialogueSystem* lines = DialogueSystem::getInstance();
    const DialogueOption okay(d::kOkay, d::kPlaceOrder, "");
    // Built from the end backwards: the explanation has to exist first, because its generated id
    // is the target of the opening's "What?" answer.
    const std::string explained = lines->addGeneratedLine(DialogueOption(), okay, explanation, "");
    visit.dialogueId = lines->addGeneratedLine(DialogueOption(d::kWhat, explained, ""), okay, opening, "");
}

void ArrivingVisit::prepareSteward(CustomerVisit& visit) {
    namespace d = arriving_visit_detail;
    const std::string challenge = stewardChallenge(visit.dialogueId);
    if (visit.characterName != "Steward" || challenge.empty()) return;
    const std::string id = visit.dialogueId;
    const int32_t tries = PlayerProfile::getInstance()->getStewardsTrials(challenge);
    // The first try of the first challenge keeps its own line, whose answers lead to the explanation.
    if (tries <= 0) {
        // Each further try moves the texts up one step: what was the explanation becomes the
        // opening. With no try behind him the steward opens with his own line and explains with
        // "_what"; after one he opens with "_what" and explains with "_what2".
        if (id != "steward_come1") rebuildOpening(visit, d::lineText(id), d::lineText(id + "_what"));
    } else if (tries == 1 || id == "steward_come5") {
        rebuildOpening(visit, d::lineText(id + "_what"), d::lineText(id + "_what2"));
    } else {
        // By the third try the steward just says what to make.
        const std::string order = OrderWords(*GameManager::getInstance()).orderSentence(visit.orders);
        // From two tries on, "_what2" opens and the explanation is the original line followed by
        // the order in words. "steward_come5" never gets here, as the branch above takes it after
        // any number of tries.
        rebuildOpening(visit, d::lineText(id + "_what2"), d::lineText(id) + " " + order);
    }
}

bool ArrivingVisit::prepare(CustomerVisit& visit, int day) {
    namespace d = arriving_visit_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    // A reference, not a copy: the comparisons below see the id as prepareSteward() left it, and
    // after an assignment to visit.dialogueId it reads the new one.
    const std::string& id = visit.dialogueId;
    prepareSteward(visit);
    if (id == "valentine_girl_visit6" || id == "valentine_girl_visit7") {
        if (profile->getInt("try_count_" + id, 0) >= kValentineRetries) {
            const std::string order = OrderWords(*manager).orderSentence(visit.orders);
            rebuildOpening(visit, d::lineText(id), order);
        }
    } else if (id == "hobo2_come5") {
        visit.dialogueId = profile->getBool("hobo_2_data_collected", false) ? d::kHobo2DataKept : d::kHobo2DataLost;
    } else if (id == "cook_off_judge_visit") {
        visit.dialogueId = profile->isChapter3CookOffTie() ? d::kCookOffTie : d::kCookOffLost;
    } else if (id == "palooza_judge_visit") {
        // The total must exceed the limit, so exactly 550 loses. The result is stored whether won
        // or lost, since the closing visit reads it later to decide whether anyone comes.
        const bool won = profile->getChapter3ZuzuzPaloozaTotalScore() > kContestWinningTotal;
        visit.dialogueId = won ? d::kContestWon : d::kContestLost;
        profile->setChapter3ZuzuzPaloozaWin(won);
        if (won) {
            profile->setChapter3Ranking(1);
            AchievementSystem::getInstance()->addStat(1, true, "riderid_position");
        }
    } else if (id == "palooza_keh_visit_after_match") {
        if (!profile->isChapter3ZuzuzPaloozaWin()) return false;
    } else if (id == "valentine_girl_intro") {
        VisitCounter::count(visit);
    } else if (id == "valentine2_drummer_visit") {
        // The drummer orders what an ordinary customer of the day would, and says so.
        CustomerVisit ordinary;
        // Builds a complete visit into a local object and keeps just its orders, so the drummer's
        // own character and story data stay untouched. The orders are copied before the sentence
        // is made from them.
        CustomerVisitBuilder(*manager, *profile, *OrderQueue::getInstance(), *CustomerPool::getInstance())
            .create(ordinary, day, 0, -1, false);
        visit.orders = ordinary.orders;
        visit.dialogueId = DialogueSystem::getInstance()->addGeneratedLine(
            DialogueOption(), DialogueOption(d::kOkay, d::kPlaceOrder, ""),
            OrderWords(*manager).orderSentence(visit.orders), "");
    }
    return true;
}
