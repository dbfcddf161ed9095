#pragma once
// The day's generic customers: the pool of customer figures drawn from the sprite-sheet table (the season's
// outfits swapped in) and who of them comes next. The pool lasts the run (the counters, the visit table and the
// news show all draw from it), so it is one shared instance; its methods take the tables and the profile they
// read.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

class GameManager;
class PlayerProfile;
class QuestSystem;
class RemoteConfig;

// What a customer's sprite-sheet name says about what they order.
struct CustomerTraits {
    bool refusesMeat = false;     // "f034", "f041": no pepperoni, sausage, bacon or ham
    bool usesWheelchair = false;  // "f040": refuses dialogs marked "not_wheelchair"
    bool isChild = false;         // "b...": refuses dialogs marked "not_child"
    static CustomerTraits fromId(const std::string& customerId);
};

class CustomerPool : public engine::Singleton<CustomerPool> {
public:
    // Refills the pool for today from the game's sprite-sheet table (seasonal outfits swapped in, by the remote
    // configuration's calendar) and shuffles it.
    void build(const GameManager& game, const RemoteConfig& config, const PlayerProfile& profile);
    // The next customer of the pool who may come now (the visit table says who is busy); "" (and a log line)
    // when the pool is empty or nobody of one round may come.
    std::string next(QuestSystem& visits);
    // The pool as built, and where the next draw starts.
    const std::vector<std::string>& customers() const { return customers_; }
    uint32_t cursor() const { return cursor_; }
    // Lays out a pool by hand, the next draw starting at `cursor`.
    void setCustomers(std::vector<std::string> customers, uint32_t cursor);

private:
    friend class engine::Singleton<CustomerPool>;
    CustomerPool() = default;

    std::vector<std::string> customers_;
    uint32_t cursor_ = 0;
};
