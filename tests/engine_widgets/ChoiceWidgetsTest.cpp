/*
 * Puts a check box, a slider and an image view through injected taps, drags and setter calls, then
 * checks the state they end in. Listeners write words into the fixture's log. takeLog() returns
 * what gathered since the last take, so an empty result proves that a step raised no event.
 */
#include "WidgetTestSupport.h"

namespace widgets_test {
namespace {

using engine::ui::CheckBox;
using engine::ui::ImageView;
using engine::ui::Slider;

TEST_F(WidgetTest, CheckBoxTogglesOnReleaseAndReportsIt) {
    auto* box = CheckBox::create(frame("t/box", 30, 30), frame("t/box", 30, 30), frame("t/mark", 20, 20),
                                 frame("t/box", 30, 30), frame("t/mark", 20, 20), Widget::TextureResType::PLIST);
    box->setPosition({300, 300});
    scene_->addChild(box);
    box->addEventListener([this](engine::Ref*, CheckBox::EventType type) {
        log_.push_back(type == CheckBox::EventType::SELECTED ? "on" : "off");
    });

    input().tap({300, 300});
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    input().tap({300, 300});
    // The press lands on the box but the release does not, so neither the state nor the log
    // changes; the log below holds just the two taps.
    input().drag({{300, 300}, {500, 500}});  // released outside: no change
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    EXPECT_EQ(takeLog(), "on off");

    box->setSelected(true);  // quietly
    box->setEnabled(false);
    input().tap({300, 300});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(takeLog(), "");
}

TEST_F(WidgetTest, SliderFollowsTheFingerAlongItsBar) {
    Slider* slider = Slider::create();
    slider->loadBarTexture(frame("t/bar", 200, 10), Widget::TextureResType::PLIST);
    slider->loadProgressBarTexture(frame("t/fill", 200, 10), Widget::TextureResType::PLIST);
    slider->loadSlidBallTextures(frame("t/ball", 24, 24), "", "", Widget::TextureResType::PLIST);
    slider->setPosition({300, 300});  // the bar spans x 200 .. 400
    scene_->addChild(slider);
    slider->addEventListener([this](engine::Ref* sender, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED)
            log_.push_back(std::to_string(static_cast<Slider*>(sender)->getPercent()));
    });

    // With the bar's left end at x = 200, a finger at 250 gives 50 / 200 = 25%. 500 and 100 lie
    // beyond the ends and clamp to 100 and 0.
    input().drag({{250, 300}, {360, 290}, {500, 320}, {100, 300}});
    EXPECT_EQ(takeLog(), "25 80 100 0") << "the drag keeps the slider past both ends";
    input().tap({350, 303});
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_FLOAT_EQ(slider->getSlidBallNormalRenderer()->getPositionX(), 150);

    // Lowering the maximum pulls the current 75 down to 10. The tap at 220 is then a tenth of the
    // bar, and a tenth of 10 is 1.
    slider->setMaxPercent(10);
    EXPECT_EQ(slider->getPercent(), 10);
    input().tap({220, 300});
    EXPECT_EQ(slider->getPercent(), 1);
}

TEST_F(WidgetTest, ImageViewSizeFollowsItsPictureUnlessSliced) {
    ImageView* image = ImageView::create(frame("t/picture", 64, 32), Widget::TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(64, 32));
    // Unsliced, the view still reports the picture's size, but it remembers 200x100 and applies it
    // once slicing is on.
    image->setContentSize(Size(200, 100));
    EXPECT_EQ(image->getContentSize(), Size(64, 32));
    image->setScale9Enabled(true);
    EXPECT_EQ(image->getContentSize(), Size(200, 100));
    EXPECT_EQ(image->getVirtualRenderer()->getContentSize(), Size(200, 100));
    image->loadTexture(frame("t/other", 10, 10), Widget::TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(200, 100)) << "a new picture keeps the given size";
}

}  // namespace
}  // namespace widgets_test
