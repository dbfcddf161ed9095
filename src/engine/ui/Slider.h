#pragma once
// A horizontal slider: a bar picture, a progress picture that fills the bar from the left up to the current
// value, and a ball that sits at the value. Pressing anywhere on the bar or the ball moves the value there and
// dragging follows the finger. The value is a whole percent from 0 to the maximum (100 by default); the
// listener hears ON_SLIDEBALL_DOWN, ON_PERCENTAGE_CHANGED (whenever a touch changes the value),
// ON_SLIDEBALL_UP and ON_SLIDEBALL_CANCEL. setPercent changes the value quietly.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType texType = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    // Nine-slices the bar and the progress bar (which then keep the slider's size).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& capInsets);

    // Clamped to 0 .. the maximum.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }

    void addEventListener(const ccSliderCallback& callback) { eventCallback_ = callback; }

    // The bar or the ball.
    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override { return barSize_; }
    Node* getVirtualRenderer() override { return barRenderer_.get(); }
    Sprite* getSlidBallNormalRenderer() const { return ballNormal_.get(); }

protected:
    Slider() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void layoutValue();
    void setPercentFromTouch(Touch* touch);
    void loadBall(RefPtr<Sprite>& ball, bool& loaded, const std::string& name, TextureResType texType);
    void showBall(bool pressed, bool disabled);
    void dispatch(EventType type);

    RefPtr<Scale9Sprite> barRenderer_, progressRenderer_;
    RefPtr<Sprite> ballNormal_, ballPressed_, ballDisabled_;
    Size barSize_;
    bool barLoaded_ = false, progressLoaded_ = false;
    bool ballNormalLoaded_ = false, ballPressedLoaded_ = false, ballDisabledLoaded_ = false;
    bool scale9Enabled_ = false;
    int percent_ = 0;
    int maxPercent_ = 100;
    ccSliderCallback eventCallback_;
};

}  // namespace engine::ui
