// Profile keys of the customer characters, the side stories that run across days, the shop titles, the
// score averages and the daily-quest slots.
#include "core/PlayerProfile.h"

namespace playerprofilecharacters_keys {
using profile_keys::BoolKey;
using profile_keys::FloatKey;
using profile_keys::IntKey;
using profile_keys::Storage;
using profile_keys::TextKey;
using profile_keys::UIntKey;

// The prefix is defined in the class, so a change there also changes the names under which these
// counters are looked up.
constexpr UIntKey kCharacterCounter{PlayerProfile::kCharacterCounterPrefix, 0, Storage::Active};
constexpr UIntKey kCollectibleCharacterCounter{"collectible_character_counter", 0, Storage::Active};
constexpr UIntKey kPrevCollectibleCharacterCounter{"prev_collectible_character_counter", 0, Storage::Active};
// Holds a number although its accessors deal in bool: 0 is locked, and the getter takes any other
// number as unlocked.
constexpr UIntKey kSpecialCharacterUnlocked{"special_character_unlocked_", 0, Storage::Active};
constexpr TextKey kSpecialCharacterMark{"special_character_mark", "", Storage::Active};
constexpr FloatKey kLastCriticScore{"last_critic_score", 0.0f, Storage::Active};
// The sign carries a second fact besides the day; see setLastCriticDay before reading this value
// as a plain day number.
constexpr IntKey kLastCriticDay{"last_critic_day", 0, Storage::Active};

constexpr BoolKey kStewardsFailed{"stewards_failed", false, Storage::Active};
// The challenge name comes first in this key: "cup" gives "cup_stewards_trials". This count is
// also the one value declared here with Storage::Persistent.
constexpr IntKey kStewardsTrials{"%s_stewards_trials", 0, Storage::Persistent};
constexpr BoolKey kPeppertitiFailed{"peppertiti_failed", false, Storage::Active};
constexpr UIntKey kPeppertitiWinDay{"peppertiti_win_day", 0, Storage::Active};
constexpr BoolKey kAutumnQuestFailed{"autumn_quest_failed", false, Storage::Active};
constexpr BoolKey kPizzeriaSold{"pizzeria_sold", false, Storage::Active};
constexpr UIntKey kRevovureOffer{"revovure_offer", 0, Storage::Active};
// One number holds all the flags, and it is read and written as a whole.
constexpr UIntKey kDatersFlags{"daters_flags", 0, Storage::Active};
constexpr BoolKey kPiechartHasNewReview{"piechart_has_new_review", false, Storage::Active};
constexpr UIntKey kChapter2FestValue{PlayerProfile::kChapter2FestPrefix, 0, Storage::Active};
constexpr BoolKey kHobo2InvestStoryStarted{"hobo_2_invest_story_started", false, Storage::Active};
constexpr BoolKey kHobo2DataCollected{"hobo_2_data_collected", false, Storage::Active};
constexpr BoolKey kHobo2VividavideInvested{"hobo_2_vividavide_invested", false, Storage::Active};
constexpr BoolKey kHobo2VividavideInvestHalfReturned{"hobo_2_vividavide_invest_half_returned", false, Storage::Active};
constexpr BoolKey kHobo2DuvireInvested{"hobo_2_duvire_invested", false, Storage::Active};
constexpr BoolKey kDuvireHasSeenTutorial{"duvire_has_seen_tutorial", false, Storage::Active};

constexpr TextKey kShopTitle{"shop_title", "", Storage::Active};
constexpr TextKey kCompetitorShopTitle{"competitor_shop_title_", "", Storage::Active};
// The average is kept as a sum and a count, so new scores can be added without keeping the old
// ones. The two values belong together: changing one alone would shift the average.
constexpr FloatKey kAverageScoreSum{"average_score_sum", 0.0f, Storage::Active};
constexpr UIntKey kAverageScoreCount{"average_score_count", 0, Storage::Active};
constexpr FloatKey kTodayAverageScoreSum{"today_average_score_sum", 0.0f, Storage::Active};
constexpr UIntKey kTodayAverageScoreCount{"today_average_score_count", 0, Storage::Active};
constexpr UIntKey kMascotReviewsAmount{"mascot_reviews_amount", 0, Storage::Active};
constexpr UIntKey kMascotReviewDay{"mascot_review_day", 0, Storage::Active};

constexpr IntKey kDailyQuestRarity{"daily_quest_rarity_", 0, Storage::Active};
// A slot that was never filled reads as type "NONE", with rarity, amounts and state at 0, so
// "NONE" is what tells an empty slot from a quest.
constexpr TextKey kDailyQuestType{"daily_quest_type_", "NONE", Storage::Active};
constexpr UIntKey kDailyQuestTotalAmount{"daily_quest_total_amount_", 0, Storage::Active};
constexpr UIntKey kDailyQuestCurrentAmount{"daily_quest_current_amount_", 0, Storage::Active};
constexpr IntKey kDailyQuestState{"daily_quest_state_", 0, Storage::Active};
// The slot is the value here and not a part of the name, so the key is used exactly as written,
// with its closing underscore. Removing the underscore would lose the stored choice.
constexpr IntKey kDailyQuestSlotToClaim{"daily_quest_slot_to_claim_", 0, Storage::Active};

// Quest states 1 and 2 are stored swapped (2 and 1); profiles in the field hold that code.
int32_t swapQuestStateCode(int32_t value) { return value == 1 ? 2 : value == 2 ? 1 : 0; }
}  // namespace playerprofilecharacters_keys

namespace pk_characters = playerprofilecharacters_keys;

// ---- customer characters ----------------------------------------------------------------------------------------

uint32_t PlayerProfile::getCharacterCounter(const std::string& characterName) const {
    return readKey(pk_characters::kCharacterCounter, characterName);
}
void PlayerProfile::setCharacterCounter(const std::string& characterName, uint32_t visits) {
    writeKey(pk_characters::kCharacterCounter, visits, characterName);
}
void PlayerProfile::incrementCharacterCounter(const std::string& characterName) {
    // A character without a counter reads as 0, so the first call stores 1.
    setCharacterCounter(characterName, getCharacterCounter(characterName) + 1);
}
void PlayerProfile::resetCharacterCounter(const std::string& characterName) { setCharacterCounter(characterName, 0); }
// The sixth visit is the first one to make this true; at exactly five it is still false.
bool PlayerProfile::isHobo1CounterAboveFive() const { return getCharacterCounter("Hobo1") > 5; }
uint32_t PlayerProfile::getCollectibleCharacterCounter() const {
    return readKey(pk_characters::kCollectibleCharacterCounter);
}
uint32_t PlayerProfile::getPrevCollectibleCharacterCounter() const {
    return readKey(pk_characters::kPrevCollectibleCharacterCounter);
}
bool PlayerProfile::getSpecialCharacterUnlocked(const std::string& characterName) const {
    return readKey(pk_characters::kSpecialCharacterUnlocked, characterName) != 0;
}
void PlayerProfile::setSpecialCharacterUnlocked(const std::string& characterName, bool unlocked) {
    writeKey(pk_characters::kSpecialCharacterUnlocked, unlocked ? 1u : 0u, characterName);
}
std::string PlayerProfile::getSpecialCharacterMark() const { return readKey(pk_characters::kSpecialCharacterMark); }
void PlayerProfile::setLastCriticScore(float score) { writeKey(pk_characters::kLastCriticScore, score); }
void PlayerProfile::setLastCriticDay(bool visited, int32_t day) {
    // The sign tells whether the visit took place: day 12 is stored as 12 with a visit and as -12
    // without one. Day 0 has no sign, so both cases look the same there, and days have to start at
    // 1 for the difference to survive.
    writeKey(pk_characters::kLastCriticDay, visited ? day : -day);
}

// ---- side stories -----------------------------------------------------------------------------------------------

void PlayerProfile::setStewardsFailed(bool failed) { writeKey(pk_characters::kStewardsFailed, failed); }
int32_t PlayerProfile::getStewardsTrials(const std::string& challengeName) const {
    return readKey(pk_characters::kStewardsTrials, challengeName);
}
void PlayerProfile::incrementStewardsTrials(const std::string& challengeName) {
    // The value comes before the challenge name, and the old count is read under the same name, so
    // the counts of different challenges do not mix.
    writeKey(pk_characters::kStewardsTrials, getStewardsTrials(challengeName) + 1, challengeName);
}
void PlayerProfile::setPeppertitiFailed(bool failed) { writeKey(pk_characters::kPeppertitiFailed, failed); }
void PlayerProfile::setPeppertitiWinDay(uint32_t day) { writeKey(pk_characters::kPeppertitiWinDay, day); }
void PlayerProfile::setAutumnQuestFailed(bool failed) { writeKey(pk_characters::kAutumnQuestFailed, failed); }
bool PlayerProfile::isPizzeriaSold() const { return readKey(pk_characters::kPizzeriaSold); }
void PlayerProfile::setPizzeriaSold(bool sold) { writeKey(pk_characters::kPizzeriaSold, sold); }
uint32_t PlayerProfile::getRevovureOffer() const { return readKey(pk_characters::kRevovureOffer); }
void PlayerProfile::setRevovureOffer(uint32_t offer) { writeKey(pk_characters::kRevovureOffer, offer); }
uint32_t PlayerProfile::getDatersFlags() const { return readKey(pk_characters::kDatersFlags); }
// Replaces all flags at once. To change a single one, read the number with getDatersFlags, combine
// it and write the result, or the other flags are lost.
void PlayerProfile::setDatersFlags(uint32_t flags) { writeKey(pk_characters::kDatersFlags, flags); }
void PlayerProfile::setPiechartHasNewReview(bool hasNew) { writeKey(pk_characters::kPiechartHasNewReview, hasNew); }
void PlayerProfile::setChapter2FestValue(const std::string& name, uint32_t value) {
    writeKey(pk_characters::kChapter2FestValue, value, name);
}
uint32_t PlayerProfile::getChapter2FestValue(const std::string& name) const {
    return readKey(pk_characters::kChapter2FestValue, name);
}
// Takes no argument and stores true, so it can be called again without harm but cannot take the
// mark back. The setters for the two investments and for the Duvire tutorial work the same way.
void PlayerProfile::setHobo2InvestStoryStarted() { writeKey(pk_characters::kHobo2InvestStoryStarted, true); }
void PlayerProfile::setHobo2DataCollected(bool collected) { writeKey(pk_characters::kHobo2DataCollected, collected); }
void PlayerProfile::setHobo2VividavideInvested() { writeKey(pk_characters::kHobo2VividavideInvested, true); }
bool PlayerProfile::isHobo2VividavideInvestHalfReturned() const {
    return readKey(pk_characters::kHobo2VividavideInvestHalfReturned);
}
void PlayerProfile::setHobo2VividavideInvestHalfReturned(bool returned) {
    writeKey(pk_characters::kHobo2VividavideInvestHalfReturned, returned);
}
void PlayerProfile::setHobo2DuvireInvested() { writeKey(pk_characters::kHobo2DuvireInvested, true); }
void PlayerProfile::setDuvireHasSeenTutorial() { writeKey(pk_characters::kDuvireHasSeenTutorial, true); }

// ---- shop titles, scores and ratings ----------------------------------------------------------------------------

std::string PlayerProfile::getShopTitle() const { return readKey(pk_characters::kShopTitle); }
std::string PlayerProfile::getCompetitorShopTitle(int32_t number) const {
    return readKey(pk_characters::kCompetitorShopTitle, number);
}
void PlayerProfile::setCompetitorShopTitle(int32_t number, const std::string& title) {
    // The number completes the key and the title is the value, so each competitor keeps its own
    // title.
    writeKey(pk_characters::kCompetitorShopTitle, title, number);
}

// Adds a batch to the running total: a sum of 150 over 2 scores plus the batch 90 and 60 becomes
// 300 over 4. An empty batch leaves both values unchanged.
void PlayerProfile::addAverageScores(const std::vector<float>& scores) {
    float sum = readKey(pk_characters::kAverageScoreSum);
    for (float score : scores) sum += score;
    writeKey(pk_characters::kAverageScoreSum, sum);
    // The count grows by the size of the batch, not by one, because each score was added to the
    // sum separately.
    writeKey(pk_characters::kAverageScoreCount, readKey(pk_characters::kAverageScoreCount) + uint32_t(scores.size()));
}
void PlayerProfile::resetAverageScore() {
    // Sum and count are cleared together; a count left behind would pull down the average of the
    // scores that follow.
    writeKey(pk_characters::kAverageScoreSum, 0.0f);
    writeKey(pk_characters::kAverageScoreCount, 0u);
}
// Works on its own pair of keys. A score meant for both averages has to be passed to
// addAverageScores as well, since neither method calls the other.
void PlayerProfile::addTodayScores(const std::vector<float>& scores) {
    float sum = readKey(pk_characters::kTodayAverageScoreSum);
    for (float score : scores) sum += score;
    writeKey(pk_characters::kTodayAverageScoreSum, sum);
    writeKey(pk_characters::kTodayAverageScoreCount,
             readKey(pk_characters::kTodayAverageScoreCount) + uint32_t(scores.size()));
}
void PlayerProfile::resetTodayAverageScore() {
    // Touches the pair for today and leaves the long-running sum and count alone.
    writeKey(pk_characters::kTodayAverageScoreSum, 0.0f);
    writeKey(pk_characters::kTodayAverageScoreCount, 0u);
}
float PlayerProfile::getTodayAverageScore() const {
    const uint32_t count = readKey(pk_characters::kTodayAverageScoreCount);
    // Without this test a day with no scores would divide zero by zero and return NaN. The result
    // 0 therefore means either no scores yet or scores that add up to 0.
    if (count == 0) return 0.0f;
    // The count is converted to float before dividing: 300 over 4 gives 75.
    return readKey(pk_characters::kTodayAverageScoreSum) / float(count);
}

uint32_t PlayerProfile::getMascotReviewsAmount() const { return readKey(pk_characters::kMascotReviewsAmount); }
void PlayerProfile::setMascotReviewsAmount(uint32_t amount) { writeKey(pk_characters::kMascotReviewsAmount, amount); }
void PlayerProfile::consumeMascotReview() {
    const uint32_t amount = getMascotReviewsAmount();
    // The amount is unsigned, so taking 1 from 0 would wrap round to 4294967295; an empty supply
    // stays at 0 instead.
    setMascotReviewsAmount(amount > 0 ? amount - 1 : 0);
    // The day is stored even if no review was left to use up, so it records the last call and not
    // the last review taken.
    writeKey(pk_characters::kMascotReviewDay, getDay());
}

// ---- daily quests -----------------------------------------------------------------------------------------------

void PlayerProfile::setDailyQuest(int32_t slot, int32_t rarity, const std::string& questType, uint32_t totalAmount) {
    // Fills the slot anew. The last two writes belong to it: without them a new quest would begin
    // with the progress and state of the one that held the slot before.
    writeKey(pk_characters::kDailyQuestRarity, rarity, slot);
    writeKey(pk_characters::kDailyQuestType, questType, slot);
    writeKey(pk_characters::kDailyQuestTotalAmount, totalAmount, slot);
    writeKey(pk_characters::kDailyQuestCurrentAmount, 0u, slot);
    // State 0 has the same code in storage as outside, so it can be written here without
    // swapQuestStateCode.
    writeKey(pk_characters::kDailyQuestState, 0, slot);
}
int32_t PlayerProfile::getDailyQuestRarity(int32_t slot) const {
    return readKey(pk_characters::kDailyQuestRarity, slot);
}
std::string PlayerProfile::getDailyQuestType(int32_t slot) const {
    return readKey(pk_characters::kDailyQuestType, slot);
}
uint32_t PlayerProfile::getDailyQuestTotalAmount(int32_t slot) const {
    return readKey(pk_characters::kDailyQuestTotalAmount, slot);
}
uint32_t PlayerProfile::getDailyQuestCurrentAmount(int32_t slot) const {
    return readKey(pk_characters::kDailyQuestCurrentAmount, slot);
}
int32_t PlayerProfile::getDailyQuestState(int32_t slot) const {
    // Swapping twice gives the first value back, so one function serves reading and writing: state
    // 1 is stored as 2 and read as 1 again. A stored number other than 1 or 2 reads as 0.
    return pk_characters::swapQuestStateCode(readKey(pk_characters::kDailyQuestState, slot));
}
void PlayerProfile::setDailyQuestState(int32_t slot, int32_t state) {
    // A state other than 1 or 2 is stored as 0, so a new state has to be added to
    // swapQuestStateCode before it can be saved.
    writeKey(pk_characters::kDailyQuestState, pk_characters::swapQuestStateCode(state), slot);
}
void PlayerProfile::setDailyQuestCurrentAmount(int32_t slot, uint32_t amount) {
    // Stores the amount as given, without comparing it with the total and without changing the
    // state; both are left to the caller.
    writeKey(pk_characters::kDailyQuestCurrentAmount, amount, slot);
}
int32_t PlayerProfile::getDailyQuestSlotToClaim() const { return readKey(pk_characters::kDailyQuestSlotToClaim); }
void PlayerProfile::setDailyQuestSlotToClaim(int32_t slot) { writeKey(pk_characters::kDailyQuestSlotToClaim, slot); }
