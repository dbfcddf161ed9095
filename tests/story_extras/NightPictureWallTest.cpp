// The night menu's Picture Wall button: hidden until a special visitor was met, badged while the newest is
// unseen; it opens the night wall over a picture of the menu, and opening the new picture takes the badge off.
#include <gtest/gtest.h>

#include "core/KeyValueStorage.h"
#include "night/NightTestSupport.h"
#include "story/CharacterCollectionView.h"
#include "support/NodeBounds.h"
#include "ui/ExpandMenuButton.h"

namespace {

using night_test::Harness;

class NightPictureWall : public night_test::NightTest {
protected:
    engine::Node* openMenu() {
        auto* menu = named<ExpandMenuButton>("menu");
        if (!menu) return nullptr;
        input().tapNode(menu->getMainButton());
        step(ExpandMenuButton::ANIMATION_TIME + 0.1f);
        return Harness::findByName("collection");
    }
    static bool badgeShown(engine::Node* button) {
        engine::Node* badge = button ? button->getChildByTag(NightLayer::BADGE_TAG) : nullptr;
        return badge && badge->isVisible();
    }
};

TEST_F(NightPictureWall, TheButtonShowsOnceAVisitorWasMetAndLosesItsBadgeWhenSeen) {
    endDayOn(5, 1000);
    openNight(DayReceipt(), 2);
    engine::Node* button = openMenu();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()) << "nobody met yet";

    velmora::KeyValueStorage* active = profile()->getActiveStorage();
    profile()->setCharacterCounter("Harrowdeen", 1);
    active->setUInt("collectible_character_counter", 1);
    active->setString("special_character_mark", "Harrowdeen");
    openNight(DayReceipt(), 2);
    button = openMenu();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(badgeShown(button));
    input().tapNode(button);
    step(0.2f);
    auto* wall = dynamic_cast<CharacterCollectionView*>(Harness::findByName("pictureWall"));
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(Harness::findByName(wall, "brickwall"), nullptr);
    // The close button rests wholly on the frame's wooden corner, not on the bricks.
    engine::Node* corner = Harness::findByName(wall, "wallCorner");
    ASSERT_TRUE(showing(corner));
    const engine::Rect block = test_support::worldBox(corner);
    const engine::Rect close = test_support::worldBox(wall->getCloseButton());
    EXPECT_TRUE(block.containsPoint(engine::Vec2(close.getMinX(), close.getMinY())) &&
                block.containsPoint(engine::Vec2(close.getMaxX(), close.getMaxY())))
        << "close at " << close.getMinX() << "," << close.getMinY() << " block at " << block.getMinX() << ","
        << block.getMinY();
    input().tapNode(wall->getPicture("Harrowdeen"));
    step(0.1f);
    EXPECT_FALSE(badgeShown(button));
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_NE(Harness::findByName("night"), nullptr) << "back on the night menu";
}

}  // namespace
