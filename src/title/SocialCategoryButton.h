#pragma once
// The menu box in the title's top-right corner: a box with an icon that unfolds a column of buttons below it
// with a springy motion when pressed, and folds them back into the box on the next press. The title scene
// makes one per build (icon "mainmenu/menu_icon") and puts the settings and news buttons into it; the scene
// graph owns it. Only enabled buttons take a place in the column; disabled ones stay hidden.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/MouseHoverEventTarget.h"

class SocialCategoryButton : public engine::ui::Button, public MouseHoverEventTarget {
public:
    static constexpr const char* BOX_FRAME = "mainmenu/topbox";
    static constexpr float UNFOLD_SECONDS = 0.5f;
    static constexpr float UNFOLD_DELAY = 0.1f;
    // A row of the column is this many box heights below the one above.
    static constexpr float ROW_STEP = 1.125f;

    // With the press animation on; nullptr when the box frame cannot be made.
    static SocialCategoryButton* create(const std::string& iconFrame);
    using engine::ui::Button::init;
    virtual bool init(bool pressAnimation, const std::string& iconFrame);
    // Sets the scale of the whole button.
    virtual void setBaseScale(float scale);

    // Adds one entry to the column (hidden until unfolded); a null widget is ignored.
    void addSubButton(engine::ui::Widget* widget);
    void onTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isExpanded() const { return expanded_; }
    const std::vector<engine::RefPtr<engine::ui::Widget>>& getSubButtons() const { return subButtons_; }
    engine::Sprite* getBoxSprite() const { return boxSprite_.get(); }

    bool isHoverScaleEnabled() const override { return false; }

protected:
    SocialCategoryButton() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    // Folds the enabled sub-buttons into the box, or unfolds them into the column.
    void toggleSubButtons(bool fold);

    engine::RefPtr<engine::Sprite> boxSprite_;
    engine::RefPtr<engine::Node> container_;
    std::vector<engine::RefPtr<engine::ui::Widget>> subButtons_;
    engine::Vec2 savedBoxPosition_;
    bool expanded_ = false;
    bool pressAnimation_ = true;
};
