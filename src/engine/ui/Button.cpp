/*
 * Draws a push button from three stacked pictures (normal, pressed, disabled) and an optional
 * title label, all held as protected children. Loading a picture records whether it was found and
 * its original size; the normal one, or the title when there is none, gives the button its natural
 * size. A size change comes back through onSizeChanged(), which fits the pictures and centres the
 * title. The onPressStateChangedTo... methods then decide which picture shows, at what scale and
 * tint, from those loaded flags.
 */
#include "engine/ui/Button.h"

#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrame.h"

namespace engine::ui {

namespace button_detail {
// The title's z is higher than the pictures', so the text is drawn over whichever of them is
// showing.
constexpr int PICTURE_Z = -2;
constexpr int TITLE_Z = -1;
constexpr float ZOOM_SECONDS = 0.05f;
// Marks the zoom action so that zoomRenderer() can stop its own earlier zoom and leave other
// actions on the node running.
constexpr int ZOOM_ACTION_TAG = 0x7a00;
// A button without a disabled picture shows its normal one at this brightness.
const Color3B GREYED_TINT{150, 150, 150};

}  // namespace button_detail

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    return createAndInit<Button>(normalImage, selectedImage, disableImage, texType);
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType texType) {
    // The pictures are made before Widget::init() runs, so overrides reached from it find them,
    // and they start hidden until a press state shows one. They join the button only after the
    // base init has succeeded.
    normalRenderer_ = Scale9Sprite::create();
    clickedRenderer_ = Scale9Sprite::create();
    disabledRenderer_ = Scale9Sprite::create();
    for (Scale9Sprite* renderer : {normalRenderer_.get(), clickedRenderer_.get(), disabledRenderer_.get()}) {
        renderer->setScale9Enabled(false);
        renderer->setVisible(false);
    }
    if (!Widget::init()) return false;
    addProtectedChild(normalRenderer_, button_detail::PICTURE_Z);
    addProtectedChild(clickedRenderer_, button_detail::PICTURE_Z);
    addProtectedChild(disabledRenderer_, button_detail::PICTURE_Z);
    setTouchEnabled(true);
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

// --- pictures --------------------------------------------------------------------------------------------

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
    // The normal picture goes first because it can change the button's size, which the other two
    // are fitted to.
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType texType) {
    SpriteFrame* frame = frameFor(normal, texType);
    // When no frame is found the sprite keeps its old one, so this flag, not the sprite, tells
    // whether there is a picture to show.
    normalLoaded_ = frame != nullptr;
    normalTextureSize_ = frame ? frame->getOriginalSize() : Size();
    if (frame) normalRenderer_->setSpriteFrame(frame, capInsetsNormal_);
    // A nine-sliced button that was never given a size keeps its picture's.
    if (!ignoreSize_ && customSize_.equals(Size::ZERO)) customSize_ = normalTextureSize_;
    // With customSize_ at zero and ignoreSize_ off, a first picture of 120x40 makes customSize_
    // 120x40; a later one of 200x60 leaves it so, since it is no longer zero.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    showCurrentPressState();
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType) {
    SpriteFrame* frame = frameFor(selected, texType);
    pressedLoaded_ = frame != nullptr;
    pressedTextureSize_ = frame ? frame->getOriginalSize() : Size();
    if (frame) clickedRenderer_->setSpriteFrame(frame, capInsetsPressed_);
    adaptRenderer(clickedRenderer_, pressedTextureSize_, pressedLoaded_);
    // adaptRenderer() never makes a picture visible, so a button held down during the load has its
    // pressed look applied again. If the picture was not found, this falls back to the enlarged
    // normal one.
    if (bright_ && highlighted_) onPressStateChangedToPressed();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType) {
    SpriteFrame* frame = frameFor(disabled, texType);
    disabledLoaded_ = frame != nullptr;
    disabledTextureSize_ = frame ? frame->getOriginalSize() : Size();
    if (frame) disabledRenderer_->setSpriteFrame(frame, capInsetsDisabled_);
    adaptRenderer(disabledRenderer_, disabledTextureSize_, disabledLoaded_);
    // Applied again for a button already disabled, which switches between the disabled picture and
    // the greyed normal one as the load turned out.
    if (!bright_) onPressStateChangedToDisabled();
}

// Sizes and centres one picture. A button that follows its picture's size without nine-slicing
// leaves each picture at its own size; otherwise the picture is stretched to the button. For a
// 100x40 button, a 110x44 pressed picture stays 110x44 in the first case and becomes 100x40 in the
// second, positioned at (50, 20) in both.
void Button::adaptRenderer(Scale9Sprite* renderer, const Size& textureSize, bool loaded) {
    if (!renderer) return;
    if (!loaded) {
        renderer->setVisible(false);
        return;
    }
    renderer->setContentSize(ignoreSize_ && !scale9Enabled_ ? textureSize : contentSize_);
    renderer->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    adaptRenderer(normalRenderer_, normalTextureSize_, normalLoaded_);
    adaptRenderer(clickedRenderer_, pressedTextureSize_, pressedLoaded_);
    adaptRenderer(disabledRenderer_, disabledTextureSize_, disabledLoaded_);
    // The title is only moved to the new centre; its size does not follow the button's.
    if (titleRenderer_) titleRenderer_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

// The title's size counts only when there is no normal picture and the text is not empty. With
// neither picture nor text the result is the zero size left by the failed load.
Size Button::getVirtualRendererSize() const {
    if (!normalLoaded_ && titleRenderer_ && !titleRenderer_->getString().empty())
        return titleRenderer_->getContentSize();
    return normalTextureSize_;
}

// Makes the same choice as the press-state methods: disabled wins over highlighted, and a missing
// pressed or disabled picture falls back to the normal one. Keep the two in step.
Node* Button::getVirtualRenderer() {
    if (!bright_) return disabledLoaded_ ? disabledRenderer_.get() : normalRenderer_.get();
    if (highlighted_ && pressedLoaded_) return clickedRenderer_.get();
    return normalRenderer_.get();
}

// --- nine-slicing ----------------------------------------------------------------------------------------

void Button::setScale9Enabled(bool enabled) {
    // This return also protects prevIgnoreSize_: enabling twice would otherwise save the
    // nine-slice mode's own setting as the one to go back to.
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    for (Scale9Sprite* renderer : {normalRenderer_.get(), clickedRenderer_.get(), disabledRenderer_.get()})
        renderer->setScale9Enabled(enabled);
    if (enabled) {
        const bool ignoreBefore = ignoreSize_;
        ignoreContentAdaptWithSize(false);
        // Stored after the call, so the mode from before stands whatever the call does to this
        // field. A button that had ignoreSize_ true gets true passed back when nine-slicing is
        // switched off.
        prevIgnoreSize_ = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
    // The stored insets are handed to the loaded pictures again after the mode switch.
    setCapInsetsNormalRenderer(capInsetsNormal_);
    setCapInsetsPressedRenderer(capInsetsPressed_);
    setCapInsetsDisabledRenderer(capInsetsDisabled_);
    // Called directly because adaptRenderer() depends on scale9Enabled_, so the pictures need
    // fitting even when the button's size stayed the same.
    onSizeChanged();
}

void Button::setCapInsets(const Rect& capInsets) {
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

// The insets are kept even without a picture, and loadTextureNormal() passes them along with the
// frame, so insets and picture can be set in either order.
void Button::setCapInsetsNormalRenderer(const Rect& capInsets) {
    capInsetsNormal_ = capInsets;
    if (normalLoaded_) normalRenderer_->setCapInsets(capInsets);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets) {
    capInsetsPressed_ = capInsets;
    if (pressedLoaded_) clickedRenderer_->setCapInsets(capInsets);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) {
    capInsetsDisabled_ = capInsets;
    if (disabledLoaded_) disabledRenderer_->setCapInsets(capInsets);
}

// --- looks -----------------------------------------------------------------------------------------------

void Button::zoomRenderer(Node* renderer, float scale, bool animated) {
    if (!renderer) return;
    // An earlier zoom still running would go on changing the scale and override the one set here.
    renderer->stopActionByTag(button_detail::ZOOM_ACTION_TAG);
    // A node that is not running gets its final scale at once instead of an action.
    if (animated && renderer->isRunning()) {
        Action* zoom = ScaleTo::create(button_detail::ZOOM_SECONDS, scale);
        zoom->setTag(button_detail::ZOOM_ACTION_TAG);
        renderer->runAction(zoom);
    } else {
        renderer->setScale(scale);
    }
}

// Tints the normal picture only. The normal and pressed states clear the tint, as does a disabled
// state that has its own picture.
void Button::setGreyed(bool greyed) {
    if (normalRenderer_) normalRenderer_->setColor(greyed ? button_detail::GREYED_TINT : Color3B::WHITE);
}

void Button::onPressStateChangedToNormal() {
    if (!normalRenderer_) return;  // still being built
    normalRenderer_->setVisible(normalLoaded_);
    clickedRenderer_->setVisible(false);
    disabledRenderer_->setVisible(false);
    setGreyed(false);
    // With a pressed picture the scales are touched only if the press action is enabled; without
    // one the zoom is the sole sign of a press, so it is always undone.
    if (pressedLoaded_) {
        if (pressedActionEnabled_) {
            // The press left this picture hidden at the zoomed scale, so on release it appears
            // enlarged and shrinks back over ZOOM_SECONDS.
            zoomRenderer(normalRenderer_, 1.0f, true);
            zoomRenderer(clickedRenderer_, 1.0f, false);
            zoomRenderer(titleRenderer_, 1.0f, false);
        }
    } else {
        zoomRenderer(normalRenderer_, 1.0f, false);
        zoomRenderer(titleRenderer_, 1.0f, false);
    }
}

void Button::onPressStateChangedToPressed() {
    if (!normalRenderer_) return;
    disabledRenderer_->setVisible(false);
    setGreyed(false);
    // zoomScale_ is the extra part: 0.1 enlarges to 1.1 times, 0 leaves the size alone.
    const float zoomed = 1.0f + zoomScale_;
    if (pressedLoaded_) {
        normalRenderer_->setVisible(false);
        clickedRenderer_->setVisible(true);
        if (pressedActionEnabled_) {
            zoomRenderer(clickedRenderer_, zoomed, true);
            // Hidden at this point, so it is set without animation, ready to shrink from there on
            // release.
            zoomRenderer(normalRenderer_, zoomed, false);
            zoomRenderer(titleRenderer_, zoomed, true);
        }
    } else {
        normalRenderer_->setVisible(normalLoaded_);
        clickedRenderer_->setVisible(false);
        // The normal picture stands in for the pressed one and jumps to the zoomed scale, whether
        // or not the press action is enabled.
        zoomRenderer(normalRenderer_, zoomed, false);
        zoomRenderer(titleRenderer_, zoomed, false);
    }
}

void Button::onPressStateChangedToDisabled() {
    if (!normalRenderer_) return;
    if (disabledLoaded_) {
        normalRenderer_->setVisible(false);
        disabledRenderer_->setVisible(true);
        setGreyed(false);
    } else {
        normalRenderer_->setVisible(normalLoaded_);
        setGreyed(true);
    }
    clickedRenderer_->setVisible(false);
    // A button disabled in mid-press must not stay enlarged, so every part returns to full size at
    // once and any running zoom stops.
    zoomRenderer(normalRenderer_, 1.0f, false);
    zoomRenderer(clickedRenderer_, 1.0f, false);
    zoomRenderer(titleRenderer_, 1.0f, false);
}

// --- title -----------------------------------------------------------------------------------------------

void Button::createTitleRenderer() {
    // The label is made on first need, so a button without a title carries none; the setters below
    // call this before they touch it.
    if (titleRenderer_) return;
    Label* label = Label::create();
    label->setSystemFontSize(fontSize_);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    setTitleLabel(label);
}

void Button::setTitleLabel(Label* label) {
    if (label == titleRenderer_.get()) return;
    // The old label is removed while titleRenderer_ still points to it. Passing null therefore
    // just takes the title away.
    if (titleRenderer_) removeProtectedChild(titleRenderer_);
    titleRenderer_ = label;
    if (!label) return;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(label, button_detail::TITLE_Z);
    label->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

void Button::setTitleText(const std::string& text) {
    // Clearing the text of a button that has no title does not create a label for it.
    if (!titleRenderer_ && text.empty()) return;
    createTitleRenderer();
    if (text == titleRenderer_->getString()) return;
    titleRenderer_->setString(text);
    // A button with no picture is as big as its title.
    if (ignoreSize_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

std::string Button::getTitleText() const { return titleRenderer_ ? titleRenderer_->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
    createTitleRenderer();
    // The title is always opaque: the alpha is fixed at 255, and getTitleColor() leaves it out.
    titleRenderer_->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!titleRenderer_) return Color3B::WHITE;
    const Color4B& c = titleRenderer_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) {
    // Stored before the label is made, so a new label starts at this size, and setTitleFontName()
    // uses it again later.
    fontSize_ = size;
    createTitleRenderer();
    // Each kind of label keeps its size in a different place, so it is set through the call for
    // that kind.
    switch (titleRenderer_->getLabelType()) {
    case Label::LabelType::TTF: {
        TTFConfig config = titleRenderer_->getTTFConfig();
        config.fontSize = size;
        titleRenderer_->setTTFConfig(config);
        break;
    }
    case Label::LabelType::BMFONT: titleRenderer_->setBMFontSize(size); break;
    case Label::LabelType::STRING_TEXTURE: titleRenderer_->setSystemFontSize(size); break;
    }
    // With a normal picture the natural size comes from the picture, so a new font size matters
    // only without one.
    if (ignoreSize_ && !normalLoaded_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::setTitleFontName(const std::string& fontName) {
    createTitleRenderer();
    fontName_ = fontName;
    // The remembered size goes along with the name, so changing the font keeps the size set
    // earlier.
    applyFont(titleRenderer_, fontName, fontSize_);
    if (ignoreSize_ && !normalLoaded_) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

// Changes the horizontal alignment alone; the overload below sets both.
void Button::setTitleAlignment(TextHAlignment hAlignment) {
    createTitleRenderer();
    titleRenderer_->setHorizontalAlignment(hAlignment);
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    createTitleRenderer();
    titleRenderer_->setAlignment(hAlignment, vAlignment);
}

}  // namespace engine::ui
