#pragma once
// The speech bubble over a plant in the bed close-up: the plant's name, a timer bar with the time left and a
// gem button that finishes the plant at once. The close-up makes one, hidden, places it over a tapped slot and
// shows it; from then on it keeps itself up to date from the stored beds (the bar every frame, the price every
// half second) and hides itself when the plant is ripe or the slot is found empty. The skip itself is the
// close-up's: the button only calls back.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class GardenPlantStatusPopup : public engine::Node {
public:
    using SkipCallback = std::function<void()>;

    static GardenPlantStatusPopup* create();
    bool init() override;
    void update(float dt) override;

    // Shows the bubble for a slot; the same slot again closes it (or opens it when hidden). An empty slot
    // hides it.
    void show(int bed, int slot, const SkipCallback& onSkip, bool freeSkip);
    // The skip button's caption from the stored slot.
    void refreshSkipPrice();

    int getBed() const { return bed_; }
    int getSlot() const { return slot_; }
    bool isFreeSkip() const { return freeSkip_; }
    engine::ui::Scale9Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getBarOutline() const { return barOutline_.get(); }
    engine::ProgressTimer* getBar() const { return bar_.get(); }
    AdvButton* getSkipButton() const { return skipButton_.get(); }
    AdvLabel* getTitle() const { return title_.get(); }
    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Sprite* getArrow() const { return arrow_.get(); }

protected:
    GardenPlantStatusPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildLayout();

    int bed_ = 0;
    int slot_ = 0;
    SkipCallback onSkip_;
    bool freeSkip_ = false;
    engine::RefPtr<engine::ui::Scale9Sprite> background_;
    engine::RefPtr<engine::Sprite> arrow_;
    engine::RefPtr<AdvLabel> title_;
    engine::RefPtr<engine::Sprite> barOutline_;
    engine::RefPtr<engine::ProgressTimer> bar_;
    engine::RefPtr<engine::Label> timeLabel_;
    engine::RefPtr<AdvButton> skipButton_;
};
