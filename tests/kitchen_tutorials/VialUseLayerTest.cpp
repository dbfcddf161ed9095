// The dust prompt: the answers appear after 1.75 s, the first one is reported once and closes the popup.
#include <optional>
#include <vector>

#include "ui/UiTestSupport.h"
#include "ui/VialUseLayer.h"

namespace vial_use_test {

using engine::testing::Harness;

// Drives the dust prompt through simulated time and taps: each test puts a popup into the running
// scene, steps the clock past the 1.75 s wait, then taps a button's world position. Answers are
// collected through the callback, and a missing parent shows that the popup has closed.
class VialUseLayerTest : public ui_test::UiTest {
protected:
    VialUseLayer* show(VialUseLayer::AnswerCallback onAnswer) {
        VialUseLayer* popup = VialUseLayer::create(std::move(onAnswer));
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this
        // method returns a pointer; callers must check for null themselves.
        EXPECT_NE(popup, nullptr);
        if (popup) scene_->addChild(popup, 100);
        return popup;
    }
    // A node's position is in its parent's space, so the parent converts it; the node must still
    // have a parent.
    static engine::Vec2 centreOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(VialUseLayerTest, TheAnswersCanOnlyBePressedOnceTheyShow) {
    std::vector<bool> answers;
    VialUseLayer* popup = show([&answers](bool use) { answers.push_back(use); });
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getYesButton(), nullptr);
    ASSERT_NE(popup->getNoButton(), nullptr);
    const engine::Vec2 yes = centreOf(popup->getYesButton());
    Harness::step(1.0f);
    input().tap(yes);
    // 1.0 s + 0.5 s = 1.5 s, still short of 1.75 s; the next half second reaches 2.0 s.
    Harness::step(0.5f);
    EXPECT_TRUE(answers.empty()) << "nothing to press during the first 1.75 s";
    EXPECT_EQ(popup->getParent(), scene_);
    EXPECT_FALSE(popup->getYesButton()->isVisible());
    Harness::step(0.5f);
    EXPECT_TRUE(popup->getYesButton()->isVisible());
    EXPECT_TRUE(popup->getNoButton()->isVisible());
}

TEST_F(VialUseLayerTest, EachAnswerIsReportedOnceAndClosesThePopupAtOnce) {
    for (bool pressYes : {false, true}) {
        SCOPED_TRACE(pressYes ? "Yes" : "No");
        std::vector<bool> answers;
        // The tap takes the popup out of the scene, so this reference keeps it alive for the
        // getParent() check below.
        engine::RefPtr<VialUseLayer> popup(show([&answers](bool use) { answers.push_back(use); }));
        ASSERT_NE(popup.get(), nullptr);
        Harness::step(2.1f);
        AdvButton* button = pressYes ? popup->getYesButton() : popup->getNoButton();
        // Worked out before the tap, since the same point is tapped again once the popup has gone.
        const engine::Vec2 at = centreOf(button);
        input().tap(at);
        EXPECT_EQ(answers, std::vector<bool>{pressYes});
        EXPECT_EQ(popup->getParent(), nullptr) << "gone without a closing animation";
        input().tap(at);
        Harness::step(0.5f);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(VialUseLayerTest, WithoutACallbackThePopupStillCloses) {
    // A null callback must not stop the button from closing the popup.
    engine::RefPtr<VialUseLayer> popup(show(nullptr));
    ASSERT_NE(popup.get(), nullptr);
    Harness::step(2.1f);
    input().tap(centreOf(popup->getNoButton()));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(VialUseLayerTest, ThePromptAsksItsQuestionUnderTheBottle) {
    VialUseLayer* popup = show(nullptr);
    ASSERT_NE(popup, nullptr);
    Harness::step(2.1f);
    engine::Node* bottle = Harness::findByName(popup, "bottle");
    auto* question = dynamic_cast<engine::Label*>(Harness::findByName(popup, "question"));
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), "Use the dust to enhance your pizza?");
    EXPECT_GT(bottle->getPositionY(), question->getPositionY());
    EXPECT_EQ(question->getOpacity(), 255);
    // Passes with no close button at all or with a hidden one.
    EXPECT_EQ(popup->getCloseButton() == nullptr || !popup->getCloseButton()->isVisible(), true);
}

}  // namespace vial_use_test
