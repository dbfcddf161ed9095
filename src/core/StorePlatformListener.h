#pragma once
// What the scenes that care about the store platform's connection implement: the splash scene, the title
// scene and the login popup. The store glue (StorePlatform.h) tells every registered listener, in the order
// they registered, when the platform came up or went down.
//
// A listener registers itself when it is constructed and leaves the registry when it is destroyed; the rest
// keep their order. The registry holds plain pointers and owns nothing.
#include <vector>

class StorePlatformListener {
public:
    virtual ~StorePlatformListener();

    // The store platform is connected and its user logged in.
    virtual void onLoggedIn() = 0;
    // The store platform could not start, or was shut down.
    virtual void onLoggedOut() = 0;
    // A login error; the glue never reports one.
    virtual void onLoginError() = 0;
    // The service is switched off for this user; the glue never reports it.
    virtual void onServiceDisabled() {}

    // The registered listeners, oldest first.
    static const std::vector<StorePlatformListener*>& getListeners();

protected:
    StorePlatformListener();
    StorePlatformListener(const StorePlatformListener&);
    StorePlatformListener& operator=(const StorePlatformListener&) { return *this; }
};
