#include "title/SettingsLayer.h"

#include "core/I18nUtils.h"
#include "engine/scene/Scene.h"

SettingsLayer* SettingsLayer::create(engine::Node* background) {
    return engine::createAndInit<SettingsLayer>(background);
}

engine::Scene* SettingsLayer::createScene(engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (SettingsLayer* popup = create(background)) {
        popup->shownAsScene = true;
        scene->addChild(popup);
    }
    return scene;
}

bool SettingsLayer::init(engine::Node* background) {
    PopupConfig config{engine::Size(600, 420), I18N::translate("Settings", "Title of the settings popup"), true,
                       PopupView::WINDOW_FRAME, PopupView::RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("settings");
    if (background) addChild(background, -1);
    return true;
}
