// The garden picture's arithmetic: growth pictures and their redraw keys, slot places, tap areas, the tint,
// the first-visit pan, which decorations a preview places, and another player's layout string.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "garden/GardenPictureRules.h"

namespace {

namespace gp = garden_picture;

// The timer holds the growth time still to go, so a plant starts with the timer equal to maxGrowth
// and is grown at 0. The name is garlic whatever the seed, which is why every expected picture is
// a garlic one.
GardenPlant plant(int32_t seed, int32_t state, int32_t stage, int32_t maxGrowth, int32_t timer) {
    GardenPlant p;
    p.seedType = seed;
    p.name = "garlic";
    p.plantState = state;
    p.growthStage = stage;
    p.maxGrowth = maxGrowth;
    p.growthTimer = timer;
    return p;
}

// Progress is the part of maxGrowth already gone, in twelfths: with 1200 and 800 left, 400 / 1200
// is 4 twelfths. It is held between 0 and 12, so a timer of -50 shows the grown crop and 5000 the
// sprout. The withered state is decided before progress counts, and a span of 0 must not be
// divided by.
TEST(GardenPicture, GrowthFrameFollowsProgressInTwelfths) {
    const struct {
        const char* what;
        int32_t state, maxGrowth, timer;
        const char* frame;
    } kCases[] = {
        {"fresh sprout", 1, 1200, 1200, "garlic/garlic_01"},
        {"a third of the way", 1, 1200, 800, "garlic/garlic_02_01"},
        {"half way", 1, 1200, 600, "garlic/garlic_03"},
        {"eleven twelfths", 1, 1200, 100, "garlic/garlic_04_02"},
        {"grown", 4, 1200, 0, "garlic/garlic_05"},
        {"overdue timer", 4, 1200, -50, "garlic/garlic_05"},
        {"timer above its span", 1, 1200, 5000, "garlic/garlic_01"},
        {"withered keeps its first picture", 3, 1200, 0, "garlic/garlic_01_withered"},
        {"no growth span falls back to the crop", 1, 0, 0, "garlic/garlic_05"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(gp::plantFrameName(plant(3, c.state, 1, c.maxGrowth, c.timer)), c.frame) << c.what;
}

// The key is built from the seed, the state, the stage and the progress step, not from the raw
// timer. 300 of 600 and 600 of 1200 are both half way and give one key, so a plant is not redrawn
// at each tick.
TEST(GardenPicture, RedrawKeyIsUniquePerPictureState) {
    // Crop 11 at step 2 and crop 1 at step 12 once shared a key, so a replanted slot kept the old crop.
    EXPECT_NE(gp::plantPictureKey(plant(11, 1, 1, 12, 10)), gp::plantPictureKey(plant(1, 1, 1, 12, 0)));
    // Every key goes into the set while the states are counted beside it. Two states sharing a key
    // would leave the set smaller than the count, which here is 14 seeds x 4 stages x (13 growing
    // + 1 withered) = 784.
    std::set<int> keys;
    int states = 0;
    for (int seed = 0; seed < 14; ++seed)
        for (int state : {1, 3})
            for (int stage = 0; stage < 4; ++stage)
                for (int step = 0; step <= 12; ++step) {
                    if (state == 3 && step > 0) continue;  // a withered plant has one picture
                    // With a span of 12, a timer of 12 - step gives exactly that many twelfths, so
                    // each of the 13 steps is met once.
                    const int key = gp::plantPictureKey(plant(seed, state, stage, 12, 12 - step));
                    // Zero must not be the key of any plant, not even of seed 0 at stage 0.
                    EXPECT_NE(key, 0);
                    keys.insert(key);
                    ++states;
                }
    EXPECT_EQ(int(keys.size()), states);
    // The same state always gives the same key, so an unchanged plant keeps its sprite.
    EXPECT_EQ(gp::plantPictureKey(plant(5, 1, 2, 600, 300)), gp::plantPictureKey(plant(5, 1, 2, 1200, 600)));
}

// Places are fractions of the picture. A bed has six slots, 0 to 2 in one row and 3 to 5 in the
// other, so the check on x skips the step from slot 2 to 3, where a new row begins. In bed 2 the
// lower row is drawn one level above the upper one, 72 against 71.
TEST(GardenPicture, SlotsStandInRowsAcrossTheirBed) {
    const struct {
        int bed, slot;
        int32_t seed;
        float x, y, scale;
        int z;
        float anchorY;
    } kCases[] = {
        {2, 0, 0, 0.287893f, 0.505f, 0.4f, 71, 0.247f},
        {2, 4, 8, 0.327021f, 0.457f, 0.45f, 72, 0.1979f},
        {0, 5, 2, 0.430076f, 0.5844f, 0.3f, 71, 0.1979f},
        {1, 1, 4, 0.601901f, 0.6068f, 0.25f, 70, 0.247f},
    };
    for (const auto& c : kCases) {
        const engine::Vec2 at = gp::slotPosition(c.bed, c.slot);
        EXPECT_NEAR(at.x, c.x, 1e-4) << c.bed << "/" << c.slot;
        EXPECT_NEAR(at.y, c.y, 1e-4) << c.bed << "/" << c.slot;
        const gp::SlotLook look = gp::slotLook(c.bed, c.slot, c.seed);
        EXPECT_NEAR(look.scale, c.scale, 1e-5) << c.bed << "/" << c.slot;
        EXPECT_EQ(look.zOrder, c.z) << c.bed << "/" << c.slot;
        EXPECT_FLOAT_EQ(look.anchor.y, c.anchorY) << c.bed << "/" << c.slot;
    }
    // Within a row the slots run left to right.
    for (int bed = 0; bed < 4; ++bed)
        for (int slot : {0, 1, 3, 4}) EXPECT_LT(gp::slotPosition(bed, slot).x, gp::slotPosition(bed, slot + 1).x);
}

// The rectangle for bed 2 runs from 203 to 459 across and from 409 to 529 up. The slots of that
// bed tested above, at 0.288, 0.505 and 0.327, 0.457, fall inside it once scaled by 1000. Moving
// an outline without its slots would part the plants from their tap area.
TEST(GardenPicture, TapAreaAndIconSpotComeFromTheOutline) {
    const struct {
        int bed;
        engine::Rect rect;
    } kCases[] = {
        {2, engine::Rect(203, 409, 256, 120)},
        {0, engine::Rect(302, 562, 171.5f, 56)},
    };
    for (const auto& c : kCases) {
        // A copy, so that scaling its points leaves the outline from bedOutlines() as it was for
        // the icon check below.
        gp::BedOutline scene = gp::bedOutlines()[c.bed];
        for (engine::Vec2& point : scene) point = point * 1000.0f;
        const engine::Rect rect = gp::tapRectangle(scene);
        EXPECT_NEAR(rect.origin.x, c.rect.origin.x, 0.01) << c.bed;
        EXPECT_NEAR(rect.origin.y, c.rect.origin.y, 0.01) << c.bed;
        EXPECT_NEAR(rect.size.width, c.rect.size.width, 0.01) << c.bed;
        EXPECT_NEAR(rect.size.height, c.rect.size.height, 0.01) << c.bed;
    }
    // The outline is not scaled here, so the spot is a fraction of the picture. It is not the
    // middle of the tap area, which would be 0.331, 0.469, but a little to the right and above.
    const engine::Vec2 icon = gp::warningIconSpot(gp::bedOutlines()[2]);
    EXPECT_NEAR(icon.x, 0.33895f, 1e-5);
    EXPECT_NEAR(icon.y, 0.487f, 1e-5);
}

// The opacity falls in a straight line from 100 at time 0 to 0 at 0.5, cut to a whole number: at
// 0.306 it is 100 x (1 - 0.612) = 38.8, so 38. From 0.5 on it stays at 0 instead of going
// negative, and the colour is the one of time 0 again.
TEST(GardenPicture, TintFadesOutByMidday) {
    const struct {
        float time;
        engine::Color3B colour;
        int opacity;
    } kCases[] = {
        {0.0f, {0, 0, 20}, 100}, {0.25f, {122, 39, 38}, 50}, {0.306f, {177, 56, 47}, 38},
        {0.5f, {0, 0, 20}, 0},   {1.0f, {0, 0, 20}, 0},
    };
    for (const auto& c : kCases) {
        const gp::Tint tint = gp::daylightTint(c.time);
        EXPECT_EQ(int(tint.opacity), c.opacity) << c.time;
        EXPECT_EQ(int(tint.colour.r), int(c.colour.r)) << c.time;
        EXPECT_EQ(int(tint.colour.g), int(c.colour.g)) << c.time;
        EXPECT_EQ(int(tint.colour.b), int(c.colour.b)) << c.time;
    }
}

// The stops are 80% and 50% of the part of the picture that does not fit the view, as negative
// offsets. With 2000 in a view 768 high, 1232 is left over: 985.6, then 616, over 1.232 s. The
// tall window has 976 left over and still gets both stops, but with a duration of 0. Width matters
// only through the window's shape.
TEST(GardenPicture, FirstVisitPanOnlyWhenThePictureOverflows) {
    const struct {
        const char* what;
        float width, height, inner;
        bool pans;
        float duration, firstStop, secondStop;
    } kCases[] = {
        {"wide window", 1366, 768, 2000, true, 1.232f, -985.6f, -616},
        {"square-ish window at the limit", 1024, 768, 2000, true, 1.232f, -985.6f, -616},
        {"tall window completes at once", 768, 1024, 2000, true, 0, -780.8f, -488},
        {"picture as tall as the view", 1366, 768, 768, false, 0, 0, 0},
        {"picture shorter than the view", 1366, 768, 500, false, 0, 0, 0},
        {"no view at all", 0, 0, 0, false, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        // The stops and the duration must be the same with and without the follow-up; for the
        // pause, the test asks only that it is not negative.
        for (bool followUp : {false, true}) {
            const gp::PanPlan plan = gp::firstVisitPan(c.width, c.height, c.inner, followUp);
            EXPECT_EQ(plan.pans, c.pans) << c.what;
            EXPECT_NEAR(plan.duration, c.duration, 1e-3) << c.what;
            EXPECT_GE(plan.pause, 0) << c.what;
            EXPECT_NEAR(plan.firstStop, c.firstStop, 0.05) << c.what;
            EXPECT_NEAR(plan.secondStop, c.secondStop, 0.05) << c.what;
        }
    }
    // The last argument is a percentage of the overflow: half of 2000 - 768 = 1232 is 616, the
    // size of the pan's second stop. A picture shorter than the view would give a negative
    // overflow, so the offset is held at 0.
    EXPECT_FLOAT_EQ(gp::scrollOffset(768, 2000, 50), 616);
    EXPECT_FLOAT_EQ(gp::scrollOffset(768, 768, 50), 0);
    EXPECT_FLOAT_EQ(gp::scrollOffset(768, 500, 100), 0);
}

DecorItemInfo item(int32_t id, const char* slot, bool inUse, const char* sprite = "x") {
    DecorItemInfo info;
    info.id = id;
    info.category = "5_GARDEN_ITEM";
    info.slot = slot;
    info.inUse = inUse;
    info.spriteName = sprite;
    return info;
}

// Joins the ids in list order with a space after each, so the checks cover the order of the items
// as well as the choice.
std::string ids(const std::vector<DecorItemInfo>& items) {
    std::string text;
    for (const DecorItemInfo& info : items) text += std::to_string(info.id) + " ";
    return text;
}

TEST(GardenPicture, PreviewDisplacesTheItemOfItsSlot) {
    const std::vector<DecorItemInfo> shelf = {item(1, "G_FENCE", true), item(2, "G_TREE", true),
                                              item(3, "G_BIRDBATH", false)};
    // Without a preview only the items in use are placed, so item 3 is left out.
    EXPECT_EQ(ids(gp::itemsToPlace(shelf, nullptr)), "1 2 ");
    const DecorItemInfo tree = item(9, "G_TREE", false);
    // The preview goes in although it is not in use, and item 2 gives way because it has the same
    // slot.
    EXPECT_EQ(ids(gp::itemsToPlace(shelf, &tree)), "1 9 ");
    // Previewing an item that is already placed must not show it twice: its old entry gives way to
    // itself and it moves to the end of the list.
    const DecorItemInfo placedFence = item(1, "G_FENCE", true);
    EXPECT_EQ(ids(gp::itemsToPlace(shelf, &placedFence)), "2 1 ");
}

// The sleigh is known by its id, 96, and not by its slot. Another item in G_SLED pushes it out,
// and the bags then fall back to their plain picture.
TEST(GardenPicture, GiftBagsShowTheirBagsBesideTheSleigh) {
    const DecorItemInfo bags = item(97, "G_BAGS", true, "gift_bags");
    const struct {
        const char* what;
        bool sleighOn;
        const char* preview;  // slot of a previewed item, or id 96 itself
        const char* picture;
    } kCases[] = {
        {"sleigh placed", true, nullptr, "sprites/gift_bags_giftbags"},
        {"no sleigh", false, nullptr, "sprites/gift_bags"},
        {"sleigh previewed", false, "SLEIGH", "sprites/gift_bags_giftbags"},
        {"sleigh displaced by the preview", true, "G_SLED", "sprites/gift_bags"},
    };
    for (const auto& c : kCases) {
        const std::vector<DecorItemInfo> shelf = {item(96, "G_SLED", c.sleighOn), bags};
        // The word SLEIGH is only this table's sign for item 96; other texts are slots for an
        // unrelated item 50. Without a preview an item is still built, with an empty slot, but a
        // null pointer is passed in its place.
        DecorItemInfo preview = c.preview && std::string(c.preview) == "SLEIGH"
                                    ? item(96, "G_SLED", false)
                                    : item(50, c.preview ? c.preview : "", false);
        const auto placed = gp::itemsToPlace(shelf, c.preview ? &preview : nullptr);
        // The sleigh is looked for in the list after the preview has been worked in, not on the
        // shelf. Asking the shelf would get the last two rows wrong.
        EXPECT_EQ(gp::itemPicture(bags, gp::placesSleigh(placed)), c.picture) << c.what;
    }
    // Only the gift bags change with the sleigh; another item keeps its usual picture.
    EXPECT_EQ(gp::itemPicture(item(5, "G_BIRDBATH", true, "bath"), true), "sprites/bath");
}

// The way back repeats the last frame and ends on the first: 01 02 03 03 02 01. The other types
// run forwards only.
TEST(GardenPicture, AnimatedItemsRunBackAndForthForTypesThreeToFive) {
    const std::set<std::string> known = {"sprites/mill01", "sprites/mill02", "sprites/mill03", "sprites/gap01",
                                         "sprites/gap03"};
    const auto exists = [&](const std::string& name) { return known.count(name) > 0; };
    const std::string forth = "sprites/mill01 sprites/mill02 sprites/mill03 ";
    const std::string back = "sprites/mill03 sprites/mill02 sprites/mill01 ";
    for (int type = 0; type <= 6; ++type) {
        std::string joined;
        for (const std::string& frame : gp::animationFrames("mill", type, exists)) joined += frame + " ";
        EXPECT_EQ(joined, type >= 3 && type <= 5 ? forth + back : forth) << type;
    }
    // Frame 02 is missing, so the search stops after 01 and never reaches the 03 that exists.
    EXPECT_EQ(gp::animationFrames("gap", 0, exists).size(), 1u);
    EXPECT_TRUE(gp::animationFrames("none", 4, exists).empty());
}

// The copies come in pairs, the mirrored right one at an even index and the left one after it.
// Both have the same height and scale, and their x values add up to 1: 0.0118 on the left puts its
// partner at 0.9882.
TEST(GardenPicture, BrickCopiesPairUpMirrored) {
    const auto copies = gp::brickCopies();
    const float kScales[3] = {1.0f, 0.85f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        const gp::BrickCopy& right = copies[2 * k];
        const gp::BrickCopy& left = copies[2 * k + 1];
        EXPECT_TRUE(right.mirrored) << k;
        EXPECT_FALSE(left.mirrored) << k;
        EXPECT_FLOAT_EQ(right.position.x, 1 - left.position.x) << k;
        EXPECT_FLOAT_EQ(right.position.y, left.position.y) << k;
        EXPECT_FLOAT_EQ(right.scale, kScales[k]) << k;
        EXPECT_FLOAT_EQ(left.scale, kScales[k]) << k;
    }
    EXPECT_FLOAT_EQ(copies[1].position.x, 0.0118f);
    EXPECT_FLOAT_EQ(copies[5].position.y, 0.56587f);
}

// Writes the decorations first and the plants after them, so the text shows the order within each
// kind but not how the two were mixed in the layout.
std::string describe(const gp::GardenLayout& layout) {
    std::string text;
    for (int32_t id : layout.decorations) text += "g" + std::to_string(id) + " ";
    for (const gp::LayoutPlant& p : layout.plants)
        text += std::to_string(p.bed) + ":" + std::to_string(p.slot) + ":" + std::to_string(p.seedType) + ":" +
                std::to_string(p.plantState) + ":" + std::to_string(p.growthStage) + " ";
    return text;
}

// A plant is bed:slot:seed:state:stage, with beds 0 to 3, slots 0 to 5, seeds -1 to 13 and states
// 0 to 5. A value outside these drops the piece, while a stage that is too high is lowered to 99.
// A number too big for 32 bits is dropped and not lowered.
TEST(GardenPicture, LayoutStringKeepsOnlyWellFormedPiecesInRange) {
    const auto catalogue = [](int32_t id) { return id == 1 || id == 115; };
    const struct {
        const char* what;
        const char* layout;
        const char* read;
    } kCases[] = {
        {"good", "g1;g115;bed:2:0:8:1:2;bed:3:5:-1:0:1;", "g1 g115 2:0:8:1:2 3:5:-1:0:1 "},
        {"edges of every range", "bed:0:0:13:5:0;bed:3:5:-1:0:1", "0:0:13:5:0 3:5:-1:0:1 "},
        {"bed out of range", "bed:4:0:1:1:1;bed:-1:0:1:1:1", ""},
        {"slot out of range", "bed:0:6:1:1:1;bed:0:-1:1:1:1", ""},
        {"seed out of range", "bed:0:0:14:1:1;bed:0:0:-2:1:1", ""},
        {"state out of range", "bed:0:0:1:6:1;bed:0:0:1:-1:1", ""},
        {"stage clamped for the picture", "bed:1:1:1:1:500", "1:1:1:1:99 "},
        {"not a garden item", "g999;g-1;g2", ""},
        {"garbage", ";;;g;gabc;g12abc;bed:1:2;bed:1:2:3:4:5:6;bad:1:2:3:4:5;bed:x:2:3:4:5;bed:1:2:3:4:99999999999999",
         ""},
        {"empty", "", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(describe(gp::parseLayout(c.layout, catalogue)), c.read) << c.what;
    // A flood of pieces is read only as far as the longest layout a garden can have.
    std::string flood;
    while (flood.size() < 1000000) flood += "g1;";
    // Each "g1;" takes three characters, so the limit divided by three bounds the count. The extra
    // one allows for a last piece cut short at the limit, since "g1" is complete without its
    // semicolon.
    EXPECT_LE(gp::parseLayout(flood, catalogue).decorations.size(), gp::kMaxLayoutLength / 3 + 1);
}

}  // namespace
