#pragma once
// One line of the made-pizza history: a pizza's code text (written with the default slice count, so
// pizzas that differ only in their slicing share a line) and how often it was made on the last played day.
// The counter fills a list of these at the end of a day; PlayerProfile::saveMadePizzas keeps it on disk.
#include <cstdint>
#include <string>

struct MadePizzaEntry {
    std::string code;
    uint32_t count = 0;

    bool operator==(const MadePizzaEntry&) const = default;
};
