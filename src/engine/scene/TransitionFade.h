#pragma once
// A scene change through a colour: the out scene fades to the colour over the first half of the duration,
// then the in scene fades in from it over the second half. Hand it to the Director like a scene:
//   director->replaceScene(TransitionFade::create(0.5f, nextScene));
#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    // nullptr without a scene.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    using TransitionScene::initWithDuration;

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    Color3B color_;
};

}  // namespace engine
