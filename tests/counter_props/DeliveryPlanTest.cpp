// The order in which the delivery man's box puts the purchases into the shop, from the purchase list alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "decor/DeliveryPlan.h"

namespace {

// Runs DeliveryPlan::plan on short purchase texts and compares the resulting order as text, with
// no shop or profile involved. shopItem makes the catalogue entries, purchaseList turns a text
// into the pairs that plan takes, and deliveryOrder writes the planned steps back as one line.
DecorItemInfo shopItem(int id, const std::string& subType, const std::string& slot) {
    DecorItemInfo item;
    item.id = id;
    item.category = "0_SHOP_ITEM";
    item.subType = subType;
    item.slot = slot;
    return item;
}

// "D30;U24;..." as the profile hands it out (kind, id).
std::vector<std::pair<std::string, int32_t>> purchaseList(const std::string& text) {
    // Every entry here must be a letter followed by a number, because std::stoi throws on anything
    // else. A closing semicolon adds no empty entry: for "D30;" start becomes 4, the length of the
    // text, and the loop ends.
    std::vector<std::pair<std::string, int32_t>> list;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(';', start);
        // For the last entry end is npos; the length is then far too large and substr cuts it to
        // the rest of the text.
        const std::string entry = text.substr(start, end - start);
        list.emplace_back(entry.substr(0, 1), std::stoi(entry.substr(1)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}

// A step for the tablet has no item id to print, so it appears as the word "tablet" between the
// ids.
std::string deliveryOrder(const std::vector<DeliveryStep>& steps) {
    std::string out;
    for (const DeliveryStep& step : steps)
        out += (out.empty() ? "" : " ") + (step.tablet ? std::string("tablet") : std::to_string(step.item.id));
    return out;
}

TEST(DeliveryPlan, TheBoxHoldsTheLastPurchaseOfEachSlotWithTablePiecesLastAndNothingUnknown) {
    // Items 30 and 55 share the slot LS, and 23 and 21 share MYPAD, which lets the cases buy twice
    // for one slot. 59 and 60 are the table pieces, each with its own slot.
    const std::vector<DecorItemInfo> catalogue = {shopItem(30, "DECORATION", "LS"),   shopItem(55, "DECORATION", "LS"),
                                                  shopItem(34, "DECORATION", "CEIL"), shopItem(43, "DECORATION", "RUG"),
                                                  shopItem(59, "T_ITEM", "T1"),       shopItem(60, "T_ITEM", "T2"),
                                                  shopItem(23, "MYPAD", "MYPAD"),     shopItem(21, "MYPAD", "MYPAD")};
    std::string many;
    // These entries fill the bound exactly, so a D43 appended to them is the first one past it.
    // They all name the same item and therefore shrink to a single 30.
    for (size_t i = 0; i < DeliveryPlan::kMaxEntries; ++i) many += "D30;";
    struct Case {
        const char* name;
        std::string purchases;
        std::string expected;
    };
    // A replaced purchase gives up its place as well: in "D30;D34;D55" item 55 takes the slot of
    // 30 but lands after 34. Table pieces move behind the others and keep their own order, so
    // "D59;D30;D60;D34" becomes 30 34 59 60.
    const Case cases[] = {
        {"in purchase order", "D30;D34;D43", "30 34 43"},
        {"a later purchase for the same slot wins", "D30;D34;D55", "34 55"},
        {"two tablet cases: the later one", "D21;D23", "23"},
        {"table pieces land after the rest", "D59;D30;D60;D34", "30 34 59 60"},
        {"the tablet keeps its place", "D34;U24;D30", "34 tablet 30"},
        {"nothing bought", "", ""},
        {"unknown kinds, ids and upgrades are left out", "X30;D9999;U7;D-4;D43", "43"},
        {"entries past the bound stay in the box", many + "D43", "30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deliveryOrder(DeliveryPlan::plan(purchaseList(c.purchases), catalogue)), c.expected) << c.name;
}

}  // namespace
