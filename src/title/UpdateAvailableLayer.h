#pragma once
// The notice that a newer version of the game is out, shown by the loading sequence when the server's version
// check says so. However it is dismissed (its button, the close button, Escape), the callback runs once and
// the loading goes on.
// stand-in: the title work's update popup (store link, release notes), keeping create(callback).
#include <functional>

#include "ui/CustomizedPopupLayer.h"

class UpdateAvailableLayer : public CustomizedPopupLayer {
public:
    static UpdateAvailableLayer* create(const std::function<void()>& callback);
    using CustomizedPopupLayer::init;
    bool init(const std::function<void()>& callback);

protected:
    UpdateAvailableLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
