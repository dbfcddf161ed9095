/*
 * Keeps one whole number, percent_, and shows it as a bar, a fill and a ball. Touch handlers let
 * Widget track the press first, then setPercentFromTouch turns the finger's position into a value
 * and dispatch tells the listener. Changes of value or size end in layoutValue, which places the
 * fill and all three balls from percent_, maxPercent_ and contentSize_. Widget's press-state hooks
 * choose the visible ball through showBall, which relies on the flags set by the load methods.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

Slider* Slider::create() { return createAndInit<Slider>(); }

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture, TextureResType texType) {
    Slider* slider = create();
    if (!slider) return nullptr;
    // A picture that fails to load does not make create return null; it stays hidden. The fill
    // also stays invisible until loadProgressBarTexture succeeds.
    slider->loadBarTexture(barTexture, texType);
    slider->loadSlidBallTextureNormal(normalBallTexture, texType);
    return slider;
}

bool Slider::init() {
    // The five pictures are created before Widget::init, so a size or press-state hook reached
    // from there finds them all in place.
    barRenderer_ = Scale9Sprite::create();
    progressRenderer_ = Scale9Sprite::create();
    ballNormal_ = Sprite::create();
    ballPressed_ = Sprite::create();
    ballDisabled_ = Sprite::create();
    if (!Widget::init()) return false;
    barRenderer_->setScale9Enabled(false);
    barRenderer_->setVisible(false);
    // The progress bar always slices, so a short fill keeps its rounded ends.
    progressRenderer_->setAnchorPoint(Vec2(0, 0.5f));
    progressRenderer_->setVisible(false);
    addProtectedChild(barRenderer_, -3);
    addProtectedChild(progressRenderer_, -2);
    for (Sprite* ball : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) {
        ball->setVisible(false);
        addProtectedChild(ball, -1);
    }
    setTouchEnabled(true);
    return true;
}

// --- pictures --------------------------------------------------------------------------------------------

void Slider::loadBarTexture(const std::string& name, TextureResType texType) {
    SpriteFrame* frame = frameFor(name, texType);
    // Without a frame the old picture stays in the renderer but is hidden, and the reported size
    // drops to zero.
    barLoaded_ = frame != nullptr;
    barSize_ = frame ? frame->getOriginalSize() : Size();
    if (frame) barRenderer_->setSpriteFrame(frame);
    barRenderer_->setVisible(barLoaded_);
    updateContentSizeWithTextureSize(barSize_);
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType texType) {
    SpriteFrame* frame = frameFor(name, texType);
    progressLoaded_ = frame != nullptr;
    if (frame) progressRenderer_->setSpriteFrame(frame);
    layoutValue();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType texType) {
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void Slider::loadBall(RefPtr<Sprite>& ball, bool& loaded, const std::string& name, TextureResType texType) {
    SpriteFrame* frame = frameFor(name, texType);
    loaded = frame != nullptr;
    if (frame) ball->setSpriteFrame(frame);
    // Must follow the flag update, because showBall reads the flags to pick a ball.
    showCurrentPressState();
    layoutValue();
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType t) {
    loadBall(ballNormal_, ballNormalLoaded_, name, t);
}
void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType t) {
    loadBall(ballPressed_, ballPressedLoaded_, name, t);
}
void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType t) {
    loadBall(ballDisabled_, ballDisabledLoaded_, name, t);
}

void Slider::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    barRenderer_->setScale9Enabled(enabled);
    ignoreContentAdaptWithSize(!enabled);
}

void Slider::setCapInsets(const Rect& capInsets) {
    barRenderer_->setCapInsets(capInsets);
    progressRenderer_->setCapInsets(capInsets);
}

// --- value -----------------------------------------------------------------------------------------------

void Slider::setMaxPercent(int maxPercent) {
    // layoutValue divides by the maximum, so it is kept at 1 or more. Lowering it can pull the
    // value down: 80 with a new maximum of 50 becomes 50, and no event is sent.
    maxPercent_ = std::max(1, maxPercent);
    setPercent(percent_);
    layoutValue();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    layoutValue();
}

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    if (!barRenderer_) return;
    barRenderer_->setContentSize(contentSize_);
    barRenderer_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    layoutValue();
}

void Slider::layoutValue() {
    if (!progressRenderer_) return;
    // With 25 of 100 the share is 0.25, so on a slider 200 wide the fill is 50 wide and the balls
    // sit at x = 50. The fill is anchored at its left middle, so it grows rightwards from 0.
    const float share = float(percent_) / float(maxPercent_);
    const float x = contentSize_.width * share;
    progressRenderer_->setVisible(progressLoaded_ && percent_ > 0);
    progressRenderer_->setContentSize(Size(x, contentSize_.height));
    progressRenderer_->setPosition(Vec2(0, contentSize_.height / 2));
    for (Sprite* ball : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()})
        ball->setPosition(Vec2(x, contentSize_.height / 2));
}

// On a slider 200 wide with a maximum of 100, x = 150 gives 75, and x = 250 gives 125, which
// setPercent cuts to 100. The width counts as at least 1 to avoid dividing by zero. Comparing
// after the cut means that dragging on past an end sends no more events.
void Slider::setPercentFromTouch(Touch* touch) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const float width = std::max(1.0f, contentSize_.width);
    const int percent = static_cast<int>(std::lround(local.x / width * float(maxPercent_)));
    const int before = percent_;
    setPercent(percent);
    if (percent_ != before) dispatch(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::dispatch(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

// --- touch -----------------------------------------------------------------------------------------------

bool Slider::hitTest(const Vec2& worldPoint) const {
    // The ball can stick out beyond the bar, so it is tested first, in its own space. The normal
    // ball stands in for the other two, as layoutValue puts all three at the same point.
    const Sprite* ball = ballNormal_.get();
    if (ballNormalLoaded_ &&
        Rect(Vec2::ZERO, ball->getContentSize()).containsPoint(ball->convertToNodeSpace(worldPoint)))
        return true;
    return Widget::hitTest(worldPoint);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    // A listener may release the slider during an event; this reference keeps it alive until the
    // method returns.
    RefPtr<Slider> keepAlive(this);
    const bool pass = Widget::onTouchBegan(touch, event);
    if (hitted_) {
        // The listener hears the press before any value change. A press exactly at the current
        // value sends this event alone.
        dispatch(EventType::ON_SLIDEBALL_DOWN);
        setPercentFromTouch(touch);
    }
    return pass;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchMoved(touch, event);
    // Dragging keeps the ball even when the finger leaves the bar.
    setHighlighted(true);
    setPercentFromTouch(touch);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchEnded(touch, event);
    // The value stays where the last press or move put it; lifting the finger does not read the
    // position again.
    dispatch(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchCancelled(touch, event);
    dispatch(EventType::ON_SLIDEBALL_CANCEL);
}

// --- looks -----------------------------------------------------------------------------------------------

void Slider::showBall(bool pressed, bool disabled) {
    if (!ballNormal_) return;
    const bool usePressed = pressed && ballPressedLoaded_;
    const bool useDisabled = disabled && ballDisabledLoaded_;
    ballNormal_->setVisible(ballNormalLoaded_ && !usePressed && !useDisabled);
    ballPressed_->setVisible(usePressed && !useDisabled);
    ballDisabled_->setVisible(useDisabled);
    ballNormal_->setColor(disabled && !useDisabled ? Color3B(150, 150, 150) : Color3B::WHITE);
}

void Slider::onPressStateChangedToNormal() { showBall(false, false); }
void Slider::onPressStateChangedToPressed() { showBall(true, false); }
void Slider::onPressStateChangedToDisabled() { showBall(false, true); }

}  // namespace engine::ui
