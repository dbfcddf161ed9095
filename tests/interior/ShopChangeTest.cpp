// What a change of the shop's look does beyond redrawing it: a rebuilt shop counts for the daily quest of
// redecorating, and a previewed pizza-box skin drops onto the counter the way a new decoration does.
#include <gtest/gtest.h>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/InteriorFlames.h"
#include "decor/InteriorReload.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Sprite.h"
#include "interior/DecorViewFixture.h"
#include "interior/ShopViewFixture.h"

namespace decor_view_test {
namespace {

using ShopReloadQuest = DecorViewTest;

TEST_F(ShopReloadQuest, EveryRebuildOfTheShopCountsForTheRedecoratingQuest) {
    loadItems(itemLine(0, "1_SHOP_WALL", "WALL", "DEFAULT", "WALL", "wall_a"));
    // The amounts mean something only if both names are known: a serving quest whose name was not
    // recognised would also stay at 0. That is why both types must be positive before the first
    // reload.
    const int redecorate = questTypeFromName("REDECOR_SHOP");
    const int serve = questTypeFromName("SERVE_CUSTOMERS");
    profile->setDailyQuest(0, 0, "REDECOR_SHOP", 2);
    // The serving quest in slot 1 is the control. A reload that moved every daily quest would
    // still pass the check on slot 0, but not the one on slot 1.
    profile->setDailyQuest(1, 0, "SERVE_CUSTOMERS", 2);
    ASSERT_GT(redecorate, 0);
    ASSERT_GT(serve, 0);

    InteriorFlames flames;
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(0), 1u);
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(1), 0u) << "only the redecorating quest moves";
    // The same shop, factory and flames go in again, and the amount goes from 1 to 2, so it counts
    // rebuilds and not shops.
    reloadInterior(*shop, *factory, flames, engine::Size(kViewWidth, 768));
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(0), 2u);
}

}  // namespace
}  // namespace decor_view_test

namespace shop_view_test {
namespace {

class BoxSkinPreview : public ShopView {};

// The newest sprite of the interior at the box preview's z-order, or null.
engine::Sprite* previewBox(ShopInteriorController* view) {
    // There is no early return: a later match overwrites an earlier one, so the last sprite in
    // child order wins. A child at z-order 102 that is not a sprite is passed over by the cast.
    engine::Sprite* found = nullptr;
    for (engine::Node* child : view->getChildren())
        if (child->getLocalZOrder() == 102)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found = sprite;
    return found;
}

TEST_F(BoxSkinPreview, TheBoxDropsOntoTheCounterWaitsAndSlidesAway) {
    ShopInteriorController* view = buildShop();
    ASSERT_NE(view, nullptr);
    // No valid length is negative, so -1 left in place would show that the callback never ran. No
    // time is stepped before the check, so the callback has to run inside the call itself.
    float reported = -1;
    view->previewZuzuzBoxSkin(PlayerProfile::getInstance()->getCurrentZuzuzBox(),
                              [&reported](float seconds) { reported = seconds; });
    engine::Sprite* box = previewBox(view);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(reported, 1.19f) << "the drop-in's own length";

    const float raisedY = box->getPositionY();
    EXPECT_FALSE(box->isVisible()) << "hidden until the smoke puffs";
    // The steps add up to 0.3, 1.3, 2.8 and 4.8 seconds. The drop ends at 1.19 and the rest lasts
    // two seconds, to about 3.19, so 1.3 and 2.8 both fall within the rest and 4.8 is after the
    // slide.
    step(0.3f);
    EXPECT_TRUE(box->isVisible());
    step(1.0f);
    const engine::Vec2 landed = box->getPosition();
    EXPECT_LT(landed.y, raisedY) << "it fell onto the counter";
    step(1.5f);
    EXPECT_EQ(box->getPosition(), landed) << "it rests on the counter for two seconds";
    step(2.0f);
    // The box is looked up afresh because a removed node may already be freed, which would leave
    // the old pointer dangling.
    EXPECT_EQ(previewBox(view), nullptr) << "slid away and removed";

    float none = -1;
    // An unknown skin still calls back, with a short 0.05, so a caller that waits for the length
    // gets one either way.
    view->previewZuzuzBoxSkin(987654, [&none](float seconds) { none = seconds; });
    EXPECT_FLOAT_EQ(none, 0.05f) << "no such skin: nothing drops";
}

}  // namespace
}  // namespace shop_view_test
