/*
 * Turns the press state and the selection into a choice of which picture sprites are visible.
 * Loading a picture records whether it was found and its natural size, lays the box out again and
 * refreshes the look; the press-state hooks then read those records together with selected_. A
 * released press flips the selection before the listener hears of it. The sprites are made first
 * in init, and the hooks return early while they do not exist.
 */
#include "engine/ui/CheckBox.h"

#include "engine/render/SpriteFrame.h"

namespace engine::ui {

namespace check_box_detail {
// Colours the pictures of a disabled box that lacks the full disabled pair; the normal and pressed
// looks put white back.
const Color3B GREYED_TINT{150, 150, 150};
}  // namespace check_box_detail

CheckBox* CheckBox::create() { return createAndInit<CheckBox>(); }

// The pressed and disabled slots stay empty, so a press keeps the normal background and disabling
// greys the pictures.
CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType) {
    return createAndInit<CheckBox>(backGround, std::string(), cross, std::string(), std::string(), texType);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType) {
    return createAndInit<CheckBox>(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled,
                                   texType);
}

bool CheckBox::init() { return init("", "", "", "", "", TextureResType::LOCAL); }

bool CheckBox::init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType texType) {
    // Made before Widget::init, so that a size or press-state hook run from there would find them.
    for (auto& picture : pictures_) {
        picture = Scale9Sprite::create();
        picture->setScale9Enabled(false);
        picture->setVisible(false);
    }
    if (!Widget::init()) return false;
    // The crosses draw over the backgrounds.
    for (int i = 0; i < PICTURE_COUNT; ++i)
        addProtectedChild(pictures_[i], (i == CROSS || i == CROSS_DISABLED) ? -1 : -2);
    setTouchEnabled(true);
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType) {
    loadPicture(BACKGROUND, backGround, texType);
    loadPicture(BACKGROUND_SELECTED, backGroundSelected, texType);
    loadPicture(CROSS, cross, texType);
    loadPicture(BACKGROUND_DISABLED, backGroundDisabled, texType);
    loadPicture(CROSS_DISABLED, frontCrossDisabled, texType);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType t) { loadPicture(BACKGROUND, name, t); }
void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType t) {
    loadPicture(BACKGROUND_SELECTED, name, t);
}
void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType t) { loadPicture(CROSS, name, t); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType t) {
    loadPicture(BACKGROUND_DISABLED, name, t);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType t) {
    loadPicture(CROSS_DISABLED, name, t);
}

// Records the result before the layout and the look, which both read it. When no frame is found
// the sprite keeps its earlier one, but loaded_ is now false and the refresh hides it.
void CheckBox::loadPicture(Picture picture, const std::string& name, TextureResType texType) {
    SpriteFrame* frame = frameFor(name, texType);
    loaded_[picture] = frame != nullptr;
    sizes_[picture] = frame ? frame->getOriginalSize() : Size();
    if (frame) pictures_[picture]->setSpriteFrame(frame);
    // The background gives the box its natural size; another picture only needs laying out, since
    // onSizeChanged passed it over while it was not loaded.
    if (picture == BACKGROUND) {
        updateContentSizeWithTextureSize(sizes_[BACKGROUND]);
    } else {
        onSizeChanged();
    }
    refreshLook();
}

Size CheckBox::getVirtualRendererSize() const { return sizes_[BACKGROUND]; }

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        if (!pictures_[i] || !loaded_[i]) continue;
        // Backgrounds fill the box; the crosses keep their own size unless the box was resized.
        const bool isCross = i == CROSS || i == CROSS_DISABLED;
        // With a 40x40 background and a 24x24 cross, the cross stays 24x24, centred at (20, 20).
        // Once the box keeps a given size of 80x80, both fill it and sit at (40, 40).
        pictures_[i]->setContentSize(ignoreSize_ && isCross ? sizes_[i] : contentSize_);
        pictures_[i]->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    }
}

void CheckBox::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    refreshLook();
}

void CheckBox::releaseUpEvent() {
    // Handlers may drop the last reference to the box, and its members are still used after them.
    RefPtr<CheckBox> keepAlive(this);
    Widget::releaseUpEvent();
    // Flipped after the base handling, so code run from there still sees the old selection. The
    // event is read from the new value: an unticked box reports SELECTED.
    setSelected(!selected_);
    if (eventCallback_) eventCallback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::show(Picture picture, bool visible) {
    // Callers may ask for a picture that was not loaded; it simply stays hidden.
    if (pictures_[picture]) pictures_[picture]->setVisible(visible && loaded_[picture]);
}

void CheckBox::refreshLook() {
    if (!pictures_[BACKGROUND]) return;
    showCurrentPressState();
}

void CheckBox::onPressStateChangedToNormal() {
    if (!pictures_[BACKGROUND]) return;
    for (auto& picture : pictures_) picture->setColor(Color3B::WHITE);
    show(BACKGROUND, true);
    show(BACKGROUND_SELECTED, false);
    show(BACKGROUND_DISABLED, false);
    show(CROSS, selected_);
    show(CROSS_DISABLED, false);
}

void CheckBox::onPressStateChangedToPressed() {
    if (!pictures_[BACKGROUND]) return;
    for (auto& picture : pictures_) picture->setColor(Color3B::WHITE);
    const bool hasPressed = loaded_[BACKGROUND_SELECTED];
    show(BACKGROUND, !hasPressed);
    show(BACKGROUND_SELECTED, hasPressed);
    show(BACKGROUND_DISABLED, false);
    show(CROSS, selected_);
    show(CROSS_DISABLED, false);
}

void CheckBox::onPressStateChangedToDisabled() {
    if (!pictures_[BACKGROUND]) return;
    // Both disabled pictures are required. With just the disabled background loaded, a ticked box
    // shows its normal background and cross, greyed.
    const bool ownPictures = loaded_[BACKGROUND_DISABLED] && loaded_[CROSS_DISABLED];
    for (auto& picture : pictures_) picture->setColor(ownPictures ? Color3B::WHITE : check_box_detail::GREYED_TINT);
    show(BACKGROUND, !ownPictures);
    show(BACKGROUND_SELECTED, false);
    show(BACKGROUND_DISABLED, ownPictures);
    show(CROSS, selected_ && !ownPictures);
    show(CROSS_DISABLED, selected_ && ownPictures);
}

}  // namespace engine::ui
