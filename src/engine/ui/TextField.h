#pragma once
// A one-line text entry: promo codes, the player's name, the friend search, the shop's name. It shows a grey
// placeholder while empty, the text otherwise (or one password character per letter), and a blinking cursor
// at the end while it has the keyboard. A press on the field takes the keyboard (attachWithIME); a press
// elsewhere, the Return key or didNotSelectSelf gives it up. Typed text arrives through TextInputHub.
//
// The maximum length (when enabled) counts letters, not bytes; longer input and longer strings are cut.
// Events (addEventListener): ATTACH_WITH_IME and DETACH_WITH_IME when the keyboard comes and goes,
// INSERT_TEXT after typed text was added, DELETE_BACKWARD after a letter was removed. Handlers may change
// the text with setString (a name filter does).
//
// Size: by default the field is as large as its text; setTextAreaSize gives it a fixed box that the text is
// aligned in. An optional touch area (setTouchSize + setTouchAreaEnabled) replaces the box for presses.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextInputHub.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget, public TextInputTarget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;

    // --- text ------------------------------------------------------------------------------------------
    // Replaces the text (cut to the maximum length when that is enabled).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Letters in the text.
    int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color3B& color);
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // A fixed box for the text (the field stops following the text's size).
    void setTextAreaSize(const Size& size);

    // --- limits and masking ----------------------------------------------------------------------------
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    // The character shown for each letter of a password ("*" by default).
    void setPasswordStyleText(const std::string& styleText);
    const std::string& getPasswordStyleText() const { return passwordStyleText_; }

    // --- keyboard --------------------------------------------------------------------------------------
    // Takes the keyboard.
    void attachWithIME();
    // Gives the keyboard up (the field was not the one selected).
    void didNotSelectSelf() { detachWithIME(); }
    void detachWithIME();
    // true gives the keyboard up when the field has it (false does nothing).
    void setDetachWithIME(bool detach);
    // true takes the keyboard (false does nothing).
    void setAttachWithIME(bool attach);
    bool isAttachedWithIME() const { return attached_; }
    // During a DETACH_WITH_IME event: whether the Return key ended the editing.
    bool isDetachingByReturn() const { return detachedByReturn_; }
    void setCursorEnabled(bool enabled);
    bool isCursorEnabled() const { return cursorEnabled_; }
    // The character drawn as the cursor ('|' by default).
    void setCursorChar(char cursor);

    // --- touch area ------------------------------------------------------------------------------------
    void setTouchSize(const Size& size) { touchSize_ = size; }
    const Size& getTouchSize() const { return touchSize_; }
    void setTouchAreaEnabled(bool enabled) { touchAreaEnabled_ = enabled; }
    bool hitTest(const Vec2& worldPoint) const override;

    void addEventListener(const ccTextFieldCallback& callback) { eventCallback_ = callback; }

    // The label that shows the text.
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onExit() override;

    // TextInputTarget.
    void onTextInput(const std::string& utf8) override;
    void onDeleteBackward() override;
    void onTextInputDetached() override;

    // The text as it is displayed (placeholder, masked text, cursor), for tests and screenshots.
    const std::string& getDisplayedText() const;

protected:
    TextField() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;
    void updateDisplay();
    void setCursorShown(bool shown);
    void startCursorBlink();
    void stopCursorBlink();
    void dispatchEvent(EventType type);

    RefPtr<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{166, 166, 166, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool passwordEnabled_ = false;
    std::string passwordStyleText_ = "*";
    bool attached_ = false;
    bool detachedByReturn_ = false;
    bool cursorEnabled_ = false;
    bool cursorShown_ = true;
    char cursorChar_ = '|';
    bool showingCursor_ = false;  // the displayed text ends with the cursor
    Size touchSize_;
    bool touchAreaEnabled_ = false;
    ccTextFieldCallback eventCallback_;
};

}  // namespace engine::ui
