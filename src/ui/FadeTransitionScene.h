#pragma once
// A scene change through black that frees unused textures halfway: the old scene fades out to an empty
// black scene; only while that black scene runs is the unused-texture cache emptied and the new scene built
// (so the two scenes' pictures are never in memory together); then the new scene fades in. The sheets queued
// for the next scene (SheetHolds::preload) load a slice a frame from the start of the fade, and the
// screen stays black until they are in, so no frame of the change loads a whole scene's pictures. The build
// itself asks for its other pictures with their pixels deferred (engine::Texture2D::DeferScope): they decode on
// the side, and the black scene hands them to the graphics card a few a frame before the new scene fades in.
// The parts of the build the new scene queued for later (engine::BuildSteps) run a slice a frame before that.
// Used for the big
// changes (title to counter, counter to night menu, the news show, the chapter scenes):
//   director->replaceScene(FadeTransitionScene::createTransition([] { return CounterScene::create(); }, 1.0f));
// The layer itself sits in the black scene and waits for it to be the running scene.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class FadeTransitionScene : public engine::Layer {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    // The whole change takes `duration` seconds: half fading out to black, half fading the new scene in.
    // Hand the result to the Director as the next scene. nullptr without a factory.
    static engine::Scene* createTransition(const SceneFactory& factory, float duration);
    static FadeTransitionScene* create(const SceneFactory& factory, float duration);
    virtual bool init(const SceneFactory& factory, float duration);
    using engine::Layer::init;

    // Loads a slice of the queued sheets; builds the new scene on the first frame in which the black scene is
    // the running one and nothing is left queued; on the next frames runs the steps its build left for later
    // (engine::BuildSteps) a slice at a time; fades it in once those are done and its pictures are all in.
    void update(float dt) override;
    bool hasTriggered() const { return triggered_; }

protected:
    FadeTransitionScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    SceneFactory factory_;
    float duration_ = 0;
    bool triggered_ = false;
    bool pagesSorted_ = false;            // the pages the built scene does not show went back to sleep
    engine::RefPtr<engine::Scene> next_;  // built, waiting for its pictures
};
