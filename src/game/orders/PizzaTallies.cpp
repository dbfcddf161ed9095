/*
 * Turns one made pizza into lists of counter names and quest types, and stored counters into
 * achievement percentages. tallyOf only collects and writes nothing to the profile, so the caller
 * has to raise the named counters itself. mainToppingProgress reads such counters back from the
 * profile, which means the pizza just served shows in the percentage only if its tally was booked
 * first. The counter names are the link between the two and must be spelled alike in the topping
 * tables and the achievement table.
 */
#include "game/orders/PizzaTallies.h"

#include <utility>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"

namespace pizza_tallies_detail {

// Pizza counters by topping, in the order they are counted. The cheese counter's second letter is the Cyrillic
// "с" (U+0441), as saved profiles and the achievement table spell it.
constexpr const char* kCheeseCounter = "total_\xd1\x81heese_pizzas";
// Row order is output order, which is why 8 stands before 7; sorting the rows by id would change
// the order of Tally::counters.
constexpr std::pair<int32_t, const char*> kToppingCounters[] = {
    {3, "total_pepperoni_pizzas"}, {4, "total_sausage_pizzas"}, {5, "total_mushroom_pizzas"},
    {6, "total_olive_pizzas"},     {8, "total_pepper_pizzas"},  {7, "total_onion_pizzas"},
    {10, "total_pineapple_pizzas"}};
// Counted after the wheat-dough counter.
constexpr std::pair<int32_t, const char*> kLaterToppingCounters[] = {
    {12, "total_ham_pizzas"},       {9, "total_bacon_pizzas"},    {11, "total_anchovy_pizzas"},
    {13, "total_basil_pizzas"},     {15, "total_shrimp_pizzas"},  {16, "total_corn_pizzas"},
    {17, "total_chicken_pizzas"},   {19, "total_tomato_pizzas"},  {20, "total_jalapeno_pizzas"},
    {18, "total_garlic_pizzas"},    {27, "total_fig_pizzas"},     {28, "total_zucchini_pizzas"},
    {29, "total_artichoke_pizzas"}, {14, "total_eggplant_pizzas"}};
constexpr int kBlankMain = 30;
constexpr int kSupremeMain = 31;

// Store achievements by a pizza's main topping: (main topping, internal name, the counter behind it).
struct MainToppingAchievement {
    int mainTopping;
    const char* achievement;
    const char* counter;
};
constexpr MainToppingAchievement kMainToppingAchievements[] = {
    {2, "ACH_CHEESE_PLEASE", kCheeseCounter},
    {3, "ACH_THE_SPICE_CREW", "total_pepperoni_pizzas"},
    {4, "ACH_SAUS", "total_sausage_pizzas"},
    {5, "ACH_SUPER_MUSHROOM_BROS", "total_mushroom_pizzas"},
    {6, "ACH_I_LIVE_FOR_OLIVE", "total_olive_pizzas"},
    {7, "ACH_TURNIP_ZUZUZ", "total_onion_pizzas"},
    {8, "ACH_DING_DONG", "total_pepper_pizzas"},
    {9, "ACH_BREAKFAST_ZUZUZ", "total_bacon_pizzas"},
    {10, "ACH_ZUZUZ_PINEAPPLE_APPLE_ZUZUZ", "total_pineapple_pizzas"},
    {11, "ACH_UNDER_THE_SEA", "total_anchovy_pizzas"},
    {12, "ACH_OINK", "total_ham_pizzas"},
    {13, "ACH_GREEN_DREAM", "total_basil_pizzas"},
    {15, "ACH_SEA_FRUIT", "total_shrimp_pizzas"},
    {16, "ACH_GRAIN_VEGGIE_FRUIT", "total_corn_pizzas"},
    {17, "ACH_WINNER_DINNER", "total_chicken_pizzas"},
    {30, "ACH_ZA", "total_blank_pizzas"},
};
// Pizzas of one main topping that complete its achievement.
constexpr uint32_t kPizzasForAchievement = 25;

// Daily-quest types.
constexpr int32_t kPutCheeseQuest = 17;
constexpr int32_t kPutSauceQuest = 18;
// The two sauces a pizza may carry besides the generic one.
constexpr int32_t kTomatoSauce = 0, kPestoSauce = 1;

constexpr int32_t kShrimp = 15;
constexpr size_t kGoodShrimpPieces = 9;
constexpr float kGoodShrimpAverage = 80.0f;
constexpr int32_t kFig = 27;

}  // namespace pizza_tallies_detail

namespace pizza_tallies {

Tally tallyOf(const MadePizza& pizza) {
    namespace d = pizza_tallies_detail;
    Tally tally;
    // Calling an empty std::function throws, so a MadePizza without hasTopping is treated as
    // having no toppings.
    const auto has = [&pizza](int32_t topping) { return pizza.hasTopping && pizza.hasTopping(topping); };
    if (has(ToppingInfo::kCheese)) {
        tally.counters.emplace_back(d::kCheeseCounter);
        tally.quests.push_back(d::kPutCheeseQuest);
    }
    // One push for the whole condition: a pizza with both sauces still makes a single step of the
    // sauce quest.
    if (has(ToppingInfo::kSauceGroup) || has(d::kTomatoSauce) || has(d::kPestoSauce))
        tally.quests.push_back(d::kPutSauceQuest);
    // Each topping present counts by itself, whatever the main topping is: a pizza with 3 and 5 on
    // it raises both the pepperoni and the mushroom counter.
    for (const auto& [topping, counter] : d::kToppingCounters)
        if (has(topping)) tally.counters.emplace_back(counter);
    if (pizza.wheatDough) tally.counters.emplace_back("total_wheat_pizzas");
    for (const auto& [topping, counter] : d::kLaterToppingCounters)
        if (has(topping)) tally.counters.emplace_back(counter);
    if (pizza.halfAndHalf) tally.counters.emplace_back("total_half_pizzas");
    if (pizza.mainTopping == d::kBlankMain) tally.counters.emplace_back("total_blank_pizzas");
    if (pizza.mainTopping == d::kSupremeMain) tally.counters.emplace_back("total_supreme_pizzas");
    if (pizza.wellRatedSpecial) tally.counters.emplace_back("total_special_pizzas");
    return tally;
}

std::optional<AchievementProgress> mainToppingProgress(const PlayerProfile& profile, int mainTopping) {
    namespace d = pizza_tallies_detail;
    // A main topping without a row gives no progress even if tallyOf counts it: 31 raises the
    // supreme counter but ends at nullopt here.
    for (const d::MainToppingAchievement& row : d::kMainToppingAchievements) {
        if (row.mainTopping != mainTopping) continue;
        const uint32_t made = profile.getStoryVariable(row.counter);
        // Multiplying first keeps the integer division from dropping the fraction: 7 pizzas give
        // 700 / 25 = 28, while 7 / 25 would be 0. The result is not capped, so 30 pizzas give 120.
        return AchievementProgress{row.achievement, float(made * 100 / d::kPizzasForAchievement)};
    }
    return std::nullopt;
}

bool isGoodShrimpPizza(size_t shrimpPieces, float orderAverage) {
    namespace d = pizza_tallies_detail;
    // The bounds differ: exactly nine pieces are enough, but an average of exactly 80 is not.
    return shrimpPieces >= d::kGoodShrimpPieces && orderAverage > d::kGoodShrimpAverage;
}

int32_t shrimpTopping() { return pizza_tallies_detail::kShrimp; }
int32_t figTopping() { return pizza_tallies_detail::kFig; }

}  // namespace pizza_tallies
