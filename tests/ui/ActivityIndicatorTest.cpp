// The waiting overlay: shows and hides are counted, a replaced scene resets the count, and nothing below it
// takes a tap.
#include "UiTestSupport.h"
#include "engine/services/Director.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

// Drives the waiting overlay through its static show count and checks that count against the nodes
// really in the scene. show() raises the count and hide() lowers it, but the scene holds at most
// one indicator, which leaves when the count reaches 0. The count is shared by the whole program,
// so each test has to end its shows or replace the scene on purpose. Time is advanced after a call
// before the scene is inspected.
class ActivityIndicatorTest : public ui_test::UiTest {
protected:
    // How many indicators the running scene holds now.
    static int indicatorsOnScreen() {
        int count = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            count += dynamic_cast<ActivityIndicator*>(child) ? 1 : 0;
        return count;
    }
};

TEST_F(ActivityIndicatorTest, ShowsAndHidesAreCountedAndExtraHidesAreHarmless) {
    struct Call {
        char call;  // 's' show, 'h' hide
        int count;
        int onScreen;  // a second after the call
    };
    // The second sequence hides twice at 0. If the count fell to -2, the show after it would give
    // -1 and not 1. Both sequences end at 0, because the next one starts from whatever count is
    // left.
    const std::vector<std::vector<Call>> sequences = {
        {{'s', 1, 1}, {'s', 2, 1}, {'h', 1, 1}, {'h', 0, 0}},
        {{'h', 0, 0}, {'h', 0, 0}, {'s', 1, 1}, {'h', 0, 0}},
    };
    for (const auto& calls : sequences) {
        for (const Call& c : calls) {
            SCOPED_TRACE(std::string(1, c.call) + " to " + std::to_string(c.count));
            if (c.call == 's') ActivityIndicator::create()->show("Loading");
            else ActivityIndicator::hide();
            EXPECT_EQ(ActivityIndicator::getShowCount(), c.count);
            advance(1.0f);
            EXPECT_EQ(indicatorsOnScreen(), c.onScreen);
        }
    }
}

TEST_F(ActivityIndicatorTest, ASecondShowKeepsTheFirstCaption) {
    ActivityIndicator::create()->show("Saving");
    // Only the count changes here; the overlay already on screen keeps the words it was first
    // given.
    ActivityIndicator::create()->show("Loading");
    step(0.5f);
    ActivityIndicator* shown = ActivityIndicator::getShown();
    ASSERT_NE(shown, nullptr);
    auto* caption = dynamic_cast<AdvLabel*>(shown->getChildByName("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Saving");
}

TEST_F(ActivityIndicatorTest, AReplacedSceneResetsTheCount) {
    ActivityIndicator::create()->show("");
    ActivityIndicator::create()->show("");
    step(0.5f);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step(0.1f);
    EXPECT_EQ(ActivityIndicator::getShowCount(), 0);
    EXPECT_EQ(ActivityIndicator::getShown(), nullptr);
    // One show and one hide must now be enough. Had the two old shows survived the scene change,
    // the count would go from 3 to 2 and the overlay would stay.
    ActivityIndicator::create()->show("");
    step(0.5f);
    EXPECT_EQ(indicatorsOnScreen(), 1);
    ActivityIndicator::hide();
    advance(1.0f);
    EXPECT_EQ(indicatorsOnScreen(), 0);
}

TEST_F(ActivityIndicatorTest, NothingBelowTakesATap) {
    AdvButton* below = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    below->setPosition(engine::Vec2(100, 100));
    below->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) log_.push_back("tapped");
    });
    scene_->addChild(below, 50);
    ActivityIndicator::create()->show("");
    step(0.5f);
    input().tapNode(below);
    EXPECT_EQ(takeLog(), "");
    ActivityIndicator::hide();
    advance(1.0f);
    // The same tap now gets through, which proves that the button itself works and that only the
    // overlay kept the first tap away.
    input().tapNode(below);
    EXPECT_EQ(takeLog(), "tapped");
}

}  // namespace
