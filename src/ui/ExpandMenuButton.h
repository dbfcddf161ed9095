#pragma once
// The menu button of the counter scenes, the night menu, the pause menu and the event scenes: a click
// unfolds a column of sub-buttons below it and a second click (or, with the dim layer on, a tap anywhere)
// folds them back into it. Sub-buttons can be hidden from the column; hidden ones leave no gap.
// The pointer is never "over" this node itself: the cursor follows its inner button.
#include <functional>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class ExpandMenuButton : public engine::Node {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    static ExpandMenuButton* create(float availableHeight, float maxGap, const std::string& normalFrame,
                                    const std::string& pressedFrame,
                                    const std::function<void()>& afterCollapse = nullptr);
    virtual bool initMenu(float availableHeight, float maxGap, const std::string& normalFrame,
                          const std::string& pressedFrame);
    virtual void setMenuScale(float scale);

    // Opens or closes; nothing when already so (no callbacks either).
    void setExpanded(bool expanded, bool animated);
    bool isExpanded() const { return expanded_; }
    void addSubButton(engine::Node* node);
    // Remembers whether the sub-button shows when the menu opens; applied at once while open.
    void setSubButtonVisible(engine::Node* node, bool visible);
    void showPausedBadge();
    void setIcon(const std::string& frameName);

    engine::ui::Button* getMainButton() const { return mainButton_.get(); }
    engine::Sprite* getNotificationBadge() const { return badge_.get(); }
    engine::LayerColor* getDimLayer() const { return dim_.get(); }

    // Whether opening darkens the screen (and a tap on the dark closes the menu).
    bool dimEnabled = false;
    std::function<void()> onExpand;
    std::function<void()> onCollapse;

protected:
    ExpandMenuButton() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void onMainButtonTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void openMenu(float duration);
    void closeMenu(float duration);

    engine::RefPtr<engine::ui::Button> mainButton_;
    engine::RefPtr<engine::Sprite> badge_;
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::LayerColor> dim_;
    std::vector<engine::RefPtr<engine::Node>> subButtons_;
    std::map<engine::Node*, bool> shown_;
    float availableHeight_ = 0, maxGap_ = 0;
    float menuScale_ = 1.0f;
    bool expanded_ = false;
    std::function<void()> afterCollapse_;
};
