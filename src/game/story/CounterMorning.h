#pragma once
// What the counter's morning settles before the shop opens, handed the catalogue, the tables and the profile it
// reads: the repairs of older saves and the upgrades that come with the story, the oven's spark, the funnel
// point the morning marks, the failed challenge the day replays after, and what the street and the weather
// look like.
#include <cstdint>
#include <optional>
#include <string>

class CSVManager;
class GameManager;
class PlayerProfile;

class CounterMorning {
public:
    // On the story's busy days the crowd waits behind its barriers from the opening on, at this level.
    static constexpr int kCrowdOpeningLevel = 12;

    CounterMorning(GameManager& catalogue, const CSVManager& tables, PlayerProfile& profile)
        : catalogue_(catalogue), tables_(tables), profile_(profile) {}

    // The pepperoni from day 2 (the day's customers order it), the basic toppings of the story, the stacked
    // counter that chicken brings (an older save that bought chicken lacks it), and the tablet, which the
    // delivery man brings as a purchase on day 2.
    void settleUpgrades(int day);
    // A stock of the summer event's topping unlocks it.
    void unlockEventTopping();
    // The second of the day the worn oven sparks at, or -1 for an oven in good condition.
    int ovenSparkSecond(int day) const;
    // The funnel point of the first week's mornings, or -1 on the others.
    static int firstWeekFunnelPoint(int day);
    // The chapter-3 progress, as a funnel point, when it moved since the day before.
    std::optional<int32_t> chapter3FunnelPoint() const;
    // The first mark a failed challenge left ("stewards_failed", "peppertiti_failed", "autumn_quest_failed",
    // "vday22_quest_failed", in that order), cleared in the saved profile too; "" when none is set.
    std::string takeFailedChallenge();
    // Whether a crowd waits in the street on the story stage `stage`.
    static bool crowdWaits(int stage);
    // In the winter season it snows on three mornings in ten (drawn from the shared generator).
    static bool snowsThisMorning();

private:
    GameManager& catalogue_;
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
