#pragma once
// The sheets the day's counter loads as it builds, read from the player's profile: the shop's street and
// chapter pictures, the pizza box, the decorations in use, the kitchen with its oven, warmer and the topping
// bins the day offers, the tablet, and the pizza pass while its button shows. The news (and the title's Play on the first day) queue this list on the
// sheet preload so the counter finds its pictures ready. The pieces that share a rule with the list (the
// chapter's street, a decoration's sheets, a topping bin, the tablet, the counter's pot and vase) name their
// sheets through it; the kitchen's oven and warmer follow the kitchen's own choice, which the counter's sheet
// test checks by building seeded counters after this list and finding nothing left to load.
#include <string>
#include <vector>

struct DecorItemInfo;

class CounterSheets {
public:
    // Every sheet the counter built now for this profile would load, each named once, in build order.
    static std::vector<std::string> forProfile();

    // The street picture's sheet of a story chapter; empty for a chapter without one.
    static std::string chapterInteriorSheet(int chapter);
    // The sheets a placed shop decoration loads: its own extra sheet, then the words of its tags (a tablet
    // case's tags name its case, which the tablet loads, and "NEON" names no sheet).
    static std::vector<std::string> decorationSheets(const DecorItemInfo& item);
    // The sheet of the bin of the topping with this code.
    static std::string toppingSheet(const std::string& toppingCode);

    // Sheets a piece of the counter always loads.
    static constexpr const char* kTabletSheet = "MyPad UI Sprites";
    static constexpr const char* kPlantPotSheet = "Counter Plant Pot Sprites";
    static constexpr const char* kVaseSheet = "Counter Plant Vase Sprites";
    static constexpr const char* kPlantAuxSheet = "Counter Plant Aux Sprites";
    // The pizza pass's own sheet, kept for the day while the counter shows the pass's button.
    static constexpr const char* kPassSheet = "ZuzuzPass";
};
