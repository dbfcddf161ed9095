#pragma once
// The winter festival's gifts and dates: nine wrapped gifts opened in a fixed order with Wintermints (30 each
// for the six small ones, 120 for the two middle ones, 300 for the big one), each a wall ("w"), a floor ("f")
// or a decoration ("i") of the "WINTER_22" set; and the festival's span from its month/day dates for the info
// page. The rewards popup (events/WinterEventRewardsPopup) draws from these; the profile keeps the balance
// ("winter_2022_candies") and how many gifts were opened ("winter_2022_gifts_claimed").
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

class PlayerProfile;

namespace winter_festival {

constexpr int kGiftCount = 9;
constexpr const char* kGiftSet = "WINTER_22";

struct Gift {
    const char* code;
    float x;  // fraction of the window's width
    float y;  // fraction of the window's height
    int sizeClass;
};
const std::array<Gift, kGiftCount>& gifts();

// The price of a size class: 30, 120, 300; 0 for class 0 (nothing for sale).
int32_t priceOfClass(int sizeClass);
// The price of the gift that follows `claimed` opened gifts; 0 once all nine are open.
int32_t nextPrice(int32_t claimed);
// The gift on sale after `claimed` gifts when the popup holds only the codes in `present`: the next gift from
// `claimed` on that the popup placed; -1 when none is left.
int nextGift(int32_t claimed, const std::set<std::string>& present);
// The balance pays for the next gift (false once all nine are open, whatever the balance).
bool canClaimGift(const PlayerProfile& profile);

struct Code {
    char kind = 0;  // 'w', 'f', 'i'; anything else unlocks nothing
    int id = 0;
};
Code parseCode(const std::string& code);
// A catalogue item's gift code: "w" for a wall, "f" for a floor, "i" for anything else, then its id.
std::string codeFor(const std::string& category, int id);

enum class Purchase { Bought, NotEnoughMints, NothingForSale };
struct Outcome {
    Purchase result = Purchase::NothingForSale;
    int gift = -1;  // the gift opened
};
// Opens the next present gift when the balance covers it: takes its price, unlocks its item through `unlock`
// (called with the code) and stores the count of gifts claimed past it; saves.
Outcome buyNext(const std::set<std::string>& present, const std::function<void(const Code&)>& unlock);

// The festival's first midnight and the midnight after its last day, as the info page counts them, at `now`
// (local calendar); both 0 for a damaged date.
struct Span {
    int64_t start = 0;
    int64_t end = 0;
    int64_t lastDay = 0;  // end - 1 s
    int days = 0;
};
Span span(const std::string& startDate, const std::string& endDate, int64_t now);

}  // namespace winter_festival
