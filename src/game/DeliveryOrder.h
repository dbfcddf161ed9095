#pragma once
// One delivery order of the day (DeliveryManager): one to three pizzas of the recipe catalogue, a fixed fee plus
// the pizzas' prices, and a due time within the day. A plain value.
#include <cstdint>
#include <string>
#include <vector>

struct DeliveryOrder {
    // States, as the tablet's delivery app shows them.
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kDue = 1;  // accepted, and its due time has passed
    static constexpr int32_t kOffered = 2;
    static constexpr int32_t kMissed = 3;  // its due time passed while it was only offered
    static constexpr int32_t kDelivered = 4;

    int32_t index = 0;                // 0, 1 or 2: its place in the day
    std::vector<std::string> pizzas;  // the recipes' translated titles, one per pizza
    int32_t payment = 0;              // money in hundredths
    int32_t state = kOffered;
    float dueTime = 0;       // a fraction of the day's length
    float reminderTime = 0;  // one in-game hour before the due time
    bool reminderPending = true;
};
