#pragma once
// Shared fixture of the widget tests: a running scene, the harness's input, plain coloured frames of known
// sizes registered in the sprite-frame cache, and a log that callbacks write short words into.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widgets.h"
#include "support/RunningSceneTest.h"

namespace widgets_test {

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

class WidgetTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        engine::ui::TextInputHub::getInstance()->detach(engine::ui::TextInputHub::getInstance()->getAttached());
    }

    // Registers a plain frame `name` of the given size (points) and returns the name.
    static std::string frame(const std::string& name, int width, int height) {
        engine::Image image(width, height);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrame* f =
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
        return name;
    }

    // A 100x40 button ("normal"/"pressed" frames, plus "disabled" when asked) centred at `centre`.
    engine::ui::Button* addButton(const Vec2& centre, bool withDisabledFrame = false, engine::Node* parent = nullptr) {
        auto* button = engine::ui::Button::create(frame("t/normal", 100, 40), frame("t/pressed", 100, 40),
                                                  withDisabledFrame ? frame("t/disabled", 100, 40) : "",
                                                  Widget::TextureResType::PLIST);
        button->setPosition(centre);
        (parent ? parent : scene_)->addChild(button);
        return button;
    }

    // Logs B/M/E/C for the widget's touch events and "click" for clicks.
    void logTouches(Widget* widget, const std::string& prefix = "") {
        widget->addTouchEventListener([this, prefix](engine::Ref*, Widget::TouchEventType type) {
            static const char* const names[] = {"B", "M", "E", "C"};
            log_.push_back(prefix + names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this, prefix](engine::Ref*) { log_.push_back(prefix + "click"); });
    }
};

}  // namespace widgets_test
