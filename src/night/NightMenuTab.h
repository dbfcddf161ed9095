#pragma once
// One button of the night menu's category column: its caption, whether it wears the "new" mark, its two icon
// frames and the key of the panel behind it. A plain value: the night scene makes one per category it shows, in
// the column's order, and hands the list to its category column. The key is also how other screens open the
// night scene on a panel ("GARDEN_SEEDS" from the pause menu).
#include <string>
#include <vector>

struct NightMenuTab {
    std::string title;
    bool newMark = false;
    std::string pressedIcon;
    std::string icon;
    std::string key;

    // The main categories, each with its fixed key and frames; the caller gives the caption and the mark.
    static NightMenuTab dlcs(bool newMark);
    static NightMenuTab toppings(bool newMark);
    static NightMenuTab upgrades(bool newMark);
    static NightMenuTab repairs(bool newMark);
    static NightMenuTab decorations(bool newMark);
    static NightMenuTab garden(bool newMark);
    static NightMenuTab gadgets(bool newMark);
    // Mother's Day flowers: one icon for both looks.
    static NightMenuTab flowers(bool newMark);

    // Every main category key, in the column's order.
    static const std::vector<std::string>& columnOrder();
};
