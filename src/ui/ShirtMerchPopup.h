#pragma once
// The merchandise advert: shirts, key chains and stickers on one picture, and a button that opens the
// merchandise shop in the browser. The shop's address is a setting (http or https); without one the button
// is left out. The opener fades the popup in and sets `onClosed`, which runs when the popup is destroyed.
#include <functional>

#include "ui/PopupView.h"

class ShirtMerchPopup : public PopupView {
public:
    static constexpr const char* PICTURE = "mainmenu/shirt_popup";

    static ShirtMerchPopup* create();
    using PopupView::init;
    bool init() override;
    ~ShirtMerchPopup() override;

    AdvButton* getShopButton() const { return shopButton_.get(); }
    std::function<void()> onClosed;

protected:
    ShirtMerchPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::RefPtr<AdvButton> shopButton_;
};
