// The named conditions on the story chapters, the characters who come to the shop and the special visitors.
#include <climits>
#include <cstdint>
#include <string>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/conditions/QuestConditions.h"
#include "core/CSVManager.h"
#include "game/days/DayRunState.h"
#include "game/days/DayWeather.h"
#include "game/story/StonePieces.h"
#include "game/StoryRunFlags.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/NamedConditions.h"

namespace questconditions_story_detail {

using Context = NamedConditionContext;

// Fills a condition table with named tests on chapter progress, recurring characters and special
// visitors. Each entry is a capture-free function that reads the profile, the game rules and the
// state of the current run when it is evaluated, so registering early does not freeze an answer.
// Progress entries compare a step number, either with the term's value or with a step fixed in the
// code. Visitor entries share the pending-visitor state of the day, which keeps them from holding
// once a special visitor is due. Some entries draw a random number or refresh stone harvests, so
// asking again can give another answer.
constexpr int kFinalRankingCutoff = 2;  // ranks 1 and 2 reach the final
constexpr int kChapter3LastStep = 32;
constexpr int kChapter4LastStep = 49;
// Compared with a strict greater-than, so the garden counts as unlocked from step 12 on.
constexpr int kChapter4GardenStep = 11;
constexpr int kFigChallengePizzas = 30;
constexpr uint32_t kAutobuddyOfferSeconds = 86400;
constexpr int kKehEvidenceReady = 101210;
// An exclusive bound: ranking 20 passes and 21 does not.
constexpr int kLuluRankingBelow = 21;
constexpr int kLuluDecor = 148;

// Topping ids of the toppings table.
constexpr int kSausage = 4;
constexpr int kMushroom = 5;
constexpr int kOlive = 6;
constexpr int kOnion = 7;
constexpr int kPepper = 8;
constexpr int kBacon = 9;

// These helpers repeat names used for the shop conditions. The separately named namespaces keep
// the definitions apart when the program is linked, so they must stay distinct.
const PlayerProfile& profile() { return *PlayerProfile::getInstance(); }
GameManager& rules() { return *GameManager::getInstance(); }
PlayerToppings toppings() { return PlayerToppings(rules(), *PlayerProfile::getInstance()); }
PlayerUpgrades upgrades() { return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()); }
int day() { return rules().getDay(); }
// Converted to int so that it can be compared with signed constants and with the term's value. c4
// does the same for the fourth chapter.
int c3() { return static_cast<int>(profile().getChapter3Progress()); }
int c4() { return static_cast<int>(profile().getChapter4Progress()); }
// Reads the run state afresh on each call, so an answer can change within a day as soon as a
// special visitor becomes pending.
bool special() { return DayRunState::getInstance().specialVisitorPending; }
bool flag(const char* key) { return profile().getBool(key, false); }
int number(const char* key) { return profile().getInt(key, 0); }
bool compare(int actual, const Context& c) { return compareConditionValue(actual, c.term.value, c.term.comparison); }
// Unlocked and available are two different questions to the topping helper. Story entries ask the
// first and special visitors the second.
bool toppingUnlocked(int id) { return toppings().isUnlockedById(id); }
bool toppingAvailable(int id) { return toppings().isAvailable(id); }

// The numeric entries.
void addNumbers(NamedConditionTable& t) {
    t.add("current_day", [](const Context& c) { return compare(day(), c); });
    t.add("current_chapter",
          [](const Context& c) { return compare(PlayerProfile::getInstance()->getCurrentChapter(), c); });
    t.add("chapter1_progress",
          [](const Context& c) { return compare(static_cast<int>(profile().getChapter1Progress()), c); });
    t.add("chapter2_progress", [](const Context& c) {
        // Without this test, a chapter not yet begun whose progress still reads 0 would satisfy a
        // term asking for equality with 0. Before the start the answer is false for every
        // comparison.
        if (profile().getChapter2StartedDay() == 0) return false;
        return compare(static_cast<int>(profile().getChapter2Progress()), c);
    });
    // Has no test of a start day, unlike the second and fourth chapters, so a term can match the
    // progress before the chapter begins.
    t.add("chapter3_progress", [](const Context& c) { return compare(c3(), c); });
    t.add("chapter3_ranking",
          [](const Context& c) { return compare(static_cast<int>(profile().getChapter3Ranking()), c); });
    t.add("chapter4_progress", [](const Context& c) {
        // The same guard as for the second chapter: progress counts only once a start day is
        // stored.
        if (profile().getChapter4StartedDay() == 0) return false;
        return compare(c4(), c);
    });
    // The table writes the amount in whole funds; the profile keeps cents.
    t.add("gave_zaror_funds_amount", [](const Context& c) {
        // Multiplied in a wider type, since 30000000 funds would give 3000000000 cents, more than
        // an int holds. A term of 150 becomes 15000.
        const long long value = static_cast<long long>(c.term.value) * 100;
        // Amounts above the int range are capped at INT_MAX instead of wrapping to a negative
        // number, which would reverse the outcome of the comparison.
        const int scaled = value > INT_MAX ? INT_MAX : static_cast<int>(value);
        return compareConditionValue(profile().getChapter4GaveZarorFundsAmount(), scaled, c.term.comparison);
    });
    t.add("hobo1_appearance",
          [](const Context& c) { return compare(static_cast<int>(profile().getCharacterCounter("Hobo1")), c); });
    // Compares the days since the visit: on day 12 with a visit on day 9 the figure is 3. With
    // nothing stored the visit counts as day 0, so the figure equals the current day.
    t.add("iris_last_visit", [](const Context& c) { return compare(day() - number("iris_last_visit"), c); });
    t.add("ch5_fig_challenge", [](const Context& c) {
        const int start = profile().getCh5FigStartDay();
        // A start day of 0 means the challenge is not running, and the thirtieth pizza ends it. In
        // both cases the answer is false whatever the term asks.
        if (start == 0 || profile().getChapter5FigPizzasMade() >= kFigChallengePizzas) return false;
        // Counts from the start day as 0, so a challenge begun on day 40 gives 3 on day 43.
        return compare(day() - start, c);
    });
    t.add("fg_harvests", [](const Context& c) { return compare(number("CH5_FIGS_HARVEST"), c); });
    t.add("zu_harvests", [](const Context& c) { return compare(number("CH5_ZUCCHINI_HARVEST"), c); });
    t.add("ae_harvests", [](const Context& c) { return compare(number("CH5_ARTICHOKE_HARVEST"), c); });
}

// Registers the third chapter's steps. An entry testing equality holds only while progress stands
// on that step, so renumbering the steps means changing these literals too.
void addChapter3(NamedConditionTable& t) {
    t.add("1day_before_duvire_intro", [](const Context&) { return c3() == 2; });
    // The step alone is not enough: the warmer must also be active. If it is switched off on step
    // 3, the condition stops holding.
    t.add("duvire_intro_day", [](const Context&) { return c3() == 3 && upgrades().isActive("ZuzuzWarmer"); });
    t.add("pizzacon_start", [](const Context&) { return c3() == 4; });
    t.add("shrimp_intro", [](const Context&) { return c3() == 6; });
    t.add("keh_appear_1st", [](const Context&) { return c3() == 10; });
    t.add("farmer_appear", [](const Context&) { return c3() == 11; });
    t.add("fitness_guy_appear_1st", [](const Context&) { return c3() == 18; });
    t.add("fitness_guy_appear_2nd", [](const Context&) { return c3() == 19; });
    t.add("keh_appear_2nd", [](const Context&) { return c3() == 22; });
    t.add("cook_off_challenge", [](const Context&) { return c3() == 23; });
    // Bounded at both ends, so it is false before step 1 and again beyond step 32.
    t.add("chapter3_started", [](const Context&) { return c3() >= 1 && c3() <= kChapter3LastStep; });
    // True from step 3 on with no upper end. Unlike duvire_intro_day it does not look at the
    // warmer.
    t.add("chapter3_duvire_introduced", [](const Context&) { return c3() > 2; });
    t.add("zuzuz_palooza_before_and_no_2", [](const Context&) {
        // Decided from the live ranking, and only on step 30.
        return c3() == 30 && static_cast<int>(profile().getChapter3Ranking()) <= kFinalRankingCutoff;
    });
    // Reads a result kept in the run flags instead of testing the ranking again, so it depends on
    // that flag having been set beforehand.
    t.add("zuzuz_palooza_and_no_2", [](const Context&) { return StoryRunFlags::getInstance().chapter3Finalist; });
    t.add("chapter3_cookoff_tie", [](const Context&) { return profile().isChapter3CookOffTie(); });
    t.add("ch3_palooza_won", [](const Context&) { return profile().isChapter3ZuzuzPaloozaWin(); });
    t.add("ch3_vial_use", [](const Context&) { return profile().isChapter3VialUsed(); });
    // Needs both the win and the use of the vial, so either one alone leaves it false.
    t.add("keh_caught_for_fraud",
          [](const Context&) { return profile().isChapter3ZuzuzPaloozaWin() && profile().isChapter3VialUsed(); });
    // Holds from the first step of the chapter until the character is unlocked, not just on a
    // single day.
    t.add("rizevad_unlock_day", [](const Context&) { return !profile().isRizevadUnlocked() && c3() > 0; });
    t.add("rizevad_unlocked", [](const Context&) { return profile().isRizevadUnlocked(); });
    t.add("rizevad_pnn_not_seen", [](const Context&) { return !flag("rizevad_pnn_seen"); });
}

void addChapter4(NamedConditionTable& t) {
    // An equality test, so it depends on progress resting on the last step and not moving beyond
    // it.
    t.add("chapter4_over", [](const Context&) { return c4() == kChapter4LastStep; });
    // Three separate steps count. On step 11 this holds while ch4_garden_unlocked is still false.
    t.add("chapter4_garden_tutorial_day", [](const Context&) { return c4() == 11 || c4() == 21 || c4() == 27; });
    t.add("ch4_garden_unlocked", [](const Context&) { return c4() > kChapter4GardenStep; });
    t.add("chapter4_garden", [](const Context&) { return profile().isChapter4GardenReset(); });
    t.add("got_megabyte", [](const Context&) { return profile().hasChapter4GotMegabyte(); });
    t.add("invested_in_cars", [](const Context&) { return profile().isChapter4InvestedInCars(); });
    // The project is kept as text and compared exactly, letter case included. An empty or
    // different name matches neither this entry nor the next one.
    t.add("invested_in_coins", [](const Context&) { return profile().getChapter4InvestedProject() == "Coin"; });
    t.add("invested_in_rockets", [](const Context&) { return profile().getChapter4InvestedProject() == "Rocket"; });
    t.add("tell_public", [](const Context&) { return profile().isChapter4InvestigationReveal(); });
    t.add("investigate_BDP", [](const Context&) { return profile().getChapter4InvestigationTarget() == "BDP"; });
    t.add("investigate_Zuvoruve",
          [](const Context&) { return profile().getChapter4InvestigationTarget() == "Zuvoruve"; });
    t.add("investigate_HQ", [](const Context&) { return profile().getChapter4InvestigationPlace() == "HQ"; });
    t.add("investigate_Factory", [](const Context&) { return profile().getChapter4InvestigationPlace() == "Factory"; });
    // Three earlier choices must come together: the BDP investment, Zuvoruve as the target, and
    // the findings made public. It combines what tell_public and investigate_Zuvoruve test with
    // the investment.
    t.add("ratch_can_become_bdp_ceo", [](const Context&) {
        return profile().isChapter4BdpInvestment() && profile().getChapter4InvestigationTarget() == "Zuvoruve" &&
               profile().isChapter4InvestigationReveal();
    });
}

void addChapter5(NamedConditionTable& t) {
    // Holds when no delay remains, which is also the case if the stored delay is 0 from the
    // outset.
    t.add("n_free_hint_delay", [](const Context&) { return profile().getChapter5NHintDelay() == 0; });
    t.add("flash_3_day_delay", [](const Context&) {
        // The story step overrides the delay: on act3_sealing_process the entry holds even with
        // days still left.
        return profile().getChapter5FlashDelay() == 0 || profile().getStoryProgress("Ch5") == "act3_sealing_process";
    });
    t.add("ch5_keh_req_ready",
          [](const Context&) { return profile().getCh5EvidenceStep("photo_keh") == kKehEvidenceReady; });
    t.add("ch5_garden_has_stone", [](const Context&) {
        // The check of harvests comes before the two questions so that they see its outcome. It is
        // handed the changeable profile on each evaluation, so this entry is not a plain read.
        StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
        // One pending piece is enough, and piece 4 is asked about only if piece 3 is not pending.
        return StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 3) ||
               StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 4);
    });
    t.add("cicero_arrested", [](const Context&) { return profile().isStoryContentLocked("cicero_arrested"); });
    t.add("ch5_autobuddy_iap_available", [](const Context&) {
        // The end is exclusive: for a bundle time of 500000 the offer still holds at 586399 and is
        // over at 586400.
        return getServerTime() < profile().getCh5AutobuddyBundleTime() + kAutobuddyOfferSeconds;
    });
    t.add("chapter5_over", [](const Context&) { return profile().getStoryProgress("Ch5") == "completed"; });
}

// Registers the tests on recurring characters. Those that must give way to a special visitor ask
// special first, and the rest hold regardless of one.
void addCharacters(NamedConditionTable& t) {
    t.add("no_special_content_today", [](const Context&) { return !special(); });
    // Tied to day 3 exactly, the same day as day_hobo_1st_visit, and neither entry gives way to a
    // pending special visitor.
    t.add("day_half_half", [](const Context&) { return day() == 3; });
    t.add("day_hobo_1st_visit", [](const Context&) { return day() == 3; });
    t.add("day_zeviz_dazod_visit", [](const Context&) { return !special() && day() > 5; });
    // Possible from day 4 on and repeated until the eggplant plant has been received, unlike the
    // visit above, which starts on day 6 and has no such end.
    t.add("day_botanist_visit",
          [](const Context&) { return !special() && day() >= 4 && !profile().isPlantReceived("eggplant"); });
    // The season comes from the context passed in, not from the profile. The first possible day is
    // 9.
    t.add("day_zeviz_dazod_winter_visit", [](const Context& c) { return !special() && day() > 8 && c.winter(); });
    t.add("player_earned_bears", [](const Context&) { return profile().isHobo1CounterAboveFive(); });
    t.add("hobo2_duvire_invested", [](const Context&) { return flag("hobo_2_duvire_invested"); });
    t.add("hobo2_vividavide_invested", [](const Context&) { return flag("hobo_2_vividavide_invested"); });
    t.add("hobo2_invest_story_started", [](const Context&) { return flag("hobo_2_invest_story_started"); });
    t.add("has_met_jeff", [](const Context&) { return flag("HAS_MET_JEFF"); });
    t.add("has_met_brodi", [](const Context&) { return flag("HAS_MET_BRODI"); });
    t.add("has_met_stephanie", [](const Context&) { return flag("HAS_MET_STEPHANIE"); });
    t.add("iris_cheese", [](const Context&) { return flag("iris_ch_complete"); });
    t.add("iris_pep", [](const Context&) { return flag("iris_pep_complete"); });
    t.add("lulu_can_appear", [](const Context&) {
        // The remote switch and the sausage are required before anything else is looked at.
        if (!getRemoteConfigBool("LULU_STORY_ENABLED") || !toppingUnlocked(kSausage)) return false;
        // One of the four vegetables is enough, so sausage with olive will do, while sausage with
        // bacon alone will not.
        const bool veggie = toppingUnlocked(kMushroom) || toppingUnlocked(kPepper) || toppingUnlocked(kOlive) ||
                            toppingUnlocked(kOnion);
        // Owning the decoration ends the visits, and the ranking must be 20 or a smaller number.
        return veggie && !profile().isDecorUnlocked(kLuluDecor) &&
               static_cast<int>(profile().getChapter3Ranking()) < kLuluRankingBelow;
    });
    t.add("zariz_check_this_session", [](const Context&) { return StoryRunFlags::getInstance().zarizChecked; });
    t.add("revovure_poster_active", [](const Context&) {
        // One stored number carries three meanings: 0 for no offer, a positive number for the day
        // it starts, and -1 for a removed poster.
        const int offerDay = profile().getLong("revovure_offer", 0);
        // The first test keeps 0 and -1 out, which would otherwise pass the day test. An offer
        // stored for day 15 is inactive on day 14 and active from day 15.
        return offerDay > 0 && day() >= offerDay;
    });
    t.add("revovure_poster_removable", [](const Context&) { return flag("revovure_poster_price_visit"); });
    t.add("revovure_poster_removed", [](const Context&) { return profile().getLong("revovure_offer", 0) == -1; });
    t.add("what_never_pressed", [](const Context&) { return profile().getStoryVariable("ask_what") == 0; });
    // Needs at least one token and ends for good once the tutorial is recorded as done.
    t.add("get_reject_first_time",
          [](const Context&) { return !profile().isRefuseTutorialDone() && profile().getRefuseTokenAmount() >= 1; });
}

// Special visitors never come on a day that already has one; a chance is drawn last, once the rest holds.
void addSpecialVisitors(NamedConditionTable& t) {
    // The text is a lookup key for the unlocked character, so it has to match the stored name
    // exactly.
    t.add("tobin_ratch_unlocked",
          [](const Context&) { return !special() && profile().getSpecialCharacterUnlocked("Tobin Ratch"); });
    t.add("quillfeather_unlocked", [](const Context&) {
        // Passes on draws 0, 1 and 2. Each evaluation that gets this far draws anew, so two
        // evaluations on one day can differ. With fewer than two earlier appearances nothing is
        // drawn.
        return !special() && profile().getCharacterCounter("Math Student") >= 2 && randomInt(10) < 3;
    });
    // The decoration must be switched on and the topping usable now. No chance is involved, so the
    // answer is stable while these stay the same.
    t.add("lurette_unlocked",
          [](const Context&) { return !special() && profile().isDecorActivated(25) && toppingAvailable(kPepper); });
    t.add("harrowdeen_unlocked",
          [](const Context&) { return !special() && toppingAvailable(kOlive) && randomInt(10) == 0; });
    t.add("penwick_unlocked", [](const Context&) {
        // Needs the music turned fully down and day 13 or later, and then passes on draws 0 to 3.
        return !special() && profile().getMusicVolume() <= 0.0f && day() > 12 && randomInt(10) < 4;
    });
    t.add("dorvan_unlocked",
          [](const Context&) { return !special() && profile().isDecorActivated(59) && toppingAvailable(kBacon); });
    t.add("orrin_blenk_unlocked", [](const Context&) {
        // Weather is asked about last, so the weather helper is built only on a day without a
        // special visitor and with the tables active.
        return !special() && upgrades().isActive("MoreTables") &&
               DayWeather(profile(), *RemoteConfig::getInstance()).isRainingToday();
    });
}

}  // namespace questconditions_story_detail

// The entry point for the story conditions. Each group adds to the same table, so names have to
// stay unique across the groups as well as within one.
void addStoryConditions(NamedConditionTable& table) {
    namespace d = questconditions_story_detail;
    d::addNumbers(table);
    d::addChapter3(table);
    d::addChapter4(table);
    d::addChapter5(table);
    d::addCharacters(table);
    d::addSpecialVisitors(table);
}
