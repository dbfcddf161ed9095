// The reward information and interior preview popups in a running scene: the information window holds its
// sheet while it lives; the preview fits the interior to the screen's shape, picks the price caption's font,
// shrinks only its price forms on a low screen, and closes only its caption form on its button.
#include <string>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/InteriorPreviewLayer.h"
#include "ui/RewardInfoPopup.h"
#include "decor/RewardPopupsFixture.h"

namespace reward_popups_test {
namespace {

// Both windows share one sheet, and the count of its users must step 2, 1, 0. The sheet may go
// with the last user but not with the first, so the loaded check is repeated after each popup has
// gone.
TEST_F(RewardPopups, InformationSheetStaysLoadedExactlyWhileItsPopupsLive) {
    engine::RefPtr<RewardInfoPopup> first = RewardInfoPopup::create("GEMS", "Gems", "Shiny");
    engine::RefPtr<RewardInfoPopup> second = RewardInfoPopup::create("FUNDS", "Funds", "Money");
    scene_->addChild(first.get(), 1000);
    scene_->addChild(second.get(), 1000);
    EXPECT_EQ(users(RewardInfoPopup::SHEET), 2);
    EXPECT_TRUE(sheetLoaded(RewardInfoPopup::SHEET));
    // A popup dies when its last reference does. Removal drops the parent's reference, the null
    // assignment drops the test's, and the drain drops any the autorelease pool still holds.
    // Checked before the drain, the count could still include a popup that is about to go.
    second->removeFromParent();
    second = nullptr;
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(users(RewardInfoPopup::SHEET), 1);
    EXPECT_TRUE(sheetLoaded(RewardInfoPopup::SHEET));
    first->removeFromParent();
    first = nullptr;
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(users(RewardInfoPopup::SHEET), 0);
    EXPECT_FALSE(sheetLoaded(RewardInfoPopup::SHEET));
}

// A stand-in for the shop interior: a plain node of the interior's size.
engine::Node* interiorOfWidth(float width) {
    engine::Node* interior = engine::Node::create();
    interior->setContentSize(engine::Size(width, 900));
    return interior;
}

TEST_F(RewardPopups, PreviewFitsTheInteriorAtTheScreenShapeInsideTheWindow) {
    engine::Director* director = engine::Director::getInstance();
    // Kept because the loop changes the screen size on the shared director; the last line puts it
    // back.
    const engine::Size screen = director->getWinSize();
    // On a common screen the window's height limits the interior; on a very wide one its width does.
    struct Case {
        float screenWidth;
        bool widthLimited;
    };
    for (const Case& c : {Case{1366, false}, Case{2000, true}}) {
        director->setWinSize(engine::Size(c.screenWidth, 768));
        engine::Node* interior = interiorOfWidth(1366);
        InteriorPreviewLayer* popup = show(InteriorPreviewLayer::create(interior, "Lamp", "Okay", nullptr));
        const engine::Size window = popup->getWindow()->getContentSize();
        const engine::Rect clip = popup->getClip()->getClippingRegion();
        // The interior's width of 1366 gets the height that matches the screen's shape: 768 * 1366
        // / 1366 = 768 on the common screen, and 768 * 1366 / 2000, about 524.6, on the wide one.
        // The node's own height of 900 plays no part in the expected clip.
        const float aspectHeight = 768 * 1366 / c.screenWidth;
        EXPECT_NEAR(clip.size.width, interior->getScale() * 1366, 0.01f) << c.screenWidth;
        EXPECT_NEAR(clip.size.height, interior->getScale() * aspectHeight, 0.01f) << c.screenWidth;
        // Both limits hold in either case, with 0.01 allowed for float rounding. The branch below
        // then asks that the limiting side is reached exactly, so an interior drawn too small
        // fails as well.
        EXPECT_LE(clip.size.width, 0.85f * window.width + 0.01f);
        EXPECT_LE(clip.size.height, 0.566f * window.height + 0.01f);
        if (c.widthLimited) {
            EXPECT_NEAR(clip.size.width, 0.85f * window.width, 0.01f);
        } else {
            EXPECT_NEAR(clip.size.height, 0.566f * window.height, 0.01f);
        }
        popup->removeFromParent();
    }
    director->setWinSize(screen);
}

TEST_F(RewardPopups, PriceCaptionUsesTheRegularFontOnlyWhenFree) {
    setLanguage("ar");  // the one language whose regular font is not the bitmap font
    struct Case {
        InteriorPreviewLayer::Costs costs;
        bool regularFont;
    };
    // An empty list and a list of zero amounts both count as free. One nonzero second number,
    // 50000 or 3 here, makes the item priced, whichever first number it is paired with.
    const Case cases[] = {{{}, true}, {{{0, 0}, {1, 0}}, true}, {{{0, 50000}}, false}, {{{1, 3}}, false}};
    for (const Case& c : cases) {
        InteriorPreviewLayer* popup =
            show(InteriorPreviewLayer::createWithPrice(interiorOfWidth(1366), false, c.costs, "Lamp", nullptr));
        EXPECT_EQ(popup->getButton()->getCaption()->isSystemFontLabel(), c.regularFont) << c.costs.size();
        popup->removeFromParent();
    }
}

TEST_F(RewardPopups, OnlyThePriceFormsShrinkOnALowScreen) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size screen = director->getWinSize();
    // The limit for the price form on this screen is 0.75 * 600 = 450.
    director->setWinSize(engine::Size(1366, 600));
    InteriorPreviewLayer* priced =
        show(InteriorPreviewLayer::createWithPrice(interiorOfWidth(1366), true, {}, "Lamp", nullptr));
    InteriorPreviewLayer* captioned =
        show(InteriorPreviewLayer::create(interiorOfWidth(1366), "Lamp", "Okay", nullptr));
    const float height = priced->getWindow()->getContentSize().height;
    // The unscaled window has to be taller than 450, or the next check would not show any
    // shrinking. A height of 600, for example, would need a scale of 0.75.
    ASSERT_GT(height, 0.75f * 600);
    EXPECT_NEAR(priced->getWindow()->getScale() * height, 0.75f * 600, 0.01f);
    EXPECT_FLOAT_EQ(captioned->getWindow()->getScale(), 1.0f);
    director->setWinSize(screen);
}

TEST_F(RewardPopups, CaptionFormClosesOnItsButtonThePriceFormStaysAndTheCloseHookRunsOnce) {
    InteriorPreviewLayer* captioned =
        show(InteriorPreviewLayer::create(interiorOfWidth(1366), "Lamp", "Okay", nullptr));
    captioned->setOnClose([this] { log_.push_back("closed:caption"); });
    InteriorPreviewLayer* priced = show(InteriorPreviewLayer::createWithPrice(
        interiorOfWidth(1366), false, {{0, 500}}, "Lamp", [this](engine::Ref*) { log_.push_back("buy"); }));
    priced->setOnClose([this] { log_.push_back("closed:price"); });

    // Both popups stand at z-order 1000 and the priced one was added last, so it is tapped and
    // taken away before the captioned one gets its tap.
    input().tapNode(priced->getButton());
    EXPECT_EQ(takeLog(), "buy");
    EXPECT_NE(priced->getParent(), nullptr) << "the caller decides";
    priced->removeFromParent();

    input().tapNode(captioned->getButton());
    EXPECT_EQ(captioned->getParent(), nullptr) << "gone at once, without a callback";
    // The priced popup left the scene first, yet its hook is logged second: it did not run on
    // removal but when the held reference went. dropHeld also removes both popups from their
    // parent a second time, and each hook must still appear once.
    dropHeld();
    EXPECT_EQ(takeLog(), "closed:caption closed:price");
}

}  // namespace
}  // namespace reward_popups_test
