#pragma once
// The pizza warmer's popup: the warmer's stored pizzas in five slots, of which the player picks some. In the
// kitchen's mode (opened when the player taps the warmer) the picked pizzas are served into the kitchen's
// boxes for the order being made, or thrown away; in the delivery mode (opened by the counter when the
// delivery-app courier picks up an order) the picked pizzas go out with the active delivery order. What the
// picked pizzas do is the owner's: Serve hands the owner a map from slot index to "picked", then closes.
// The owners add it to the running scene at z-order 1000.
#include <functional>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine {
class EventListenerCustom;
class Label;
namespace ui {
class Button;
}
}  // namespace engine

class ZuzuzWarmer;

class WarmerInventoryView : public PopupView {
public:
    using ServeCallback = std::function<void(std::map<int, bool> picks)>;
    static constexpr int kSlots = 5;
    static constexpr int kZOrder = 1000;
    static constexpr const char* SIZE_FRAME = "ui/frames/frame_warmer_inventory";
    static constexpr const char* CHECK_FRAME = "ui/small-dark-green-check-mark";
    // The kitchen says it closes: an open popup closes with it.
    static constexpr const char* KITCHEN_CLOSED_EVENT = "KITCHEN_CLOSED";
    // The tutorial steps that change the popup: the warmer lesson (no pick, a banner) and the first delivery.
    static constexpr int kWarmerLessonStep = 9;
    static constexpr int kFirstDeliveryStep = 11;

    // An autoreleased popup for the warmer (not retained; it must outlive the popup); null when it cannot be
    // made. The callback may be empty.
    static WarmerInventoryView* create(ServeCallback onServe, ZuzuzWarmer* warmer, bool deliveryMode);
    using PopupView::init;
    bool initWithMode(bool deliveryMode);
    // How many pizzas the kitchen may still take; the label shows "/n", or "/5" for 0 or less.
    void setNeededCount(int count);

    int getPickedCount() const { return picked_; }
    AdvButton* getServeButton() const { return serveButton_.get(); }
    AdvButton* getDiscardButton() const { return discardButton_.get(); }
    // The slot buttons, index 0 to 4 (three in the top row, two under the first two).
    engine::ui::Button* getSlot(int index) const;

    void onPopupClosed() override;
    ~WarmerInventoryView() override;

protected:
    WarmerInventoryView() = default;

private:
    void buildContents();
    void buildSlots(float w, float h);
    void buildButtons(float w, float h);
    void onSlotClicked(engine::ui::Button* slot);
    void onServe();
    void onDiscard();
    // The most pizzas that may be picked now.
    int pickLimit() const;
    void refreshPickedLabel();
    void unpick(int index);
    // Takes every stored pizza node off its slot, so the warmer keeps them and the slots can go.
    void detachPizzas();

    ServeCallback onServe_;
    ZuzuzWarmer* warmer_ = nullptr;
    bool deliveryMode_ = false;
    int picked_ = 0;
    int needed_ = -1;
    std::map<int, bool> picks_;
    std::vector<engine::RefPtr<engine::ui::Button>> slots_;
    std::vector<engine::RefPtr<engine::Sprite>> checkMarks_;
    engine::RefPtr<AdvLabel> pickedLabel_;
    engine::RefPtr<AdvLabel> neededLabel_;
    engine::RefPtr<AdvButton> serveButton_;
    engine::RefPtr<AdvButton> discardButton_;
    engine::RefPtr<engine::EventListenerCustom> kitchenClosedListener_;
};
