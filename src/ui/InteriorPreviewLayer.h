#pragma once
// A miniature of a shop interior in a popup window, with a title above it and one button below. The night
// shop shows a decoration, wall, floor or pizza box in the player's own shop before it is bought (the button
// shows the price) or put into use (the button says "Select"); a won decoration is shown in place with a
// button of the caller's caption. The caller builds the interior node and hands it over; the popup only
// scales it to the window, clips it to the screen's shape and frames it. It buys nothing itself: the button
// calls the caller's callback, which checks the funds and charges.
//
// The caption form closes itself when its button is released; the price and select forms stay open until
// their close button, Escape, or the caller closes them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine {
class ClippingRectangleNode;
}

class InteriorPreviewLayer : public PopupView {
public:
    using ButtonCallback = std::function<void(engine::Ref* popup)>;
    using Costs = std::vector<std::pair<int32_t, int32_t>>;
    static constexpr const char* SIZE_FRAME = "ui/frames/share_frame";

    // A preview whose button carries `caption` and closes the popup after the callback (which may be empty).
    static InteriorPreviewLayer* create(engine::Node* interior, const std::string& title, const std::string& caption,
                                        const ButtonCallback& onButton);
    // A preview whose button shows the price of `costs` ((currency, amount): 0 money, 1 gems), or "Select"
    // in select mode; the popup stays open after the callback.
    static InteriorPreviewLayer* createWithPrice(engine::Node* interior, bool selectMode, const Costs& costs,
                                                 const std::string& title, const ButtonCallback& onButton);
    using PopupView::init;
    virtual bool initWithCaption(engine::Node* interior, const std::string& title, const std::string& caption,
                                 const ButtonCallback& onButton);
    virtual bool initWithPrice(engine::Node* interior, bool selectMode, const Costs& costs, const std::string& title,
                               const ButtonCallback& onButton);

    // Replaces the callback run once when the popup is destroyed, however it was closed; an empty one is not run.
    void setOnClose(const std::function<void()>& onClose) { onClose_ = onClose; }

    AdvButton* getButton() const { return button_.get(); }
    engine::ClippingRectangleNode* getClip() const { return clip_.get(); }
    AdvLabel* getPreviewTitle() const { return title_.get(); }

    ~InteriorPreviewLayer() override;

protected:
    InteriorPreviewLayer() = default;

private:
    struct ButtonLook {
        const char* normalFrame;
        const char* pressedFrame;
        std::string caption;
        std::string font;
        float boxWidth, boxHeight;
        engine::Color4B color;
    };
    bool initCommon(engine::Node* interior, const std::string& title, const ButtonCallback& onButton,
                    const ButtonLook& look, bool closesOnButton);
    void onButtonReleased();

    ButtonCallback onButton;
    std::function<void()> onClose_;
    engine::RefPtr<engine::ClippingRectangleNode> clip_;
    engine::RefPtr<AdvLabel> title_;
    engine::RefPtr<AdvButton> button_;
    bool closesOnButton_ = false;
};
