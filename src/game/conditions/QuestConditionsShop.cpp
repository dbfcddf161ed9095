// The named conditions on the shop: constants, money and rating, toppings, upgrades and decorations, the
// counter garden, the language and platform, the server connection, the generic event and the news episodes.
#include <cstdint>
#include <string>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/decor/DecorManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/garden/GardenGrowth.h"
#include "game/garden/GardenSeeds.h"
#include "game/garden/ToppingStock.h"
#include "game/net/ServerAPI.h"
#include "game/conditions/QuestConditions.h"
#include "game/settings/SettingsRules.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace questconditions_shop_detail {

using Context = NamedConditionContext;

// Fills a condition table with named yes-or-no tests on the state of the shop. Registration only
// stores small capture-free functions under their names. The profile, the game rules, the tables
// and the server clock are read when a condition is evaluated, so an answer follows the state of
// that moment. Numeric entries send a current figure through compare, which sets it against the
// value and comparison of the condition term, while plain entries ignore the term. Evaluation is
// not purely reading, because the count of unlocked toppings is also written back to the profile.
constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kStarterBundleSeconds = 172800;  // the starter bundle is on offer for two days
constexpr uint32_t kPestoTimerSeconds = 86400;
// Tested with a strict greater-than, so 9999 cents is still short and 10000 cents, that is 100
// whole funds, is the first amount that passes.
constexpr int32_t kBodiiRevenueTarget = 9999;  // more than this, in cents
// Serves both as the name of the condition and as the profile key the count is stored under, so
// changing it changes both.
constexpr const char* kToppingCountKey = "number_toppings_unlocked";
constexpr const char* kStarterBundle = "bundle_starter";

// Whether the player already has every decoration the starter bundle brings (money, gems and upgrades are
// not pieces one owns twice): a bundle of nothing new is not offered. A bundle without decorations never
// counts as owned.
bool ownsStarterBundleDecorations(const PlayerProfile& profile) {
    // Stays false until one real decoration has been found unlocked. Without it, a bundle holding
    // only funds, gems or upgrades would fall through the loop and count as owned.
    bool any = false;
    // Each reward is a pair of a kind and a number. For the kinds that are not skipped below, the
    // number is not a quantity but picks the item within its subtype.
    for (const auto& [kind, amount] : CSVManager::getInstance()->getIapStoreItem(kStarterBundle).rewards) {
        if (kind == "FUNDS" || kind == "GEMS" || kind == "UPGRADE") continue;
        const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(kind, amount);
        // An empty category is taken as no such decoration, so an unmatched reward neither blocks
        // ownership nor proves it.
        if (item.category.empty()) continue;
        // One missing piece settles the answer: with three decorations of which two are unlocked,
        // the result is false and the bundle can still be offered.
        if (!profile.isDecorUnlocked(item.id)) return false;
        any = true;
    }
    return any;
}

// Topping ids of the toppings table.
constexpr int kPestoSauce = 1;
// Asked about by availability in eggplant_available, and left out of the first chapter check
// below.
constexpr int kEggplant = 14;
constexpr int kFigs = 27;
constexpr int kDough = 39;

// Plant states of a garden slot.
constexpr uint32_t kPlantGrown = 4;

// Read-only access for the tests. Calls that need a profile they may change take the instance
// directly instead of going through this helper.
const PlayerProfile& profile() { return *PlayerProfile::getInstance(); }
GameManager& rules() { return *GameManager::getInstance(); }
// Builds a new helper object on each call over the current rules and profile, so no topping state
// is held between two evaluations in this code.
PlayerToppings toppings() { return PlayerToppings(rules(), *PlayerProfile::getInstance()); }
PlayerUpgrades upgrades() { return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()); }
// The measured figure goes first and the term's value second. Swapping them would turn round any
// ordered comparison.
bool compare(int actual, const Context& c) { return compareConditionValue(actual, c.term.value, c.term.comparison); }
// A key that was never stored reads as false, so entries that negate a flag hold for a fresh
// profile.
bool flag(const char* key) { return profile().getBool(key, false); }
std::string storedLanguage() { return getGameLanguageCode(false); }
// The normalized form of the stored code. Comparisons with fixed codes such as "ko" use this one,
// while the test for English below takes the stored code as it is.
std::string language() { return normalizeLanguageCode(storedLanguage()); }

// The unlocked toppings, counted afresh every time so that a topping unlocked later counts; the count is
// kept in the day's storage for whoever reads the key.
int countUnlockedToppings() {
    // Starts from zero on each call rather than from the stored number, so an outdated stored
    // count cannot carry over.
    int count = 0;
    for (const ToppingInfo& topping : rules().getToppingList())
        if (toppings().isUnlockedById(topping.id)) ++count;
    // Evaluating the condition therefore has a side effect: the stored number is only as fresh as
    // the last evaluation or the last write made elsewhere.
    PlayerProfile::getInstance()->setInt(kToppingCountKey, count, false);
    return count;
}

// A basic topping of the first chapter that cannot be used: tier 0, not the pesto sauce, the eggplant or the
// dough.
bool missingFirstChapterTopping() {
    // The list supplies the ids, and the tier is read from the record looked up by id. The first
    // unusable topping ends the search, and an empty list gives false.
    for (const ToppingInfo& listed : rules().getToppingList()) {
        const ToppingInfo topping = rules().getToppingById(listed.id);
        if (topping.unlockTier != 0) continue;
        if (topping.id == kPestoSauce || topping.id == kEggplant || topping.id == kDough) continue;
        // Availability is asked here, not unlocking, so this can answer differently from the
        // entries that test isUnlockedById.
        if (!toppings().isAvailable(topping.id)) return true;
    }
    return false;
}

// Whole days between a stored time and now, as the game's clock counts (unsigned, wrapping).
uint32_t secondsSince(const char* key) {
    // The clock is read once and also serves as the default. With nothing stored the difference is
    // therefore 0, as if the event had happened just now.
    const uint32_t now = getServerTime();
    // The result is in seconds, and callers that want days divide it. The cast back to unsigned
    // keeps the subtraction modulo 2 to the 32nd, so it has no signed overflow.
    return now - static_cast<uint32_t>(profile().getLong(key, static_cast<int32_t>(now)));
}

// Registers names whose answer is fixed, whatever value or comparison the term carries. A
// condition listing one of the false names next to others that must hold too can never be met
// through it.
void addConstants(NamedConditionTable& t) {
    for (const char* name : {"disabled", "inactive", "has_different_wall", "not_steam", "oven_could_break",
                             "store_could_be_robbed", "store_could_be_infested", "warmer_could_break",
                             "summer_event_end", "haptics_available", "has_camera_button", "ad_tickets_available"})
        t.add(name, [](const Context&) { return false; });
    // A day's tag: it holds only on a day the counter tags so (pests in the kitchen), never by itself.
    t.add("shop_infested", [](const Context&) { return false; });
    // The timed sessions' customers: only a session asks for them by this name, a shop day never seats them.
    t.add("time_attack_CN", [](const Context&) { return false; });
    // The counterpart of the false list. A name belongs in only one of the two, and not_steam
    // above has to stay the opposite of is_steam.
    for (const char* name : {"is_steam", "can_show_famous_character"}) t.add(name, [](const Context&) { return true; });
}

// Registers the entries that compare a figure with the term. Figures of other types are cast to
// int first, because compare works on ints.
void addNumbers(NamedConditionTable& t) {
    t.add("funds", [](const Context& c) { return compare(profile().getFunds(), c); });
    t.add("overall_rating",
          [](const Context& c) { return compare(static_cast<int>(profile().getOverallRating()), c); });
    // A discount that was never stored counts as 0, so a term asking for equality with 0 holds on
    // a fresh profile.
    t.add("surfer_discount_percentage",
          [](const Context& c) { return compare(profile().getInt("SURFER_DISCOUNT_PERCENTAGE", 0), c); });
    t.add(kToppingCountKey, [](const Context& c) { return compare(countUnlockedToppings(), c); });
    t.add("figs_owned",
          [](const Context& c) { return compare(ToppingStock::amount(*PlayerProfile::getInstance(), kFigs), c); });
    t.add("plant_harvested", [](const Context& c) { return compare(profile().getCounterGardenHarvests(), c); });
    t.add("visit_garden", [](const Context& c) { return compare(profile().getCounterGardenVisitedDays(), c); });
    // Integer division drops the started day: 172799 seconds since the last visit give 1, and
    // 172800 give 2. Without a stored visit the figure is 0, so a garden never visited does not
    // look long neglected.
    t.add("not_visit_garden", [](const Context& c) {
        return compare(static_cast<int>(secondsSince("counter_garden_last_visit") / kSecondsPerDay), c);
    });
    t.add("eggplant_harvest_count",
          [](const Context& c) { return compare(static_cast<int>(profile().getPlantHarvestCount("eggplant")), c); });
}

// Most names here are bound to a topping id of the toppings table, so an id must change together
// with the table. The ids are not contiguous: 14 is the eggplant, which is asked about by
// availability further down.
void addToppings(NamedConditionTable& t) {
    // Each holds while its topping is unlocked.
    t.add("pepperoni_unlocked", [](const Context&) { return toppings().isUnlockedById(3); });
    t.add("sausage_unlocked", [](const Context&) { return toppings().isUnlockedById(4); });
    t.add("mushroom_unlocked", [](const Context&) { return toppings().isUnlockedById(5); });
    t.add("olive_unlocked", [](const Context&) { return toppings().isUnlockedById(6); });
    t.add("onion_unlocked", [](const Context&) { return toppings().isUnlockedById(7); });
    t.add("pepper_unlocked", [](const Context&) { return toppings().isUnlockedById(8); });
    t.add("bacon_unlocked", [](const Context&) { return toppings().isUnlockedById(9); });
    t.add("pineapple_unlocked", [](const Context&) { return toppings().isUnlockedById(10); });
    t.add("anchovy_unlocked", [](const Context&) { return toppings().isUnlockedById(11); });
    t.add("ham_unlocked", [](const Context&) { return toppings().isUnlockedById(12); });
    t.add("basil_unlocked", [](const Context&) { return toppings().isUnlockedById(13); });
    t.add("shrimp_unlocked", [](const Context&) { return toppings().isUnlockedById(15); });
    t.add("corn_unlocked", [](const Context&) { return toppings().isUnlockedById(16); });
    t.add("chicken_unlocked", [](const Context&) { return toppings().isUnlockedById(17); });
    t.add("garlic_unlocked", [](const Context&) { return toppings().isUnlockedById(18); });
    t.add("sliced_tomato_unlocked", [](const Context&) { return toppings().isUnlockedById(19); });
    t.add("jalapeno_unlocked", [](const Context&) { return toppings().isUnlockedById(20); });
    t.add("avocado_unlocked", [](const Context&) { return toppings().isUnlockedById(25); });
    t.add("truffle_unlocked", [](const Context&) { return toppings().isUnlockedById(26); });
    t.add("figs_unlocked", [](const Context&) { return toppings().isUnlockedById(27); });
    t.add("zucchini_unlocked", [](const Context&) { return toppings().isUnlockedById(28); });
    t.add("artichoke_unlocked", [](const Context&) { return toppings().isUnlockedById(29); });

    // Looked up by name, while pesto_twin_can_appear asks about the same sauce by its id. The name
    // and kPestoSauce have to keep pointing at one topping.
    t.add("pesto_unlocked", [](const Context&) { return toppings().isUnlocked("PESTO_SAUCE"); });
    t.add("eggplant_available", [](const Context&) { return toppings().isAvailable(kEggplant); });
    // The can_unlock entries ask the profile by topping name whether an unlock is possible, which
    // is a separate question from whether the topping is unlocked.
    t.add("can_unlock_eggplant", [](const Context&) { return profile().canUnlockTopping("EGGPLANT"); });
    t.add("can_unlock_shrimp", [](const Context&) { return profile().canUnlockTopping("SHRIMP"); });
    t.add("can_unlock_corn", [](const Context&) { return profile().canUnlockTopping("CORN"); });
    t.add("can_unlock_chicken", [](const Context&) { return profile().canUnlockTopping("CHICKEN"); });
    // The only entry in this group that scans the whole topping list, so it costs more than its
    // neighbours.
    t.add("missing_ch1_toppings", [](const Context&) { return missingFirstChapterTopping(); });
}

// Registers the tests on upgrades, single decorations and the starter bundle. Ownership and
// activation are asked separately, so choose the call that matches the question when adding an
// entry.
void addUpgradesAndDecor(NamedConditionTable& t) {
    t.add("big_counter_unlocked", [](const Context&) { return upgrades().has("BigCounter"); });
    // Negates has, while table_unlocked below asks owns. The two are not written as each other's
    // opposite, so one should not be swapped for the negation of the other.
    t.add("tables_never_unlocked", [](const Context&) { return !upgrades().has("MoreTables"); });
    t.add("table_unlocked", [](const Context&) { return upgrades().owns("MoreTables"); });
    t.add("mypad_unlocked", [](const Context&) { return profile().hasUpgrade("MyPad"); });
    t.add("vase_unlocked", [](const Context&) { return profile().hasUpgrade("Vase"); });
    t.add("mascot_unlocked", [](const Context&) { return upgrades().owns("ZuzuzMascot"); });
    t.add("warmer_activated", [](const Context&) { return upgrades().isActive("ZuzuzWarmer"); });
    // A last repair of 0 is what stands for no repair at all.
    t.add("oven_never_repaired", [](const Context&) { return profile().getLastOvenRepair() == 0; });
    // Holds only while decoration 162 is still locked and the MyPad is both owned and switched on.
    // Unlocking the decoration or deactivating the MyPad ends it.
    t.add("wiggly_ears_unlocked", [](const Context&) {
        return !profile().isDecorUnlocked(162) && profile().hasUpgrade("MyPad") &&
               profile().isUpgradeActivated("MyPad");
    });
    // The value names the decoration; the comparison is not looked at.
    t.add("decor_unlocked", [](const Context& c) { return profile().isDecorUnlocked(c.term.value); });
    // The not_purchased entries test whether the decoration is unlocked, not a record of a
    // payment, so an unlock by any route turns them off.
    t.add("warm_n_fuzzy_not_purchased", [](const Context&) { return !profile().isDecorUnlocked(175); });
    t.add("pot_gingerbread_not_purchased", [](const Context&) { return !profile().isDecorUnlocked(176); });
    t.add("chandelier_wreath_not_purchased", [](const Context&) { return !profile().isDecorUnlocked(177); });
    t.add("gold_ox_not_purchased", [](const Context&) { return !profile().isDecorUnlocked(196); });
    // Either of the two decorations is enough, and it must be activated, not merely unlocked.
    t.add("activated_bee_decor",
          [](const Context&) { return profile().isDecorActivated(222) || profile().isDecorActivated(224); });
    t.add("can_show_pot_decors", [](const Context&) {
        // Nothing else counts before the plant has been received.
        if (!profile().isPlantReceived("eggplant")) return false;
        const uint32_t harvests = profile().getPlantHarvestCount("eggplant");
        // A past harvest keeps the answer true even if the plant goes back to an early state. With
        // no harvest, state 1 is not enough and state 2 is.
        return harvests > 0 || profile().getPlantState("eggplant") > 1;
    });
    t.add("starter_bundle_available", [](const Context&) {
        const PlayerProfile& p = profile();
        const uint32_t offered = p.getStarterBundleTime();
        // The cheap reasons to refuse come first. An offer time of 0 means the bundle has not been
        // offered, and without this test the window below would be measured from zero.
        if (p.isStarterBundlePurchased() || ownsStarterBundleDecorations(p) || offered == 0) return false;
        const uint32_t now = getServerTime();
        // Both ends are exclusive. For an offer made at 1000000 the condition holds from 1000001
        // to 1172799 and is false again at 1172800.
        return offered < now && now < offered + kStarterBundleSeconds;
    });
}

void addGarden(NamedConditionTable& t) {
    // Makes exactly the same call as garden_needs_attention, so both names give the same answer
    // for the same garden state. A change meant for both has to be made twice.
    t.add("plant_needs_water",
          [](const Context&) { return GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), -1); });
    t.add("garden_needs_attention",
          [](const Context&) { return GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), -1); });
    t.add("plant_ready_3_days",
          [](const Context&) { return GardenGrowth::isNeglected(*PlayerProfile::getInstance()); });
    // A missing key also counts as not used, so this holds until the flag is first stored as true.
    t.add("not_used_speed_up", [](const Context&) { return !flag("counter_garden_use_speed_up"); });
    t.add("garden_has_seeds", [](const Context&) {
        // Types with a count of zero are passed over, and one type that is both in stock and
        // unlocked is enough. An empty store gives false.
        for (const auto& [seedType, count] : profile().getCounterGardenSeeds())
            if (count > 0 && GardenSeeds(*CSVManager::getInstance(), rules(), *RemoteConfig::getInstance(),
                                         *PlayerProfile::getInstance())
                                 .isUnlocked(seedType, false))
                return true;
        return false;
    });
    t.add("garden_seed_available", [](const Context& c) {
        // The value names the seed type, so only equality makes sense here. With any other
        // comparison the entry is false without a lookup. It passes true as the second argument
        // where garden_has_seeds passes false, so the two lookups are not interchangeable.
        return c.term.comparison == ConditionTerm::Equal &&
               GardenSeeds(*CSVManager::getInstance(), rules(), *RemoteConfig::getInstance(),
                           *PlayerProfile::getInstance())
                   .isUnlocked(c.term.value, true);
    });
    t.add("extra_bed_unlocked", [](const Context&) { return profile().isCounterGardenBedUnlocked(0); });
    t.add("eggplant_ready", [](const Context&) {
        const PlayerProfile& p = profile();
        // Each part must hold: the plant is grown, not withered, its tutorial unseen, and the vase
        // not active. The last watering must lie on an earlier day, so a plant watered on day 7 is
        // not ready on day 7 but can be on day 8.
        return p.getPlantState("eggplant") == kPlantGrown && !p.isPlantWithered("eggplant") &&
               !p.isPlantTutorialSeen("eggplant") &&
               static_cast<int64_t>(p.getPlantLastWateredDay("eggplant")) < rules().getDay() && !p.isVaseActive();
    });
    t.add("has_received_eggplant", [](const Context&) { return profile().isPlantReceived("eggplant"); });
    // The amount alone is not enough. The profile must also still be waiting for this revenue, so
    // the condition ends once that state is cleared.
    t.add("bodii_100_revenue_done", [](const Context&) {
        return profile().isBodiiWaitingFor100Revenue() &&
               profile().getBodii100RevenueCurrentAmount() > kBodiiRevenueTarget;
    });
    t.add("bodii_has_byed", [](const Context&) { return flag("SUMMER_21_BODII_HAS_BYED"); });
}

void addPlatformAndNews(NamedConditionTable& t) {
    // This entry and the next test one predicate and its negation, so a player is always in
    // exactly one of the two groups.
    t.add("abtest_bgroup",
          [](const Context&) { return settings_rules::isAbTestGroupB(*PlayerProfile::getInstance()); });
    t.add("abtest_agroup",
          [](const Context&) { return !settings_rules::isAbTestGroupB(*PlayerProfile::getInstance()); });
    t.add("not_enough_funds_has_quest", [](const Context&) {
        // The comparison is strict: funds equal to the threshold count as enough. The threshold
        // comes from the day rules at each evaluation, so it may move during play.
        return profile().getFunds() < DayRules(rules(), *PlayerProfile::getInstance()).getRatingFundsThreshold();
    });
    t.add("tutorial_active", [](const Context&) { return profile().isTutorialActive(); });
    t.add("has_not_tried_haptics", [](const Context&) { return !profile().hasTriedHaptics(); });
    t.add("early_access", [](const Context&) { return ServerAPI::getInstance()->isEarlyAccess(); });
    t.add("internet_connection", [](const Context&) { return ServerAPI::getInstance()->hasSession(); });
    t.add("not_chinese_language", [](const Context&) {
        const std::string code = language();
        // Both Chinese codes must be excluded, since testing one would let the other through.
        return code != "zh-CN" && code != "zh-TW";
    });
    t.add("not_korean_language", [](const Context&) { return language() != "ko"; });
    t.add("not_arabic_language", [](const Context&) { return language() != "ar"; });
    t.add("can_show_rainbow", [](const Context&) {
        const std::string code = language();
        // English is tested on the stored code, the rest on the normalized one. Traditional
        // Chinese passes here, while zh-CN reaches the end and gives false.
        if (code == "zh-TW" || isEnglishLanguage(storedLanguage())) return true;
        for (const char* shown : {"fr", "de", "it", "ja", "ko", "pt-BR"})
            if (code == shown) return true;
        return false;
    });
    t.add("genericHasRewards", [](const Context&) {
        return CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                     *PlayerProfile::getInstance());
    });
    t.add("genericFinished", [](const Context&) { return flag("generic_ev_finished"); });
    // The value is the news episode; the comparison is not looked at.
    t.add("has_seen_pnn",
          [](const Context& c) { return profile().getBool("HAS_SEEN_PNN_" + std::to_string(c.term.value), false); });
    // An episode with no stored key counts as not seen. A value of 12 reads the key
    // HAS_SEEN_PNN_12, so the number must match the one used when the episode is recorded.
    t.add("has_not_seen_pnn",
          [](const Context& c) { return !profile().getBool("HAS_SEEN_PNN_" + std::to_string(c.term.value), false); });
    t.add("pesto_twin_can_appear", [](const Context&) {
        // The remote switch is read first, so while it is off the topping is not looked at.
        return getRemoteConfigBool("PESTO_STORY_ENABLED") && toppings().isUnlockedById(kPestoSauce);
    });
    // Strictly more than a day must have passed, so exactly 86400 seconds is not yet enough. A
    // timer that was never started reads as 0 seconds and does not finish.
    t.add("pesto_event_timer_finish",
          [](const Context&) { return secondsSince("PESTO_EVENT_TIMER_STARTED") > kPestoTimerSeconds; });
}

}  // namespace questconditions_shop_detail

// The entry point for this group of conditions. A new group function has to be called here as
// well, or its names never reach the table.
void addShopConditions(NamedConditionTable& table) {
    namespace d = questconditions_shop_detail;
    d::addConstants(table);
    d::addNumbers(table);
    d::addToppings(table);
    d::addUpgradesAndDecor(table);
    d::addGarden(table);
    d::addPlatformAndNews(table);
}
