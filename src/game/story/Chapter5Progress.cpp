// Chapter 5's collection: items, evidence and the pieces of the stone slab, the collection app's list of new
// entries, the day-by-day investigation log, which bear friend the story waits on, and putting the whole chapter
// back to its start.
#include "game/story/Chapter5Progress.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>
#include <limits>
#include <string>
#include <utility>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/ToppingInfo.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/ToppingStock.h"
#include "game/money/DayLedger.h"
#include "game/social/SocialLocalManager.h"

namespace chapter5_collection_detail {

// Pieces are numbered 1 to 7. collectStonePiece and resetProgress both walk this range, so a piece
// numbered outside it would neither count towards the slab nor be cleared by a reset.
constexpr int32_t kStonePieces = 7;
// Item 13 is a handwritten note: it shows as the note, not as an icon.
constexpr int32_t kNoteItem = 13;
// Used both as the evidence group whose step the profile keeps and as the id in the collection
// app's new entries, so it has to match the group's name in the investigation table.
constexpr const char* kStoneSlabGroup = "stone_slab";

// Which statistic counts the items collected for a character.
const char* itemStatistic(const std::string& characterName) {
    // An unlisted character gives nullptr, which collectItem takes as "count nothing". The item
    // itself is still marked and listed as new.
    if (characterName == "zarena") return "total_artifacts";
    if (characterName == "revovure") return "total_revovure";
    if (characterName == "cicero") return "total_cicero_items";
    if (characterName == "keh") return "total_keh_items";
    return nullptr;
}

// The collection sheet's frames: the item's or evidence's picture name under its folder.
constexpr const char* kItemIconFolder = "CollectionIconSprites/Items/";
constexpr const char* kEvidenceIconFolder = "CollectionIconSprites/Evidence/";

void pushScene(engine::Scene* scene) {
    // A null scene is skipped here, so a find is still recorded by the caller when there is
    // nothing to show.
    if (scene) engine::Director::getInstance()->pushScene(scene);
}

// What a stock of `count` at `unitPrice` refunds: never negative, and never past what the funds can hold.
int32_t refundFor(int64_t count, int64_t unitPrice) {
    // The product is taken in 64 bits and narrowed after the cap. 300 at 17 gives 5100, a count of
    // -4 gives 0, and 3,000,000 at 1050 would be 3,150,000,000, so it is cut to 2,147,483,647.
    const int64_t refund = std::max<int64_t>(count, 0) * unitPrice;
    return static_cast<int32_t>(std::min<int64_t>(refund, std::numeric_limits<int32_t>::max()));
}

// Compares whole entries. A plain text search in the joined list would find "item:1" inside
// "item:13" and wrongly drop the new entry.
bool contains(const std::vector<std::string>& pieces, const std::string& entry) {
    return std::find(pieces.begin(), pieces.end(), entry) != pieces.end();
}

// The bear friends among the local friends, and the story steps that concern them.
constexpr int32_t kFirstBear = 20003;
constexpr int32_t kSecondBear = 20011;
constexpr int32_t kThirdBear = 20025;
constexpr int32_t kFriends = 2;
// All three bears share this step. Which one it stands for follows from the friendships made so
// far, so the three is...HoboBearActive methods have to be read together.
constexpr const char* kBearWaitingStep = "act3_hobo_bear_waiting_for_invitation";

// Only relationship value 2 passes; any other value counts as not yet a friend.
bool isFriend(int32_t npcId) { return SocialLocalManager::getInstance()->getRelationship(npcId) == kFriends; }

// What the reset refunds: the chapter's toppings (id, unit price) and seeds (seed type, unit price).
constexpr std::pair<int32_t, int32_t> kRefundedToppings[] = {{27, 17}, {28, 15}, {29, 21}};
// Each pair is a seed type and its unit price. The reset uses the type a second time to find
// garden slots where such a seed is planted.
constexpr std::pair<int32_t, int32_t> kRefundedSeeds[] = {{11, 850}, {12, 750}, {13, 1050}};
constexpr int32_t kNoSeed = -1;
constexpr const char* kResetStories[] = {"Ch5_Revovure", "Ch5_Keh", "Ch5_Cicero", "Ch5_Flash", "Ch5_Plantlady"};
constexpr const char* kResetLocks[] = {"revovure_finished", "ch5_artifact_room_open", "cicero_arrested",
                                       "cicero_hiding",     "dough_sealed_today",     "bear_sequence_started"};
constexpr const char* kResetCounters[] = {"CH5_ARTICHOKE_HARVEST", "CH5_ZUCCHINI_HARVEST", "CH5_FIGS_HARVEST"};
// The chapter's news items, shown again after a reset.
constexpr int32_t kFirstChapterNews = 510;
constexpr int32_t kLastChapterNews = 562;
constexpr int32_t kResetFriends[] = {10004, kFirstBear, kSecondBear, kThirdBear};
constexpr int32_t kLastToppingBoughtAfterReset = 20;
constexpr float kSealingScoreAtStart = 100.0f;
// ChapterSetUp starts chapter 5 at the same step with its own literal, so a change here has to be
// made there too.
constexpr const char* kFirstStep = "act1_peppertiti_conv1";

}  // namespace chapter5_collection_detail

// ---- collecting ----------------------------------------------------------------------------------------

std::vector<Ch5EvidenceGroup> Chapter5Progress::activeEvidenceGroups() const {
    // Goes by the step kept in the profile: -1 is a group not yet found, 0 or more one that is.
    // The table supplies the groups themselves, so a step stored under a name the table lacks is
    // not returned.
    const PlayerProfile* profile = &profile_;
    std::vector<Ch5EvidenceGroup> groups;
    for (const auto& [name, group] : CSVManager::getInstance()->getCh5InvestigationTable())
        if (profile->getCh5EvidenceStep(name) >= 0) groups.push_back(group);
    return groups;
}

// Looks the item up, shows its scene, then marks it, counts it and lists it as new. The collected
// flag is what makes a second call for the same number do nothing.
void Chapter5Progress::collectItem(int32_t number, std::function<void()> onClose,
                                   const std::string& characterName) const {
    namespace d = chapter5_collection_detail;
    PlayerProfile* profile = &profile_;
    // On a repeat no scene opens and onClose is not run, so a caller cannot count on the callback
    // to carry its flow on.
    if (profile->isChapter5ItemCollected(number)) return;
    const Ch5CollectableItem item = CSVManager::getInstance()->getCh5CollectableItem(number);
    using screen_links::Slots;
    // The note scene takes no picture, while the other scene gets a frame name joined from the
    // folder and the item's text2.
    if (number == d::kNoteItem)
        d::pushScene(screen_links::call(&Slots::gotNoteScene, item.text1, item.text10, onClose));
    else
        d::pushScene(screen_links::call(&Slots::gotItemScene, item.text1, item.text10, d::kItemIconFolder + item.text2,
                                        onClose));
    profile->setChapter5ItemCollected(number, true);
    // The statistic depends on the character passed in, not on the item's table row, so the caller
    // has to name the right one.
    if (const char* statistic = d::itemStatistic(characterName))
        AchievementSystem::getInstance()->addStat(1, true, statistic);
    addCollectionAppNotification("item", std::to_string(number));
}

// Moves a group from step -1 to step 0. False covers both a group found earlier and one the table
// does not know; in both cases nothing is shown or stored and onClose is not run.
bool Chapter5Progress::collectEvidence(const std::string& groupId, std::function<void()> onClose) const {
    namespace d = chapter5_collection_detail;
    PlayerProfile* profile = &profile_;
    if (profile->getCh5EvidenceStep(groupId) != -1) return false;
    const Ch5EvidenceGroup group = CSVManager::getInstance()->getCh5EvidenceGroup(groupId);
    // A group the table does not have would be "found" with nothing to show and nothing to read later.
    if (group.name.empty()) {
        engine::log("Chapter 5: no evidence group \"%s\"", groupId.c_str());
        return false;
    }
    // Evidence is keyed by step, and the first finding shows step 0. If a known group has no entry
    // 0, a default-built one stands in, and the finding is still recorded.
    const auto first = group.evidence.find(0);
    const Ch5Evidence evidence = first == group.evidence.end() ? Ch5Evidence() : first->second;
    d::pushScene(screen_links::call(&screen_links::Slots::gotItemScene, evidence.text1, evidence.text19,
                                    d::kEvidenceIconFolder + evidence.text18, onClose));
    // The step comes first and the group second. From here on activeEvidenceGroups includes the
    // group and another collectEvidence call for it returns false.
    profile->setCh5EvidenceStep(0, groupId);
    AchievementSystem::getInstance()->addStat(1, true, "total_clues");
    addCollectionAppNotification("evidence", groupId);
    return true;
}

// Pieces may arrive in any order: the slab counts as whole when a check of all seven flags finds
// none missing, not when a certain number is picked up.
void Chapter5Progress::collectStonePiece(int32_t piece) const {
    namespace d = chapter5_collection_detail;
    PlayerProfile* profile = &profile_;
    if (profile->isChapter5StonePieceCollected(piece)) return;
    d::pushScene(screen_links::call(&screen_links::Slots::gotStonePieceScene, piece, screen_links::CloseCallback()));
    // Has to come before the loop below, which reads the flags back. Otherwise the last missing
    // piece would still look missing and the full slab would not be listed.
    profile->setChapter5StonePieceCollected(piece, true);
    // The first piece alone opens the slab's evidence group. The step is written directly rather
    // than through collectEvidence, so no evidence scene opens and "total_clues" does not rise.
    if (profile->getCh5EvidenceStep(d::kStoneSlabGroup) == -1) profile->setCh5EvidenceStep(0, d::kStoneSlabGroup);
    // Stops at the first gap. With pieces 1, 2 and 4 held, number 3 ends the method and no
    // notification is added.
    for (int32_t number = 1; number <= d::kStonePieces; ++number)
        if (!profile->isChapter5StonePieceCollected(number)) return;
    addCollectionAppNotification("evidence", d::kStoneSlabGroup);
}

// The list is one string of entries joined by commas, such as "item:3,evidence:stone_slab". An id
// must therefore contain no comma, or it would be split into two entries and the duplicate check
// would miss it.
void Chapter5Progress::addCollectionAppNotification(const std::string& kind, const std::string& id) const {
    PlayerProfile* profile = &profile_;
    const std::string entry = kind + ":" + id;
    const std::string list = profile->getCollectionAppNotifBuffer();
    // The first entry is stored alone so that the list does not begin with a comma.
    if (list.empty()) {
        profile->setCollectionAppNotifBuffer(entry);
        return;
    }
    if (!chapter5_collection_detail::contains(splitString(list, ","), entry))
        profile->setCollectionAppNotifBuffer(list + "," + entry);
}

// Keeps two records in step: a log per day and a list of the days that have one. resetProgress
// finds the logs through that list, so a day with a log but no place in the list would survive a
// reset.
void Chapter5Progress::logInvestigation(const std::string& kind, const std::string& id) const {
    PlayerProfile* profile = &profile_;
    const int32_t day = static_cast<int32_t>(profile_.getDay());
    const std::string entry = kind + ":" + id;
    const std::string log = profile->getCh5InvestigationLog(day);
    // A day with a log was put in the list by its first entry, so here just the entry is added,
    // and an entry already present changes nothing.
    if (!log.empty()) {
        if (!chapter5_collection_detail::contains(splitString(log, ","), entry))
            profile->setCh5InvestigationLog(day, log + "," + entry);
        return;
    }
    const std::string days = profile->getCh5InvestigatedDays();
    // Comparing with the last day is enough while days are added in rising order. On day 160,
    // "158,159" becomes "158,159,160"; if 160 already ends the list, it stays as it is.
    const std::vector<int> dayList = splitStringToInts(days, ",");
    if (dayList.empty()) profile->setCh5InvestigatedDays(std::to_string(day));
    else if (dayList.back() != day) profile->setCh5InvestigatedDays(days + "," + std::to_string(day));
    profile->setCh5InvestigationLog(day, entry);
}

// ---- the bear friends ----------------------------------------------------------------------------------

bool Chapter5Progress::isFirstHoboBearActive() const {
    namespace d = chapter5_collection_detail;
    // The three named steps belong to this bear and count whatever the friendship is. The shared
    // waiting step counts only until the first bear is a friend.
    const std::string step = profile_.getStoryProgress("Ch5");
    if (step == "act3_hobo_bear_conv1" || step == "act3_hobo_bear1_conv1" || step == "act3_hobo_panda_wrong")
        return true;
    if (d::isFriend(d::kFirstBear)) return false;
    return step == d::kBearWaitingStep;
}

// On the waiting step the turn passes to the second bear once the first is a friend, and ends when
// the second becomes one.
bool Chapter5Progress::isSecondHoboBearActive() const {
    namespace d = chapter5_collection_detail;
    const std::string step = profile_.getStoryProgress("Ch5");
    if (step == "act3_hobo_bear2_conv1" || step == "act3_hobo_bear_wrong") return true;
    return step == d::kBearWaitingStep && d::isFriend(d::kFirstBear) && !d::isFriend(d::kSecondBear);
}

// Follows on from the second bear in the same way. When all three are friends, the waiting step
// makes none of the three methods true.
bool Chapter5Progress::isThirdHoboBearActive() const {
    namespace d = chapter5_collection_detail;
    const std::string step = profile_.getStoryProgress("Ch5");
    if (step == "act3_hobo_polar_bear_conv1" || step == "act3_hobo_polar_bear_wrong") return true;
    return step == d::kBearWaitingStep && d::isFriend(d::kSecondBear) && !d::isFriend(d::kThirdBear);
}

// ---- reset ---------------------------------------------------------------------------------------------

void Chapter5Progress::resetProgress(GameManager& game) const {
    namespace d = chapter5_collection_detail;
    // Writes start values over the chapter's state, refunds what is in stock, takes the chapter's
    // plants out of the garden, removes the friends and saves at the end. Some steps read a value
    // that a later one clears, so their order matters.
    PlayerProfile* profile = &profile_;
    const CSVManager* tables = CSVManager::getInstance();

    profile->setStoryProgress("Ch5", d::kFirstStep);
    for (const char* story : d::kResetStories) profile->setStoryProgress(story, "");
    for (const Ch5CharacterInfo& character : tables->getCh5CharacterInfoList()) {
        profile->setCh5CallCharacterStep(character.name, "disabled");
        profile->setCh5FlashFacts(character.name, 0);
    }
    // The step goes to -1, not 0, because collectEvidence accepts a group only at -1 and
    // activeEvidenceGroups would list it at 0.
    for (const auto& [name, group] : tables->getCh5InvestigationTable()) {
        profile->setCh5EvidenceStep(-1, name);
        profile->setCh5EvidenceHighlight(name, false);
    }
    for (const Ch5CharacterDescription& description : tables->getCh5CharacterDescriptions())
        profile->setCh5CharacterDescUnlocked(description.name, false);
    for (const Ch5CollectableItem& item : tables->getCh5CollectableItems(""))
        profile->setChapter5ItemCollected(item.number, false);
    for (int32_t piece = 1; piece <= d::kStonePieces; ++piece) profile->setChapter5StonePieceCollected(piece, false);
    // The day list is the index to the logs, so the logs are cleared before the list itself. The
    // other way round, no day would be left to walk.
    for (int day : splitStringToInts(profile->getCh5InvestigatedDays(), ",")) profile->setCh5InvestigationLog(day, "");
    profile->setCh5InvestigatedDays("");
    // Both ends are included: the keys run from HAS_SEEN_PNN_510 to HAS_SEEN_PNN_562.
    for (int32_t news = d::kFirstChapterNews; news <= d::kLastChapterNews; ++news)
        profile->setBool("HAS_SEEN_PNN_" + std::to_string(news), false, false);
    for (const char* lock : d::kResetLocks) profile->setStoryContentLocked(lock, false);

    profile->setCollectionAppUnlocked(false);
    profile->setCollectionAppNotifBuffer("");
    profile->setCh5AutobuddyBundleTime(0);
    profile->setChapter5FlashDelay(-1);
    profile->setChapter5NHintDelay(-1);
    // Zero visits means that character_calls::revisitPrice makes the next visit free again.
    profile->setCh5CharacterVisited(0, WriteMode::Active);
    profile->setCh5CharacterAppointment("");
    profile->setChapter5StartedDay(profile->getDay());
    profile->setChapter5CurrentAct(1);
    profile->setCh5EvidenceFreeHintAvailable(false);
    profile->setCh5EvidenceHintsUnlocked(false);
    profile->setChapter5FigPizzasMade(0);
    profile->setCh5SealingZuzuzScore(d::kSealingScoreAtStart);
    profile->setCh5FigStartDay(0);
    profile->setChapter5BearInvitedId(-1);
    profile->setChapter5Background(0);
    for (const char* counter : d::kResetCounters) profile->setInt(counter, 0, false);
    profile->setBool("CH5_REVOVURE_VISIT_INTERACTABLE", false, false);

    // The chapter's toppings and seeds go back to the shop at what they cost.
    for (const auto& [toppingId, unitPrice] : d::kRefundedToppings) {
        profile->setHasTopping(game.getToppingById(toppingId).keyName, false, WriteMode::Active);
        // The refund reads the stock, so it has to come before the line that sets the amount to 0.
        // A stock of 300 of topping 27 pays back 300 * 17 = 5100.
        DayLedger::getInstance().adjustFunds(d::refundFor(ToppingStock::amount(*profile, toppingId), unitPrice));
        ToppingStock::getInstance()->setAmount(*profile, toppingId, 0);
    }
    for (const auto& [seedType, unitPrice] : d::kRefundedSeeds) {
        DayLedger::getInstance().adjustFunds(d::refundFor(profile->getCounterGardenSeed(seedType), unitPrice));
        // The count comes first and the seed type second, the reverse of the topping call above.
        profile->setCounterGardenSeed(0, seedType);
    }
    // Works on a loaded garden that has to be saved back to take effect. Planted seeds of the
    // three types are removed without a refund, since the loop above pays for the seed counters
    // alone. Slots with other seeds keep them.
    GardenBeds garden = profile->loadCounterGarden();
    for (GardenPlant& slot : garden.slots)
        for (const auto& refunded : d::kRefundedSeeds)
            if (slot.seedType == refunded.first) slot.seedType = d::kNoSeed;
    profile->saveCounterGarden(garden);

    profile->setLastToppingBought(d::kLastToppingBoughtAfterReset);
    profile->setLastToppingBoughtDay(0);
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    for (int32_t npcId : d::kResetFriends) {
        SocialPlayerInfo npc = friends->getNPC(npcId);
        npc.localNPCId = npcId;  // so the friend's own key is cleared even before its record is read
        friends->removeNPCFriend(npc);
    }
    profile->clearZuzuzNewsIds();
    // Saved once after the last change, and the player is told only after that.
    profile->save();
    screen_links::call(&screen_links::Slots::floatingText, std::string("chapter 5 progress is reset"));
}
