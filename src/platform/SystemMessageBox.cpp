#include "platform/SystemMessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace platform {

bool SystemMessageBox::canShow() {
    const char* headless = std::getenv("FORNALIA_HEADLESS");
    if (headless && headless[0] && std::strcmp(headless, "0") != 0) return false;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

bool SystemMessageBox::show(const std::string& title, const std::string& text) {
    if (canShow() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) {
        return true;
    }
    engine::log("%s: %s", title.c_str(), text.c_str());
    return false;
}

}  // namespace platform
