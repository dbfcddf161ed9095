// A friend's layout text read against the shipped catalogue, with the visitor's art set by each case: what
// the shop keeps, what falls back to the default, and what hostile text cannot do.
#include <set>
#include <string>
#include <vector>

#include "game/social/FriendShopLayout.h"
#include "social_visits/VisitsFixture.h"

namespace visits_test {
namespace {

// The visitor's art: the sheets and frames named here exist, every wall and floor picture does.
FriendShopLayout::Art artWith(std::set<std::string> sheets, std::set<std::string> frames = {}) {
    FriendShopLayout::Art art;
    // Each lambda holds its own copy of the set, because the returned Art outlives this function's
    // parameters and a reference to them would dangle.
    art.sheetLoaded = [sheets](const std::string& sheet) { return sheets.count(sheet) > 0; };
    art.frameExists = [frames](const std::string& frame) { return frames.count(frame) > 0; };
    // Only a bare extension with no name before it counts as missing, so an empty picture name
    // can't pass as a real one.
    art.pictureExists = [](const std::string& file) { return file != ".ccz"; };
    return art;
}

// "floor|wall|box|item ids".
std::string summary(const FriendShopLayout& shop) {
    // The ids stay in the order of shop.items and repeats are not merged, so an item placed twice
    // would show as "43,43". An empty floor or wall leaves nothing between its bars, as in
    // "||box_default|".
    std::string ids;
    for (const DecorItemInfo& item : shop.items) ids += (ids.empty() ? "" : ",") + std::to_string(item.id);
    return shop.floorName + "|" + shop.wallName + "|" + shop.boxName + "|" + ids;
}

const std::set<std::string> kVisitorSheets = {"Decor Sprites", "box_green", "box_default", "box_checkered"};

class FriendShopLayoutTest : public VisitsRulesTest {};

TEST_F(FriendShopLayoutTest, KeepsWhatTheVisitorCanDrawAndFallsBackForTheRest) {
    struct Case {
        const char* what;
        std::string layout;
        std::set<std::string> sheets;
        std::set<std::string> frames;
        std::string expected;
    };
    // The item cases separate the two ways art can be found. d17 stays on its frame alone, d43 on
    // its sheet alone, and d64 goes without its sheet even though the frame counter_cactus exists.
    const std::vector<Case> cases = {
        {"floor, wall, box and two items, one not in the catalogue",
         "f3;w4;b2;d17;d99;",
         kVisitorSheets,
         {"sprites/cutter_deluxe"},
         "floor_mosaic|wall_wood|box_green|17"},
        {"an unknown wall keeps the default wall", "f3;w77;b2;", kVisitorSheets, {}, "floor_mosaic||box_green|"},
        {"a box whose sheet the visitor lacks becomes the default box", "b2;", {"box_default"}, {}, "||box_default|"},
        {"an item whose sheet is not loaded is dropped",
         "d43;d17;",
         {"box_default"},
         {"sprites/cutter_deluxe"},
         "||box_default|17"},
        {"an item of a loaded sheet stays", "d43;", kVisitorSheets, {}, "||box_default|43"},
        {"a plant pot with its sheet stays", "d64;", kVisitorSheets, {}, "||box_default|64"},
        {"a plant pot without its sheet goes", "d64;", {"box_default"}, {"counter_cactus"}, "||box_default|"},
        {"a neon item's sheet is its first word", "d226;", kVisitorSheets, {}, "||box_default|226"},
        {"the same item twice is placed once", "d43;d43;d43;", kVisitorSheets, {}, "||box_default|43"},
        {"the last floor named wins", "f1;f3;", kVisitorSheets, {}, "floor_mosaic||box_default|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summary(FriendShopLayout::parse(c.layout, artWith(c.sheets, c.frames))), c.expected);
    }
}

TEST_F(FriendShopLayoutTest, HostileTextGivesTheDefaultShopOrIsSkipped) {
    const FriendShopLayout::Art art = artWith(kVisitorSheets);
    // With no floor or wall named, both stay empty and only the box gets a name. The code 0
    // differs from naming nothing: f0 and w0 give floor_default and wall_default.
    const std::string defaultShop = "||box_default|";
    std::string flood = "f3;";
    // Repeats use up the token limit although the item is placed once. With f3 in front, d64 is
    // token 502; these sheets would let it stay, so its absence shows the cut.
    for (int i = 0; i < 500; ++i) flood += "d43;";
    flood += "d64;";
    // 4294967299 is 2^32 + 3, so a reader that wrapped to 32 bits would take it for f3 and give
    // floor_mosaic. The d4 literal is split so that \0 and 3 don't merge into one octal escape,
    // and its length of 5 carries the text past the zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", defaultShop},
        {";;;;", defaultShop},
        {"garbage", defaultShop},
        {"d;f;w;b", defaultShop},
        {"dabc;f1x;w-4;b+2;d 43;", defaultShop},
        {"d99999999999;f4294967299;", defaultShop},
        {"x5;y7;%s%n;", defaultShop},
        {std::string("d4\0"
                     "3;",
                     5),
         defaultShop},
        {"d0;f0;w0;b0;", "floor_default|wall_default|box_default|"},
        // Only the first 400 tokens are read: the pot after the flood never comes.
        {flood, "floor_mosaic||box_default|43"},
    };
    for (const auto& [layout, expected] : cases) {
        // The flood text is 2007 characters long, so the trace shows only its start.
        SCOPED_TRACE(layout.substr(0, 40));
        EXPECT_EQ(summary(FriendShopLayout::parse(layout, art)), expected);
    }
}

TEST_F(FriendShopLayoutTest, EveryShippedNeighbourShopReadsWithTheGamesOwnArt) {
    loadShippedFriends();
    for (int32_t id : {10001, 10002, 10003, 10004, 10005, 20003, 20005}) {
        const SocialPlayerInfo neighbour = friends()->getNPC(id);
        SCOPED_TRACE(neighbour.username);
        // No Art is passed here, unlike in the cases above, so the result depends on the game's
        // own lookups.
        const FriendShopLayout shop = FriendShopLayout::parse(neighbour.shopLayout);
        EXPECT_FALSE(shop.floorName.empty());
        EXPECT_FALSE(shop.wallName.empty());
        EXPECT_FALSE(shop.boxName.empty());
        // This counts what is left after parsing, so undrawable, unknown or repeated items don't
        // help a shop reach five.
        EXPECT_GE(shop.items.size(), 5u);
    }
}

}  // namespace
}  // namespace visits_test
