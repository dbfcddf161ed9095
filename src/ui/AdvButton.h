#pragma once
// The button of every screen: the engine's button drawn from three sprite frames (normal, pressed,
// disabled), plus a caption (AdvLabel) with its own normal and pressed colours, up to two icons (normal and
// selected), a click sound played on press, one click callback that hears every touch phase, a selected
// state with optional radio behaviour among sibling buttons (tabs), a short lock after a tap, a pulsing
// notify badge, a press effect (the caption sinks, or the whole button sinks, grows or shrinks) and hover
// growth under the pointer (MouseHoverEventTarget).
//
// Made by AdvButton::create with frame names from the sprite-frame cache; owned by its parent. Callers set
// the plain properties (the public fields below) directly and act on TouchEventType::ENDED in their
// callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "ui/MouseHoverEventTarget.h"

namespace engine {
class Sprite;
}
class AdvLabel;

class AdvButton : public engine::ui::Button, public MouseHoverEventTarget {
public:
    using ClickCallback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;

    // The key of the scheduled re-enable after a tap.
    static constexpr const char* AUTO_RELEASE_KEY = "auto_release_button";
    static constexpr const char* NOTIFY_BADGE_FRAME = "ui/notify_icon";

    // nullptr when the engine button cannot be made from the frames. A caption raise of 0.03 matches the
    // 2-point drop of the game's pressed frames.
    static AdvButton* create(const std::string& normalFrame, const std::string& pressedFrame,
                             const std::string& disabledFrame, bool selectOnClick = false, float captionRaise = 0.03f);
    virtual bool init(const std::string& normalFrame, const std::string& pressedFrame, const std::string& disabledFrame,
                      float captionRaise);
    using engine::ui::Button::init;
    // Records the resting scale (the hover growth starts from it) and applies it.
    virtual void setBaseScale(float scale);

    // --- caption and icons -------------------------------------------------------------------------------
    // Replaces the caption: `sizeFraction` of the button's height, in the normal colour (the pressed colour
    // while pressed or selected), laid out in a box of the given fractions of the button's size.
    void setTitle(const std::string& text, const std::string& fontFile, float sizeFraction,
                  const engine::Color4B& normalColor, const engine::Color4B& pressedColor,
                  float boxWidthFraction = 1.0f, float boxHeightFraction = 1.0f);
    void removeTitle();
    AdvLabel* getCaption() const;
    // Replaces both icons; an empty name leaves that icon out. The selected icon shows while pressed or
    // selected. `iconRaise` lifts the icons by that fraction of the height.
    void setIcon(const std::string& normalFrame, const std::string& selectedFrame = "", float iconRaise = 0.0f);
    void clearIcon();
    void setIconScale(float scale);
    // Icons at the left edge, smaller, with the caption after them.
    void placeIconAtLeft();
    engine::Sprite* getIcon() const;
    engine::Sprite* getSelectedIcon() const;
    // Places caption and icons for the button's size (also after the size changes).
    virtual void updateLayout();

    // --- behaviour -----------------------------------------------------------------------------------------
    // Played on every press (an empty name is silent), at this volume times the effect volume.
    void setClickSound(const std::string& soundName, float volume = 1.0f);
    void setClickCallback(const ClickCallback& callback) { clickCallback_ = callback; }
    // From now on a completed tap calls only this (locked items): no selection, no lock, no click callback.
    void setReleaseOverride(const std::function<void()>& callback);
    // Decides the badge whenever the button returns to its normal look.
    void setNotifyCondition(const std::function<bool()>& condition) { notifyCondition_ = condition; }
    // Shows or removes the pulsing badge at the top-right corner.
    void setNotifyBadge(bool shown);
    engine::Sprite* getNotifyBadge() const;
    // A selected button shows its pressed look and is disabled; with exclusive selection, selecting it
    // deselects its sibling buttons that select on click.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Keeps the pressed look, also after release, until setHoldPressed(false).
    void holdPressed();
    void setHoldPressed(bool hold);
    bool isHoldingPressed() const { return holdPressed_; }
    // Calls the click callback with ENDED, without a touch and without the sound.
    void performClick();
    // A node that moves up and down with the caption.
    void addFollowerNode(engine::Node* node);
    bool isSelectOnClick() const { return selectOnClick_; }
    // Flips the three pictures.
    void setFlippedX(bool flipped);

    bool isHoverScaleEnabled() const override { return hoverScaleEnabled; }
    float getHoverBaseScale() const override { return hoverBaseScale_; }

    // --- plain properties ------------------------------------------------------------------------------------
    // Seconds the button stays disabled after a completed tap (0: no lock).
    float autoReleaseDelay = 0.0f;
    // 0: the button sinks by pressSinkFraction of its height while pressed; 1: grows to 1.05; 2: shrinks to 0.95.
    int pressEffect = 0;
    float pressSinkFraction = 0.0f;
    bool hoverScaleEnabled = true;
    // Tabs: selecting one deselects the others.
    bool exclusiveSelection = true;
    // Caption placement: centre height (fraction), extra offset (points), nudge of the centred group (points).
    float captionCentreY = 0.5f;
    float captionOffsetY = 0.0f;
    float captionNudgeX = 0.0f;
    // Icon and caption centred together, or the icon at the right edge.
    bool centreIconAndCaption = false;
    bool iconAtRight = false;

protected:
    AdvButton() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToDisabled() override;
    bool showsDisabledPicture() const;
    void onPressStateChangedToPressed() override;
    void onSizeChanged() override;

    // The caption's height in the normal look and when pressed.
    virtual float captionNormalY() const;
    virtual float captionPressedY() const;
    void colorCaption(const engine::Color4B& color);
    // Keeps the caption's own edge only where its letters are lighter than the face they are drawn on.
    void fitCaptionEdge();
    void placeCaptionAndFollowers(float y);
    void showIconsPressed(bool pressed);

    float captionRaise_ = 0.1f;
    float captionFontSize_ = 0.0f;
    // The edge setTitle drew round a light caption (size 0: none).
    engine::Color4B captionEdge_;
    int captionEdgeSize_ = 0;
    float iconRaise_ = 0.0f;
    float boxWidthFraction_ = 1.0f, boxHeightFraction_ = 1.0f;
    engine::Color4B normalCaptionColor_ = engine::Color4B::WHITE;
    engine::Color4B pressedCaptionColor_ = engine::Color4B::WHITE;
    // The caption on the disabled picture (a grey face), where the normal one may not read.
    engine::Color4B disabledCaptionColor_ = engine::Color4B::WHITE;
    bool selectOnClick_ = false;

private:
    void onTouchPhase(engine::ui::Widget::TouchEventType type);
    void forward(engine::ui::Widget::TouchEventType type);

    engine::RefPtr<AdvLabel> caption_;
    engine::RefPtr<engine::Sprite> icon_, selectedIcon_, badge_;
    std::vector<engine::RefPtr<engine::Node>> followers_;
    std::string soundName_;
    float soundVolume_ = 1.0f;
    ClickCallback clickCallback_;
    std::function<bool()> notifyCondition_;
    std::function<void()> releaseOverride_;
    bool releaseOverrideSet_ = false;
    bool selected_ = false;
    bool holdPressed_ = false;
    float hoverBaseScale_ = 1.0f;
    // Where the button stood before a press moved it.
    bool pressMoved_ = false;
    engine::Vec2 savedPosition_;
};
