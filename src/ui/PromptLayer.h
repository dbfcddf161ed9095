#pragma once
// The yes-or-no question of the game: a window with an optional picture, a block of text and up to two
// buttons, accept (green, right) and decline (red, left). The answer arrives once through one callback:
// true for accept, false for decline; closing by the close button or Escape answers nothing. No ribbon.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "ui/PopupView.h"

class PromptLayer : public PopupView {
public:
    using AnswerCallback = std::function<void(bool accepted)>;
    // The window's size when none is given.
    static constexpr const char* DEFAULT_FRAME = "ui/frames/popup_frame";

    // An empty caption leaves its button out; an empty picture name shows none; a zero content size takes
    // the default frame's size.
    static PromptLayer* create(const std::string& text, const std::string& acceptCaption,
                               const std::string& declineCaption, const AnswerCallback& callback,
                               const std::string& pictureFile = "", const engine::Size& contentSize = engine::Size(),
                               float textScale = 1.0f, bool closeButtonShown = true);
    using PopupView::init;
    bool init(const std::string& text, const std::string& acceptCaption, const std::string& declineCaption,
              const AnswerCallback& callback, const std::string& pictureFile, const engine::Size& contentSize,
              float textScale, bool closeButtonShown);

    // A title label above the text, at `scale`; the text keeps the room below it.
    void addTitle(const std::string& text, float scale);
    // Escape closes the prompt without an answer, even when the close button is hidden.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    AdvButton* getAcceptButton() const { return acceptButton_.get(); }
    AdvButton* getDeclineButton() const { return declineButton_.get(); }
    AdvLabel* getTextLabel() const { return textLabel_.get(); }
    const engine::Rect& getTextArea() const { return textArea_; }

protected:
    PromptLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    AdvButton* makeAnswerButton(const std::string& normal, const std::string& pressed, const std::string& caption,
                                bool answer);
    void answer(AdvButton* button, bool accepted);
    void placeText();

    engine::RefPtr<AdvButton> declineButton_;
    engine::RefPtr<AdvButton> acceptButton_;
    engine::RefPtr<AdvLabel> textLabel_;
    engine::RefPtr<AdvLabel> titleLabel_;
    engine::Rect textArea_;
    float textScale_ = 1.0f;
    AnswerCallback callback_;
};
