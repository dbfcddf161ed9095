#pragma once
// What a deep link the player followed opens at the counter, and the event column's button that must show for it
// to open: the generic events' popup (the Easter hunt's long one, the short ones of the other holidays), the pizza
// pass, the summer hub, the time attack's window, the winter skins, the Halloween map. Any other link opens
// nothing; the counter uses it up all the same.
#include <string>

struct CounterDeepLink {
    enum class Opens {
        Nothing,
        LongGenericEvent,
        ShortGenericEvent,
        ZuzuzPass,
        SummerHub,
        TimeAttack,
        WinterSkins,
        HalloweenMap
    };

    Opens opens = Opens::Nothing;
    // The event column's button the link needs ("" for none).
    std::string button;

    static CounterDeepLink forLink(const std::string& link);
};
