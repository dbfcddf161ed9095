/*
 * Covers the swap of two scenes with a colour layer: onEnter() starts one action sequence that
 * raises the layer's opacity, calls hideOutShowIn(), lowers the opacity again and calls finish().
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"

namespace engine {

namespace transition_fade_detail {
// The colour layer's name among the transition's children.
constexpr const char* kFadeLayerName = "transitionFade";
}  // namespace transition_fade_detail

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return autoreleaseIfInit(new TransitionFade(),
                             [&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The layer starts with alpha 0, so the out scene is not covered before FadeIn begins.
    auto* layer = LayerColor::create(Color4B(color_, 0));
    // The sequence is what calls finish(), so without a layer the change has to end here.
    if (!layer) {
        finish();
        return;
    }
    inScene_->setVisible(false);
    addChild(layer, 2, transition_fade_detail::kFadeLayerName);
    // A duration of 0.5 gives two fades of 0.25 s, with the swap between them.
    const float half = duration_ / 2;
    layer->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                      FadeOut::create(half), CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByName(transition_fade_detail::kFadeLayerName);
}

}  // namespace engine
