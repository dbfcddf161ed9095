/*
 * Moves a clipping region in a straight line from its state at the start of the run to a given
 * end, with origin and size changing together.
 */
#include "ui/ClipRectangleResize.h"

#include "engine/scene/ClippingRectangleNode.h"

ClipRectangleResize* ClipRectangleResize::create(float duration, const engine::Rect& endRect) {
    return engine::autoreleaseIfInit(new ClipRectangleResize(), [&](ClipRectangleResize* action) {
        return action->initWithDuration(duration, endRect);
    });
}

bool ClipRectangleResize::initWithDuration(float duration, const engine::Rect& endRect) {
    end_ = endRect;
    return engine::ActionInterval::initWithDuration(duration);
}

void ClipRectangleResize::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // The start is read when the action begins, not when it is created, so changes to the region
    // made in between are taken in.
    if (auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(target)) start_ = clip->getClippingRegion();
}

void ClipRectangleResize::update(float t) {
    auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(getTarget());
    if (!clip) return;
    // At t = 0.25 a width going from 100 to 300 is 150.
    const engine::Vec2 origin = start_.origin + (end_.origin - start_.origin) * t;
    const engine::Size size(start_.size.width + (end_.size.width - start_.size.width) * t,
                            start_.size.height + (end_.size.height - start_.size.height) * t);
    clip->setClippingRegion(engine::Rect(origin, size));
}

// Only the duration and the end are copied; the clone reads its own start from its target.
ClipRectangleResize* ClipRectangleResize::clone() const { return create(getDuration(), end_); }

ClipRectangleResize* ClipRectangleResize::reverse() const { return create(getDuration(), start_); }
