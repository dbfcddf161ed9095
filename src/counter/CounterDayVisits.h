#pragma once
// The scripted visits of one counter day, as the counter asks the visit scheduler for them: before opening
// (slot 0) the priority visits, then the first visit of the day (slot 3), the visits that must be first among
// the timed ones (slot 4) and the rest of the day (slot 1), and at closing time the after-hours visits (slot
// 2). A plain value the counter builds in its set-up, so the day's plan can be checked without the scene.
#include <string>
#include <vector>

#include "game/VisitDefinition.h"

struct CounterDayVisits {
    std::vector<VisitDefinition> priorityVisits;  // before opening, in order
    std::vector<VisitDefinition> plainVisits;     // the first of the day
    std::vector<VisitDefinition> timedVisits;     // spread over the day: slot 4 first, then slot 1
    std::vector<VisitDefinition> closingVisits;   // after closing
    // Toppings the shop does not offer yet that a customer asks for today, spread over the day (one may stand
    // twice): the early story's topping suggestions drawn for the day.
    std::vector<int> toppingCustomers;

    // The day's tags, which count as holding conditions for the day's visits: "shop_robbered",
    // "shop_infested", "rainy_day", "tutorial".
    static std::vector<std::string> dayTags(bool robbed, bool infested);

    // The counter's set-up: sets the game rules' day flags (the chapter-3 finale, the avocado at opening), gives
    // the player the pepperoni from day 2 (the day's customers order it) and the story's upgrades (the bigger
    // counter in chapter 2), moves visit counts of older saves to their visits, asks for the day's visits and books
    // their characters as today's, so no walk-in customer wears the same look; then draws the day's topping
    // customers.
    static CounterDayVisits build(int day, const std::vector<std::string>& tags);
    // At closing time: the day's after-hours visits (with the day's tags), appended to closingVisits.
    void addClosingVisits(int day, const std::vector<std::string>& tags);
    // The garden's first lesson comes alone: when "Garden_Tutorial1" is among the priority visits but not
    // first, every other priority visit (an opening delivery man too) is dropped. First in line, it keeps them.
    static void keepOnlyGardenTutorial(std::vector<VisitDefinition>& priorityVisits);
    // Every visit of the plan, in the order the slots were asked for (priority, plain, timed, closing).
    std::vector<VisitDefinition> all() const;
};
