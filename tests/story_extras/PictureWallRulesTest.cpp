// The picture wall's rules: who is met, who carries "New!", what opening a picture clears and tells, and when
// the menus show the wall's button and its badge.
#include <gtest/gtest.h>

#include "ExtrasFixture.h"
#include "game/story/PictureWall.h"

namespace {

using story_extras_test::ExtrasRulesTest;

class PictureWallRules : public ExtrasRulesTest {
protected:
    // What a counted special visit writes (the visit counter, the count and the mark).
    void meet(const std::string& name) {
        profile->incrementCharacterCounter(name);
        velmora::KeyValueStorage* active = profile->getActiveStorage();
        active->setUInt("collectible_character_counter", profile->getCollectibleCharacterCounter() + 1);
        active->setString("special_character_mark", name);
    }
};

TEST_F(PictureWallRules, ANewPlayerHasSevenLockedPicturesAndNoButton) {
    ASSERT_EQ(PictureWall::visitors().size(), 7u);
    for (const PictureWall::Visitor& visitor : PictureWall::visitors()) {
        EXPECT_FALSE(PictureWall::isMet(visitor.name)) << visitor.name;
        EXPECT_EQ(PictureWall::frameName(visitor), std::string("famous/frame_") + visitor.key + "_locked");
    }
    EXPECT_EQ(PictureWall::find("Nobody"), nullptr);
    EXPECT_FALSE(PictureWall::menuButtonShown());
    EXPECT_FALSE(PictureWall::menuBadgeShown());
}

TEST_F(PictureWallRules, OpeningTheNewestClearsItsMarkAndTellsOnce) {
    hear(PictureWall::kViewedEvent);
    meet("Dorvan");
    meet("Lurette");
    EXPECT_EQ(PictureWall::frameName(*PictureWall::find("Lurette")), "famous/frame_lurette_unlocked");
    EXPECT_TRUE(PictureWall::hasNewMark("Lurette"));
    EXPECT_FALSE(PictureWall::hasNewMark("Dorvan"));
    EXPECT_TRUE(PictureWall::menuButtonShown());
    EXPECT_TRUE(PictureWall::menuBadgeShown());

    EXPECT_FALSE(PictureWall::openPicture("Dorvan"));  // not the marked one: nothing changes
    EXPECT_EQ(takeHeard(), "");
    EXPECT_TRUE(PictureWall::openPicture("Lurette"));
    EXPECT_FALSE(PictureWall::openPicture("Lurette"));
    EXPECT_EQ(takeHeard(), PictureWall::kViewedEvent);
    EXPECT_EQ(PictureWall::newMark(), "");
    EXPECT_EQ(profile->getPrevCollectibleCharacterCounter(), 2u);
    EXPECT_FALSE(PictureWall::menuBadgeShown());
    EXPECT_TRUE(PictureWall::menuButtonShown());
}

}  // namespace
