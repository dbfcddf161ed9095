#pragma once
// The title and main-menu scene. Until the title screen is built this is a plain welcome: a warm gradient,
// the game's name, the player's restaurant title and a green Play button that fades into the day (the news
// show, or the counter on the first day). Each frame it delivers the store platform's answers and runs the
// server and statistics timers, as the title scene does.
// stand-in: the title work's IntroLayer (main menu, event calendar, start-up popups), keeping createScene.
#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class IntroLayer : public BaseScene {
public:
    // A new scene holding a new title layer.
    static engine::Scene* createScene();
    static IntroLayer* create();
    bool init() override;
    // Shows the arrow in the middle of the screen.
    void onEnter() override;
    // Picks up the pass seasons the configuration names (every entry to the title).
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

protected:
    IntroLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void onPlay();

    bool playPressed_ = false;
};
