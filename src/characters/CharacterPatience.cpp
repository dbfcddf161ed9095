// How long a customer waits for its pizza, and what it says about the pizza it got.
#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/RemoteConfig.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/orders/SpecialOrderScore.h"
#include "game/visits/CustomerReactions.h"
#include "game/upgrades/ShopEquipment.h"

namespace character_patience_detail {

// Both limit methods fall back to this when the visit holds no orders, so patienceFor never
// divides by an order count of zero.
constexpr float kPatienceWithoutOrders = 60.0f;
constexpr float kEventPatience = 138.0f;
// Patience can rise above a full meter when more paused time is subtracted than was waited: with a
// limit of 100, 5 waited and 30 paused, it reads 1.25.
constexpr float kPatienceCeiling = 1.25f;
constexpr int32_t kGentleDays = 3;   // the first days double the patience and never let it fall below half
constexpr int32_t kLenientDays = 3;  // before day 4 a bad pizza still gets the average reaction

// The order-size factor: P x (S x 0.5 / n x 0.05 + 1 + extra) x (n + 1) x 0.5.
float patienceFor(const std::vector<ZuzuzOrder>& orders, float base) {
    // Toppings are counted per half, so an empty second half means a whole pizza, whose toppings
    // count twice. One whole pizza with 3 toppings and base 100 gives a sum of 6, then 100 x (0.15
    // + 1) x 2 x 0.5 = 115, or 120 when well done.
    float sum = 0;
    bool extra = false;
    for (const ZuzuzOrder& order : orders) {
        const float x = static_cast<float>(order.firstHalf.size()) + sum;
        sum = order.secondHalf.empty() ? 2 * x : x + static_cast<float>(order.secondHalf.size());
        extra = order.wellDone;
    }
    const float n = static_cast<float>(orders.size());
    return base * (sum * 0.5f / n * 0.05f + 1.0f + (extra ? 0.05f : 0.0f)) * (n + 1) * 0.5f;
}

}  // namespace character_patience_detail

using namespace character_patience_detail;

void Character::computePatienceLimit() {
    if (visit.orders.empty()) {
        patienceLimit = kPatienceWithoutOrders;
        return;
    }
    GameManager* rules = GameManager::getInstance();
    patienceLimit = patienceFor(
        visit.orders, ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).customerPatience());
    // The doubling comes after the order-size factor, so 115 becomes 230; the fallback for a visit
    // without orders has already returned and stays at 60.
    if (rules->getDay() <= kGentleDays) patienceLimit *= 2;
}

// An event uses a fixed base instead of the shop's equipment, gets no early-day doubling, and lets
// paused time count against the customer.
void Character::computeEventPatienceLimit() {
    patienceLimit = visit.orders.empty() ? kPatienceWithoutOrders : patienceFor(visit.orders, kEventPatience);
    excludePausedTime = false;
}

// Repeated calls are harmless: patienceStarted keeps a running meter from being scheduled twice.
// Without a delegate the meter starts unasked.
void Character::startPatience() {
    if (visit.hasTag("duvire") || visit.noPatience || patienceStarted) return;
    if (delegate && !delegate->canStartPatience()) return;
    scheduleUpdate();
    patienceStarted = true;
}

void Character::update(float dt) {
    if (visit.castleNight && served) return;
    waited += dt * patienceRate;
    // Capping the time waited, not the reading, holds patience at half or more, so on these days
    // the dismissal below is not reached.
    if (GameManager::getInstance()->getDay() <= kGentleDays) waited = std::min(waited, patienceLimit * 0.5f);
    updateMood();
    // doRefuseOrder empties the meter on purpose; without the refused test the customer would be
    // dismissed before the farewell ends.
    if (getPatience() <= 0 && !refused) {
        // Unscheduled first: the delegate may let the character go at once.
        unscheduleUpdate();
        // Cleared before the delegate call, after which no member is touched; a later
        // startPatience can then schedule updates again.
        patienceStarted = false;
        if (delegate) delegate->dismissCharacter(served);
    }
}

// Only whole paused seconds are given back: with a limit of 100, 40 waited and 10.7 paused, the
// result is 1 - 30 / 100 = 0.7. The limit must have been computed first, since it is the divisor.
float Character::getPatience() const {
    if (patienceFrozen) return 1.0f;
    const float paused = excludePausedTime ? std::floor(pausedTime) : 0.0f;
    const float p = 1.0f - (waited - paused) / patienceLimit;
    return std::clamp(p, 0.0f, kPatienceCeiling);
}

std::string Character::getServedReactionLine(float score, const std::vector<std::string>& servedPizza, int specialLevel,
                                             const std::string& overrideText) {
    // The result is stored before any reaction is chosen, because an action followed below may
    // judge the served pizza, and update reads the served flag.
    servedScore = score;
    served = true;
    servedZuzuz = servedPizza;
    GameManager* rules = GameManager::getInstance();
    const auto& thresholds = CSVManager::getInstance()->getBandThresholds();
    float good = static_cast<float>(thresholds[CSVManager::BandGood]);
    float bad = static_cast<float>(thresholds[CSVManager::BandAverage]);
    // A special order replaces both limits, so its score is not measured against the ordinary
    // bands.
    if (specialLevel != 0) {
        good = static_cast<float>(SpecialOrderScore::reference(specialLevel, true));
        bad = static_cast<float>(SpecialOrderScore::reference(specialLevel, false));
    }
    DialogueSystem* lines = DialogueSystem::getInstance();
    std::string reaction;
    // This visit is decided by the vial alone; the score affects neither mood nor line.
    if (visit.dialogueId == "palooza_keh_visit_after_match") {
        const bool vialUsed = PlayerProfile::getInstance()->isChapter3VialUsed();
        setMood(vialUsed ? Happy : Mad, true);
        reaction = vialUsed ? "palooza_keh_visit_after_match_reaction_serum_yes"
                            : "palooza_keh_visit_after_match_reaction_serum_no";
    } else {
        // The band doubles as the mood, 0 for good to 2 for bad, but is used only if the line
        // names no emotion of its own.
        int band = 0;
        if (score >= good) {
            reaction = visit.goodReactionId;
            // A negative specialScore marks an ordinary order, as doPlaceOrderRegularPepperoni
            // sets it.
            if (whatCount == 0 && visit.characterName != "Revovure" && visit.isStoryVisit && visit.specialScore < 0)
                AchievementSystem::getInstance()->setStat(1, true, "great_zuzuz_without_what");
        } else if (score >= bad || rules->getDay() < kLenientDays + 1) {
            reaction = visit.averageReactionId;
            band = 1;
        } else {
            reaction = visit.badReactionId;
            band = 2;
        }
        const DialogueLine line = lines->getLine(reaction);
        if (line.emotion == DialogueLine::kKeepMood) setMood(band, true);
        else setMood(line.emotion, false);
    }
    if (visit.characterName == "ItemBarter") setMood(Happy, true);

    if (!reaction.empty()) {
        // Alternatives are split before the action test, so a drawn choice may itself be a "do:"
        // action.
        if (reaction.find('/') != std::string::npos) {
            const std::vector<std::string> choices = splitString(reaction, "/");
            reaction = choices[static_cast<size_t>(randomInt(static_cast<uint32_t>(choices.size())))];
        }
        if (reaction.rfind("do:", 0) == 0) {
            // A few actions judge the served pizza and name the line to say about it.
            std::string followUp;
            followTargets(&followUp, reaction);
            if (!followUp.empty()) reaction = followUp;
        }
        const DialogueLine line = lines->getLine(reaction);
        // An option without a button gives the player nothing to press, so its action is kept in
        // pendingAction.
        if (!line.options.empty() && line.options[0].kind == KindNoButton &&
            DialogueSystem::isActionTarget(line.options[0].target))
            pendingAction = line.options[0].target;
        return reaction;
    }

    // Reached only when the visit names no reaction for this result; the text is then built from
    // the score.
    std::string text;
    if (!visit.hasTag("not_MD") && SeasonCalendar(*RemoteConfig::getInstance()).isMothersDay23Active() &&
        randomInt(10) < 3)
        text = CustomerReactions::mothersDayLine(static_cast<int32_t>(score), visit.gender);
    if (text.empty()) text = ScoreReactionBags::getInstance()->draw(static_cast<int32_t>(score), rules->getDay());
    // One time in four a remark that depends on the remaining patience is added, unless it comes
    // back empty.
    if (randomInt(4) == 0) {
        const std::string addOn = CustomerReactions::slowServiceAddOn(static_cast<int32_t>(score), getPatience());
        if (!addOn.empty()) text += " " + addOn;
    }
    // The override replaces the whole text, add-on included, but does not displace a reaction
    // named by the visit.
    if (!overrideText.empty()) text = overrideText;
    // Registering the text gives it an id, so callers handle it like a line from the table.
    return lines->addGeneratedLine(DialogueOption(), DialogueOption(), text, "");
}
