#pragma once
// Which toppings get a container on the kitchen's prep table, and how much table that takes. A topping the scene
// asked for always gets one; any other must be offered today (owned, when the scene shows the unlocked toppings,
// else available or handed over by the story) and not barred by the scene's options. Sauces (and, on the stacked
// counter, the cheese) stand in the first column; the rest fill the topping rows. On the first day the pepperoni
// container stands there locked whatever the day offers.
#include <set>
#include <vector>

class PlayerProfile;
class PlayerToppings;

namespace container_toppings {

// The real toppings run from 0 to this id; the ids above are doughs and markers.
inline constexpr int kLastRealTopping = 29;

// What the kitchen was made with.
struct Setup {
    std::set<int> given;            // the toppings the scene asked for
    bool noEggplant = false;        // no container for topping 14
    bool noToppingsFrom14 = false;  // none for ids 14 and above
    bool noToppingsFrom18 = false;  // none for ids 18 and above (when chosen, not when counted)
    bool onlyGiven = false;         // only the given toppings get containers
    bool unlockedToppings = false;  // containers follow the owned toppings, not today's
    bool stackedCounter = false;    // the cheese stands with the sauces
    bool firstDay = false;          // the locked pepperoni container
};

// What the day says of one topping.
struct Topping {
    int id = 0;
    bool sauce = false;    // of the sauce group
    bool offered = false;  // offeredToday
};

// The story toppings whose containers show today whatever the day's availability.
bool isStoryUnlocked(int toppingId, const PlayerProfile& profile);
// Owned (when only the owned toppings count), else available or unlocked by the story.
bool isOfferedToday(int toppingId, bool ownedOnly, const PlayerToppings& toppings, const PlayerProfile& profile);

// How many containers stand in the topping rows (the sauces, and the stacked counter's cheese, stand apart).
int countRowContainers(const std::vector<Topping>& day, const Setup& setup);

struct Choice {
    std::vector<int> sauces;    // the first column's, top first
    std::vector<int> toppings;  // the rows', by id
};
Choice chooseContainers(const std::vector<Topping>& day, const Setup& setup);

// Pizza spots beyond the first: the big counter gives two; else one once the rows hold more than three
// containers (more than six on the stacked counter).
int extraSpots(int rowContainers, bool stackedCounter, bool bigCounter);

}  // namespace container_toppings
