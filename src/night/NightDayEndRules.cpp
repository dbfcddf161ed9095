/*
 * Turns a finished day into quest steps, a difficulty change and progress numbers for the early
 * nights. questsEarned finds the quest row of a kind, then compares the receipt with that row's
 * target for the current chapter. The difficulty and funnel functions depend on their argument and
 * on constants alone. Nothing here writes to the profile, so the caller has to apply each result.
 */
#include "night/NightDayEndRules.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/DynamicDifficultySystem.h"
#include "game/GameManager.h"

namespace night_day_end_rules_detail {

// A poor day lowers the difficulty by this much, a very good one raises it by this.
constexpr int32_t kPoorDayStep = -20;
constexpr int32_t kGoodDayStep = 10;

}  // namespace night_day_end_rules_detail

int32_t NightDayEndRules::questIdForType(int32_t questType) {
    for (const MypadQuest& quest : CSVManager::getInstance()->getMyPadQuests())
        if (quest.type == questType) return quest.id;
    return 0;
}

int32_t NightDayEndRules::questTargetForChapter(int32_t questId) {
    const CSVManager* tables = CSVManager::getInstance();
    MypadQuest found;
    for (const MypadQuest& quest : tables->getMyPadQuests())
        if (quest.id == questId) found = quest;
    // An id of 0 means no regular row matched. Only then are the premium quests searched, so a
    // regular quest wins a shared id.
    if (found.id == 0)
        for (const MypadQuest& quest : tables->getMyPadPremiumQuests())
            if (quest.id == questId) found = quest;
    const int32_t count = int32_t(found.chapterTargets.size());
    if (count == 0) return 0;
    // Chapters count from 1. With three targets, chapter 5 is clamped to 3 and reads index 2, and
    // chapter 0 reads index 0.
    const int32_t chapter = std::clamp<int32_t>(PlayerProfile::getInstance()->getCurrentChapter(), 1, count);
    return found.chapterTargets[size_t(chapter - 1)];
}

std::vector<int32_t> NightDayEndRules::questsEarned(const DayReceipt& receipt) {
    std::vector<int32_t> kinds;
    if (receipt.getTotal() >= questTargetForChapter(questIdForType(kQuestDayProfit))) kinds.push_back(kQuestDayProfit);
    if (receipt.customersServed >= questTargetForChapter(questIdForType(kQuestDayCustomer)))
        kinds.push_back(kQuestDayCustomer);
    if (receipt.refunds == 0) kinds.push_back(kQuestDayRefund);
    return kinds;
}

int32_t NightDayEndRules::difficultyStep(int32_t night, int32_t dayTotal) {
    namespace d = night_day_end_rules_detail;
    if (night < DynamicDifficultySystem::kFirstDay) return 0;
    // Both limits are strict: a total equal to either of them leaves the difficulty unchanged.
    if (dayTotal < DynamicDifficultySystem::kBadDayTotal) return d::kPoorDayStep;
    if (dayTotal > DynamicDifficultySystem::kGoodDayTotal) return d::kGoodDayStep;
    return 0;
}

int32_t NightDayEndRules::receiptDoneFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 22;
    case 2: return 47;
    case 3: return 53;
    case 4: return 57;
    case 7: return 65;
    // Nights 5 and 6 land here, although leaving the receipt does report a point for both.
    default: return -1;
    }
}

int32_t NightDayEndRules::leaveReceiptFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 23;
    case 2: return 48;
    case 3: return 54;
    case 4: return 58;
    case 5: return 61;
    case 6: return 63;
    case 7: return 66;
    default: return -1;
    }
}

int32_t NightDayEndRules::leaveNightFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 25;
    case 2: return 49;
    case 3: return 55;
    case 4: return 59;
    case 7: return 67;
    default: return -1;
    }
}
