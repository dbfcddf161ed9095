/*
 * Settles a session's end in the constructor: the score is cut to hundredths, compared with the
 * row's thresholds and the stored best, and the outcome kept for the getters. The best passed in
 * must be the one from before this session, since the record, first gold and tier flags compare
 * against it. recordsWith then writes the outcome into a list of bests.
 */
#include "game/events/TimeAttackResult.h"

#include <cctype>
#include <cmath>

std::array<TimeAttackResult::Tier, 3> TimeAttackResult::tiersOf(const TimeAttackLevel& level) {
    std::array<Tier, 3> tiers{};
    tiers[0].threshold = level.tier1Threshold;
    tiers[0].kind = rewardKindOf(level.tier1Kind);
    tiers[0].amount = level.tier1Amount;
    tiers[1].threshold = level.tier2Threshold;
    tiers[1].kind = rewardKindOf(level.tier2Kind);
    tiers[1].amount = level.tier2Amount;
    tiers[2].threshold = level.tier3Threshold;
    tiers[2].kind = rewardKindOf(level.tier3Kind);
    tiers[2].amount = level.tier3Amount;
    return tiers;
}

TimeAttackResult::RewardKind TimeAttackResult::rewardKindOf(const std::string& kind) {
    std::string lower;
    // tolower is undefined for a negative char, so each byte passes through unsigned char first.
    for (char c : kind) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "gem" || lower == "gems" ? RewardKind::Gems : RewardKind::Funds;
}

int32_t TimeAttackResult::shownAmount(const Tier& tier) {
    // Whole-number division drops the odd cents: 1250 shows as 12.
    return tier.kind == RewardKind::Funds ? tier.amount / 100 : tier.amount;
}

TimeAttackResult::TimeAttackResult(const TimeAttackLevel& level, float score, int64_t bestHundredths) {
    const float S = TimeAttackScoring::cutToHundredths(score);
    const float P = float(bestHundredths) / 100.0f;
    const bool neverPlayed = bestHundredths == 0;
    medal_ = TimeAttackScoring::medalFor(S, level);
    tiers_ = tiersOf(level);
    passedBronze_ = S > float(tiers_[2].threshold);
    newRecord_ = neverPlayed || S > P;
    // The score is already whole hundredths; rounding only undoes the float's last bit.
    recordHundredths_ = newRecord_ ? std::llround(double(S) * 100.0) : bestHundredths;
    const float gold = float(tiers_[0].threshold);
    firstGold_ = newRecord_ && (neverPlayed || gold > P) && S >= gold;
    for (Tier& tier : tiers_) {
        const float T = float(tier.threshold);
        tier.passedBefore = !neverPlayed && P > T;
        // With T = 200, a best of 150 and a score of 250 pay; once 250 is the best, the tier only
        // shows its checkmark.
        tier.paysNow = S > T && (neverPlayed || P <= T);
    }
}

std::string TimeAttackResult::titleKey() const {
    return "time_attack_complete_popup_title_" + TimeAttackScoring::medalName(medal_);
}

std::vector<float> TimeAttackResult::recordsWith(std::vector<float> records, size_t row) const {
    if (!newRecord_) return records;
    if (records.size() <= row) records.resize(row + 1, 0.0f);
    // The list holds hundredths, so a score of 135.67 is stored as 13567.
    records[row] = float(recordHundredths_);
    return records;
}
