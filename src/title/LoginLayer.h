#pragma once
// The login popup the loading sequence opens when the stored session is no longer valid. However it is
// dismissed, the completion runs once and the game goes on with the progress on this computer.
// stand-in: the title work's login popup (e-mail and store sign-in, the cloud-save choice), keeping
// create(completion).
#include <functional>

#include "ui/CustomizedPopupLayer.h"

class LoginLayer : public CustomizedPopupLayer {
public:
    static LoginLayer* create(const std::function<void()>& completion);
    using CustomizedPopupLayer::init;
    bool init(const std::function<void()>& completion);

protected:
    LoginLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
