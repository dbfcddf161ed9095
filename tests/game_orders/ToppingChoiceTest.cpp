// Whether a topping may be taken up from its container, and what is said when not.
#include <gtest/gtest.h>

#include "game/orders/ToppingChoice.h"

namespace {

using topping_choice::Refusal;
using topping_choice::Standing;

TEST(ToppingChoice, UnavailableToppingsAreRefusedWithTheirOwnLine) {
    struct Case {
        const char* what;
        int32_t id;
        // Filled by position: available, asked for, garden topping, stock left, first day.
        // Swapping two of the flags still compiles, so check the order when adding a row.
        Standing standing;
        Refusal expected;
    };
    // Being asked for outweighs everything: topping 18 with nothing grown is allowed, while 14 in
    // the same state, not asked for, is refused as not grown. Bulk toppings have no flag, so 26 is
    // known by its id. The first day matters only for pepperoni: topping 9 with the same flag is
    // refused silently.
    const Case cases[] = {
        {"available", 5, {true, false, false, 4, false}, Refusal::None},
        {"asked for, though not available", 5, {false, true, false, 0, false}, Refusal::None},
        {"asked-for garden topping with nothing grown", 18, {true, true, true, 0, false}, Refusal::None},
        {"garden topping run out", 18, {false, false, true, 0, false}, Refusal::GardenRanOut},
        {"garden topping with stock, missing for another reason", 20, {false, false, true, 3, false}, Refusal::Silent},
        {"bulk topping run out", 26, {false, false, false, 0, false}, Refusal::BulkRanOut},
        {"bulk topping with stock left", 26, {false, false, false, 2, false}, Refusal::Silent},
        {"first day's pepperoni", 3, {false, false, false, 0, true}, Refusal::PlayMore},
        {"pepperoni on a later day", 3, {false, false, false, 0, false}, Refusal::Silent},
        {"another topping not offered", 9, {false, false, false, 0, true}, Refusal::Silent},
        {"available garden topping, nothing grown", 14, {true, false, true, 0, false}, Refusal::NotGrown},
        {"available garden topping, grown", 14, {true, false, true, 1, false}, Refusal::None},
    };
    for (const Case& c : cases) EXPECT_EQ(topping_choice::refusal(c.id, c.standing), c.expected) << c.what;
}

}  // namespace
