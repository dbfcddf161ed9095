/*
 * Works out which toppings get a container, whether each stands with the sauces or in the row, and
 * how many extra spots a row of a given size calls for. Counting and choosing walk the same kind
 * of day list and share one test for the split between sauces and row. No function keeps state
 * between calls; the answers rest on the arguments alone.
 */
#include "game/orders/ContainerToppings.h"

#include <algorithm>
#include <string>

#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace container_toppings_detail {

constexpr int kCheese = 2;
constexpr int kPepperoni = 3;
constexpr int kEggplant = 14;
constexpr int kJalapeno = 20;
constexpr int kZucchini = 28;

bool standsWithSauces(const container_toppings::Topping& topping, const container_toppings::Setup& setup) {
    return topping.sauce || (setup.stackedCounter && topping.id == kCheese);
}

}  // namespace container_toppings_detail

namespace container_toppings {

// The chapter 4 tests stay true as the progress number grows, while the chapter 5 ones match exact
// steps and turn false again at any other step.
bool isStoryUnlocked(int toppingId, const PlayerProfile& profile) {
    namespace d = container_toppings_detail;
    const uint32_t chapter4 = profile.getChapter4Progress();
    switch (toppingId) {
    case 18: return chapter4 >= 11;
    case 19: return chapter4 >= 21;
    case d::kJalapeno: return chapter4 >= 26;
    case 27: return profile.getStoryProgress("Ch5") == "act1_octavia_conv3";
    case d::kZucchini: {
        const std::string step = profile.getStoryProgress("Ch5_Revovure");
        return step == "act2_octavia_conv6" || step == "act2_revovure_conv4";
    }
    case kLastRealTopping: return profile.getStoryProgress("Ch5_Cicero") == "act2_cicero_conv6";
    // The plant has to be at state 4 or more and not withered, so withering takes this unlock
    // away.
    case d::kEggplant: return !profile.isPlantWithered("eggplant") && profile.getPlantState("eggplant") >= 4;
    default: return false;
    }
}

bool isOfferedToday(int toppingId, bool ownedOnly, const PlayerToppings& toppings, const PlayerProfile& profile) {
    // With ownedOnly set, neither availability nor the story can add a topping.
    if (ownedOnly) return toppings.isOwned(toppingId);
    return toppings.isAvailable(toppingId) || isStoryUnlocked(toppingId, profile);
}

int countRowContainers(const std::vector<Topping>& day, const Setup& setup) {
    namespace d = container_toppings_detail;
    int rowCount = 0;
    for (const Topping& topping : day) {
        const int t = topping.id;
        const bool apart = d::standsWithSauces(topping, setup);
        // Given toppings count here whatever their offered flag says; with unlockedToppings set
        // they go through the same tests as the rest.
        if (setup.given.count(t) && !setup.unlockedToppings) {
            if (!apart) ++rowCount;
            continue;
        }
        const bool excluded = (setup.noEggplant && t == d::kEggplant) || (setup.noToppingsFrom14 && t >= 14) ||
                              (setup.onlyGiven && !setup.given.count(t));
        if (excluded || apart) continue;
        if (topping.offered) ++rowCount;
    }
    if (setup.firstDay) ++rowCount;  // the locked pepperoni container
    return rowCount;
}

Choice chooseContainers(const std::vector<Topping>& day, const Setup& setup) {
    namespace d = container_toppings_detail;
    Choice choice;
    for (const Topping& topping : day) {
        const int t = topping.id;
        // A given topping skips the bars and the offered flag, so onlyGiven shuts out just the
        // others.
        bool gets = setup.given.count(t) > 0;
        if (!gets) {
            const bool barred = (setup.noEggplant && t == d::kEggplant) || (setup.noToppingsFrom14 && t >= 14) ||
                                (setup.noToppingsFrom18 && t >= 18) || setup.onlyGiven;
            gets = !barred && topping.offered;
        }
        if (!gets) continue;
        if (d::standsWithSauces(topping, setup)) choice.sauces.push_back(t);
        else choice.toppings.push_back(t);
    }
    // Added only if absent, so pepperoni never gets a second container, and before the sort so
    // that it lands in id order.
    if (setup.firstDay &&
        std::find(choice.toppings.begin(), choice.toppings.end(), d::kPepperoni) == choice.toppings.end())
        choice.toppings.push_back(d::kPepperoni);
    std::sort(choice.sauces.begin(), choice.sauces.end());
    // Sauces then run from high id to low: 1, 2 becomes 2, 1.
    if (setup.stackedCounter) std::reverse(choice.sauces.begin(), choice.sauces.end());
    std::sort(choice.toppings.begin(), choice.toppings.end());
    return choice;
}

int extraSpots(int rowContainers, bool stackedCounter, bool bigCounter) {
    if (rowContainers <= 2) return 0;
    if (bigCounter) return 2;
    // Whole-number division sets the threshold. A stacked counter gains its spot at 7 containers
    // (6 / 6 = 1, but 5 / 6 = 0 for 6), the plain one at 4 (2 / 2 = 1, but 1 / 2 = 0 for 3). The
    // cap below keeps longer rows at one.
    const int spots = stackedCounter ? (rowContainers - 1) / 6 : (rowContainers - 2) / 2;
    return std::min(spots, 1);
}

}  // namespace container_toppings
