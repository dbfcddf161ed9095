/*
 * Moves a node along a curve in which each piece is shaped by four neighbouring control points.
 * CardinalSplineTo::update turns t into a segment and a position within it, gets the point from
 * cardinalSplineAt, adds any outside movement and passes the result to the virtual updatePosition,
 * which places the node and records where. CardinalSplineBy reuses this and adds the start
 * position in that last step. startWithTarget must come before update, as it sets segmentShare_
 * and the first recorded position.
 */
#include "engine/actions/CardinalSplineActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// The weights are 0, 1, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, so the curve passes through p1 and
// p2 and neighbouring segments meet. Tension 1 makes s zero, which drops p0 and p3.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Hermite blending with tangents s * (p2 - p0) and s * (p3 - p1).
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

// --- PointArray -------------------------------------------------------------------------------------

PointArray* PointArray::create(size_t capacity) { return createAndInit<PointArray>(capacity); }

PointArray* PointArray::create(const std::vector<Vec2>& list) {
    PointArray* points = create(list.size());
    points->points_ = list;
    return points;
}

// An index past the end appends.
void PointArray::insertControlPoint(const Vec2& point, size_t index) {
    points_.insert(points_.begin() + static_cast<long>(std::min(index, points_.size())), point);
}

void PointArray::replaceControlPoint(const Vec2& point, size_t index) {
    if (index < points_.size()) points_[index] = point;
}

void PointArray::removeControlPointAtIndex(size_t index) {
    if (index < points_.size()) points_.erase(points_.begin() + static_cast<long>(index));
}

// The index is signed because update asks for segment - 1, which is -1 on the first segment.
Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (points_.empty()) return Vec2();
    const long last = static_cast<long>(points_.size()) - 1;
    return points_[static_cast<size_t>(std::clamp(index, 0L, last))];
}

PointArray* PointArray::clone() const { return create(points_); }

PointArray* PointArray::reverse() const {
    std::vector<Vec2> reversed(points_.rbegin(), points_.rend());
    return create(reversed);
}

// --- CardinalSplineTo -------------------------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return autoreleaseIfInit(new CardinalSplineTo(), [&](CardinalSplineTo* action) {
        return action->initWithDuration(duration, points, tension);
    });
}

// An empty list is refused, since update and reverse rely on at least one point.
bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return false;
    points_ = points;
    tension_ = tension;
    return ActionInterval::initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const size_t n = points_->count();
    // Five points make four segments of 0.25 each; a single point would divide by zero.
    segmentShare_ = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    if (target) previousPosition_ = target->getPosition();
    accumulatedDiff_ = Vec2();
}

void CardinalSplineTo::update(float t) {
    if (!target_) return;
    const long last = static_cast<long>(points_->count()) - 1;
    long segment = 0;
    float local = 0;
    if (last == 0) {
        local = 1;
    } else if (t >= 1) {
        // Ends on the last point: segment + 1 clamps back to it, and local = 1 gives it the full
        // weight.
        segment = last;
        local = 1;
    } else {
        // With five points, t = 0.6 gives 2.4: segment 2, local 0.4. The min below keeps rounding
        // from running past the last segment.
        const float position = std::max(0.0f, t) / segmentShare_;
        segment = std::min(last - 1, static_cast<long>(position));
        local = position - static_cast<float>(segment);
    }
    Vec2 point = cardinalSplineAt(
        points_->getControlPointAtIndex(segment - 1), points_->getControlPointAtIndex(segment),
        points_->getControlPointAtIndex(segment + 1), points_->getControlPointAtIndex(segment + 2), tension_, local);
    // Keep whatever moved the node since our last frame.
    const Vec2 moved = target_->getPosition() - previousPosition_;
    // Summed up because curve points know nothing of outside movement: a node placed at (10, 0)
    // and found at (12, 0) keeps the extra (2, 0) on all later points of this run.
    if (moved.x != 0 || moved.y != 0) accumulatedDiff_ += moved;
    point += accumulatedDiff_;
    updatePosition(point);
}

void CardinalSplineTo::updatePosition(const Vec2& position) {
    target_->setPosition(position);
    // Must match what was just set, or the next update would take the difference for outside
    // movement.
    previousPosition_ = position;
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(duration_, points_->clone(), tension_); }

CardinalSplineTo* CardinalSplineTo::reverse() const { return create(duration_, points_->reverse(), tension_); }

// --- CardinalSplineBy -------------------------------------------------------------------------------

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return autoreleaseIfInit(new CardinalSplineBy(), [&](CardinalSplineBy* action) {
        return action->initWithDuration(duration, points, tension);
    });
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    if (target) startPosition_ = target->getPosition();
}

// Records the position with the offset included, because update compares it with the node's actual
// position.
void CardinalSplineBy::updatePosition(const Vec2& position) {
    const Vec2 p = position + startPosition_;
    target_->setPosition(p);
    previousPosition_ = p;
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(duration_, points_->clone(), tension_); }

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // The path backwards, as offsets from where the forward run ends.
    const std::vector<Vec2>& forward = points_->getControlPoints();
    // Offsets (0, 0), (10, 0), (10, 5) end at (10, 5) and become (0, 0), (0, -5), (-10, -5).
    const Vec2 end = forward.back();
    std::vector<Vec2> back;
    back.reserve(forward.size());
    for (auto it = forward.rbegin(); it != forward.rend(); ++it) back.push_back(*it - end);
    return create(duration_, PointArray::create(back), tension_);
}

}  // namespace engine
