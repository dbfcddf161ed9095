/*
 * Runs a change between two scenes that it holds by reference and drives by hand.
 * initWithDuration() picks the pair, onEnter() and onExit() pass the enter and exit calls on to
 * them, and draw() visits both. finish() marks the change as over and asks for the replacement,
 * while the closing calls to the scenes wait for onExit().
 */
#include "engine/scene/TransitionScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return autoreleaseIfInit(new TransitionScene(),
                             [&](TransitionScene* t) { return t->initWithDuration(duration, scene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to change to");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative or NaN duration fails the comparison and becomes 0.
    duration_ = duration > 0 ? duration : 0;
    inScene_ = scene;
    outScene_ = Director::getInstance()->getRunningScene();
    if (!outScene_) {
        // Nothing runs yet: the change starts from an empty picture.
        outScene_ = Scene::create();
        if (!outScene_) return false;
    }
    if (outScene_ == inScene_) {
        log("TransitionScene: the scene to change to is already running");
        return false;
    }
    return true;
}

void TransitionScene::finish() {
    // A repeated call must not ask the Director for a second replacement.
    if (finished_) return;
    finished_ = true;
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // The scene visited second is drawn over the first, by default the in scene.
    Scene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    Scene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    first->visit(renderer, transform, flags);
    second->visit(renderer, transform, flags);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // No input reaches either scene while the picture changes.
    getEventDispatcher()->setInputEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    getEventDispatcher()->setInputEnabled(true);
    // An out scene that has already stopped must not be exited twice.
    if (outScene_->isRunning()) outScene_->onExit();
    // The out scene was hidden for the change; a pushed transition returns to it later.
    outScene_->setVisible(true);
    // If the transition is left before finish(), the in scene is not told that it has arrived.
    if (finished_ && inScene_->isRunning()) inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!Director::getInstance()->isSceneInStack(outScene_.get())) outScene_->cleanup();
}

}  // namespace engine
