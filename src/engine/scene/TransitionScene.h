#pragma once
// A scene that shows the change from the running scene to the next one. It is handed to the Director like
// any scene (replaceScene or pushScene) and is the running scene while it plays; the scene it leaves (the
// out scene, the one running when the transition was made) and the scene it brings (the in scene) are not
// its children but are drawn by it. When it starts, the out scene hears onExitTransitionDidStart and the in
// scene onEnter, so both run during the change; when it finishes it asks the Director to replace it with the
// in scene, and on leaving it sends the out scene onExit and the in scene onEnterTransitionDidFinish. The
// out scene is cleaned up with the transition unless it is still on the Director's stack (a pushed
// transition keeps it for a later pop). Touches, mouse and keys are dropped while the change plays; custom
// events still arrive.
//
// Subclasses draw the change (TransitionFade) and call finish() when it is over.
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // A transition that simply shows the in scene after `duration` seconds; nullptr without a scene.
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // True once the change is over and the in scene is about to take the transition's place.
    bool isFinished() const { return finished_; }

    // Shows the in scene, hides the out scene and asks the Director to replace the transition with the in
    // scene (at the start of the next frame).
    void finish();
    // Halfway through: the in scene shows instead of the out scene.
    void hideOutShowIn();

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool finished_ = false;
};

}  // namespace engine
