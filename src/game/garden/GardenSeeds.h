#pragma once
// Which garden seeds may be planted and offered, and what they are called. The chapter-4 lessons unlock
// garlic, tomato and jalapeno as they run; the summer event lends the avocado to players who received it; every
// other seed follows its crop topping. A plain object over the plant table, the topping catalogue, the remote
// configuration (the summer event's switch) and the profile; made where the question is asked.
#include <cstdint>
#include <string>

class CSVManager;
class GameManager;
class PlayerProfile;
class RemoteConfig;

class GardenSeeds {
public:
    GardenSeeds(const CSVManager& tables, const GameManager& toppings, const RemoteConfig& config,
                const PlayerProfile& profile)
        : tables_(tables), toppings_(toppings), config_(config), profile_(profile) {}

    // Whether a seed type may be planted and offered. `strict` refuses the avocado the summer event lends.
    bool isUnlocked(int32_t seedType, bool strict) const;
    // A seed type's display name; empty for a seed without one.
    std::string name(int32_t seedType) const;

private:
    const CSVManager& tables_;
    const GameManager& toppings_;
    const RemoteConfig& config_;
    const PlayerProfile& profile_;
};
