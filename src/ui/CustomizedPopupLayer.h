#pragma once
// The all-purpose message popup (confirmations, notices, errors, offers). The caller builds it like a
// document: create it, set a title, add rows (texts, a countdown, any node, buttons), then call layout(),
// which sizes the window to the content and places every row; then add it to the running scene. It keeps
// everything of PopupView: dimming, touch swallowing, the close button, Escape, the fade-out.
//
// Sizes derive from the close button's size, so the popup scales with the asset set. Buttons do not close
// the popup by themselves: the caller's function decides.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "ui/PopupView.h"

class CustomizedPopupLayer : public PopupView {
public:
    // Body texts and button captions; the countdown.
    static const engine::Color3B TEXT_COLOR;
    static const engine::Color3B COUNTDOWN_COLOR;
    // Remaining times beyond this (364 days) are not shown.
    static constexpr int64_t LONGEST_COUNTDOWN = 31449600;

    static CustomizedPopupLayer* create();
    using PopupView::init;
    bool init() override;

    // A non-empty title shows the ribbon.
    void setTitle(const std::string& text);
    void addContentNode(engine::Node* node);
    void addContentRow(const std::vector<engine::Node*>& nodes);
    // A wrapping text row in the body colour.
    AdvLabel* addText(engine::TextHAlignment alignment, const std::string& text);
    AdvLabel* addColoredText(engine::TextHAlignment alignment, const std::string& text, const engine::Color3B& color);
    // A row counting down to `endTime` (Unix seconds) at `fontFactor` times the close button's height; it
    // hides itself when the time is up.
    AdvLabel* addCountdown(int64_t endTime, float fontFactor);
    AdvButton* addGreenButton(const std::string& caption, const std::function<void()>& callback);
    // A green button that greys out and takes no more taps once tapped.
    AdvButton* addGreenButtonWithDisabledLook(const std::string& caption, const std::function<void()>& callback);
    // Green and red in one row; each ignores taps for 0.5 s after one, so a double tap acts once.
    std::pair<AdvButton*, AdvButton*> addGreenAndRedButtons(const std::string& greenCaption,
                                                            const std::function<void()>& greenCallback,
                                                            const std::string& redCaption,
                                                            const std::function<void()>& redCallback);
    std::pair<AdvButton*, AdvButton*> addGreenAndYellowButtons(const std::string& greenCaption,
                                                               const std::function<void()>& greenCallback,
                                                               const std::string& yellowCaption,
                                                               const std::function<void()>& yellowCallback);
    // Runs when the popup is finally destroyed, after it has faded out.
    void setCallback(const std::function<void()>& callback) { dismissCallback_ = callback; }
    // Sizes the window to the rows and places them; call after the last row, before showing.
    void layout();

    void onPopupClosed() override;
    AdvLabel* getCountdownLabel() const { return countdownLabel_.get(); }

    // Set before layout(): the window is at least this wide (0: no minimum).
    int minimumWidth = 0;
    // Shown before the remaining time, with a blank, when not empty.
    std::string countdownPrefix;
    // Called by the on-closed hook when enabled.
    std::function<void()> closeCallback;
    bool closeCallbackEnabled = false;

protected:
    CustomizedPopupLayer() = default;
    ~CustomizedPopupLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    AdvButton* makeButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          const std::string& caption, float captionScale, const std::function<void()>& callback);
    void updateCountdown();

    std::vector<std::vector<engine::RefPtr<engine::Node>>> rows_;
    engine::RefPtr<AdvLabel> countdownLabel_;
    int64_t countdownEnd_ = 0;
    std::function<void()> dismissCallback_;
};
