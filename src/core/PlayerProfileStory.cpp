// Profile keys of the five story chapters, the restaurant's rating and the story-content locks, the
// difficulty, achievements and story variables, the daily login streak, the recipe book, timed offers, score
// tables and the delivery app's unlock.
#include "core/PlayerProfile.h"

namespace playerprofilestory_keys {
using profile_keys::BoolKey;
using profile_keys::FloatKey;
using profile_keys::IntKey;
using profile_keys::Storage;
using profile_keys::TextKey;
using profile_keys::UIntKey;

// As in the other profile key tables, an entry holds the stored name, the default and the storage.
// Existing profiles depend on these exact names.
constexpr UIntKey kOverallRating{"overall_rating", 0, Storage::Active};
// The lock's name is passed with each access, so every named lock has its own flag, and one that
// was never set reads as open.
constexpr BoolKey kStoryContentLock{"story_content_lock", false, Storage::Active};

// Chapter 5 keeps its step as a story progress; it runs once the step is anything but "inactive".
constexpr const char* kChapter5Story = "Ch5";
// Compared exactly, including case. An empty step is treated the same way as this one.
constexpr const char* kChapter5Inactive = "inactive";

// Starts at 1 where chapters 2 to 4 start at 0: the first chapter is running from the outset,
// while 0 in the others means not begun.
constexpr UIntKey kChapter1Progress{"chapter_1_progress", 1, Storage::Active};
constexpr UIntKey kChapter2StartedDay{"chapter_2_started_day", 0, Storage::Active};
constexpr UIntKey kChapter2Progress{"chapter_2_progress", 0, Storage::Active};
// Keeps the step before the latest change. setChapter2Progress fills it, and chapters 3 and 4 have
// the same pair.
constexpr UIntKey kChapter2PrevProgress{"chapter_2_prev_progress", 0, Storage::Active};
constexpr UIntKey kChapter3StartedDay{"chapter_3_started_day", 0, Storage::Active};
constexpr UIntKey kChapter3Progress{"chapter_3_progress", 0, Storage::Active};
constexpr UIntKey kChapter3PrevProgress{"chapter_3_prev_progress", 0, Storage::Active};
// A new profile begins at rank 30, so this number cannot be read as a count starting from zero.
constexpr UIntKey kChapter3Ranking{"chapter_3_ranking", 30, Storage::Active};
constexpr UIntKey kChapter3GoodShrimpPizzas{"chapter_3_good_shrimp_pizzas", 0, Storage::Active};
// The default is true: the failure holds until somebody stores false, unlike the other flags of
// this chapter.
constexpr BoolKey kChapter3FitnessGuyFailed{"chapter_3_fitness_guy_failed", true, Storage::Active};
constexpr BoolKey kChapter3CookOffTie{"chapter_3_cook_off_tie", false, Storage::Active};
constexpr UIntKey kChapter3PaloozaJudgeCount{"chapter_3_zuzuz_palooza_judge_count", 0, Storage::Active};
// The sum and the number of judges above are separate keys. Nothing here keeps them in step, so
// update both when a judge's score is added.
constexpr FloatKey kChapter3PaloozaTotalScore{"chapter_3_zuzuz_palooza_total_score", 0.0f, Storage::Active};
constexpr BoolKey kChapter3PaloozaWin{"chapter_3_zuzuz_palooza_win", false, Storage::Active};
constexpr BoolKey kChapter3RefusedVialUse{"chapter_3_refused_vial_use", false, Storage::Active};
constexpr BoolKey kChapter3VialUse{"chapter_3_vial_use", false, Storage::Active};

constexpr UIntKey kChapter4StartedDay{"chapter_4_started_day", 0, Storage::Active};
constexpr UIntKey kChapter4Progress{"chapter_4_progress", 0, Storage::Active};
// Written through its own setter as well as by setChapter4Progress.
constexpr UIntKey kChapter4PrevProgress{"chapter_4_prev_progress", 0, Storage::Active};
constexpr BoolKey kChapter4GarlicTutorialDone{"chapter_4_garden_garlic_tutorial_done", false, Storage::Active};
constexpr BoolKey kChapter4TomatoTutorialDone{"chapter_4_garden_tomato_tutorial_done", false, Storage::Active};
constexpr BoolKey kChapter4JalapenoTutorialDone{"chapter_4_garden_jalapeno_tutorial_done", false, Storage::Active};
constexpr BoolKey kChapter4GavePlantladyDust{"chapter_4_gave_plantlady_dust", false, Storage::Active};
// "megabtye" is how the shipped profiles spell it.
constexpr IntKey kChapter4MegabyteCorrectAnswers{"chapter_4_megabtye_correct_answers", 0, Storage::Active};
constexpr BoolKey kChapter4GotMegabyte{"chapter_4_got_megabyte", false, Storage::Active};
constexpr BoolKey kChapter4InvestedInCars{"chapter_4_invested_in_cars", false, Storage::Active};
constexpr IntKey kChapter4GaveZarorFundsAmount{"chapter_4_gave_zaror_funds_amount", 0, Storage::Active};
// These three texts have real words as defaults, so a reader gets a usable choice even before the
// player has made one, and cannot tell the default from the same word chosen on purpose.
constexpr TextKey kChapter4InvestedProject{"chapter_4_invested_project", "Coin", Storage::Active};
constexpr TextKey kChapter4InvestigationTarget{"chapter_4_investigation_target", "BDP", Storage::Active};
constexpr TextKey kChapter4InvestigationPlace{"chapter_4_investigation_place", "HQ", Storage::Active};
constexpr BoolKey kChapter4InvestigationReveal{"chapter_4_investigation_reveal", false, Storage::Active};
constexpr BoolKey kChapter4BdpInvestment{"chapter_4_ratch_invest_in_bdp", false, Storage::Active};
constexpr BoolKey kChapter4GardenDecorUnlocked{"chapter_4_garden_decor_unlocked", false, Storage::Active};
constexpr BoolKey kChapter4FarmerQuestStarted{"chapter_4_farmer_quest_started", false, Storage::Active};
constexpr IntKey kChapter4FarmerQuestCurrentAmount{"chapter_4_farmer_quest_current_amount", 0, Storage::Active};

constexpr UIntKey kChapter5StartedDay{"chapter_5_started_day", 0, Storage::Active};
// -1 in this and the next two keys means nothing has been stored, which leaves 0 free as a real
// delay or id.
constexpr IntKey kChapter5FlashDelay{"chapter_5_flash_delay", -1, Storage::Active};
constexpr IntKey kChapter5NHintDelay{"chapter_5_n_hint_delay", -1, Storage::Active};
constexpr IntKey kChapter5BearInvitedId{"chapter_5_bear_invited_id", -1, Storage::Active};
// The %d stands for the number passed by the caller, so every item has its own flag. The stone
// pieces work the same way.
constexpr BoolKey kChapter5ItemCollected{"chapter_5_item_collected_%d", false, Storage::Active};
constexpr BoolKey kChapter5StonePieceCollected{"chapter_5_stone_piece_collected_%d", false, Storage::Active};
constexpr IntKey kChapter5CurrentAct{"chapter_5_current_act", 0, Storage::Active};
constexpr IntKey kChapter5FigPizzasMade{"chapter_5_fig_pizzas_made", 0, Storage::Active};
constexpr IntKey kChapter5Background{"chapter_5_background", 0, Storage::Active};

constexpr UIntKey kDifficulty{"difficulty", 0, Storage::Active};
// One number holds both facts about an achievement: 0 open, 1 completed, 2 completed and reported.
// Storage::Chosen goes with a write mode that the setters pass explicitly.
constexpr UIntKey kAchievement{"ach_cmp_%d", 0, Storage::Chosen};
// Numbered by name instead of by index. An unknown variable reads as 0, the same as one stored as
// 0.
constexpr UIntKey kStoryVariable{"var_%s", 0, Storage::Chosen};

constexpr TextKey kLastPlayedDateOffline{"last_played_date_offline", "", Storage::Persistent};
// The running streak is persistent and starts at 0, while the last streak below is in the active
// storage and starts at 1. Do not treat the two as copies of one value.
constexpr UIntKey kCurrentLoginStreak{"current_login_streak", 0, Storage::Persistent};
constexpr UIntKey kLastLoginStreak{"last_login_streak", 1, Storage::Active};
constexpr UIntKey kLoginStreakPreBreakIntro{"login_streak_pre_break_intro_", 0, Storage::Active};
constexpr UIntKey kLoginStreakPreBreakNews{"login_streak_pre_break_news_", 0, Storage::Active};
constexpr UIntKey kLoginStreakPreBreakAchievement{"login_streak_pre_break_achievement_", 0, Storage::Active};
constexpr UIntKey kLoginStreakPostBreak{"login_streak_post_break_", 0, Storage::Active};

// A number and not a flag, because getRecipeOpenedValue hands out the value itself.
constexpr UIntKey kRecipeOpened{"recipe_opened_", 0, Storage::Active};
constexpr BoolKey kRecipeHasNew{"recipe_has_new", false, Storage::Active};
// The purchase is persistent but the offer's time is in the active storage, so the two do not
// share one lifetime.
constexpr BoolKey kStarterBundlePurchased{"starter_bundle_purchased", false, Storage::Persistent};
constexpr UIntKey kStarterBundleTime{"starter_bundle_time", 0, Storage::Active};
constexpr UIntKey kExtraTipEndedTime{"extra_tip_ended_time", 0, Storage::Active};
constexpr UIntKey kScoreTable{"score_table_", 0, Storage::Active};
constexpr BoolKey kDuvireUnlocked{"duvire_unlocked", false, Storage::Active};

// Both values must stay non-zero, since isAchievementCompleted takes anything but 0 as completed.
constexpr uint32_t kAchievementCompleted = 1;
constexpr uint32_t kAchievementReported = 2;
}  // namespace playerprofilestory_keys

namespace pk_story = playerprofilestory_keys;

// ---- rating and story locks -------------------------------------------------------------------------------------

uint32_t PlayerProfile::getOverallRating() const { return readKey(pk_story::kOverallRating); }
// Stored without a range check; any limit on the rating is up to the caller.
void PlayerProfile::setOverallRating(uint32_t rating) { writeKey(pk_story::kOverallRating, rating); }
bool PlayerProfile::isStoryContentLocked(const std::string& lockName) const {
    return readKey(pk_story::kStoryContentLock, lockName);
}
void PlayerProfile::setStoryContentLocked(const std::string& lockName, bool locked) {
    writeKey(pk_story::kStoryContentLock, locked, lockName);
}

// ---- chapters 1 to 3 --------------------------------------------------------------------------------------------

int PlayerProfile::getCurrentChapter() const {
    // Chapter 5 is asked first and through its story step, because it has no progress number of
    // its own among these keys.
    const std::string chapter5Step = getStoryProgress(pk_story::kChapter5Story);
    // Both the empty text and "inactive" mean that chapter 5 is not running; any other step counts
    // as running.
    if (!chapter5Step.empty() && chapter5Step != pk_story::kChapter5Inactive) return 5;
    // The checks go from the newest chapter down, since earlier chapters keep their progress. With
    // chapter 2 at 7 and chapter 3 at 2 the answer is 3; asking for chapter 2 first would give 2.
    if (getChapter4Progress() >= 1) return 4;
    if (getChapter3Progress() >= 1) return 3;
    if (getChapter2Progress() >= 1) return 2;
    // Chapter 1 is the fallback and its progress is not consulted, so even a stored 0 there gives
    // 1.
    return 1;
}

uint32_t PlayerProfile::getChapter1Progress() const { return readKey(pk_story::kChapter1Progress); }
void PlayerProfile::setChapter1Progress(uint32_t progress) { writeKey(pk_story::kChapter1Progress, progress); }
uint32_t PlayerProfile::getChapter2StartedDay() const { return readKey(pk_story::kChapter2StartedDay); }
void PlayerProfile::setChapter2StartedDay(uint32_t day) { writeKey(pk_story::kChapter2StartedDay, day); }
uint32_t PlayerProfile::getChapter2Progress() const { return readKey(pk_story::kChapter2Progress); }
// Moving from step 4 to step 5 leaves 4 as the previous step and 5 as the current one. Storing 5
// again makes both 5, so a repeated call loses the older step.
void PlayerProfile::setChapter2Progress(uint32_t progress) {
    // Has to run before the new step is written; afterwards the getter would return the new step
    // and the old one would be gone.
    writeKey(pk_story::kChapter2PrevProgress, getChapter2Progress());
    writeKey(pk_story::kChapter2Progress, progress);
}
uint32_t PlayerProfile::getChapter3StartedDay() const { return readKey(pk_story::kChapter3StartedDay); }
// Starting day and progress are independent. Setting a day does not start the chapter as far as
// getCurrentChapter is concerned; only a progress of 1 or more does.
void PlayerProfile::setChapter3StartedDay(uint32_t day) { writeKey(pk_story::kChapter3StartedDay, day); }
uint32_t PlayerProfile::getChapter3Progress() const { return readKey(pk_story::kChapter3Progress); }
// Remembers the old step first, as chapter 2 does. A step of 1 or more also makes
// getCurrentChapter return at least 3.
void PlayerProfile::setChapter3Progress(uint32_t progress) {
    writeKey(pk_story::kChapter3PrevProgress, getChapter3Progress());
    writeKey(pk_story::kChapter3Progress, progress);
}
uint32_t PlayerProfile::getChapter3Ranking() const { return readKey(pk_story::kChapter3Ranking); }
void PlayerProfile::setChapter3Ranking(uint32_t ranking) { writeKey(pk_story::kChapter3Ranking, ranking); }
void PlayerProfile::setChapter3GoodShrimpPizzas(uint32_t count) {
    writeKey(pk_story::kChapter3GoodShrimpPizzas, count);
}
// True on a fresh profile, so do not take it as proof that the event took place.
bool PlayerProfile::isChapter3FitnessGuyFailed() const { return readKey(pk_story::kChapter3FitnessGuyFailed); }
void PlayerProfile::setChapter3FitnessGuyFailed(bool failed) { writeKey(pk_story::kChapter3FitnessGuyFailed, failed); }
bool PlayerProfile::isChapter3CookOffTie() const { return readKey(pk_story::kChapter3CookOffTie); }
void PlayerProfile::setChapter3CookOffTie(bool tie) { writeKey(pk_story::kChapter3CookOffTie, tie); }
uint32_t PlayerProfile::getChapter3ZuzuzPaloozaJudgeCount() const {
    return readKey(pk_story::kChapter3PaloozaJudgeCount);
}
// Replaces the count, so adding a judge means reading it first. The total score is not changed
// along with it.
void PlayerProfile::setChapter3ZuzuzPaloozaJudgeCount(uint32_t count) {
    writeKey(pk_story::kChapter3PaloozaJudgeCount, count);
}
float PlayerProfile::getChapter3ZuzuzPaloozaTotalScore() const { return readKey(pk_story::kChapter3PaloozaTotalScore); }
void PlayerProfile::setChapter3ZuzuzPaloozaTotalScore(float score) {
    writeKey(pk_story::kChapter3PaloozaTotalScore, score);
}
bool PlayerProfile::isChapter3ZuzuzPaloozaWin() const { return readKey(pk_story::kChapter3PaloozaWin); }
void PlayerProfile::setChapter3ZuzuzPaloozaWin(bool win) { writeKey(pk_story::kChapter3PaloozaWin, win); }
// Separate from the flag for actual use below; setting one does not clear the other.
void PlayerProfile::setChapter3RefusedVialUse(bool refused) { writeKey(pk_story::kChapter3RefusedVialUse, refused); }
bool PlayerProfile::isChapter3VialUsed() const { return readKey(pk_story::kChapter3VialUse); }
void PlayerProfile::setChapter3VialUsed(bool used) { writeKey(pk_story::kChapter3VialUse, used); }

// ---- chapter 4 --------------------------------------------------------------------------------------------------

uint32_t PlayerProfile::getChapter4StartedDay() const { return readKey(pk_story::kChapter4StartedDay); }
void PlayerProfile::setChapter4StartedDay(uint32_t day) { writeKey(pk_story::kChapter4StartedDay, day); }
uint32_t PlayerProfile::getChapter4Progress() const { return readKey(pk_story::kChapter4Progress); }
// Same order as in chapters 2 and 3, but the old step goes through the public setter below.
void PlayerProfile::setChapter4Progress(uint32_t progress) {
    setChapter4PrevProgress(getChapter4Progress());
    writeKey(pk_story::kChapter4Progress, progress);
}
// Can also be called alone, which changes the remembered step without moving the chapter. The next
// setChapter4Progress overwrites what is set here.
void PlayerProfile::setChapter4PrevProgress(uint32_t progress) { writeKey(pk_story::kChapter4PrevProgress, progress); }
bool PlayerProfile::isChapter4GardenGarlicTutorialDone() const {
    return readKey(pk_story::kChapter4GarlicTutorialDone);
}
void PlayerProfile::setChapter4GardenGarlicTutorialDone(bool done) {
    writeKey(pk_story::kChapter4GarlicTutorialDone, done);
}
void PlayerProfile::setChapter4GardenTomatoTutorialDone(bool done) {
    writeKey(pk_story::kChapter4TomatoTutorialDone, done);
}
void PlayerProfile::setChapter4GardenJalapenoTutorialDone(bool done) {
    writeKey(pk_story::kChapter4JalapenoTutorialDone, done);
}
void PlayerProfile::setChapter4GavePlantladyDust(bool gave) { writeKey(pk_story::kChapter4GavePlantladyDust, gave); }
int32_t PlayerProfile::getChapter4MegabyteCorrectAnswers() const {
    return readKey(pk_story::kChapter4MegabyteCorrectAnswers);
}
// Stores the number given and does not add to it, so a caller counting answers must start from the
// getter's result.
void PlayerProfile::setChapter4MegabyteCorrectAnswers(int32_t answers) {
    writeKey(pk_story::kChapter4MegabyteCorrectAnswers, answers);
}
bool PlayerProfile::hasChapter4GotMegabyte() const { return readKey(pk_story::kChapter4GotMegabyte); }
// Sets only this flag; the free help of the robot is kept under its own key and has to be granted
// separately.
void PlayerProfile::setChapter4GotMegabyte(bool got) { writeKey(pk_story::kChapter4GotMegabyte, got); }
bool PlayerProfile::isChapter4InvestedInCars() const { return readKey(pk_story::kChapter4InvestedInCars); }
void PlayerProfile::setChapter4InvestedInCars(bool invested) { writeKey(pk_story::kChapter4InvestedInCars, invested); }
int32_t PlayerProfile::getChapter4GaveZarorFundsAmount() const {
    return readKey(pk_story::kChapter4GaveZarorFundsAmount);
}
// Records the sum only; no money is moved here.
void PlayerProfile::setChapter4GaveZarorFundsAmount(int32_t amount) {
    writeKey(pk_story::kChapter4GaveZarorFundsAmount, amount);
}
std::string PlayerProfile::getChapter4InvestedProject() const { return readKey(pk_story::kChapter4InvestedProject); }
// The text is stored unchecked, so a misspelled project is kept and returned as it is.
void PlayerProfile::setChapter4InvestedProject(const std::string& project) {
    writeKey(pk_story::kChapter4InvestedProject, project);
}
std::string PlayerProfile::getChapter4InvestigationTarget() const {
    return readKey(pk_story::kChapter4InvestigationTarget);
}
void PlayerProfile::setChapter4InvestigationTarget(const std::string& target) {
    writeKey(pk_story::kChapter4InvestigationTarget, target);
}
std::string PlayerProfile::getChapter4InvestigationPlace() const {
    return readKey(pk_story::kChapter4InvestigationPlace);
}
void PlayerProfile::setChapter4InvestigationPlace(const std::string& place) {
    writeKey(pk_story::kChapter4InvestigationPlace, place);
}
bool PlayerProfile::isChapter4InvestigationReveal() const { return readKey(pk_story::kChapter4InvestigationReveal); }
void PlayerProfile::setChapter4InvestigationReveal(bool reveal) {
    writeKey(pk_story::kChapter4InvestigationReveal, reveal);
}
bool PlayerProfile::isChapter4BdpInvestment() const { return readKey(pk_story::kChapter4BdpInvestment); }
void PlayerProfile::setChapter4BdpInvestment(bool invested) { writeKey(pk_story::kChapter4BdpInvestment, invested); }
void PlayerProfile::setChapter4GardenDecorUnlocked(bool unlocked) {
    writeKey(pk_story::kChapter4GardenDecorUnlocked, unlocked);
}
bool PlayerProfile::isChapter4FarmerQuestStarted() const { return readKey(pk_story::kChapter4FarmerQuestStarted); }
// Does not reset the collected amount, so a restart of the quest has to set that to 0 itself.
void PlayerProfile::setChapter4FarmerQuestStarted(bool started) {
    writeKey(pk_story::kChapter4FarmerQuestStarted, started);
}
int32_t PlayerProfile::getChapter4FarmerQuestCurrentAmount() const {
    return readKey(pk_story::kChapter4FarmerQuestCurrentAmount);
}
// The new amount replaces the old one, and no goal is checked here.
void PlayerProfile::setChapter4FarmerQuestCurrentAmount(int32_t amount) {
    writeKey(pk_story::kChapter4FarmerQuestCurrentAmount, amount);
}

// ---- chapter 5 --------------------------------------------------------------------------------------------------

void PlayerProfile::setChapter5StartedDay(uint32_t day) { writeKey(pk_story::kChapter5StartedDay, day); }
int32_t PlayerProfile::getChapter5FlashDelay() const { return readKey(pk_story::kChapter5FlashDelay); }
// Storing -1 brings back the same reading as a profile in which the delay was never set. The hint
// delay and the invited bear's id behave alike.
void PlayerProfile::setChapter5FlashDelay(int32_t delay) { writeKey(pk_story::kChapter5FlashDelay, delay); }
int32_t PlayerProfile::getChapter5NHintDelay() const { return readKey(pk_story::kChapter5NHintDelay); }
void PlayerProfile::setChapter5NHintDelay(int32_t delay) { writeKey(pk_story::kChapter5NHintDelay, delay); }
int32_t PlayerProfile::getChapter5BearInvitedId() const { return readKey(pk_story::kChapter5BearInvitedId); }
void PlayerProfile::setChapter5BearInvitedId(int32_t id) { writeKey(pk_story::kChapter5BearInvitedId, id); }
bool PlayerProfile::isChapter5ItemCollected(int32_t number) const {
    return readKey(pk_story::kChapter5ItemCollected, number);
}
// The number is not checked against a range: a wrong one simply creates a flag that the right
// number will not find.
void PlayerProfile::setChapter5ItemCollected(int32_t number, bool collected) {
    writeKey(pk_story::kChapter5ItemCollected, collected, number);
}
bool PlayerProfile::isChapter5StonePieceCollected(int32_t number) const {
    return readKey(pk_story::kChapter5StonePieceCollected, number);
}
// Can also take a piece back, since false is stored like true.
void PlayerProfile::setChapter5StonePieceCollected(int32_t number, bool collected) {
    writeKey(pk_story::kChapter5StonePieceCollected, collected, number);
}
int32_t PlayerProfile::getChapter5CurrentAct() const { return readKey(pk_story::kChapter5CurrentAct); }
// Separate from the chapter's story step. getCurrentChapter looks at the step and ignores the act,
// so changing the act does not start or end chapter 5.
void PlayerProfile::setChapter5CurrentAct(int32_t act) { writeKey(pk_story::kChapter5CurrentAct, act); }
int32_t PlayerProfile::getChapter5FigPizzasMade() const { return readKey(pk_story::kChapter5FigPizzasMade); }
void PlayerProfile::setChapter5FigPizzasMade(int32_t count) { writeKey(pk_story::kChapter5FigPizzasMade, count); }
int32_t PlayerProfile::getChapter5Background() const { return readKey(pk_story::kChapter5Background); }
void PlayerProfile::setChapter5Background(int32_t background) { writeKey(pk_story::kChapter5Background, background); }

// ---- difficulty, achievements and story variables ---------------------------------------------------------------

void PlayerProfile::setDifficulty(uint32_t difficulty) { writeKey(pk_story::kDifficulty, difficulty); }
// Also true for a reported achievement, because 2 is non-zero as well.
bool PlayerProfile::isAchievementCompleted(int32_t number) const {
    return readKey(pk_story::kAchievement, number) != 0;
}
// Compares with exactly 2, so an achievement that is completed but not yet reported gives false.
bool PlayerProfile::isAchievementReported(int32_t number) const {
    return readKey(pk_story::kAchievement, number) == pk_story::kAchievementReported;
}
// Call it before setAchievementReported: it stores 1 without looking at the old value. The flag
// decides which write mode is used.
void PlayerProfile::setAchievementCompleted(int32_t number, bool persistent) {
    writeKey(pk_story::kAchievement, pk_story::kAchievementCompleted, number, writeModeFor(persistent));
}
// Stores 2 without asking for an earlier completion, so the achievement counts as completed from
// then on. Unlike the completion, this write always uses the active mode.
void PlayerProfile::setAchievementReported(int32_t number) {
    writeKey(pk_story::kAchievement, pk_story::kAchievementReported, number, WriteMode::Active);
}
uint32_t PlayerProfile::getStoryVariable(const std::string& name) const {
    return readKey(pk_story::kStoryVariable, name);
}
// The value comes first and the name last, unlike in most setters here. The flag picks the write
// mode, as with achievements, while reading the variable takes no such choice.
void PlayerProfile::setStoryVariable(uint32_t value, bool persistent, const std::string& name) {
    writeKey(pk_story::kStoryVariable, value, name, writeModeFor(persistent));
}

// ---- daily login streak -----------------------------------------------------------------------------------------

std::string PlayerProfile::getLastPlayedDateOffline() const { return readKey(pk_story::kLastPlayedDateOffline); }
// The date is plain text and its format is not checked, so writer and reader have to agree on one.
// The streak is not advanced here; the caller compares dates and sets it.
void PlayerProfile::setLastPlayedDateOffline(const std::string& date) {
    writeKey(pk_story::kLastPlayedDateOffline, date);
}
uint32_t PlayerProfile::getCurrentLoginStreak() const { return readKey(pk_story::kCurrentLoginStreak); }
// Does not copy the old value to the last streak. When a streak breaks, save it with
// setLastLoginStreak before overwriting it here.
void PlayerProfile::setCurrentLoginStreak(uint32_t streak) { writeKey(pk_story::kCurrentLoginStreak, streak); }
// Gives 1 and not 0 when nothing was ever stored.
uint32_t PlayerProfile::getLastLoginStreak() const { return readKey(pk_story::kLastLoginStreak); }
void PlayerProfile::setLastLoginStreak(uint32_t streak) { writeKey(pk_story::kLastLoginStreak, streak); }
uint32_t PlayerProfile::getLoginStreakPreBreakIntro(int32_t number) const {
    return readKey(pk_story::kLoginStreakPreBreakIntro, number);
}
// The number comes first and the value second, while writeKey takes them the other way round. Both
// are integers, so swapping them compiles and writes the wrong value under the wrong name. This
// holds for all four streak tables.
void PlayerProfile::setLoginStreakPreBreakIntro(int32_t number, uint32_t value) {
    writeKey(pk_story::kLoginStreakPreBreakIntro, value, number);
}
uint32_t PlayerProfile::getLoginStreakPreBreakNews(int32_t number) const {
    return readKey(pk_story::kLoginStreakPreBreakNews, number);
}
// The intro, news and achievement tables share their numbering style but not their entries:
// marking number 3 here leaves number 3 of the others alone.
void PlayerProfile::setLoginStreakPreBreakNews(int32_t number, uint32_t value) {
    writeKey(pk_story::kLoginStreakPreBreakNews, value, number);
}
uint32_t PlayerProfile::getLoginStreakPreBreakAchievement(int32_t number) const {
    return readKey(pk_story::kLoginStreakPreBreakAchievement, number);
}
void PlayerProfile::setLoginStreakPreBreakAchievement(int32_t number, uint32_t value) {
    writeKey(pk_story::kLoginStreakPreBreakAchievement, value, number);
}
// Kept apart from the three tables for the time before the break, so the same number may be in use
// on both sides.
void PlayerProfile::setLoginStreakPostBreak(int32_t number, uint32_t value) {
    writeKey(pk_story::kLoginStreakPostBreak, value, number);
}
uint32_t PlayerProfile::getLoginStreakPostBreak(int32_t number) const {
    return readKey(pk_story::kLoginStreakPostBreak, number);
}

// ---- recipes, offers, score tables and the delivery app ---------------------------------------------------------

bool PlayerProfile::getRecipeOpened(const std::string& recipeName) const {
    // Reduces the stored number to yes or no: a value of 2 gives true here and 2 from
    // getRecipeOpenedValue.
    return readKey(pk_story::kRecipeOpened, recipeName) != 0;
}
uint32_t PlayerProfile::getRecipeOpenedValue(const std::string& recipeName) const {
    return readKey(pk_story::kRecipeOpened, recipeName);
}
// Storing 0 closes the recipe again for getRecipeOpened. The marker for new recipes is a separate
// key and is not updated here.
void PlayerProfile::setRecipeOpened(const std::string& recipeName, uint32_t value) {
    writeKey(pk_story::kRecipeOpened, value, recipeName);
}
bool PlayerProfile::hasNewRecipe() const { return readKey(pk_story::kRecipeHasNew); }
void PlayerProfile::setHasNewRecipe(bool hasNew) { writeKey(pk_story::kRecipeHasNew, hasNew); }
bool PlayerProfile::isStarterBundlePurchased() const { return readKey(pk_story::kStarterBundlePurchased); }
// Takes no argument because a purchase is only ever recorded, not withdrawn, by this method.
void PlayerProfile::setStarterBundlePurchased() { writeKey(pk_story::kStarterBundlePurchased, true); }
uint32_t PlayerProfile::getStarterBundleTime() const { return readKey(pk_story::kStarterBundleTime); }
// The time is stored as a plain unsigned number, and 0 is also what an unset time reads as. The
// purchase flag has no influence on it.
void PlayerProfile::setStarterBundleTime(uint32_t time) { writeKey(pk_story::kStarterBundleTime, time); }
uint32_t PlayerProfile::getExtraTipEndedTime() const { return readKey(pk_story::kExtraTipEndedTime); }
void PlayerProfile::setExtraTipEndedTime(uint32_t time) { writeKey(pk_story::kExtraTipEndedTime, time); }
// An unknown table gives 0, which looks the same as a stored score of 0.
uint32_t PlayerProfile::getScoreTable(const std::string& tableName) const {
    return readKey(pk_story::kScoreTable, tableName);
}
// Overwrites the old score even when that was higher, so a caller keeping a best score has to
// compare first. The value comes before the table's name.
void PlayerProfile::setScoreTable(uint32_t value, const std::string& tableName) {
    writeKey(pk_story::kScoreTable, value, tableName);
}
bool PlayerProfile::isDuvireUnlocked() const { return readKey(pk_story::kDuvireUnlocked); }
// Works in one direction only: calling it again changes nothing, and it offers no way to lock the
// app again.
void PlayerProfile::setDuvireUnlocked() { writeKey(pk_story::kDuvireUnlocked, true); }
