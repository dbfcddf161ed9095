#pragma once
// The first question before the save is erased: a green "Keep" button and a red, underlined "Erase" text.
// The answer goes to the opener's callback once: true for "Keep", false for "Erase"; the close button and
// Escape answer nothing. The opener (the settings popup) asks once more before it erases anything.
#include <functional>

#include "ui/PopupView.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class EraseDataPopup : public PopupView {
public:
    static constexpr const char* kFrame = "ui/frames/frame_erase";
    static EraseDataPopup* create(const std::function<void(bool keep)>& callback);
    using PopupView::init;
    bool init(const std::function<void(bool keep)>& callback);
    // Escape closes without an answer and stops there.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

protected:
    EraseDataPopup() = default;
    ~EraseDataPopup() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    void answer(bool keep);

    engine::RefPtr<AdvButton> keepButton_;
    engine::RefPtr<AdvLabel> message_;
    engine::RefPtr<AdvLabel> eraseLabel_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> eraseListener_;
    std::function<void(bool)> callback_;
    bool answered_ = false;
};
