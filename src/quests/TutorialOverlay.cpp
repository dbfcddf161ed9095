/*
 * Darkens the screen around one control by drawing a black layer through an inverted clipping node
 * whose stencil is the cut-out picture. Both factories end in build, which joins the nodes, starts
 * the appearing animation and registers the touch listener. From then on the frame updates add to
 * an age that the listener reads, together with the shape's current box, to decide whether a touch
 * is kept or passed on.
 */
#include "quests/TutorialOverlay.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

namespace tutorial_overlay_detail {
// The overlay darkens and the cut-out closes in from a little larger, both quickly.
constexpr float kAppearSeconds = 0.2f;
constexpr float kCutOutStartScale = 1.2f;
}  // namespace tutorial_overlay_detail

TutorialOverlay* TutorialOverlay::create(const engine::Vec2& position, const engine::Size& size,
                                         Callback onTouchOutside) {
    return engine::createAndInit<TutorialOverlay>(position, size, std::move(onTouchOutside));
}

// Runs initSimple in place of an init overload, so it hands the new object and a lambda to
// autoreleaseIfInit instead of using createAndInit.
TutorialOverlay* TutorialOverlay::createSimple(const engine::Vec2& position, float radius, Callback onTouchOutside) {
    return engine::autoreleaseIfInit(new TutorialOverlay(), [&](TutorialOverlay* overlay) {
        return overlay->initSimple(position, radius, std::move(onTouchOutside));
    });
}

bool TutorialOverlay::init() { return Node::init(); }

bool TutorialOverlay::init(const engine::Vec2& position, const engine::Size& size, Callback onTouchOutside) {
    if (!Node::init()) return false;
    engine::ui::Scale9Sprite* shape = engine::ui::Scale9Sprite::createWithSpriteFrameName(kRectangleFrame);
    // The size goes into the nine-part sprite itself, so build gets a scale of 1 on both axes.
    shape->setPreferredSize(size);
    shape->setPosition(position);
    return build(shape, 1.0f, 1.0f, std::move(onTouchOutside));
}

bool TutorialOverlay::initSimple(const engine::Vec2& position, float radius, Callback onTouchOutside) {
    if (!Node::init() || radius <= 0) return false;
    engine::Sprite* shape = engine::Sprite::createWithSpriteFrameName(kCircleFrame);
    const engine::Size frame = shape->getContentSize();
    // The frame's size is the divisor below. A radius of 50 on a frame of 80 by 100 gives scales
    // of 1.25 and 1.
    if (frame.width <= 0 || frame.height <= 0) return false;
    shape->setPosition(position);
    // The circle picture is stretched to the asked diameter.
    return build(shape, 2 * radius / frame.width, 2 * radius / frame.height, std::move(onTouchOutside));
}

bool TutorialOverlay::build(engine::Node* shape, float scaleX, float scaleY, Callback onTouchOutside) {
    using namespace engine;
    using namespace tutorial_overlay_detail;
    onTouchOutside_ = std::move(onTouchOutside);
    setName("tutorial_overlay");

    clipper_ = ClippingNode::create();
    clipper_->setName("clipper");
    addChild(clipper_.get());
    dimLayer_ = LayerColor::create(Color4B(0, 0, 0, 0));
    dimLayer_->setName("dim");
    clipper_->addChild(dimLayer_.get());

    Node* stencil = Node::create();
    stencil->addChild(shape);
    cutOut_ = shape;
    clipper_->setStencil(stencil);
    clipper_->setAlphaThreshold(0);
    clipper_->setInverted(true);

    dimLayer_->runAction(FadeTo::create(kAppearSeconds, kDimOpacity));
    // With a final scale of 1.25 the shape starts at 1.5. It has closed in after 0.2 seconds,
    // before the 500 ms guard ends.
    shape->setScale(kCutOutStartScale * scaleX, kCutOutStartScale * scaleY);
    shape->runAction(ScaleTo::create(kAppearSeconds, scaleX, scaleY));

    ageMs_ = 0;
    // Without the scheduled update the age would stay 0: every touch would be taken and the
    // callback never called.
    scheduleUpdate();

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (ageMs_ <= kTouchGuardMs) return true;
        return !isInsideCutOut(touch);  // inside: the highlighted control below gets it
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        // The age is read again at the lift, so a tap that begins and ends within the guard does
        // nothing.
        if (ageMs_ > kTouchGuardMs && onTouchOutside_) {
            Callback callback = onTouchOutside_;  // the callback may remove this overlay
            callback();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void TutorialOverlay::update(float dt) { ageMs_ += dt * 1000.0f; }

// Tests the shape's bounding box, not its pixels, for a circle too.
bool TutorialOverlay::isInsideCutOut(const engine::Touch* touch) const {
    // The stencil holder sits at the clipping node's origin, so the shape's box is in the clipping node's space.
    const engine::Vec2 point = clipper_->convertTouchToNodeSpace(touch);
    return cutOut_->getBoundingBox().containsPoint(point);
}
