#pragma once
// The daily quests of the tablet: five quest slots, eight while the pass's truffle season runs. Each slot holds
// one quest drawn from the two quest tables ("myPadQuests.csv" for slots 0 to 4, "myPadPremiumQuests.csv" for
// 5 to 7): a kind of work, a target and a reward. The scenes report work through addProgress; a slot whose
// target is reached becomes claimable, and claiming pays funds or gems (and pass tokens while the season runs).
// One instance, made on first use.
//
// The slots live in the profile (type name, tier, amounts and state per slot); the manager keeps only the
// table rows indexed by draw tier for drawing. Slot states are 0 running, 1 claimed, 2 reached.
#include <cstdint>
#include <map>
#include <vector>

#include "core/MypadQuest.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class QuestManager : public engine::Ref, public engine::Singleton<QuestManager> {
public:
    static constexpr int32_t kRegularSlots = 5;
    static constexpr int32_t kExtraSlots = 3;  // open while the truffle season runs
    static constexpr int32_t kAllSlots = kRegularSlots + kExtraSlots;
    // Quest types the manager itself reports or places (their number in the type list).
    static constexpr int32_t kTypeNone = 0;
    static constexpr int32_t kTypeLogIn = 1;
    static constexpr int32_t kTypeFinishQuests = 2;
    // Slot states.
    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kClaimed = 1;
    static constexpr int32_t kReached = 2;

    ~QuestManager() override = default;

    // How many daily-quest slots the tablet shows: 5, or 8 while the truffle season runs.
    int getSlotCount() const;
    // The draw tier of a slot: 0, 1, 1, 2, 3, 4, 4, 5 for slots 0 to 7.
    static int32_t tierOfSlot(int32_t slot);

    // A copy of the first row of the slot's table (regular below slot 5, else premium) with this type and
    // rarity; a default row (type 0) when there is none.
    MypadQuest getQuestRow(int32_t type, int32_t rarity, int32_t slot) const;
    // The row of the slot's stored type and tier. The last regular slot is drawn from the FINISH_QUESTS row of
    // tier 0 but stored under its own tier, so it also reads that row when its tier has none.
    MypadQuest getQuest(int32_t slot) const;
    // What claiming the slot pays.
    CostText getReward(int32_t slot) const;
    // The stored amounts of the five regular slots, in slot order.
    std::vector<uint32_t> getCurrentAmounts() const;
    std::vector<uint32_t> getTotalAmounts() const;

    // Indexes every row of both tables by tier, and the rows whose conditions hold now for drawing.
    void rebuildQuestIndex();
    // Draws a quest for the slot and stores it, running with nothing reached. A tier with nothing to draw
    // leaves the slot empty ("NONE").
    void generateQuest(int32_t slot);
    // Pays the slot's reward and marks it claimed; then counts one FINISH_QUESTS. A claimed slot pays nothing.
    void claimQuest(int32_t slot);
    // Empties every slot the tablet shows today (a new calendar day, before its quests are drawn).
    void clearDailyQuests();
    // Adds to every running slot (all eight) of the type, up to its total; a slot that reaches it becomes
    // claimable and the tablet's quest badge shows again.
    void addProgress(int32_t type, int32_t amount);

    // The game day of the last claim (0 before any).
    int32_t getLastClaimDay() const { return lastClaimDay_; }
    // The drawing index: every row, and the rows available at the last rebuild or refill with their
    // probabilities, by tier.
    const std::map<int32_t, std::vector<MypadQuest>>& getAllByRarity() const { return allByRarity_; }
    const std::map<int32_t, std::vector<MypadQuest>>& getAvailableByRarity() const { return availableByRarity_; }

private:
    friend class engine::Singleton<QuestManager>;
    QuestManager() = default;

    // Puts the tier's available rows back from every row of it whose conditions hold now.
    void refillTier(int32_t rarity);
    // Each available row's share of its tier's weights (0 in a tier whose weights sum to 0).
    void normaliseProbabilities();
    // A weighted draw from the tier's available rows, passing over the types in slots 1 to 7; a default row
    // when the draw runs past the end.
    MypadQuest drawWeighted(int32_t rarity) const;
    // The types stored in slots 1 to 7, without the empty type.
    std::vector<int32_t> typesInOtherSlots() const;

    int32_t lastClaimDay_ = 0;
    std::map<int32_t, std::vector<MypadQuest>> allByRarity_;
    std::map<int32_t, std::vector<MypadQuest>> availableByRarity_;
};
