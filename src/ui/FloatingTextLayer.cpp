/*
 * Shows a short text as a toast over the running scene, one at a time. show takes the previous
 * toast off its scene, reuses or recreates the shared layer, adds it to the current scene and lets
 * start play the animation. shared_ does not own the layer: the scene keeps it alive and the
 * destructor clears the pointer.
 */
#include "ui/FloatingTextLayer.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

namespace floating_text_detail {
constexpr int kZOrder = 1000;
constexpr float kFontShare = 0.7f;
// White letters in a dark edge, so a toast reads over light pages (the social hub's beige) as well as dark ones.
const engine::Color4B kEdge(79, 23, 29, 255);
constexpr int kEdgeSize = 3;
}  // namespace floating_text_detail

FloatingTextLayer::~FloatingTextLayer() {
    // Checked against this, so a layer that is not the shared one leaves the pointer alone.
    if (shared_ == this) shared_ = nullptr;
}

bool FloatingTextLayer::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), "");
    if (!label) return false;
    // The toast is set at 70% of the label's default size, for example 28 instead of 40.
    label->setFontSize(floating_text_detail::kFontShare * label->getFontSize());
    label->enableOutline(floating_text_detail::kEdge, floating_text_detail::kEdgeSize);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    label->setDimensions(0.9f * win.width, 0);
    label->enableWrap(true);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setName("toast");
    addChild(label);
    label_ = label;
    return true;
}

AdvLabel* FloatingTextLayer::getLabel() const { return static_cast<AdvLabel*>(label_.get()); }

void FloatingTextLayer::show(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene the text is dropped, not kept for later.
    if (!scene) return;
    if (shared_) shared_->removeFromParent();  // the last reference goes with it when nothing else holds it
    // Removal usually destroys the old layer, and its destructor has then emptied shared_. If
    // something else still holds the layer, it is used again.
    if (!shared_) shared_ = engine::createAndInit<FloatingTextLayer>();
    if (!shared_) return;
    scene->addChild(shared_, floating_text_detail::kZOrder);
    shared_->start(text);
}

void FloatingTextLayer::start(const std::string& text) {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    auto at = [&win](float share) { return Vec2(0.5f * win.width, share * win.height); };
    AdvLabel* label = getLabel();
    // A reused layer may still be playing the previous toast, whose fade would fight the new one.
    label->stopAllActions();
    label->setPosition(at(0.52f));
    label->setOpacity(0);
    label->setString(text);
    // Lasts 2.5 seconds in all: half a second to appear, 1.5 to read, half to vanish, drifting
    // from 52% to 55% of the window height. The layer then stays in the scene, fully transparent,
    // until the next show or the scene's end.
    label->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.5f), MoveTo::create(0.5f, at(0.53f)), nullptr), MoveTo::create(1.5f, at(0.54f)),
        Spawn::create(FadeOut::create(0.5f), MoveTo::create(0.5f, at(0.55f)), nullptr), nullptr));
}
