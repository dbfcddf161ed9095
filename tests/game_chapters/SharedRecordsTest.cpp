// Small operations of records several screens share: trimming a typed name, and which shop items the interior
// places by rules of their own.
#include <gtest/gtest.h>

#include <string>

#include "core/DecorItemInfo.h"
#include "core/GeneralUtils.h"

namespace {

TEST(SharedRecords, TrimmingKeepsTheInnerText) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Chef Mo\t", "Chef Mo"},
        {"\r\n\v\fname \f", "name"},
        {"   ", ""},
        {"", ""},
        {"plain", "plain"},
        {" \xC3\xA9t\xC3\xA9 ", "\xC3\xA9t\xC3\xA9"},  // multi-byte letters are never white space
    };
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        trimWhitespace(text);
        EXPECT_EQ(text, expected) << "\"" << input << "\"";
    }
}

TEST(SharedRecords, FourShopItemsNeedSpecialPlacement) {
    struct Case {
        const char* category;
        int32_t id;
        bool special;
    };
    const Case cases[] = {{"0_SHOP_ITEM", 25, true},  {"0_SHOP_ITEM", 237, true}, {"0_SHOP_ITEM", 238, true},
                          {"0_SHOP_ITEM", 379, true}, {"0_SHOP_ITEM", 26, false}, {"1_SHOP_WALL", 25, false},
                          {"0_SHOP_ITEM", 0, false}};
    for (const Case& c : cases) {
        DecorItemInfo item;
        item.category = c.category;
        item.id = c.id;
        EXPECT_EQ(item.needsSpecialPlacement(), c.special) << c.category << " " << c.id;
    }
}

}  // namespace
