#pragma once
// The chapter chooser's button on the title scene: an AdvButton with a second line of text under the
// caption and a padlock in its top-left corner. It starts locked (the caption reads "Locked"); unlock()
// brings the caption back and opens the padlock, with a short animation when asked.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/AdvButton.h"

class ChapterButton : public AdvButton {
public:
    static constexpr const char* PADLOCK_FRAME = "ui/unlock01";
    // The padlock's opening, frame by frame ("ui/unlock01" to "ui/unlock12").
    static constexpr const char* PADLOCK_FRAME_FORMAT = "ui/unlock%02d";
    static constexpr int PADLOCK_FRAMES = 12;

    // Arguments as for AdvButton::create; the button starts locked.
    static ChapterButton* create(const std::string& normalFrame, const std::string& pressedFrame,
                                 const std::string& disabledFrame, bool selectOnClick = false,
                                 float captionRaise = 0.03f);
    bool init(const std::string& normalFrame, const std::string& pressedFrame, const std::string& disabledFrame,
              float captionRaise) override;

    // A shrink-to-fit line near the top of the button, `widthFraction` of its width.
    void setSubtitle(const std::string& text, const std::string& fontFile, const engine::Color4B& color,
                     float widthFraction);
    // As AdvButton::setTitle; a locked button keeps showing "Locked" until unlocked.
    void setTitle(const std::string& text, const std::string& fontFile, float sizeFraction,
                  const engine::Color4B& normalColor, const engine::Color4B& pressedColor,
                  float boxWidthFraction = 1.0f, float boxHeightFraction = 1.0f);
    // Brings the caption back and opens the padlock: after 1 s its twelve frames play at 0.1 s each, then it
    // hides (at once when not animated). Nothing when already unlocked.
    void unlock(bool animated);
    bool isLocked() const { return locked_; }
    AdvLabel* getSubtitle() const;
    engine::Sprite* getPadlock() const;
    // The button, its caption and its subtitle.
    void setOpacity(uint8_t opacity) override;

protected:
    ChapterButton() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    void lock();
    // The subtitle and padlock sit at their resting height, lower by the caption raise while pressed.
    void placeOwnFollowers(bool pressed);

    engine::RefPtr<AdvLabel> subtitle_;
    engine::RefPtr<engine::Sprite> padlock_;
    // Followers of this button and their resting heights.
    std::vector<std::pair<engine::RefPtr<engine::Node>, float>> ownFollowers_;
    std::string savedCaption_;
    bool locked_ = false;
};
