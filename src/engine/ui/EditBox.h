#pragma once
// A framed text box that reports to a delegate: a background picture stretched to the box with a text field
// inside it. A press on the box (or openKeyboard) starts editing; the delegate hears editing begin, every text
// change, and the end of editing followed by editBoxReturn (Return, a press elsewhere or closeKeyboard).
// The delegate is not owned and must outlive the box's editing or be cleared with setDelegate(nullptr).
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox : public Widget {
public:
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };

    static EditBox* create(const Size& size, const std::string& normalImage = "",
                           TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const Size& size, const std::string& normalImage, TextureResType texType);

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Replaces the text without notifying the delegate (cut to the maximum length when one is set).
    void setText(const char* text);
    void setText(const std::string& text) { setText(text.c_str()); }
    const char* getText() const { return field_->getString().c_str(); }
    void setPlaceHolder(const char* placeholder) { field_->setPlaceHolder(placeholder ? placeholder : ""); }
    const char* getPlaceHolder() const { return field_->getPlaceHolder().c_str(); }
    // Letters allowed; 0 or less means no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setFont(const char* fontName, int fontSize);
    void setFontColor(const Color3B& color) { field_->setTextColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color) { field_->setTextColor(color); }
    void setPlaceholderFontColor(const Color3B& color) { field_->setPlaceHolderColor(color); }
    void setPlaceholderFontColor(const Color4B& color) { field_->setPlaceHolderColor(color); }
    // PASSWORD masks the text; the other flags only matter to on-screen keyboards and are accepted as is.
    void setInputFlag(InputFlag flag);
    void setTextHorizontalAlignment(TextHAlignment alignment) { field_->setTextHorizontalAlignment(alignment); }

    // Starts editing (takes the keyboard).
    void openKeyboard();
    // Ends editing (gives the keyboard up).
    void closeKeyboard();
    bool isEditing() const { return field_->isAttachedWithIME(); }
    TextField* getTextField() const { return field_.get(); }

    // A press outside the box ends editing.
    bool onTouchBegan(Touch* touch, Event* event) override;

protected:
    EditBox() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;
    void releaseUpEvent() override;
    void onFieldEvent(TextField::EventType type);

    RefPtr<Scale9Sprite> background_;
    RefPtr<TextField> field_;
    EditBoxDelegate* delegate_ = nullptr;
    int maxLength_ = 0;
};

}  // namespace engine::ui
