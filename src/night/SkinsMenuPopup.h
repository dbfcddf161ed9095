#pragma once
// The chooser of a topping's look: arrows page through the topping's own look and the looks the night shop
// offers for it, a card shows the look's icon and a baked sample pizza wearing it, the look's name stands on the
// ribbon, and "Select" keeps the shown look for the kitchen (the game rules' skin map and the profile) and
// closes. Closing any other way keeps the choice as it was.
//
// The night shop's topping-look rows open it over the running scene and set `onSelected`. It holds the
// "Preview Sprites" sheet while it lives.
#include <functional>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class AdvButton;

class SkinsMenuPopup : public PopupView {
public:
    static constexpr const char* SIZE_FRAME = "ui/frames/frame_skins_menu";
    static constexpr const char* PREVIEW_SHEET = "Preview Sprites";

    // Null when the window cannot be made. The pages are the topping's own look, then `skins` in order.
    static SkinsMenuPopup* create(int32_t toppingId, std::vector<DecorItemInfo> skins);
    // A scene of its own over `background` (may be null) for the first topping the catalogue has looks for;
    // closing pops it and then runs `closed` (may be empty). Null when the catalogue has no look.
    static engine::Scene* createScene(engine::Node* background, std::function<void()> closed);
    using PopupView::init;
    virtual bool initWithSkins(int32_t toppingId, std::vector<DecorItemInfo> skins);
    ~SkinsMenuPopup() override;

    // The page after `step` (-1, 0, +1) from `page` among `count`, wrapping at both ends.
    static int32_t pageAfter(int32_t page, int32_t step, int32_t count);
    // The three buttons ("left", "right", "select") act on a completed tap.
    void onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPopupClosed() override;

    std::function<void()> onSelected;
    // Runs once when the chooser starts closing, however it closes.
    std::function<void()> onClosed;

    int32_t getPage() const { return page_; }
    int32_t getPageCount() const { return int32_t(skins_.size()); }
    AdvButton* getSelectButton() const { return selectButton_.get(); }
    engine::Node* getPreviewZuzuz() const { return previewZuzuz_.get(); }

protected:
    SkinsMenuPopup() = default;

private:
    void showPage(int32_t step);
    void selectShownLook();
    AdvButton* makeArrow(const std::string& name, bool flipped, const engine::Vec2& at);

    engine::RefPtr<engine::Sprite> previewIcon_;
    engine::RefPtr<engine::Sprite> previewCard_;
    engine::RefPtr<AdvButton> leftArrow_;
    engine::RefPtr<AdvButton> rightArrow_;
    engine::RefPtr<AdvButton> selectButton_;
    engine::RefPtr<engine::Node> previewZuzuz_;
    int32_t page_ = 0;
    std::vector<DecorItemInfo> skins_;
    int32_t toppingId_ = 0;
    bool sheetLoaded_ = false;
};
