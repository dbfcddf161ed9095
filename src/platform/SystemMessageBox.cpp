/*
 * Shows an error in an SDL box, or writes it to the log when no box can be had. show() asks
 * canShow() first, frees the pointer while the box is open and puts it back before looking at the
 * outcome, so a box that failed to open ends in the log as well.
 */
#include "platform/SystemMessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"

namespace platform {

bool SystemMessageBox::canShow() {
    const char* headless = std::getenv("FORNALIA_HEADLESS");
    if (headless && headless[0] && std::strcmp(headless, "0") != 0) return false;
    // Before SDL video is up only the environment can name the driver; when neither names one, the
    // display variables decide.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

bool SystemMessageBox::show(const std::string& title, const std::string& text) {
    if (canShow()) {
        // The game's window keeps the pointer inside it and hidden; the box's buttons need it free and seen.
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // Both stay false without a view, so the calls below do not touch a null pointer.
        const bool locked = view && view->isCursorLocked(), hidden = view && !view->isCursorVisible();
        if (locked) view->setCursorLocked(false);
        if (hidden) view->setCursorVisible(true);
        const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
        if (locked) view->setCursorLocked(true);
        if (hidden) view->setCursorVisible(false);
        if (shown) return true;
    }
    engine::log("%s: %s", title.c_str(), text.c_str());
    return false;
}

}  // namespace platform
