#include "title/IntroLayer.h"

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"

engine::Scene* IntroLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (IntroLayer* layer = create()) scene->addChild(layer);
    return scene;
}

IntroLayer* IntroLayer::create() { return engine::createAndInit<IntroLayer>(); }

bool IntroLayer::init() {
    if (!Layer::init()) return false;
    setName("intro");
    addChild(engine::LayerGradient::create(engine::Color4B(250, 213, 185, 255), engine::Color4B(191, 140, 123, 255)),
             -1);
    const engine::Size size = getContentSize();
    engine::Label* title = engine::Label::createWithTTF("Fornalia", "ChalkboardSE-Regular.ttf", 64);
    title->setName("titleLabel");
    title->setTextColor(engine::Color4B(79, 23, 29, 255));
    title->setPosition(size.width / 2, size.height * 0.6f);
    addChild(title);
    return true;
}
