#pragma once
// The garden's beds over time: plants grow and gather weeds while the player is away, and the questions the rest
// of the game asks about the beds (a bed empty or needing attention, the next plant ready). A plain object over
// the plant table and the profile that stores the beds; the garden scenes make one when they update the beds.
// Every update starts from the plant table's row of the slot's seed, so a slot always grows by today's table.
#include <cstdint>

class CSVManager;
class PlayerProfile;
struct GardenBeds;

class GardenGrowth {
public:
    GardenGrowth(const CSVManager& tables, PlayerProfile& profile) : tables_(tables), profile_(profile) {}

    // Grows every planted slot by the elapsed seconds (none when the clock went back), rolls its weeds, and
    // stores the beds with the server time as their last update.
    void updatePlants(GardenBeds& beds, int32_t elapsedSeconds) const;

    // The questions below read the stored beds. A bed is 0-3, or -1 for every bed.
    // Some planted slot of the bed is neither growing nor healthy.
    static bool bedNeedsAttention(const PlayerProfile& profile, int bed);
    // No slot of the bed is planted; a bed that does not exist is empty.
    static bool isBedEmpty(const PlayerProfile& profile, int bed);
    // Seconds until the first growing plant is ready; -1 when nothing grows.
    static int32_t shortestGrowthTimer(const PlayerProfile& profile);
    // The garden needed attention at the last day change and has not been visited for three days or more.
    static bool isNeglected(const PlayerProfile& profile);

private:
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
