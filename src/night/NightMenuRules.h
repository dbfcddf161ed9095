#pragma once
// The night menu's rules that need no scene: what the menu opens with (the first night's hold until pepperoni
// is bought, the category badges), which category wears the lock tonight and for how many nights, the "play
// more" notice, the toppings button's badge on the offer night, the mouse wheel's step over a list, and the
// geometry of the menu's frame and category column on any screen. The night scene asks these as it builds its
// column and answers presses; the tests check them as tables.
#include <cstdint>
#include <string>

#include "core/DecorItemInfo.h"

class NightMenuRules {
public:
    static constexpr int32_t kPepperoniId = 3;

    // What the menu opens with on a night.
    struct Flags {
        // Night 1 at a day's end holds the player until pepperoni is bought, if the funds can pay for it.
        bool toppingPurchaseRequired = false;
        // From chapter-3 step 3 the night holds the player until the pizza warmer is bought, but only one who
        // can pay for it; a poorer shop goes on, and the next morning's news hands the warmer over.
        bool warmerPurchaseRequired = false;
        bool toppingsBadge = false;
        bool repairsBadge = false;
        bool decorationsBadge = false;
        // A gadget comes on sale at exactly tonight's chapter-4 progress; the flowers tab is on.
        bool gadgetsBadge = false;
        bool flowersBadge = false;
    };
    static Flags flagsFor(int32_t night, bool shopOnly);
    // Whether the story waits for the pizza warmer tonight (chapter-3 step 3 or later, not owned) and the funds
    // and gems can pay for it now.
    static bool warmerPurchaseRequired(bool shopOnly);
    static constexpr const char* kWarmerUpgrade = "ZuzuzWarmer";

    // The category whose button carries the lock on `night` ("" for none), and the nights until it opens.
    static std::string lockedCategoryOn(int32_t night);
    static int32_t lockedNightsLeft(const std::string& key, int32_t night);
    // The "play more" text for that many nights.
    static std::string playMoreToUnlockText(int32_t nights);
    // Whether the toppings button shows its badge: `night` is the Revovure offer night and one of the six basic
    // toppings is still locked.
    static bool hasToppingsNotification(int32_t night);
    // The decoration tab of our catalogue that holds what a shop tab key names: callers (the title's popups,
    // the pause menu) ask for tabs by what they sell ("COUNTERS", "WINDOWS", "SKINS_DIALOGUE" ...), while the
    // catalogue groups them coarser ("DECORATION", "DIALOGUE_BUBBLE" ...). Any other key comes back unchanged.
    static std::string catalogueTabFor(const std::string& key);
    // Whether the piece belongs to the group a shop tab key of the shop's dressing names ("COUNTERS",
    // "WINDOWS", "VASES" ...): the tab opens with the group's first piece in view. False for any other key.
    static bool isInDecorationGroup(const std::string& key, const DecorItemInfo& item);
    // The wheel's step in percent for a view of `viewExtent` over content of `innerExtent`.
    static float wheelStepPercent(float viewExtent, float innerExtent);

    // The height of the menu's frame (its panels and the category side bar) on a screen of that size.
    static float menuPanelHeight(float screenWidth, float screenHeight);
    // The width of the side bar that holds the category column, in a frame `panelHeight` tall.
    static float sideBarWidth(float panelHeight);
    // The scale of the category buttons whose frame is `frameHeight` high, so that they fit the side bar.
    static float categoryButtonScale(float panelHeight, float frameHeight);
    // Where the category column puts `categories` buttons `buttonHeight` tall in a column `columnHeight` tall:
    // the gap before each button (and after the last), and the room above the first gap. The gaps share the
    // height evenly, up to a comfortable most; what is left over is split above and below, so a short column
    // sits in the bar's middle. Only a column that cannot fit with the least gap runs past its end (and scrolls).
    struct ColumnLayout {
        float spacing = 0.0f;
        float topMargin = 0.0f;
    };
    static ColumnLayout categoryColumnLayout(float columnHeight, float buttonHeight, int32_t categories);
};
