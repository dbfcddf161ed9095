/*
 * Joins a background sprite and a text field into one widget that translates the field's events
 * into delegate calls. The box handles touches itself: a completed press attaches the field to the
 * keyboard, and a press that misses detaches it. Text, font and length settings are passed on to
 * the field, which holds the actual string. Delegate handlers may release the box or clear the
 * delegate, so the event code guards against both.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/render/SpriteFrame.h"

namespace engine::ui {

namespace edit_box_detail {
// Room between the frame and the text, as a share of the box height.
constexpr float TEXT_MARGIN = 0.15f;
}  // namespace edit_box_detail

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType texType) {
    return createAndInit<EditBox>(size, normalImage, texType);
}

bool EditBox::init() { return init(Size(), "", TextureResType::LOCAL); }

bool EditBox::init(const Size& size, const std::string& normalImage, TextureResType texType) {
    background_ = Scale9Sprite::create();
    // The font size comes from the starting height, 24 for a box 40 high. Later resizing leaves it
    // alone; setFont replaces it.
    field_ = TextField::create("", "", size.height * 0.6f);
    if (!background_ || !field_ || !Widget::init()) return false;
    if (SpriteFrame* frame = frameFor(normalImage, texType)) {
        background_->setSpriteFrame(frame);
    } else {
        background_->setVisible(false);
    }
    addProtectedChild(background_, -2);
    // The box takes the presses; the field only shows the text and holds the keyboard.
    field_->setTouchEnabled(false);
    field_->setCursorEnabled(true);
    field_->setTextVerticalAlignment(TextVAlignment::CENTER);
    // Captures a plain this: a counted reference would make the box and its field keep each other
    // alive.
    field_->addEventListener([this](Ref*, TextField::EventType type) { onFieldEvent(type); });
    addProtectedChild(field_, -1);
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

void EditBox::onSizeChanged() {
    Widget::onSizeChanged();
    if (!field_) return;
    background_->setContentSize(contentSize_);
    background_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    const float margin = contentSize_.height * edit_box_detail::TEXT_MARGIN;
    // A 200x40 box has a margin of 6 on each side, leaving a text area 188 wide. The lower bound
    // keeps a box narrower than its two margins from getting a negative width.
    field_->setTextAreaSize(Size(std::max(0.0f, contentSize_.width - 2 * margin), contentSize_.height));
    field_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

void EditBox::setText(const char* text) { field_->setString(text ? text : ""); }

void EditBox::setMaxLength(int maxLength) {
    maxLength_ = maxLength;
    field_->setMaxLength(maxLength);
    field_->setMaxLengthEnabled(maxLength > 0);
}

void EditBox::setFont(const char* fontName, int fontSize) {
    field_->setFontName(fontName ? fontName : "");
    field_->setFontSize(float(fontSize));
}

// Any flag other than PASSWORD also turns masking off, so the last call decides.
void EditBox::setInputFlag(InputFlag flag) { field_->setPasswordEnabled(flag == InputFlag::PASSWORD); }

void EditBox::openKeyboard() { field_->attachWithIME(); }

void EditBox::closeKeyboard() { field_->detachWithIME(); }

bool EditBox::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<EditBox> keepAlive(this);
    const bool pass = Widget::onTouchBegan(touch, event);
    // hitted_ is read after the base call has handled this touch. Closing the keyboard can reach
    // the delegate, hence the reference held above.
    if (!hitted_) closeKeyboard();
    return pass;
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keepAlive(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::onFieldEvent(TextField::EventType type) {
    if (!delegate_) return;
    RefPtr<EditBox> keepAlive(this);
    switch (type) {
    case TextField::EventType::ATTACH_WITH_IME: delegate_->editBoxEditingDidBegin(this); break;
    case TextField::EventType::INSERT_TEXT:
    case TextField::EventType::DELETE_BACKWARD: delegate_->editBoxTextChanged(this, field_->getString()); break;
    case TextField::EventType::DETACH_WITH_IME: {
        const auto action = field_->isDetachingByReturn() ? EditBoxDelegate::EditBoxEndAction::RETURN
                                                          : EditBoxDelegate::EditBoxEndAction::UNKNOWN;
        delegate_->editBoxEditingDidEndWithAction(this, action);
        // Each handler may call setDelegate(nullptr), so the pointer is tested again before the
        // next notice.
        if (delegate_) delegate_->editBoxEditingDidEnd(this);
        if (delegate_) delegate_->editBoxReturn(this);
        break;
    }
    }
}

}  // namespace engine::ui
