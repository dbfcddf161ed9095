#pragma once
// The story events' explanation: three pictures in a row with a line under each ("Complete the Stories!",
// "Finish the Event!", "Earn Rewards!"). The tablet's story pages open it over themselves.
#include "ui/PopupView.h"

class EventInfoLayer : public PopupView {
public:
    static constexpr const char* kSheet = "Popup Events Info";

    static EventInfoLayer* create();
    bool init() override;
    ~EventInfoLayer() override;

protected:
    EventInfoLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool sheetLoaded_ = false;
};
