#pragma once
// Announces a decoration the player has just been given (a reward, a redeemed code, an event prize, a gift at
// the counter): "Congratulations! You've got:" above the item's icon, and two buttons. "Collect" only closes
// the popup; "Activate" puts the decoration into use in the shop at once (wall, floor, pizza box or a shop
// decoration, clearing what shares its slot) and closes it. A table cannot be put up before the tables
// upgrade: then only "Collect" shows, with a note. The giver has already made the item the player's own;
// this popup grants nothing. There is no close button: the two buttons are the ways out.
//
// Added over the running scene, or shown in a scene of its own over a background the caller provides
// (createScene), where closing pops that scene. The popup holds the item's sprite sheet (its own, or
// "Night Sprites") until it is destroyed, and runs `onClosed` then.
#include <functional>
#include <string>

#include "core/DecorItemInfo.h"
#include "engine/base/Geometry.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class GotDecorPopup : public PopupView {
public:
    using ClosedCallback = std::function<void()>;
    static constexpr const char* SIZE_FRAME = "ui/frames/frame_giftbox";

    // Null when the window cannot be made.
    static GotDecorPopup* create(const DecorItemInfo& item, const ClosedCallback& onClosed);
    // A scene holding the background node (centred) and the popup over it; null when the popup cannot be made.
    static engine::Scene* createScene(engine::Node* background, const DecorItemInfo& item,
                                      const ClosedCallback& onClosed);
    using PopupView::init;
    virtual bool initWithItem(const DecorItemInfo& item, const ClosedCallback& onClosed);

    // Releases the sheet, then runs `onClosed`.
    ~GotDecorPopup() override;

    AdvButton* getCollectButton() const { return collectButton_.get(); }
    AdvButton* getActivateButton() const { return activateButton_.get(); }

protected:
    GotDecorPopup() = default;

private:
    void buildContent();
    AdvButton* makeButton(const char* normalFrame, const char* pressedFrame, const std::string& caption,
                          const engine::Vec2& position);
    void activate();

    DecorItemInfo item;
    engine::Size frameSize;
    ClosedCallback onClosed;
    std::string sheetName;
    engine::RefPtr<AdvButton> collectButton_;
    engine::RefPtr<AdvButton> activateButton_;
};
