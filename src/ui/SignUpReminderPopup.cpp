#include "ui/SignUpReminderPopup.h"

#include "core/I18nUtils.h"

SignUpReminderPopup* SignUpReminderPopup::create(const std::function<void()>& onClosed) {
    return engine::autoreleaseIfInit(new SignUpReminderPopup(),
                                     [&](SignUpReminderPopup* popup) { return popup->initReminder(onClosed); });
}

bool SignUpReminderPopup::initReminder(const std::function<void()>& onClosed) {
    onClosed_ = onClosed;
    return PromptLayer::init(
        I18N::translate("Create an account to keep your pizzeria safe and play it on any computer.",
                        "Body of the reminder to create an account"),
        I18N::translate("Okay", "Button to close the account reminder"), "", nullptr, "", engine::Size(), 1.0f, true);
}

void SignUpReminderPopup::onPopupClosed() {
    if (!onClosed_) return;
    // Once: the callback may replace the scene.
    const std::function<void()> closed = std::move(onClosed_);
    onClosed_ = nullptr;
    closed();
}
