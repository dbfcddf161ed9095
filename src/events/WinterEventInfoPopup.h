#pragma once
// The winter festival's explanation: one scrolling page of three titled sections, the first naming how many
// days the festival lasts and its first and last day. Opened from the festival's rewards popup.
#include <vector>

#include "ui/PopupView.h"

namespace engine::ui {
class ScrollView;
}

class WinterEventInfoPopup : public PopupView {
public:
    static WinterEventInfoPopup* create();
    bool init() override;
    // The first section's body: the festival's length, first day, last day and the number of gift sizes.
    static std::string datesText(int64_t now);

protected:
    WinterEventInfoPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildPage();

    std::vector<engine::Node*> content_;
    engine::ui::ScrollView* scroll_ = nullptr;
    float totalHeight_ = 0.0f;
};
