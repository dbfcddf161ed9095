#pragma once
// What a served order brings at the counter besides its judging: the stewards' bonus for a challenge passed in
// few tries, the Easter egg a good order may drop into the tip jar, the dating couple's bit of a couple's visit
// and the tutorial's funnel point of a finished order. Plain rules over what the counter hands in; the counter
// stages what they decide (the tip jar, the egg, the analytics call).
#include <cstdint>
#include <optional>
#include <string>

class PlayerProfile;

class ServedOrderExtras {
public:
    // The bonus a steward's visit adds to the tip when the order scores "OK" or better: 2000, 1000 or 500 by the
    // number of earlier tries at its challenge (from the profile), nothing after three tries or for any other
    // visit.
    static int32_t stewardBonus(const PlayerProfile& profile, const std::string& dialogueId, bool okOrBetter);
    // Whether the order drops an Easter egg: while the Easter event runs, for an "OK" order or better, one time in
    // two (a draw from the shared generator, made only for such an order), from day 3 on.
    static bool dropsEasterEgg(bool easterRunning, bool okOrBetter, int day);
    // The dating couple's bit (1 to 4) of a visit by that character number; 0 for anyone else.
    static int datersBit(int visitNumber);
    // The funnel point the tutorial's visit marks when its order is finished; none for any other visit.
    static std::optional<int> finishedFunnelPoint(const std::string& visitId);
};
