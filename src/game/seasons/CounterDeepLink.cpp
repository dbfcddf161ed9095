/*
 * Compares a link's text with fixed names and returns the matching popup together with its button.
 * The match is exact and case-sensitive, so "Easter23" falls through to the defaults: Nothing and
 * no button.
 */
#include "game/seasons/CounterDeepLink.h"

#include <algorithm>
#include <iterator>

CounterDeepLink CounterDeepLink::forLink(const std::string& link) {
    // The generic events' links open the event's popup while the column shows the event's button.
    static const char* const kShortEventLinks[] = {"vday22",       "stpatricks23", "earth23",
                                                   "mothersday23", "childrens23",  "autumn22"};
    // Kept out of the list above because it opens the long popup, though it needs the same button.
    if (link == "easter23") return {Opens::LongGenericEvent, "GENERIC_EVENT"};
    if (std::find(std::begin(kShortEventLinks), std::end(kShortEventLinks), link) != std::end(kShortEventLinks))
        return {Opens::ShortGenericEvent, "GENERIC_EVENT"};
    if (link == "pizzapass1") return {Opens::ZuzuzPass, "ZUZUZ_PASS_ENTRANCE"};
    if (link == "summer23") return {Opens::SummerHub, "SUMMER_23"};
    if (link == "grandpi1") return {Opens::TimeAttack, "RECURRING_EVENT"};
    if (link == "winter22") return {Opens::WinterSkins, "WINTER_22"};
    if (link == "halloween23") return {Opens::HalloweenMap, "HALLOWEEN"};
    return {};
}
