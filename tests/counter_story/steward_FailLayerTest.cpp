// The stewards' notice on its own: its window, medallion, text and one "Okay" button laid out as the frame says;
// the button calls back once however often it is released, and closes the notice also without a callback; a long
// translation shrinks inside its box.
#include "core/I18nUtils.h"
#include "core_texts/TextsFixture.h"
#include "counter/StewardsFailLayer.h"
#include "counter_story/GiftsCounterFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace gifts_test {
namespace {

// Puts the notice straight into the fixture's scene and can tell later whether it is still there.
class StewardsFailLayerTest : public GiftsCounterTest {
protected:
    // Returns null when the notice could not be made, so each test checks the result before using
    // it. The frame that passes lets the notice settle in the scene first.
    StewardsFailLayer* show(const std::function<void()>& onConfirm) {
        StewardsFailLayer* popup = StewardsFailLayer::create(onConfirm);
        if (popup) scene_->addChild(popup, 100);
        stepFrames(1);
        return popup;
    }
    // Only compares addresses and never looks into the notice, so it can still be asked after the
    // notice has removed itself and the pointer no longer leads anywhere.
    bool shown(StewardsFailLayer* popup) const {
        for (engine::Node* child : scene_->getChildren())
            if (child == popup) return true;
        return false;
    }
};

TEST_F(StewardsFailLayerTest, TheWindowFollowsItsFrame) {
    StewardsFailLayer* popup = show(nullptr);
    ASSERT_NE(popup, nullptr);
    // The expected size comes from the sprite frame's original size, so a redrawn frame moves all
    // the figures below with it.
    const engine::Size frame = engine::SpriteFrameCache::getInstance()
                                   ->getSpriteFrameForSprite(StewardsFailLayer::SIZE_FRAME)
                                   ->getOriginalSize();
    engine::ui::Scale9Sprite* window = popup->getWindow();
    EXPECT_EQ(window->getContentSize(), frame);
    const float w = frame.width, h = frame.height;
    EXPECT_EQ(popup->getTitleLabel()->getString(), "Try Again!");
    // Either no close button or a hidden one is accepted.
    EXPECT_FALSE(popup->getCloseButton() && popup->getCloseButton()->isVisible()) << "the button is the way out";

    AdvButton* okay = popup->getOkayButton();
    ASSERT_NE(okay, nullptr);
    EXPECT_EQ(okay->getParent(), window);
    EXPECT_EQ(okay->getCaption()->getString(), "Okay");
    // All measures are fractions of the frame. On a frame of 400 x 200 the button would be 118
    // wide and 33 high, with its y at 41.4.
    EXPECT_NEAR(okay->getContentSize().width, 0.295f * w, 0.01f);
    EXPECT_NEAR(okay->getContentSize().height, 0.165f * h, 0.01f);
    EXPECT_NEAR(okay->getPositionY(), 0.207f * h, 0.01f);
    engine::Node* medallion = Harness::findByName(window, "medallion");
    ASSERT_NE(medallion, nullptr);
    EXPECT_EQ(medallion->getPosition(), engine::Vec2(0.5f * w, 0.71f * h));
    AdvLabel* text = popup->getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "You didn't pass the Steward's challenge! Bake the right pizza in order to continue!");
    EXPECT_EQ(text->getPosition(), engine::Vec2(0.5f * w, 0.46f * h));
}

TEST_F(StewardsFailLayerTest, OkayCallsBackOnceAndClosesTheNotice) {
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "empty callback");
        int confirmed = 0;
        // The lambda is wrapped in std::function because the two branches of the choice need a
        // common type; nullptr then becomes an empty callback.
        StewardsFailLayer* popup = show(withCallback ? std::function<void()>([&] { ++confirmed; }) : nullptr);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Harness::input().tapNode(popup->getOkayButton()));
        step(0.2f);
        ASSERT_TRUE(shown(popup)) << "still fading";
        EXPECT_LT(popup->getOpacity(), 255);
        popup->getOkayButton()->performClick();  // released again during the fade
        // The count is already 1 during the fade, so the callback runs on the tap and does not
        // wait for the notice to go.
        EXPECT_EQ(confirmed, withCallback ? 1 : 0);
        // Together with the first step 0.8 seconds have passed, by which time the notice must have
        // left the scene.
        step(0.6f);
        EXPECT_FALSE(shown(popup));
        EXPECT_EQ(confirmed, withCallback ? 1 : 0);
    }
}

TEST_F(StewardsFailLayerTest, ALongTranslationShrinksInsideItsBox) {
    // Twelve repetitions of a 67-character sentence make 804 characters, far more than the box
    // holds at full size.
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "The steward tasted it and shook his head, so bake the right pizza. ";
    // The entry is found by its English text, which must match the notice's own wording letter for
    // letter, or the untranslated text would be shown.
    const std::vector<uint8_t> mo =
        texts_test::buildMo({{"Prompt popup description",
                              "You didn't pass the Steward's challenge! Bake the right pizza in order to continue!",
                              "",
                              {longText}}},
                            false);
    // The catalogue has a single plural form, so the rule answers 0 for every count.
    I18N::I18nUtils::getInstance().addCatalogue(
        mo.data(), mo.size(), [](int) { return 0; }, 1, kTranslationDomain);
    StewardsFailLayer* popup = show(nullptr);
    // The catalogues are shared by all tests, so they are cleared before the first check that
    // could end this test early. The label keeps the text it was built with.
    I18N::I18nUtils::getInstance().clearCatalogues();
    ASSERT_NE(popup, nullptr);
    AdvLabel* text = popup->getTextLabel();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->getString().find("shook his head"), std::string::npos) << "the translation is shown";
    const engine::Size window = popup->getWindow()->getContentSize();
    EXPECT_FLOAT_EQ(text->getWidth(), 0.86f * window.width);
    EXPECT_FLOAT_EQ(text->getHeight(), 0.27f * window.height);
    // A scale below 1 proves that the text was really shrunk and did not simply fit.
    EXPECT_LT(text->getShrinkScale(), 1.0f);
    // The lines together must fit the box's height: 54 for a window 200 high, with 0.01 allowed
    // for rounding.
    EXPECT_LE(text->getStringNumLines() * text->getLineHeight(), 0.27f * window.height + 0.01f);
}

}  // namespace
}  // namespace gifts_test
