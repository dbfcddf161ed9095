#pragma once
// What the end of a timed session comes to, worked out once from the session's row, its score S and the
// player's best score P for that row (0 for never played): the medal, whether S is a new best and what is
// stored, whether this is the row's first gold, and for each medal tier (gold, silver, bronze) whether it was
// passed before (its checkmark) and whether it pays now. The result popup shows and grants what this says.
//
// A tier pays once: when S passes its threshold T and the best so far had not (P <= T, or never played).
// Passing needs S > T; the medal title and the HUD star already count S = T. A score below the best stores
// nothing and pays nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TimeAttackLevel.h"
#include "game/events/TimeAttackScoring.h"

class TimeAttackResult {
public:
    enum class RewardKind { Gems, Funds };

    // One medal tier of a session row.
    struct Tier {
        int32_t threshold = 0;
        RewardKind kind = RewardKind::Gems;
        int32_t amount = 0;         // gems, or funds in cents
        bool passedBefore = false;  // P > T: shown with its checkmark, pays nothing now
        bool paysNow = false;
    };

    // The tiers of a row, gold first. Kinds read "GEMS"/"gem" as gems and anything else as funds.
    static std::array<Tier, 3> tiersOf(const TimeAttackLevel& level);
    static RewardKind rewardKindOf(const std::string& kind);
    // The amount a tier's reward shows: funds in whole units (cents / 100), gems as they are.
    static int32_t shownAmount(const Tier& tier);

    // `bestHundredths` is the stored best of the row in hundredths (0 when never played).
    TimeAttackResult(const TimeAttackLevel& level, float score, int64_t bestHundredths);

    TimeAttackScoring::Medal medal() const { return medal_; }
    // The popup line of the title: "time_attack_complete_popup_title_" and the medal's name.
    std::string titleKey() const;
    // The score passed the bronze threshold: the congratulating text and the confetti; else the fail text.
    bool passedBronze() const { return passedBronze_; }
    bool isNewRecord() const { return newRecord_; }
    // What the row's best becomes when this is a new record, in hundredths.
    int64_t recordHundredths() const { return recordHundredths_; }
    // The row's first gold: the event's gold task counts it once.
    bool isFirstGold() const { return firstGold_; }
    const std::array<Tier, 3>& tiers() const { return tiers_; }

    // The stored bests with this session's written in when it is a new record. A list too short for the row
    // is padded with zeros (never played) first; nothing changes when it is not a new record.
    std::vector<float> recordsWith(std::vector<float> records, size_t row) const;

private:
    TimeAttackScoring::Medal medal_ = TimeAttackScoring::Medal::None;
    bool passedBronze_ = false;
    bool newRecord_ = false;
    int64_t recordHundredths_ = 0;
    bool firstGold_ = false;
    std::array<Tier, 3> tiers_{};
};
