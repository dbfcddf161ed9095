#pragma once
// The signed-in account's popup: log this computer out, or delete the account with its server data, each
// behind a confirmation; a badge shows how the account signs in. A logout ends with a new game here; a
// deletion keeps the progress on this computer without an account. A refused action says why and leaves
// everything as it was.
#include <string>

#include "ui/PopupView.h"

class AccountPopup : public PopupView {
public:
    static AccountPopup* create();
    bool init() override;

    // Opens the confirmation of the button named "logout" or "delete"; any other name does nothing.
    void onButtonPressed(engine::Node* button);
    // The confirmations' red answers.
    void confirmLogout();
    void confirmDelete();
    // The badge's icon for the account's sign-in kinds; empty when none is set.
    static std::string badgeIcon(bool store, bool email);
    // Adds the badge at the lower-left corner of `window` when the account has a sign-in kind.
    static void addSignInBadge(engine::Node* window);

protected:
    AccountPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    void onResult(bool done, bool logout, bool refusedForFunds);

    bool waiting_ = false;
};
