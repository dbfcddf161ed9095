// Program entry: opens the window, loads the game data and shows the engine demo.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/GameDataLoading.h"
#include "app/LayerWiring.h"
#include "app/ProgressNotice.h"
#include "app/StartScene.h"
#include "engine/base/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/GameManager.h"
#include "ui/MouseHoverDispatcher.h"

namespace {

// stand-in: the game's own start-up (application delegate and splash scene) replaces this demo application.
class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getOpenGLView()) {
            engine::GLView* view = wantsWindow() ? engine::GLView::createWithScreenSize("Fornalia!", true)
                                                 : engine::GLView::createWithFullScreen("Fornalia!");
            if (!view) {
                engine::log("Can't create GLView!");
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error",
                                         "Can't create GLView!\nCheck your video driver!", nullptr);
                std::exit(0);
            }
            director->setOpenGLView(view);
        }
        // stand-in: the application delegate sets the content scale factor here; the game's own cursor and
        // hover effects start right after it.
        MouseHoverDispatcher::install();
        director->getOpenGLView()->setCursorVisible(false);
        director->setAnimationInterval(1.0 / 90.0);
        // The settings, the player's files, then the game's tables and rules load before anything is shown; the
        // game cannot run without its tables.
        loadSettingsAndSaves();
        if (!loadGameDataOrExplain()) std::exit(1);
        tellAboutUnreadableProgress();
        // The toolkit's pictures (cursor, label icons, buttons) are used by every scene.
        GameManager::getInstance()->loadSpriteSheet("UI Sprites");
        director->runWithScene(makeStartScene());
        return true;
    }

private:
    // "-windowed" anywhere on the command line asks for a window; headless runs are always windowed.
    bool wantsWindow() const {
        const std::string padded = " " + getStartupParameters() + " ";
        return padded.find(" -windowed ") != std::string::npos || engine::GLView::isHeadless();
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string parameters;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) parameters += ' ';
        parameters += argv[i];
    }
    // Core and the game rules ask the folders above them through hooks; they are connected before anything runs.
    connectLayers();
    DemoApplication app;
    app.setStartupParameters(parameters);
    return app.run();
}
