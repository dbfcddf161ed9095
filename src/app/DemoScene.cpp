#include "app/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Demo.plist");
    buildBackdrop();
    buildPanel();
    buildToppings();
    buildPizza();
    // Labels, clipping and particles join the demo here once they exist.
    return true;
}

void DemoScene::buildBackdrop() {
    // Wall cream at the top warming to baked crust at the bottom.
    auto* backdrop = engine::LayerGradient::create(engine::Color4B(250, 213, 185, 255),
                                                   engine::Color4B(191, 140, 123, 255));
    backdrop->setName("backdrop");
    addChild(backdrop, -10);
}

void DemoScene::buildPanel() {
    const engine::Size size = getContentSize();
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName("demo_panel.png");
    panel->setName("panel");
    panel->setPreferredSize(engine::Size(size.width * 0.6f, size.height * 0.6f));
    panel->setPosition(size.width / 2, size.height * 0.55f);
    addChild(panel);

    auto* button = engine::ui::Scale9Sprite::createWithSpriteFrameName("demo_button.png");
    button->setName("button");
    button->setPreferredSize(engine::Size(size.width * 0.22f, 72));
    button->setPosition(size.width / 2, size.height * 0.13f);
    addChild(button);
    // A gentle breathing so the stretched caps are seen at several sizes.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.9f, 1.06f, 0.94f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.9f, 1.0f, 1.0f)))));
}

void DemoScene::buildToppings() {
    const engine::Size size = getContentSize();
    const char* frames[] = {"demo_tomato.png", "demo_cheese.png", "demo_tomato.png", "demo_cheese.png"};
    const float xs[] = {0.28f, 0.38f, 0.62f, 0.72f};
    for (int i = 0; i < 4; ++i) {
        auto* topping = engine::Sprite::createWithSpriteFrameName(frames[i]);
        topping->setName("topping" + std::to_string(i));
        topping->setPosition(size.width * xs[i], size.height * 0.32f);
        topping->setFlippedX(i >= 2);
        addChild(topping);
        // Each bobs on its own beat.
        topping->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.15f * float(i)), engine::JumpBy::create(0.8f, engine::Vec2(), 24, 1),
            engine::DelayTime::create(0.6f - 0.15f * float(i)))));
    }
}

void DemoScene::buildPizza() {
    const engine::Size size = getContentSize();
    auto* pizza = engine::Sprite::createWithSpriteFrameName("demo_pizza.png");
    pizza->setName("pizza");
    pizza->setPosition(size.width / 2, size.height * 0.6f);
    pizza->setScale(2.0f);
    addChild(pizza, 5);
    pizza->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
    pizza->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::MoveBy::create(0.7f, engine::Vec2(0, -60))),
        engine::EaseSineOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 60))),
        engine::DelayTime::create(0.4f))));
}
