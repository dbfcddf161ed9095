/*
 * Edits one line of text and rebuilds a single label to show it. While attached_ is set,
 * TextInputHub delivers typing to onTextInput and onDeleteBackward, which change text_, call
 * updateDisplay and then notify the listener. updateDisplay derives the label's string from the
 * text, placeholder, mask and cursor settings, so setters that affect the string or its look call
 * it after storing their value. Taking and giving up the keyboard also starts and stops the
 * scheduled cursor blink, and each of those changes needs an updateDisplay afterwards to reach the
 * label.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "engine/events/Touch.h"

namespace engine::ui {

namespace text_field_detail {
constexpr float CURSOR_BLINK_SECONDS = 0.5f;
const char* const CURSOR_SCHEDULE_KEY = "ui.textfield.cursor";

int utf8Length(const std::string& text) { return int(utf8::characterCount(text)); }

// The first `letters` letters of `text`.
std::string utf8Prefix(const std::string& text, int letters) {
    // The count can be zero when the field is full. A negative one would turn into a huge size_t
    // below and let everything through.
    if (letters <= 0) return std::string();
    return text.substr(0, utf8::prefixBytes(text, size_t(letters)));
}

// Removes the last letter.
void utf8PopBack(std::string& text) { text.resize(utf8::lastCharacterStart(text)); }

// Typed text keeps printable letters only (tabs and stray control codes would break the one-line field).
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works on bytes: those from 0x80 up pass, so multi-byte UTF-8 letters stay whole. The cast
    // matters because a signed char would make them negative and drop them.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
    return out;
}
}  // namespace text_field_detail

TextField* TextField::create() { return createAndInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return createAndInit<TextField>(placeholder, fontName, fontSize);
}

bool TextField::init() { return init("", "", 20); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    label_ = Label::create();
    if (!label_ || !Widget::init()) return false;
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(label_, -1);
    // Stored directly instead of through the setters, so the label is built once, at the end.
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    applyFont(label_, fontName_, fontSize_);
    setTouchEnabled(true);
    updateDisplay();
    return true;
}

// The hub must not go on calling a destroyed field.
TextField::~TextField() { TextInputHub::getInstance()->detach(this); }

// --- text ------------------------------------------------------------------------------------------------

void TextField::setString(const std::string& text) {
    // The copy lets callers pass text_ itself, as the length setters do. The cut comes before the
    // comparison, so "abcdef" with a maximum of 3 changes nothing if the text is already "abc". No
    // event is sent, so a listener can call this without triggering itself.
    std::string value = text;
    if (maxLengthEnabled_) value = text_field_detail::utf8Prefix(value, maxLength_);
    if (value == text_) return;
    text_ = value;
    updateDisplay();
}

int TextField::getStringLength() const { return text_field_detail::utf8Length(text_); }

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    updateDisplay();
}

void TextField::setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, 255)); }

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    updateDisplay();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    updateDisplay();
}

void TextField::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    applyFont(label_, fontName_, fontSize_);
    updateDisplay();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    applyFont(label_, fontName_, fontSize_);
    updateDisplay();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

void TextField::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

void TextField::setTextAreaSize(const Size& size) {
    // Following the text's size has to be off first, or the next updateDisplay would replace the
    // fixed box.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Cuts the current text at once, and disabling does not bring the letters back. The maximum
    // starts at 0, so enabling before setMaxLength empties the field.
    if (enabled) setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    if (maxLengthEnabled_) setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    updateDisplay();
}

void TextField::setPasswordStyleText(const std::string& styleText) {
    // One letter stands for each hidden letter.
    passwordStyleText_ = text_field_detail::utf8Prefix(styleText, 1);
    // An empty mask would add nothing per letter and make a filled password field look blank.
    if (passwordStyleText_.empty()) passwordStyleText_.assign(1, '*');
    updateDisplay();
}

// --- display ---------------------------------------------------------------------------------------------

const std::string& TextField::getDisplayedText() const { return label_->getString(); }

Node* TextField::getVirtualRenderer() { return label_.get(); }

Size TextField::getVirtualRendererSize() const { return label_ ? label_->getContentSize() : Size(); }

void TextField::onSizeChanged() {
    Widget::onSizeChanged();
    if (!label_) return;
    if (!ignoreSize_) label_->setDimensions(contentSize_.width, contentSize_.height);
    label_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

void TextField::updateDisplay() {
    if (!label_) return;
    // The cursor's picture belongs to a place in the label, not to the cursor: show it again before the text
    // changes, or the letter typed into that place would keep the blink's hidden state.
    if (showingCursor_)
        if (Sprite* cursor = label_->getLetter(label_->getStringLength() - 1)) cursor->setVisible(true);
    // A focused empty field shows just the cursor if that is enabled; otherwise the placeholder
    // stays until something is typed.
    const bool withCursor = cursorEnabled_ && attached_;
    if (text_.empty() && !withCursor) {
        showingCursor_ = false;
        label_->setTextColor(placeholderColor_);
        label_->setString(placeholder_);
    } else {
        std::string shown;
        if (passwordEnabled_) {
            // Counts letters, not bytes, so a two-byte letter gets one mask. The password "abc"
            // with a cursor is displayed as "***|".
            for (int i = getStringLength(); i > 0; --i) shown += passwordStyleText_;
        } else {
            shown = text_;
        }
        showingCursor_ = withCursor;
        // The cursor joins the displayed copy alone, so getString does not contain it.
        if (withCursor) shown.push_back(cursorChar_);
        label_->setTextColor(textColor_);
        label_->setString(shown);
    }
    // Applies the current blink phase to the new string. It has to follow setString and
    // showingCursor_, since it looks up the last letter.
    setCursorShown(cursorShown_);
    if (ignoreSize_) {
        updateContentSizeWithTextureSize(label_->getContentSize());
    } else {
        // The box itself has not changed, so the label is fitted and centred in it directly.
        onSizeChanged();
    }
}

void TextField::setCursorShown(bool shown) {
    cursorShown_ = shown;
    // Without a cursor in the label, the last letter belongs to the text or placeholder and must
    // not blink.
    if (!showingCursor_) return;
    if (Sprite* cursor = label_->getLetter(label_->getStringLength() - 1)) cursor->setVisible(shown);
}

void TextField::setCursorEnabled(bool enabled) {
    if (cursorEnabled_ == enabled) return;
    cursorEnabled_ = enabled;
    if (enabled && attached_) {
        startCursorBlink();
    } else {
        stopCursorBlink();
    }
    updateDisplay();
}

void TextField::setCursorChar(char cursor) {
    cursorChar_ = cursor;
    updateDisplay();
}

void TextField::startCursorBlink() {
    // Starts visible and flips every half second, so a full blink takes one second.
    cursorShown_ = true;
    schedule([this](float) { setCursorShown(!cursorShown_); }, text_field_detail::CURSOR_BLINK_SECONDS,
             text_field_detail::CURSOR_SCHEDULE_KEY);
}

void TextField::stopCursorBlink() {
    unschedule(text_field_detail::CURSOR_SCHEDULE_KEY);
    cursorShown_ = true;
}

// --- keyboard --------------------------------------------------------------------------------------------

void TextField::attachWithIME() {
    if (attached_) return;
    RefPtr<TextField> keepAlive(this);
    // If the hub refuses, the field stays unattached and no event is sent.
    if (!TextInputHub::getInstance()->attach(this)) return;
    attached_ = true;
    if (cursorEnabled_) startCursorBlink();
    updateDisplay();
    dispatchEvent(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    RefPtr<TextField> keepAlive(this);
    TextInputHub::getInstance()->detach(this);
    // onTextInputDetached returns at once when attached_ is already false, so the event goes out
    // once even if the hub has made this call itself.
    onTextInputDetached();
}

void TextField::setDetachWithIME(bool detach) {
    if (detach) detachWithIME();
}

void TextField::setAttachWithIME(bool attach) {
    if (attach) attachWithIME();
}

void TextField::onTextInputDetached() {
    if (!attached_) return;
    attached_ = false;
    stopCursorBlink();
    updateDisplay();
    dispatchEvent(EventType::DETACH_WITH_IME);
}

void TextField::onTextInput(const std::string& utf8) {
    if (!attached_) return;
    RefPtr<TextField> keepAlive(this);
    // Text after the first newline is dropped: "abc\ndef" inserts "abc" and then gives up the
    // keyboard.
    const size_t newline = utf8.find('\n');
    std::string insert = text_field_detail::printable(newline == std::string::npos ? utf8 : utf8.substr(0, newline));
    // With a maximum of 5 and "abc" in the field, typing "wxyz" adds "wx". If nothing is left to
    // add, no INSERT_TEXT is sent.
    if (maxLengthEnabled_) insert = text_field_detail::utf8Prefix(insert, maxLength_ - getStringLength());
    if (!insert.empty()) {
        text_ += insert;
        updateDisplay();
        dispatchEvent(EventType::INSERT_TEXT);
    }
    // Return gives the keyboard up.
    if (newline != std::string::npos) {
        // Set just around the detach, so isDetachingByReturn is true while the listener handles
        // DETACH_WITH_IME.
        detachedByReturn_ = true;
        detachWithIME();
        detachedByReturn_ = false;
    }
}

void TextField::onDeleteBackward() {
    if (!attached_ || text_.empty()) return;
    RefPtr<TextField> keepAlive(this);
    text_field_detail::utf8PopBack(text_);
    updateDisplay();
    dispatchEvent(EventType::DELETE_BACKWARD);
}

void TextField::dispatchEvent(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

// --- touch -----------------------------------------------------------------------------------------------

bool TextField::hitTest(const Vec2& worldPoint) const {
    if (!touchAreaEnabled_) return Widget::hitTest(worldPoint);
    const Vec2 local = convertToNodeSpace(worldPoint);
    // Spreads the size difference by the anchor. A 100 x 40 field with a 200 x 60 touch area and a
    // centred anchor gets an origin of (-50, -10), so the area reaches equally far on both sides.
    const Rect area((contentSize_.width - touchSize_.width) * anchorPoint_.x,
                    (contentSize_.height - touchSize_.height) * anchorPoint_.y, touchSize_.width, touchSize_.height);
    return area.containsPoint(local);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<TextField> keepAlive(this);
    const bool pass = Widget::onTouchBegan(touch, event);
    if (hitted_) {
        attachWithIME();
    } else {
        // A press that misses the field gives up the keyboard, and does nothing if the field does
        // not have it.
        didNotSelectSelf();
    }
    return pass;
}

void TextField::onExit() {
    // A field that leaves the screen gives the keyboard back quietly: typing must not go to hidden fields,
    // and the screen that owned it is going away.
    if (attached_) {
        TextInputHub::getInstance()->detach(this);
        // Cleared before updateDisplay, so the cursor disappears and an empty field shows its
        // placeholder again.
        attached_ = false;
        stopCursorBlink();
        updateDisplay();
    }
    Widget::onExit();
}

}  // namespace engine::ui
