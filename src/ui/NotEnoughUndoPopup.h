#pragma once
// The offer the kitchen shows when the player presses undo on a pizza with no undos left for the day: "No more
// Undos!", how long until midnight refills them, a picture of the undo button with "+5", and a gem button
// that buys 5 undos for 5 gems. Unlike the oven booster offer the purchase happens here: the popup takes the
// gems, sets the day's undo amount to 5 (not 5 more), tells the kitchen through the custom events
// "UNDO_AMOUNT_UPDATED", "UNDO_ACTIVATED" and "UNDO_ACTIVATED_2" (in that order) and closes. It does not save
// the profile.
//
// Always shown in a scene of its own (createScene) over a background node the kitchen provides; closing pops
// that scene. The kitchen opens no second one while liveCount() is above 0.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class NotEnoughUndoPopup : public PopupView {
public:
    static constexpr int32_t PRICE_GEMS = 5;
    static constexpr uint32_t UNDOS_GRANTED = 5;
    static constexpr const char* SIZE_FRAME = "ui/frames/oiloven_frame";

    // A scene holding the popup (marked as shown in a scene of its own); null when the popup cannot be made.
    static engine::Scene* createScene(engine::Node* background, const engine::Vec2& gemMeterPosition,
                                      const engine::Vec2& moneyMeterPosition);
    using PopupView::init;
    virtual bool initWithMeters(const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition,
                                engine::Node* background);

    // How many of these popups exist now.
    static int32_t liveCount() { return liveCount_; }
    ~NotEnoughUndoPopup() override { --liveCount_; }

    AdvButton* getBuyButton() const { return buyButton.get(); }
    AdvLabel* getMessageLabel() const { return messageLabel.get(); }

protected:
    NotEnoughUndoPopup() { ++liveCount_; }
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent(engine::Node* background);
    void buy();

    engine::RefPtr<AdvButton> buyButton;
    engine::RefPtr<AdvLabel> messageLabel;
    static inline int32_t liveCount_ = 0;
};
