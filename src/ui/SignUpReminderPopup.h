#pragma once
// The reminder to create an account, shown to a grown-up player without one when a story chapter starts. It
// asks once; closing it, by either button, runs the callback (the night scene goes on to the title).
#include <functional>

#include "ui/PromptLayer.h"

class SignUpReminderPopup : public PromptLayer {
public:
    // stand-in: the account work gives the reminder its sign-up button and picture.
    static SignUpReminderPopup* create(const std::function<void()>& onClosed);
    bool initReminder(const std::function<void()>& onClosed);
    void onPopupClosed() override;

protected:
    SignUpReminderPopup() = default;

private:
    std::function<void()> onClosed_;
};
