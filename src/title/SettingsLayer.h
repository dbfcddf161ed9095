#pragma once
// The settings popup, as far as the title's menu needs it today: a window titled "Settings" with a close
// button, shown over the scene that opens it (or alone in a scene of its own through createScene, whose
// close pops that scene). A background node, when given, is shown behind the window.
// stand-in: the settings work replaces the body (volumes, full screen, graphics, language, data sharing,
// erasing the save, account and links), keeping create and createScene.
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class SettingsLayer : public PopupView {
public:
    static SettingsLayer* create(engine::Node* background);
    static engine::Scene* createScene(engine::Node* background);
    using PopupView::init;
    virtual bool init(engine::Node* background);

protected:
    SettingsLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
