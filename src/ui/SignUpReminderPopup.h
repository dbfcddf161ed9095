#pragma once
// Asks a grown-up player without an account to sign up, when a story chapter starts at night. Its button
// leads to the login popup (first to the data-sharing consent when the player has opted out of sharing;
// declining it leaves the reminder open). The login's completion, however it ends, closes the reminder as
// its close button would. The reminder holds "Sign Up Reminder Sprites" while it lives and runs `onClosed`,
// once, when it is destroyed (the night goes on from there).
#include <functional>

#include "ui/PopupView.h"

class SignUpReminderPopup : public PopupView {
public:
    static constexpr const char* SHEET = "Sign Up Reminder Sprites";
    static constexpr const char* SIZE_FRAME = "ui/frames/shirts_frame";
    static constexpr int kLoginZ = 101, kConsentZ = 1000;

    static SignUpReminderPopup* create(const std::function<void()>& onClosed);
    virtual bool initReminder(const std::function<void()>& onClosed);
    ~SignUpReminderPopup() override;

    AdvButton* getSignUpButton() const { return signUpButton_.get(); }

protected:
    SignUpReminderPopup() = default;

private:
    void onSignUp();
    void openLogin();

    bool sheetLoaded_ = false;
    std::function<void()> onClosed_;
    engine::RefPtr<AdvButton> signUpButton_;
    // Lives as long as this popup; the login's completion holds it weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
