// The tablet's rules that need no scene: the shop's rating, the badge of the collection's notices, the quest
// bar, the review window's colour, the delivery card's pizza counts, reward and order after an accept, and
// the player's text shown through the label markup letter for letter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quests/DuvireViewItem.h"
#include "quests/MypadLayer.h"
#include "ui/LabelMarkup.h"

namespace {

TEST(TabletRules, TheShopRatingIsTheMeanRoundedHalfUp) {
    struct Case {
        std::vector<int> stars;
        std::optional<int> average;
    };
    const Case cases[] = {
        {{}, std::nullopt},  // no review: no rating at all
        {{5, 4, 4}, 4},      // 4.33
        {{5, 4}, 5},         // 4.5 rounds up
        {{1, 2}, 2},        {{0, 0, 1}, 0}, {{5}, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(MypadLayer::averageRating(c.stars), c.average) << c.stars.size();
}

TEST(TabletRules, SmallCountsAndColours) {
    struct Buffer {
        const char* text;
        int count;
    };
    for (const Buffer& b : {Buffer{"", 0}, Buffer{"a", 1}, Buffer{"a,b,", 3}, Buffer{",", 2}})
        EXPECT_EQ(MypadLayer::countBufferEntries(b.text), b.count) << b.text;

    struct Bar {
        uint32_t current, total;
        float fraction;
    };
    for (const Bar& b : {Bar{0, 0, 0.0f}, Bar{5, 0, 0.0f}, Bar{3, 12, 0.25f}, Bar{20, 10, 1.0f}})
        EXPECT_FLOAT_EQ(MypadLayer::questBarFraction(b.current, b.total), b.fraction) << b.current << "/" << b.total;

    struct Window {
        int kind;
        const char* colour;
    };
    for (const Window& w : {Window{1, "white"}, Window{3, "brown"}, Window{11, "pink"}, Window{12, "brown"},
                            Window{0, "brown"}, Window{-4, "brown"}})
        EXPECT_EQ(MypadLayer::windowColourForKind(w.kind), w.colour) << w.kind;

    struct Tokens {
        int rarity, tokens;
    };
    for (const Tokens& t : {Tokens{0, 1}, Tokens{3, 4}, Tokens{4, 1}, Tokens{5, 1}})
        EXPECT_EQ(MypadLayer::passTokensForRarity(t.rarity), t.tokens) << t.rarity;
}

TEST(TabletRules, DeliveryCardsCountPizzasByNameAndShowWholeRewards) {
    const std::map<std::string, int> counts = DuvireViewItem::countByName({"Pepperoni", "Margherita", "Pepperoni"});
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Margherita", 1}, {"Pepperoni", 2}}));
    EXPECT_EQ(DuvireViewItem::shownReward(1250), 12);
    EXPECT_EQ(DuvireViewItem::shownReward(99), 0);
    // After an accept: the accepted one first, then the due, offered, missed and delivered ones, each kind in
    // the order it stood.
    EXPECT_EQ(DuvireViewItem::orderByStatus({3, 0, 2, 3, 4, 1}), (std::vector<size_t>{1, 5, 2, 0, 3, 4}));
}

TEST(TabletRules, EscapedTextKeepsItsBracketsInBothReadings) {
    auto gemIcon = [](const std::string& tag) { return tag == "gem" ? std::string("ui/gem_icon") : std::string(); };
    struct Case {
        const char* typed;
    };
    for (const Case& c :
         {Case{"[gem] Pies"}, Case{"Tony's [color:0xFF0000]Red[/color]"}, Case{"[[]"}, Case{"a]b[c"}, Case{"Plain"}}) {
        const std::string escaped = escapeLabelMarkup(c.typed);
        const LabelMarkup bitmap = LabelMarkup::forBitmapFont(escaped, gemIcon);
        EXPECT_EQ(bitmap.text, c.typed);
        EXPECT_TRUE(bitmap.icons.empty()) << c.typed;
        EXPECT_TRUE(bitmap.colorRuns.empty()) << c.typed;
        EXPECT_EQ(LabelMarkup::forSystemFont(escaped), c.typed);
    }
    // Markup around the player's text still works, and letters after it keep their places.
    const LabelMarkup mixed = LabelMarkup::forBitmapFont(escapeLabelMarkup("[x]") + " 5 [gem]", gemIcon);
    EXPECT_EQ(mixed.text, std::string("[x] 5 ") + LabelMarkup::ICON_PLACEHOLDER);
    ASSERT_EQ(mixed.icons.size(), 1u);
    EXPECT_EQ(mixed.icons[0].letterIndex, 6);
}

}  // namespace
