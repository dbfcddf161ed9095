/*
 * Both ways of making a scene end in initWithSize, which does the whole set-up.
 */
#include "engine/scene/Scene.h"

#include "engine/services/Director.h"

namespace engine {

Scene* Scene::create() { return createAndInit<Scene>(); }

// Runs initWithSize in place of init, so the window's size is not asked for.
Scene* Scene::createWithSize(const Size& size) {
    return autoreleaseIfInit(new Scene(), [&](Scene* scene) { return scene->initWithSize(size); });
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    return true;
}

}  // namespace engine
