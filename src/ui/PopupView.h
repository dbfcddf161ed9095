#pragma once
// The base of every modal popup: a layer that dims everything below it, shows a nine-slice window with an
// optional close button at its top-right corner and an optional title on a ribbon across its top edge,
// swallows every touch (nothing below can be pressed, inside or outside the window) and closes on its
// close button or on Escape. Subclasses call PopupView::init from their own initialiser.
//
// A popup is usually added to the running scene; it then fades out and removes itself when closed. A popup
// pushed on the Director in a scene of its own sets `shownAsScene` and pops that scene when closed. Closing
// acts once: a second Escape or tap while the popup is leaving does nothing.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/MouseHoverEventListener.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "ui/WinterCandyMeter.h"

namespace engine {
class Event;
namespace ui {
class TextField;
}
}  // namespace engine

// What PopupView::init builds: the window's preferred size, the title (empty: no ribbon, no title), whether
// the close button shows, the nine-slice window frame and the ribbon frame. Callers fill every field.
struct PopupConfig {
    engine::Size contentSize;
    std::string title;
    bool closeButtonShown;
    std::string windowFrame;
    std::string ribbonFrame;
};

class PopupView : public engine::Layer, public MouseHoverEventListener {
public:
    static constexpr const char* WINDOW_FRAME = "ui/ui_window";
    static constexpr const char* THICKER_WINDOW_FRAME = "ui/ui_window_thicker";
    static constexpr const char* RIBBON_FRAME = "ui/ui_ribbon";
    static constexpr const char* CLICK_SOUND = "Audio/Button Forward";
    static constexpr float CLICK_VOLUME = 0.75f;
    static constexpr int DIM_OPACITY = 216;

    using engine::Layer::init;
    virtual bool init(const PopupConfig& config);
    // Runs as soon as the popup starts closing, while it is still in the scene and fading.
    virtual void onPopupClosed() {}
    // Escape (the back key) presses a visible close button and stops the key there.
    virtual void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // The close button's callback: on a completed tap the popup starts leaving (once).
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Hides the close button, which also turns Escape off.
    void hideCloseButton();
    // A centred one-line field of `area` in the popups' text colour, showing `text`, its cursor on.
    engine::ui::TextField* createTextField(const engine::Size& area, const std::string& text);

    // Meters that refresh themselves every 0.5 s. A scale of 0 or less keeps the meter's own scale; the
    // flag and callback are those of the meters' create.
    void addCoinMeter(const engine::Vec2& position, float scale, bool night = false,
                      const std::function<void()>& callback = nullptr);
    void addMoneyMeter(const engine::Vec2& position, float scale, bool night = false,
                       const std::function<void()>& callback = nullptr);
    void addWinterCandyMeter(const engine::Vec2& position);

    // A seasonal pair of pictures at the ends of the ribbon (an unknown name, or no ribbon, adds nothing).
    void addRibbonDecoration(const std::string& name);
    void useSummerRibbon();
    // Snowflakes falling inside the window, forever.
    void addFallingSnow();
    // Shrinks the window (never grows it) so it fits `fraction` of the screen, with `extraWidth` for
    // decorations that stick out at the sides.
    void fitToScreen(float fraction, float extraWidth);
    // The same, below the money meter, and moves the window to `heightFactor` of the room left.
    void fitBelowMoneyMeter(float fraction, float heightFactor);
    // Centres the window together with everything that sticks out of it.
    void centerContent();

    bool isClosing() const { return closing_; }
    engine::ui::Scale9Sprite* getWindow() const { return window_.get(); }
    engine::ui::Scale9Sprite* getRibbon() const { return ribbon_.get(); }
    AdvButton* getCloseButton() const { return closeButton_.get(); }
    AdvLabel* getTitleLabel() const { return titleLabel_.get(); }
    engine::LayerColor* getDimLayer() const { return dimLayer_.get(); }
    CoinMeter* getCoinMeter() const { return coinMeter_.get(); }
    MoneyMeter* getMoneyMeter() const { return moneyMeter_.get(); }
    engine::Sprite* getCursorSprite() const { return cursor_.get(); }

    void onHoverStart() override;
    void onHoverEnd() override;
    void onMouseMove(float x, float y) override;

    // A picture behind the window that covers the whole screen (scaled to cover, centred), under everything else.
    void addFullScreenBackground(engine::Node* node);

    // Set by the caller that pushes the popup in a scene of its own: closing then pops that scene.
    bool shownAsScene = false;
    // Seconds of the fade-out when the popup closes as a child of a scene.
    float fadeTime = 0.2f;

protected:
    PopupView() = default;
    ~PopupView() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    // Places the close button, sizes the ribbon to the title and fits the title into it.
    void layoutHeader();

private:
    void showCursorFrame(const char* frameName, float anchorX, float anchorY);
    void addDecorationPair(const std::string& leftFrame, const std::string& rightFrame, bool mirrorLeft, float k,
                           float m);

    engine::RefPtr<engine::LayerColor> dimLayer_;
    engine::RefPtr<engine::ui::Scale9Sprite> window_;
    engine::RefPtr<engine::ui::Scale9Sprite> ribbon_;
    engine::RefPtr<AdvButton> closeButton_;
    engine::RefPtr<AdvLabel> titleLabel_;
    engine::RefPtr<engine::Sprite> cursor_;
    engine::RefPtr<CoinMeter> coinMeter_;
    engine::RefPtr<MoneyMeter> moneyMeter_;
    engine::RefPtr<WinterCandyMeter> candyMeter_;
    bool thickerWindow_ = false;
    bool closing_ = false;
};
