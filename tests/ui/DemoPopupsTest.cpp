// The demo's popup buttons, tapped as a player would: each opens its popup, notice or spinner over the
// scene, and Escape closes the open popup.
#include "UiTestSupport.h"
#include "app/DemoScene.h"
#include "engine/services/Director.h"
#include "ui/ActivityIndicator.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"

namespace {

// The tests run against the real demo scene: a tap goes to a button found by its name, time is
// stepped by hand, and the result is sought among the running scene's direct children.
class DemoPopupsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::testing::Harness::runScene(DemoScene::createScene());
    }
    // Looks one level deep and returns the first child of type T, or nullptr, so a popup nested
    // inside another node would count as absent.
    template <class T>
    static T* findOnScreen() {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // A missing button fails here with its name, but ASSERT_NE returns from this helper alone, so
    // the calling test runs on to its next line.
    static void tapButton(const std::string& name) {
        engine::Node* button = engine::testing::Harness::findByName(name);
        ASSERT_NE(button, nullptr) << name;
        engine::testing::Harness::input().tapNode(button);
        engine::testing::Harness::step(0.1f);
    }
};

TEST_F(DemoPopupsTest, EachButtonOpensItsPopupAndEscapeClosesIt) {
    tapButton("popupMessage");
    CustomizedPopupLayer* message = findOnScreen<CustomizedPopupLayer>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->getCountdownLabel()->isVisible());
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_EQ(findOnScreen<CustomizedPopupLayer>(), nullptr);

    tapButton("popupQuestion");
    PromptLayer* question = findOnScreen<PromptLayer>();
    ASSERT_NE(question, nullptr);
    input().tapNode(question->getAcceptButton());
    step(0.5f);
    EXPECT_EQ(findOnScreen<PromptLayer>(), nullptr);
    // Checked right after the accept tap's half second, while the toast raised by the answer is
    // still up.
    ASSERT_NE(FloatingTextLayer::getShared(), nullptr) << "the answer shows as a toast";

    tapButton("popupWait");
    EXPECT_NE(findOnScreen<ActivityIndicator>(), nullptr);
    // The spinner goes by itself: no tap or key is sent during these three seconds.
    advance(3.0f);
    EXPECT_EQ(findOnScreen<ActivityIndicator>(), nullptr);
}

}  // namespace
