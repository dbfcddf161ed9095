/*
 * Shows one picture through a sprite that is stretched to the widget's content size. Loading a
 * picture updates the natural size and offers it to the widget, and each size change is passed on
 * to the sprite. Nine-slicing forces a given size and remembers the earlier sizing mode for when
 * it is turned off.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/SpriteFrame.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType) {
    return createAndInit<ImageView>(imageFileName, texType);
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& imageFileName, TextureResType texType) {
    renderer_ = Scale9Sprite::create();
    if (!renderer_ || !Widget::init()) return false;
    renderer_->setScale9Enabled(false);
    renderer_->setVisible(false);
    addProtectedChild(renderer_, -1);
    loadTexture(imageFileName, texType);
    return true;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType) {
    SpriteFrame* frame = frameFor(fileName, texType);
    loaded_ = frame != nullptr;
    textureSize_ = frame ? frame->getOriginalSize() : Size();
    // Passes the stored insets along, so those set before a picture was loaded take effect here.
    if (frame) renderer_->setSpriteFrame(frame, capInsets_);
    renderer_->setVisible(loaded_);
    updateContentSizeWithTextureSize(textureSize_);
}

void ImageView::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    renderer_->setScale9Enabled(enabled);
    if (enabled) {
        const bool ignoreBefore = ignoreSize_;
        // Calls the base version because the override would overwrite prevIgnoreSize_. A picture
        // that followed its own size saves true here and returns to it when nine-slicing ends.
        Widget::ignoreContentAdaptWithSize(false);
        prevIgnoreSize_ = ignoreBefore;
    } else {
        Widget::ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
    setCapInsets(capInsets_);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    // A nine-sliced picture cannot go back to its own size.
    if (scale9Enabled_ && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    // Also recorded while nine-slicing is on: asking for false then means the given size stays
    // after it is turned off.
    prevIgnoreSize_ = ignore;
}

void ImageView::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    if (loaded_) renderer_->setCapInsets(capInsets);
}

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    if (!renderer_) return;
    renderer_->setContentSize(contentSize_);
    renderer_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

}  // namespace engine::ui
