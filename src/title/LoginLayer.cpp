#include "title/LoginLayer.h"

#include <memory>

#include "core/I18nUtils.h"

LoginLayer* LoginLayer::create(const std::function<void()>& completion) {
    return engine::createAndInit<LoginLayer>(completion);
}

bool LoginLayer::init(const std::function<void()>& completion) {
    if (!CustomizedPopupLayer::init()) return false;
    setName("login");
    auto pending = std::make_shared<std::function<void()>>(completion);
    closeCallbackEnabled = true;
    closeCallback = [pending] {
        std::function<void()> run;
        run.swap(*pending);
        if (run) run();
    };
    setTitle(I18N::translate("Log In", "Popup title"));
    addText(engine::TextHAlignment::CENTER,
            I18N::translate("Signing in is not available right now. You can keep playing with the progress on this "
                            "computer.",
                            "Popup description when the login cannot be offered"));
    addGreenButton(I18N::translate("Continue", "Button caption"),
                   [this] { close(this, engine::ui::Widget::TouchEventType::ENDED); });
    layout();
    return true;
}
