#pragma once
// A blocking message box for the few errors the game must show before (or instead of) its own window,
// such as a graphics driver that cannot open a view. Without a usable display (headless runs, tests,
// no X11 or Wayland session) the title and text go to the log instead.
#include <string>

namespace platform {

class SystemMessageBox {
public:
    // Shows an error box and waits for the player to close it; false when it was only logged.
    static bool show(const std::string& title, const std::string& text);
    // True when a box could be shown (not headless, a display to show it on).
    static bool canShow();
};

}  // namespace platform
