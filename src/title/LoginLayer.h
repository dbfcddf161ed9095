#pragma once
// The sign-in popup: one tab, "Cloud Save", listing what signing in gives, with a "Login" button. Pressing
// it starts the store platform, takes the player's store id and a ticket and sends them to the game server;
// a good answer goes to the server API's login handling (which may ask which save to keep) and closes the
// popup. The splash's login step, the settings and the sign-up reminder open it.
//
// The opener hears exactly one completion call: true after a good login, false however else the popup ends.
// A failed try says why (no game server set, the store not running, no answer, or the server's own text) and
// leaves the Login button ready for another try. The ticket is never written anywhere but the request.
#include <functional>
#include <map>
#include <string>

#include "core/StorePlatformListener.h"
#include "game/settings/SettingsRules.h"
#include "ui/PopupView.h"

class LoginLayer : public PopupView, public StorePlatformListener {
public:
    static constexpr const char* kStoreTab = "store";
    static LoginLayer* create(const std::function<void(bool signedIn)>& completion);
    using PopupView::init;
    bool init() override;

    void addTab(const std::string& key, const std::string& icon, const std::string& title);
    void selectTab(const std::string& key);
    // The Login button's press.
    void startLogin();
    AdvButton* getLoginButton() const { return loginButton_.get(); }
    bool isWaiting() const { return waiting_; }

    void onPopupClosed() override;
    void onLoggedIn() override;
    void onLoggedOut() override;
    void onLoginError() override;

protected:
    LoginLayer() = default;
    ~LoginLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildTabs();
    engine::Node* buildStorePage();
    void onLoginAnswer(uint32_t dataRevision, const std::map<std::string, std::string>& data);
    void fail(settings_rules::LoginFailure failure, const std::string& serverText);
    void complete(bool signedIn);

    engine::RefPtr<engine::Node> tabBar_;
    std::map<std::string, engine::RefPtr<AdvButton>> tabs_;
    std::map<std::string, engine::RefPtr<engine::Node>> pages_;
    std::map<std::string, std::string> tabTitles_;
    engine::RefPtr<AdvButton> loginButton_;
    std::string loginKind_;
    std::function<void(bool)> completion_;
    float textScale_ = 1.0f;
    bool waiting_ = false;
};
