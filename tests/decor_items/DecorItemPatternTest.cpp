// What every moving decoration shares: a tap counts only on the painted part of its picture (not on the
// picture's transparent margin), and a piece whose pictures are missing is not placed and holds no sheet.
#include <functional>

#include <gtest/gtest.h>

#include "decor/CarnivalInstruments.h"
#include "decor/DecorItemFrames.h"
#include "decor/GlobeDecor.h"
#include "decor/LuckyLittleEnsamble.h"
#include "decor/MusicItem.h"
#include "decor/OwlSeerCrystal.h"
#include "decor/SequenceAnimationItem.h"
#include "decor/Telephone.h"
#include "decor/ToggleController.h"
#include "decor/ToggleItem.h"
#include "decor/TulipSymphony.h"
#include "decor_items/DecorItemsFixture.h"

namespace decor_items_test {
namespace {

// Registers frames that all share one trimmed shape, so a single point on the paint and a single
// point on the margin serve every kind of piece. The first case checks the rectangle helpers that
// those points rest on. The second runs a table of builders and reaction checks through one loop,
// where each builder is tried before its frames exist and again after. The last goes through the
// shop's factory instead and looks at what stays placed and which sheets are still held.
class DecorItemPatternTest : public DecorItemsTest {};

// Every picture of these cases: a 100 x 80 canvas painted only in the 40 x 30 part at (30, 20) from its
// top-left corner, so at (30, 30) to (70, 60) in the item's space.
const engine::Size kCanvas(100, 80);
// Given from the top-left with y down, while item space has y up: the lower edge of the paint lies
// at 80 - 20 - 30 = 30 and the upper one at 60.
const engine::Rect kPainted(30, 20, 40, 30);
// The middle of the paint: 30 + 40 / 2 = 50 across and 30 + 30 / 2 = 45 up.
const engine::Vec2 kOnPaint(50, 45);
// Left of the paint (10 < 30) and above it (70 > 60), yet inside the 100 x 80 canvas, so a test
// against the whole picture would wrongly accept it.
const engine::Vec2 kOnMargin(10, 70);

TEST_F(DecorItemPatternTest, ThePaintedRectangleSitsWhereTheTrimPutsIt) {
    addTrimmedFrame("sprites/pattern_probe", kCanvas, kPainted);
    const engine::Rect rect = decor_item::opaqueRect("sprites/pattern_probe");
    EXPECT_FLOAT_EQ(rect.origin.x, 30);
    EXPECT_FLOAT_EQ(rect.origin.y, 30);
    EXPECT_FLOAT_EQ(rect.size.width, 40);
    EXPECT_FLOAT_EQ(rect.size.height, 30);
    EXPECT_TRUE(decor_item::pointOnFrame("sprites/pattern_probe", kOnPaint));
    EXPECT_FALSE(decor_item::pointOnFrame("sprites/pattern_probe", kOnMargin));
    // A name with no registered frame counts as not hit, and a range of such names comes back
    // empty.
    EXPECT_FALSE(decor_item::pointOnFrame("sprites/no_such_picture", kOnPaint));
    EXPECT_TRUE(decor_item::numberedRange("sprites/no_such_picture", 1, 5).empty());
}

TEST_F(DecorItemPatternTest, EachPieceTakesTapsOnItsPaintOnlyAndIsNotMadeWithoutItsPicture) {
    MusicItemList music;
    // build runs twice, first without frames and then with them. reacted casts the node to the
    // class its own build returns, so the two must be changed together.
    struct Case {
        const char* name;
        std::vector<std::string> frames;  // the first is the one the tap test uses
        std::function<engine::Node*()> build;
        std::function<bool(engine::Node*)> reacted;
    };
    const Case cases[] = {
        {"globe",
         {"sprites/Globe/base", "sprites/Globe/clear_1"},
         [] { return GlobeDecor::create(); },
         [](engine::Node* n) { return static_cast<GlobeDecor*>(n)->getSpeed() != 0; }},
        {"owl crystal",
         {"sprites/OwlSeerCrystal/base", "sprites/OwlSeerCrystal/glow_01", "sprites/OwlSeerCrystal/owl_01"},
         [] { return OwlSeerCrystal::create(); },
         [](engine::Node* n) { return static_cast<OwlSeerCrystal*>(n)->isRevealing(); }},
        {"samba stage",
         {"sprites/pt_samba01"},
         [&] { return CarnivalInstruments::create(record(509, "DECORATION", "pt_samba", "LS"), &music, nullptr); },
         [](engine::Node* n) { return static_cast<CarnivalInstruments*>(n)->playing; }},
        {"band",
         {"sprites/pt_band01"},
         [&] { return LuckyLittleEnsamble::create(record(510, "DECORATION", "pt_band", "WS"), &music, nullptr); },
         [](engine::Node* n) { return static_cast<LuckyLittleEnsamble*>(n)->playing; }},
        {"telephone",
         {"sprites/pt_phone01"},
         [] {
             Telephone* phone = Telephone::create(record(52, "DECORATION", "pt_phone", "WII"));
             // Only a ringing telephone can be answered, so it is made to ring here. The check is
             // needed because the first build, without pictures, gives null.
             if (phone) phone->ring();
             return phone;
         },
         [](engine::Node* n) { return static_cast<Telephone*>(n)->getState() == Telephone::State::Answered; }},
        {"toggle item",
         {"sprites/pt_lamp01"},
         [] { return ToggleItem::create(record(408, "DECORATION", "pt_lamp", "CL"), {1}, {1}, 0); },
         [](engine::Node* n) { return static_cast<ToggleItem*>(n)->isOn(); }},
        {"tulips",
         {"sprites/tulip_symphony/flower_base", "sprites/tulip_symphony/flower_01"},
         [] { return TulipSymphony::create(record(409, "DECORATION", "tulip_symphony", "GB")); },
         [](engine::Node* n) { return static_cast<TulipSymphony*>(n)->getFlowerFrame() != 1; }},
        {"sequence item",
         {"sprites/pt_roo01"},
         [] {
             // Repeating frame 1 ten times gives a run of ten frames from a single registered
             // picture.
             return SequenceAnimationItem::create(record(469, "DECORATION", "pt_roo", "RS"), {1},
                                                  std::vector<int>(10, 1));
         },
         [](engine::Node* n) { return static_cast<SequenceAnimationItem*>(n)->isBusy(); }},
        {"toggle controller",
         {"sprites/pt_table_lamp_01"},
         [] { return ToggleController::create("sprites/pt_table_lamp_01", "sprites/pt_table_lamp_02"); },
         [](engine::Node* n) { return static_cast<ToggleController*>(n)->isOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the frames are added, since they stay registered afterwards.
        EXPECT_EQ(c.build(), nullptr) << "made without its picture";
        for (const std::string& frame : c.frames) addTrimmedFrame(frame, kCanvas, kPainted);
        engine::Node* item = onView(c.build());
        ASSERT_NE(item, nullptr);
        // A short drag is used instead of a tap so that one gesture suits every piece: the globe
        // needs movement before it gets any speed.
        input().drag(
            {item->convertToWorldSpace(kOnMargin), item->convertToWorldSpace(kOnMargin - engine::Vec2(20, 0))});
        // Gives a late reaction time to show before the margin is judged. After the touch on the
        // paint there is no such wait, as the reaction must be there at once.
        step(0.05f);
        EXPECT_FALSE(c.reacted(item)) << "a tap on the transparent margin counts";
        input().drag({item->convertToWorldSpace(kOnPaint), item->convertToWorldSpace(kOnPaint - engine::Vec2(20, 0))});
        EXPECT_TRUE(c.reacted(item)) << "a tap on the painted part is ignored";
        item->removeFromParent();
    }
}

TEST_F(DecorItemPatternTest, APieceWithoutPicturesIsNotPlacedAndLetsItsSheetGo) {
    const char* names[] = {"samba_solo_stage",  "lucky_little_ensemble", "counter_fan",    "hoppy_roly_poly",
                           "classic_telephone", "baby_roo_home",         "tulip_symphony", "shuttlelight",
                           "teddy_lifeguard",   "antique_register",      "antique_globe",  "tables_sweet_specter",
                           "owl_seer_crystal"};
    // Each piece gets its own number and a slot named after it (600 goes to S600), so no piece can
    // be missing merely because another one took its place.
    int id = 600;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int pieceId = id++;
        factory->createDecorNode(record(pieceId, "DECORATION", name, "S" + std::to_string(pieceId), "Pattern Sheet"),
                                 true);
        EXPECT_TRUE(factory->getPlacedDecor().empty());
        // The record names a sheet, and a piece that fails to build must give its hold back, or
        // the sheet would stay loaded with nothing using it.
        EXPECT_EQ(users("Pattern Sheet"), 0);
    }
    // The pot is a different item type with two more sheets of its own, so those holds are checked
    // separately. After thirteen names its id is 613.
    factory->createDecorNode(record(id, "PLANT_POT", "pt_missing_pot", "PP", "Pattern Sheet"), true);
    EXPECT_TRUE(factory->getPlacedDecor().empty());
    EXPECT_EQ(users("Pattern Sheet"), 0);
    EXPECT_EQ(users("Counter Plant Pot Sprites"), 0) << "the pot's own sheets go with it";
    EXPECT_EQ(users("Counter Plant Aux Sprites"), 0);
}

}  // namespace
}  // namespace decor_items_test
