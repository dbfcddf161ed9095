#pragma once
// "Try Again!": the counter shows it at the start of the day after the player failed Peppertiti's challenge,
// with her picture, the reminder to bake the right pizza and an "Okay" that fades it away. There is no close
// button and Escape does nothing.
#include <functional>

#include "ui/PopupView.h"

class PeppertitiFailLayer : public PopupView {
public:
    static PeppertitiFailLayer* create(const std::function<void()>& onOkay);
    using PopupView::init;
    virtual bool init(const std::function<void()>& onOkay);

protected:
    PeppertitiFailLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    void acknowledge();

    std::function<void()> onOkay_;
    bool acknowledged_ = false;
};
