#include "title/UpdateAvailableLayer.h"

#include <memory>

#include "core/I18nUtils.h"

UpdateAvailableLayer* UpdateAvailableLayer::create(const std::function<void()>& callback) {
    return engine::createAndInit<UpdateAvailableLayer>(callback);
}

bool UpdateAvailableLayer::init(const std::function<void()>& callback) {
    if (!CustomizedPopupLayer::init()) return false;
    setName("updateAvailable");
    // Once, whichever way the popup goes.
    auto pending = std::make_shared<std::function<void()>>(callback);
    closeCallbackEnabled = true;
    closeCallback = [pending] {
        std::function<void()> run;
        run.swap(*pending);
        if (run) run();
    };
    setTitle(I18N::translate("Update Available", "Popup title"));
    addText(engine::TextHAlignment::CENTER,
            I18N::translate("A new version of the game is available. Please update to get the latest pizzas and fixes.",
                            "Popup description when a newer version of the game exists"));
    addGreenButton(I18N::translate("Okay", ""), [this] { close(this, engine::ui::Widget::TouchEventType::ENDED); });
    layout();
    return true;
}
