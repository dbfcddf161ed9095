// How a figure is drawn from its parts: picture names (flags, linked ears, hair under hats), tints by skin
// and hair colour, ears under hair that hides them, and the sprite sheets a figure holds while it lives.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "game/SheetHolds.h"
#include "game/social/AvatarLook.h"
#include "social/AvatarCharacter.h"
#include "social/SocialFixture.h"

namespace social_test {
namespace {

class AvatarFigureTest : public SocialRulesTest {
protected:
    // Builds a look from an avatar string without making a scene node. In the string, the first
    // field is the head, the third the skin tone, the fourth the hair colour and the fifth the
    // hair. An eleventh field may be head wear or ear wear, told apart by its id. The two colours
    // are looked up separately because AvatarLook takes them beside the parts.
    static AvatarLook lookOf(const std::string& avatar) {
        const AvatarTables tables = AvatarTables::fromRegistry();
        const AvatarComponents parts = AvatarString::parse(avatar, tables);
        return AvatarLook(parts, AvatarLook::colourFor(parts, AvatarString::kHairColorSlot, tables.colours),
                          AvatarLook::colourFor(parts, AvatarString::kSkinToneSlot, tables.colours));
    }
    // The holds are counted in one shared instance, so the exact numbers expected below rely on no
    // other figure being alive with the same sheet.
    static int heldCount(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }
};

TEST_F(AvatarFigureTest, PictureNamesFollowFlagsLinksAndHats) {
    struct Case {
        const char* name;
        const char* avatar;
        int32_t slot;
        const char* front;
        const char* back;
        const char* outline;
    };
    // Each case changes as little as it can from the plain avatar, so the field that differs
    // causes the new name. The crop suffix comes last, after _back or _outline, and its number
    // depends on the hat: 7000 gives 1 and 7001 gives 2. Ear wear ends in _normal unless the head
    // brings its own ears; head 3 gives _head_elf.
    const Case cases[] = {
        {"a plain part", "0,0,0,1000,1000,2000,3000,4000,5000,6000", AvatarComponentInfo::EyesSlot,
         "AvatarComponents/EYES/eyes_dot", "", ""},
        {"coloured hair has a folder, a back and outlines", "0,0,0,1000,1001,2000,3000,4000,5000,6000",
         AvatarComponentInfo::HairSlot, "AvatarComponents/HAIR/hair_bob/hair_bob",
         "AvatarComponents/HAIR/hair_bob/hair_bob_back", "AvatarComponents/HAIR/hair_bob/hair_bob_outline"},
        {"a chef's hat crops the hair", "0,0,0,1000,1001,2000,3000,4000,5000,6000,7000", AvatarComponentInfo::HairSlot,
         "AvatarComponents/HAIR/hair_bob/hair_bob_cropped_1", "AvatarComponents/HAIR/hair_bob/hair_bob_back_cropped_1",
         "AvatarComponents/HAIR/hair_bob/hair_bob_outline_cropped_1"},
        {"a cap crops it the other way", "0,0,0,1000,1001,2000,3000,4000,5000,6000,7001", AvatarComponentInfo::HairSlot,
         "AvatarComponents/HAIR/hair_bob/hair_bob_cropped_2", "AvatarComponents/HAIR/hair_bob/hair_bob_back_cropped_2",
         "AvatarComponents/HAIR/hair_bob/hair_bob_outline_cropped_2"},
        {"earrings on ordinary ears", "0,0,0,1000,1000,2000,3000,4000,5000,6000,9000", AvatarComponentInfo::EarWearSlot,
         "AvatarComponents/EAR_WEAR/earrings_gold/earrings_gold_normal", "", ""},
        {"earrings on a head with its own ears", "3,0,0,1000,1000,2000,3000,4000,5000,6000,9000",
         AvatarComponentInfo::EarWearSlot, "AvatarComponents/EAR_WEAR/earrings_gold/earrings_gold_head_elf", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole avatar is resolved before one slot is read, because a slot's picture can
        // depend on another slot: hair on the hat, ear wear on the head.
        const AvatarLayerLook layer = lookOf(c.avatar).layer(c.slot);
        EXPECT_EQ(layer.frame, c.front);
        EXPECT_EQ(layer.backFrame, c.back);
        EXPECT_EQ(layer.outlineFrame, c.outline);
    }
}

TEST_F(AvatarFigureTest, TintsBySkinToneAndHairColour) {
    // Skin tone 0 is the tone the skin pictures are drawn in: no tint at all.
    const AvatarLook light = lookOf("0,0,0,1000,1000,2000,3000,4000,5000,6000");
    // White is the neutral tint, since tinting multiplies each channel of the picture.
    EXPECT_EQ(light.layer(AvatarComponentInfo::HeadSlot).tint, engine::Color3B::WHITE);
    EXPECT_EQ(light.mouthTint(), engine::Color3B::WHITE);
    // The darkest tone, as a fraction of the drawn tone.
    const AvatarLook dark = lookOf("0,0,5,1003,1000,2000,3000,4000,5000,6000");
    EXPECT_EQ(dark.layer(AvatarComponentInfo::HeadSlot).tint, engine::Color3B(165, 117, 135));
    EXPECT_EQ(dark.layer(AvatarComponentInfo::NoseSlot).tint, engine::Color3B(165, 117, 135));
    EXPECT_EQ(dark.layer(AvatarComponentInfo::EyesSlot).tint, engine::Color3B::WHITE);
    EXPECT_EQ(dark.mouthTint(), AvatarLook::kDarkTint);
    // Hair takes its colour; a light colour keeps a light outline, a dark one darkens it.
    const AvatarLayerLook honey = dark.layer(AvatarComponentInfo::HairSlot);
    EXPECT_EQ(honey.tint, engine::Color3B(232, 190, 98));
    // Front and back hair are separate pictures and must have the same tint, or the hair would
    // show two colours.
    EXPECT_EQ(honey.backTint, honey.tint);
    EXPECT_EQ(honey.outlineTint, engine::Color3B::WHITE);
    // The eyebrows' outline follows the hair colour too: colour 1000 darkens it, where the honey
    // of 1003 left the hair's outline white.
    EXPECT_EQ(lookOf("0,0,0,1000,1000,2000,3000,4000,5000,6000").layer(AvatarComponentInfo::EyebrowSlot).outlineTint,
              AvatarLook::kDarkTint);
    // A hair colour the table lacks is black, not dark.
    EXPECT_EQ(lookOf("0,0,0,4444,1000,2000,3000,4000,5000,6000").layer(AvatarComponentInfo::HairSlot).tint,
              engine::Color3B(0, 0, 0));
}

TEST_F(AvatarFigureTest, HairThatHidesTheEarsHidesEarWearToo) {
    // Hair 1020 covers the ears. The earrings 9000 are still part of the avatar and are only not
    // shown, so a change of hair can bring them back.
    const AvatarLook helmet = lookOf("0,0,0,1000,1020,2000,3000,4000,5000,6000,9000");
    EXPECT_FALSE(helmet.earsVisible());
    EXPECT_FALSE(helmet.layer(AvatarComponentInfo::EarsSlot).visible);
    EXPECT_FALSE(helmet.layer(AvatarComponentInfo::EarWearSlot).visible);
    EXPECT_TRUE(helmet.layer(AvatarComponentInfo::EyesSlot).visible);

    engine::RefPtr<AvatarCharacter> figure =
        AvatarCharacter::createWithAvatarString("0,0,0,1000,1020,2000,3000,4000,5000,6000,9000");
    ASSERT_TRUE(figure);
    // A hidden layer is still there: getLayer() must return a node for the ears even while the
    // hair covers them.
    EXPECT_FALSE(figure->getLayer(AvatarComponentInfo::EarsSlot)->isVisible());
    // Only the hair is replaced, yet two other layers must reappear, because their visibility
    // comes from the hair. It is checked after refreshTints(), so this does not show that
    // setComponent() alone would be enough.
    figure->setComponent(AvatarTables::fromRegistry().components.at(1001));
    figure->refreshTints();
    EXPECT_TRUE(figure->getLayer(AvatarComponentInfo::EarsSlot)->isVisible());
    EXPECT_TRUE(figure->getLayer(AvatarComponentInfo::EarWearSlot)->isVisible());
}

TEST_F(AvatarFigureTest, HairWithoutABackPictureShowsItsFront) {
    AvatarComponents parts = AvatarString::parse("0,0,0,1000,1000,2000,3000,4000,5000,6000");
    // The table's hair has a back picture, so its name is cleared in this parsed copy. The front
    // must keep its name and stay visible, and the back outline must go along with the back. The
    // tints play no part here, so default colours will do.
    parts[AvatarComponentInfo::HairSlot].backSpriteName.clear();
    const AvatarLayerLook hair = AvatarLook(parts, AvatarColor(), AvatarColor()).layer(AvatarComponentInfo::HairSlot);
    EXPECT_EQ(hair.frame, "AvatarComponents/HAIR/hair_short/hair_short");
    EXPECT_TRUE(hair.visible);
    EXPECT_TRUE(hair.backFrame.empty());
    EXPECT_TRUE(hair.backOutlineFrame.empty());
}

TEST_F(AvatarFigureTest, SheetsAreHeldOncePerFigureAndLetGoWhenItChangesOrGoes) {
    {
        engine::RefPtr<AvatarCharacter> figure =
            AvatarCharacter::createWithAvatarString("0,0,0,1000,1000,2000,3000,4000,5000,6000,7000");
        ASSERT_TRUE(figure);
        // Every shown part names the one parts sheet; each holds it once.
        EXPECT_EQ(heldCount("AvatarComponents"), 9);
        // Without head wear there are ten fields and so eight parts. A count above 8 would mean
        // that the old parts' holds were not let go when the string was replaced.
        figure->setAvatarString("1,1,1,1001,1010,2001,3001,4001,5000,6021");
        EXPECT_EQ(heldCount("AvatarComponents"), 8);
        // A premium figure is one portrait instead of parts, so all the part holds must go and a
        // single hold on the portrait sheet takes their place. Going back to an ordinary string
        // reverses this, and getAvatarString() returns each string as it was set.
        figure->setAvatarString("premium:chef_marlo");
        EXPECT_TRUE(figure->isPremium());
        EXPECT_EQ(heldCount("AvatarComponents"), 0);
        EXPECT_EQ(heldCount(AvatarCharacter::kPortraitSheet), 1);
        EXPECT_EQ(figure->getAvatarString(), "premium:chef_marlo");
        figure->setAvatarString("2,2,2,1002,1001,2002,3000,4000,5000,6035");
        EXPECT_FALSE(figure->isPremium());
        EXPECT_EQ(heldCount(AvatarCharacter::kPortraitSheet), 0);
        EXPECT_EQ(figure->getAvatarString(), "2,2,2,1002,1001,2002,3000,4000,5000,6035");
        // Removing one part gives back only its own hold: the eight of the last string become
        // seven.
        figure->removeComponent(AvatarComponentInfo::ClotheSlot);
        EXPECT_EQ(heldCount("AvatarComponents"), 7);
    }
    // The end of the block drops the RefPtr's reference, but the autorelease pool can still keep
    // the figure alive. Draining the pool lets it go, and with it the last holds; without that,
    // the count could still be 7.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(heldCount("AvatarComponents"), 0);
}

}  // namespace
}  // namespace social_test
