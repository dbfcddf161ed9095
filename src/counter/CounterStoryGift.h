#pragma once
// What a visitor's story gift gives at the counter ("do:item_gift:<key>"): counter-garden seeds, Zaror's own pizza
// box, a decoration, and the row of icons the gift popup shows with the sheets they are drawn from. A plain value
// made from the gift's story key; the counter grants it and shows its row in the gift popup.
#include <string>
#include <utility>
#include <vector>

struct CounterStoryGift {
    // Zaror's own pizza box, a gift from his larger orders.
    static constexpr int kZarorBox = 32;

    int seedAmount = 0;                              // added to each listed seed type
    std::vector<int> seeds;                          // the counter garden's seed types raised
    bool zarorBox = false;                           // box 32 unlocked and made current
    int decoration = 0;                              // equipped when not 0
    std::vector<std::string> sheets;                 // loaded for the icons, given back when the popup closes
    std::vector<std::pair<std::string, int>> icons;  // the popup's row: each icon and its amount

    // The gift of a story key; an unknown key gives nothing and has an empty row.
    static CounterStoryGift forKey(const std::string& key);
    // Books the gift into the profile and the decoration catalogue: the seeds raised, the box unlocked and made
    // current, the decoration equipped. True when the shop's look changed, so the shop must be drawn again.
    bool grant() const;
};
