#pragma once
// What the counter's evening settles, handed the catalogue, the tables and the profile it reads: who comes after
// closing time besides the scheduled visitors (the delivery man with the tablet on day 1, the helper of a shop
// short of its rent on days 5 to 9), and the books closed at the day's end.
#include <vector>

#include "core/MadePizzaEntry.h"

class CSVManager;
class GameManager;
class PlayerProfile;

class CounterEvening {
public:
    enum class ClosingGuest { None, TabletDeliveryMan, LowMoneyHelper };
    // The day tag that brings the low-money helper.
    static constexpr const char* kLowMoneyTag = "too_low_money";

    CounterEvening(const GameManager& catalogue, const CSVManager& tables, PlayerProfile& profile)
        : catalogue_(catalogue), tables_(tables), profile_(profile) {}

    // Who comes at closing time on `day`. The tablet is bought as the delivery man's purchase when he comes.
    ClosingGuest closingGuest(int day);
    // The day's books: the warmer's wear (an unused warmer does not wear), the day's scores, the day number
    // advanced, the day's pizzas saved.
    void closeBooks(const std::vector<float>& ratings, const std::vector<MadePizzaEntry>& madePizzas);
    // The day's session is committed when the funds cover the rent; below it the session stays open for the
    // night to settle. True when it was committed.
    bool commitIfRentPaid();

private:
    const GameManager& catalogue_;
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
