/*
 * Fills the daily quest slots, counts progress on them and pays their claims. A slot lives in the
 * player's profile as type name, tier, state and amounts, while rewards and weights stay in the
 * tables and are looked up again by type and tier. generateQuest draws from an index by tier that
 * it builds on first use, addProgress turns a running slot into a reached one, and claimQuest pays
 * a slot and then counts as progress for the finish-quests type.
 */
#include "game/money/DayLedger.h"
#include "game/quests/QuestManager.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/net/Analytics.h"
#include "game/quests/TabletBadges.h"
#include "game/NamedConditions.h"
#include "game/money/Wallet.h"

namespace questmanager_detail {
// From this tier on a claim earns one pass token; below it, the tier plus one.
constexpr int32_t kFlatTokenTier = 4;
// The largest value of the shared generator's draws, plus one: draws divided by it fall in [0, 1).
constexpr double kDrawRange = 2147483647.0;

const std::vector<MypadQuest>& tableOfSlot(int32_t slot) {
    const CSVManager* tables = CSVManager::getInstance();
    return slot < QuestManager::kRegularSlots ? tables->getMyPadQuests() : tables->getMyPadPremiumQuests();
}

bool isValidSlot(int32_t slot) { return slot >= 0 && slot < QuestManager::kAllSlots; }

bool conditionsHold(const MypadQuest& row) { return checkConditions(row.conditions, {}); }
}  // namespace questmanager_detail

int QuestManager::getSlotCount() const {
    return ZuzuzPassManager::getInstance()->isTruffleSeasonActive() ? kAllSlots : kRegularSlots;
}

// Slots go in groups of four whose tiers start three apart, and the two middle slots of a group
// share a tier. Slots 0 to 4 give 0, 1, 1, 2, 3; slot 7 gives 1 * 3 + 4 / 2 = 5.
int32_t QuestManager::tierOfSlot(int32_t slot) { return slot / 4 * 3 + (slot % 4 + 1) / 2; }

void QuestManager::clearDailyQuests() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The count follows the season, so outside it the premium slots keep what they hold.
    for (int32_t slot = 0; slot < getSlotCount(); ++slot) profile->setDailyQuest(slot, -1, "NONE", 0);
}

// The first row wins where several share type and tier. A miss gives a default row, which callers
// recognise by testing its type against kTypeNone.
MypadQuest QuestManager::getQuestRow(int32_t type, int32_t rarity, int32_t slot) const {
    for (const MypadQuest& row : questmanager_detail::tableOfSlot(slot))
        if (row.type == type && row.rarity == rarity) return row;
    return MypadQuest();
}

MypadQuest QuestManager::getQuest(int32_t slot) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t type = questTypeFromName(profile->getDailyQuestType(slot));
    MypadQuest row = getQuestRow(type, profile->getDailyQuestRarity(slot), slot);
    // The last regular slot stores tier 3 for a row it took from tier 0; without a tier-3 twin in the table the
    // slot would read as empty and the tablet would renew every slot.
    if (row.type == kTypeNone && slot == kRegularSlots - 1 && type == kTypeFinishQuests)
        row = getQuestRow(type, 0, slot);
    return row;
}

CostText QuestManager::getReward(int32_t slot) const { return getQuest(slot).reward; }

std::vector<uint32_t> QuestManager::getCurrentAmounts() const {
    std::vector<uint32_t> amounts;
    for (int32_t slot = 0; slot < kRegularSlots; ++slot)
        amounts.push_back(PlayerProfile::getInstance()->getDailyQuestCurrentAmount(slot));
    return amounts;
}

std::vector<uint32_t> QuestManager::getTotalAmounts() const {
    std::vector<uint32_t> amounts;
    for (int32_t slot = 0; slot < kRegularSlots; ++slot)
        amounts.push_back(PlayerProfile::getInstance()->getDailyQuestTotalAmount(slot));
    return amounts;
}

// Sorts the rows of both tables by tier into two lists: every row, and those whose conditions hold
// now. The full list lets refillTier test the conditions again later without going back to the
// tables.
void QuestManager::rebuildQuestIndex() {
    namespace d = questmanager_detail;
    allByRarity_.clear();
    availableByRarity_.clear();
    const CSVManager* tables = CSVManager::getInstance();
    for (const std::vector<MypadQuest>* table : {&tables->getMyPadQuests(), &tables->getMyPadPremiumQuests()}) {
        for (const MypadQuest& row : *table) {
            allByRarity_[row.rarity].push_back(row);
            if (d::conditionsHold(row)) availableByRarity_[row.rarity].push_back(row);
        }
    }
    normaliseProbabilities();
}

// Rebuilds one tier's available rows, since conditions may have come to hold or lapsed after the
// index was built. The copied rows carry no worked-out probability yet, so normalising has to
// follow.
void QuestManager::refillTier(int32_t rarity) {
    std::vector<MypadQuest>& available = availableByRarity_[rarity];
    available.clear();
    const auto all = allByRarity_.find(rarity);
    if (all != allByRarity_.end())
        for (const MypadQuest& row : all->second)
            if (questmanager_detail::conditionsHold(row)) available.push_back(row);
    normaliseProbabilities();
}

void QuestManager::normaliseProbabilities() {
    // An empty map has no last element to read the highest tier from.
    if (availableByRarity_.empty()) return;
    const int32_t highest = availableByRarity_.rbegin()->first;
    for (int32_t rarity = 0; rarity <= highest; ++rarity) {
        // Indexing adds an empty list for a tier missing in between. Weights 30 and 10 in one tier
        // become 0.75 and 0.25.
        std::vector<MypadQuest>& rows = availableByRarity_[rarity];
        int64_t sum = 0;
        for (const MypadQuest& row : rows) sum += row.weight;
        // A tier whose weights add up to nothing draws nothing by weight.
        for (MypadQuest& row : rows) row.probability = sum > 0 ? float(double(row.weight) / double(sum)) : 0.0f;
    }
}

std::vector<int32_t> QuestManager::typesInOtherSlots() const {
    std::vector<int32_t> types;
    // Slot 0 is left out. The slot about to be filled is not, so unless it was cleared first its
    // former type counts as taken too.
    for (int32_t slot = 1; slot < kAllSlots; ++slot) {
        const int32_t type = questTypeFromName(PlayerProfile::getInstance()->getDailyQuestType(slot));
        if (type != kTypeNone) types.push_back(type);
    }
    return types;
}

// Walks the tier's rows, taking each probability off x until one exceeds what is left. With 0.5,
// 0.3 and 0.2 and x at 0.6, the first row leaves 0.1 and the second is drawn.
MypadQuest QuestManager::drawWeighted(int32_t rarity) const {
    const std::vector<int32_t> taken = typesInOtherSlots();
    double x = double(randomValue()) / questmanager_detail::kDrawRange;
    const auto available = availableByRarity_.find(rarity);
    if (available == availableByRarity_.end()) return MypadQuest();
    for (const MypadQuest& row : available->second) {
        const bool isTaken = std::find(taken.begin(), taken.end(), row.type) != taken.end();
        if (double(row.probability) > x && !isTaken) return row;
        // A taken row uses up its share as well. If x falls below zero on it, the next free row is
        // drawn, so that row inherits the share.
        x -= double(row.probability);
    }
    return MypadQuest();
}

void QuestManager::generateQuest(int32_t slot) {
    if (!questmanager_detail::isValidSlot(slot)) return;
    if (allByRarity_.empty()) rebuildQuestIndex();
    const int32_t tier = tierOfSlot(slot);
    MypadQuest quest;
    if (slot == 0) quest = getQuestRow(kTypeLogIn, 0, slot);
    else if (slot == kRegularSlots - 1) quest = getQuestRow(kTypeFinishQuests, 0, slot);
    else quest = drawWeighted(tier);

    // The two fixed slots also come here when their table lacks the row, and then draw from their
    // tier like the others.
    if (quest.type == kTypeNone) {
        refillTier(tier);
        quest = drawWeighted(tier);
    }
    if (quest.type == kTypeNone) {
        // The draw ran past the tier's end (every row of it taken by another slot, or rounding): the first row
        // whose type no other slot holds, else the first row.
        const std::vector<MypadQuest>& rows = availableByRarity_[tier];
        const std::vector<int32_t> taken = typesInOtherSlots();
        const auto free = std::find_if(rows.begin(), rows.end(), [&](const MypadQuest& row) {
            return std::find(taken.begin(), taken.end(), row.type) == taken.end();
        });
        if (free != rows.end()) quest = *free;
        else if (!rows.empty()) quest = rows.front();
        else
            engine::logOnce("quests-empty-tier-" + std::to_string(tier),
                            "Daily quests: tier %d has no quest to draw; slot %d stays empty", tier, slot);
    }

    // Only type, tier and target are stored, so getQuest must find the row again from them. A
    // negative target is raised to 0, as the unsigned cast would turn it into a huge one.
    PlayerProfile::getInstance()->setDailyQuest(slot, tier, questTypeToName(quest.type),
                                                static_cast<uint32_t>(std::max(quest.target, 0)));
    // This has to follow the store, because addProgress reads the slots from the profile.
    if (quest.type == kTypeLogIn) addProgress(kTypeLogIn, 1);
}

void QuestManager::addProgress(int32_t type, int32_t amount) {
    // Empty slots hold the empty type; they never make progress.
    if (type == kTypeNone) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (int32_t slot = 0; slot < kAllSlots; ++slot) {
        if (profile->getDailyQuestState(slot) != kRunning) continue;
        if (questTypeFromName(profile->getDailyQuestType(slot)) != type) continue;
        const int64_t total = profile->getDailyQuestTotalAmount(slot);
        // The sum is taken in 64 bits so that a negative amount stops at 0 instead of wrapping
        // round. At 4 of 5, an amount of 3 gives 5 and the quest is reached.
        const int64_t current =
            std::clamp<int64_t>(int64_t(profile->getDailyQuestCurrentAmount(slot)) + amount, 0, total);
        profile->setDailyQuestCurrentAmount(slot, static_cast<uint32_t>(current));
        if (current >= total) {
            profile->setDailyQuestState(slot, kReached);
            TabletBadges::getInstance().setSeen(TabletBadges::App::Quests, false);
        }
    }
}

void QuestManager::claimQuest(int32_t slot) {
    if (!questmanager_detail::isValidSlot(slot)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A second tap on a claimed quest must not pay it again.
    if (profile->getDailyQuestState(slot) == kClaimed) return;
    lastClaimDay_ = static_cast<int32_t>(profile->getDay());

    const CostText reward = getReward(slot);
    if (reward.kind == CostText::kGems) {
        Wallet::grantGems(Wallet::Posting::QuestReward, reward.amount);
        Analytics::getInstance()->logCurrencyEarned(Price::kGems, reward.amount);
    } else if (reward.kind == CostText::kFunds) {
        DayLedger::getInstance().takeOtherIncome(reward.amount);
        // Quest money is counted apart from what the counter earns.
        Analytics::getInstance()->logQuestFunds(Price{{Price::kFunds, reward.amount}});
    }

    if (ZuzuzPassManager::getInstance()->isTruffleSeasonActive()) {
        const int32_t tier = profile->getDailyQuestRarity(slot);
        // Tiers 0 to 3 earn 1 to 4 tokens and higher tiers earn 1; a stored tier of -1 earns none.
        const int32_t tokens = tier < questmanager_detail::kFlatTokenTier ? std::max(tier + 1, 0) : 1;
        profile->setZuzuzPassTokens(profile->getZuzuzPassTokens() + tokens);
    }

    // Marked before the progress below, so that claiming a finish-quests slot cannot count towards
    // itself.
    profile->setDailyQuestState(slot, kClaimed);
    profile->setDailyQuestSlotToClaim(slot);
    addProgress(kTypeFinishQuests, 1);
}
