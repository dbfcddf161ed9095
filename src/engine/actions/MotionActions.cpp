/*
 * Animates a node's position, scale, rotation and skew. Init stores the settings, startWithTarget
 * reads the node and works out the change to make, and update(t) writes the start plus the share
 * of that change due at t, so starting must come before updating. Moves, jumps and curves go
 * through motion_detail::stackedPosition, which carries the start and the last written position
 * from frame to frame; scales, rotations and skews write absolute values over whatever is there.
 * Clones are built from the stored settings and not from values worked out at a start, so a copy
 * can start from another state.
 */
#include "engine/actions/MotionActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace motion_detail {
// Where a stacking move should put the node: the movement made by others since our last frame is kept.
Vec2 stackedPosition(Node* target, Vec2& startPosition, Vec2& previousPosition, const Vec2& offset) {
    const Vec2 current = target->getPosition();
    // Any difference from our last write was made by someone else and shifts the base. In one
    // axis: base 0, last write 10, node now at 13, so the base becomes 3 and an offset of 20 puts
    // the node at 23.
    startPosition += current - previousPosition;
    const Vec2 position = startPosition + offset;
    // Remembered as the position the caller is about to set. A caller that did not pass the result
    // to setPosition would have its own missing step counted as outside movement on the next call.
    previousPosition = position;
    return position;
}

// An angle brought into (-360, 360) keeping its sign, as a start angle for the short-way-round actions.
float wrapAngle(float degrees) { return std::fmod(degrees, 360.0f); }

// The signed difference from `from` to `to` the short way round, in [-180, 180].
float shortestTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

// One coordinate of a cubic curve from a to d, pulled towards b and c. The four weights add up to
// 1, so t = 0 gives a and t = 1 gives d. With 0, 0, 10, 10 and t = 0.5 the weights are 1/8, 3/8,
// 3/8, 1/8 and the result is 5.
float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace motion_detail

// --- MoveBy / MoveTo --------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    return autoreleaseIfInit(new MoveBy(),
                             [&](MoveBy* action) { return action->initWithDuration(duration, deltaPosition); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition) {
    positionDelta_ = deltaPosition;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both are set to the same point so that the first update sees no outside movement. A previous
    // position left from an earlier run would be taken as a push and make the node leap.
    if (target) previousPosition_ = startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // The offset is counted from the start and not from the last frame, so t = 1 gives the whole
    // delta however many frames ran, and a t beyond 1 simply goes past the end.
    target_->setPosition(
        motion_detail::stackedPosition(target_, startPosition_, previousPosition_, positionDelta_ * t));
}

MoveBy* MoveBy::clone() const { return create(duration_, positionDelta_); }
// Moves by the opposite amount from wherever the node stands when the reverse starts, which need
// not be where this action ended.
MoveBy* MoveBy::reverse() const { return create(duration_, -positionDelta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleaseIfInit(new MoveTo(),
                             [&](MoveTo* action) { return action->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    endPosition_ = position;
    // The zero delta only fills the base field; the real one needs the node's position and is set
    // in startWithTarget.
    return MoveBy::initWithDuration(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out anew at each start: from 40 to an end of 100 the delta is 60. It is not corrected
    // later, so if something else pushes the node by 5 meanwhile, it finishes at 105.
    if (target) positionDelta_ = endPosition_ - target->getPosition();
}

// Passes the end point, because positionDelta_ fits only the position this action last started
// from.
MoveTo* MoveTo::clone() const { return create(duration_, endPosition_); }
// The cast only matches the covariant return type and checks nothing at run time, so the base
// result has to be null or really of this class.
MoveTo* MoveTo::reverse() const { return static_cast<MoveTo*>(Action::reverse()); }

// --- JumpBy / JumpTo --------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& deltaPosition, float height, int jumps) {
    return autoreleaseIfInit(
        new JumpBy(), [&](JumpBy* action) { return action->initWithDuration(duration, deltaPosition, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& deltaPosition, float height, int jumps) {
    delta_ = deltaPosition;
    height_ = height;
    // A negative count is treated as 0, which makes the lift in update 0 and leaves a straight
    // move.
    jumps_ = jumps < 0 ? 0 : jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) previousPosition_ = startPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola 0 -> height -> 0 over its share of the time.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle, so the peak is exactly
    // height_. With 2 jumps, t = 0.25 gives hop 0.5 and full height, while t = 0.5 and t = 1 give
    // hop 0, on the line.
    const float lift = height_ * 4 * hop * (1 - hop);
    const Vec2 offset(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(motion_detail::stackedPosition(target_, startPosition_, previousPosition_, offset));
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the delta is negated. The height keeps its sign, so the way back hops to the same side
// instead of dipping below the line.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return autoreleaseIfInit(
        new JumpTo(), [&](JumpTo* action) { return action->initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    endPosition_ = position;
    // As in MoveTo, the delta is a placeholder until the start; height and jumps are final here,
    // including the clamp of a negative count.
    return JumpBy::initWithDuration(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Runs after the base start, which does not touch delta_. JumpBy::update then needs no
    // knowledge of the fixed end.
    if (target) delta_ = endPosition_ - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(duration_, endPosition_, height_, jumps_); }
JumpTo* JumpTo::reverse() const { return static_cast<JumpTo*>(Action::reverse()); }

// --- BezierBy / BezierTo ----------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleaseIfInit(new BezierBy(),
                             [&](BezierBy* action) { return action->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    config_ = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) previousPosition_ = startPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The curve begins at 0 because its points are relative; stackedPosition adds the start. t is
    // the curve's parameter and not the distance covered, so the node's speed along the path
    // depends on where the control points lie.
    const Vec2 offset(
        motion_detail::cubicBezier(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t),
        motion_detail::cubicBezier(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t));
    target_->setPosition(motion_detail::stackedPosition(target_, startPosition_, previousPosition_, offset));
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: relative to the end point, with the control points swapped.
    BezierConfig back;
    // In one axis, an end of 10 with control points 2 and 7 becomes an end of -10 with control
    // points -3 and -8: the same places, measured from the old end and met in the opposite order.
    back.endPosition = -config_.endPosition;
    back.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    back.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleaseIfInit(new BezierTo(),
                             [&](BezierTo* action) { return action->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    toConfig_ = config;
    // config_ receives the absolute points for now; startWithTarget replaces them with relative
    // ones before an update uses them.
    return BezierBy::initWithDuration(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    // Relies on startPosition_, which the base start has just set. toConfig_ is left absolute, so
    // starting the action again subtracts the new start from the original points and not from
    // points already shifted.
    config_.controlPoint_1 = toConfig_.controlPoint_1 - startPosition_;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - startPosition_;
    config_.endPosition = toConfig_.endPosition - startPosition_;
}

// Copies the absolute points; config_ is relative to one particular start.
BezierTo* BezierTo::clone() const { return create(duration_, toConfig_); }
BezierTo* BezierTo::reverse() const { return static_cast<BezierTo*>(Action::reverse()); }

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleaseIfInit(new ScaleTo(),
                             [&](ScaleTo* action) { return action->initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    // The change is fixed at the start: from scale 2 to 0.5 it is -1.5, so halfway the scale is
    // 1.25.
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Written without looking at the current scale, so unlike moves, two scale actions on one node
    // do not add up: the later write in a frame wins.
    target_->setScaleX(startScaleX_ + deltaX_ * t);
    target_->setScaleY(startScaleY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endScaleX_, endScaleY_); }
ScaleTo* ScaleTo::reverse() const { return static_cast<ScaleTo*>(Action::reverse()); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleaseIfInit(new ScaleBy(),
                             [&](ScaleBy* action) { return action->initWithDuration(duration, scaleX, scaleY); });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // For ScaleBy the "end" fields hold the factors.
    deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
    // The base start has read the current scale but set the deltas as if the factors were end
    // scales, so both are replaced here. A factor of 3 at scale 2 gives 2 * 3 - 2 = 4, and the
    // inherited update ends at 6.
    deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endScaleX_, endScaleY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero on either axis rules out the inverse for the whole action, as 1 / 0 has no finite
    // value. Otherwise factors 2 and 0.5 turn into 0.5 and 2.
    if (endScaleX_ == 0 || endScaleY_ == 0) return static_cast<ScaleBy*>(Action::reverse());
    return create(duration_, 1 / endScaleX_, 1 / endScaleY_);
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    return autoreleaseIfInit(new RotateTo(),
                             [&](RotateTo* action) { return action->initWithDuration(duration, angle); });
}

bool RotateTo::initWithDuration(float duration, float angle) {
    endAngle_ = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Drops whole turns, 370 becoming 10, so the first update may change the stored number without
    // changing how the node looks.
    startAngle_ = motion_detail::wrapAngle(target->getRotation());
    // From 350 to 10 the plain difference is -340, but the short way is +20, so the rotation runs
    // up to 370 and does not fall back through 180.
    deltaAngle_ = motion_detail::shortestTurn(startAngle_, endAngle_);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(startAngle_ + deltaAngle_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, endAngle_); }
RotateTo* RotateTo::reverse() const { return static_cast<RotateTo*>(Action::reverse()); }

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return autoreleaseIfInit(new RotateBy(),
                             [&](RotateBy* action) { return action->initWithDuration(duration, deltaAngle); });
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    deltaAngle_ = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Not wrapped, unlike RotateTo: the delta is added as given, so 720 makes two full turns and
    // the node's count of turns carries on.
    if (target) startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(startAngle_ + deltaAngle_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, deltaAngle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -deltaAngle_); }

// --- SkewTo / SkewBy --------------------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return autoreleaseIfInit(new SkewTo(),
                             [&](SkewTo* action) { return action->initWithDuration(duration, skewX, skewY); });
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
    endSkewX_ = skewX;
    endSkewY_ = skewY;
    return ActionInterval::initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startSkewX_ = motion_detail::wrapAngle(target->getSkewX());
    startSkewY_ = motion_detail::wrapAngle(target->getSkewY());
    // Each axis picks its own direction. From 30 to 390 the delta is 0, because whole turns are
    // dropped.
    deltaX_ = motion_detail::shortestTurn(startSkewX_, endSkewX_);
    deltaY_ = motion_detail::shortestTurn(startSkewY_, endSkewY_);
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(startSkewX_ + deltaX_ * t);
    target_->setSkewY(startSkewY_ + deltaY_ * t);
}

SkewTo* SkewTo::clone() const { return create(duration_, endSkewX_, endSkewY_); }
SkewTo* SkewTo::reverse() const { return static_cast<SkewTo*>(Action::reverse()); }

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    return autoreleaseIfInit(
        new SkewBy(), [&](SkewBy* action) { return action->initWithDuration(duration, deltaSkewX, deltaSkewY); });
}

void SkewBy::startWithTarget(Node* target) {
    // Calls ActionInterval directly and skips SkewTo's start, which would wrap the angles and take
    // the short way: an added 200 would turn into -160.
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // For SkewBy the "end" fields hold the amounts to add.
    startSkewX_ = target->getSkewX();
    startSkewY_ = target->getSkewY();
    // Only the start and delta fields are filled; the inherited SkewTo::update does the rest.
    deltaX_ = endSkewX_;
    deltaY_ = endSkewY_;
}

SkewBy* SkewBy::clone() const { return create(duration_, endSkewX_, endSkewY_); }
// Negating is enough because the end fields are amounts here and not target angles.
SkewBy* SkewBy::reverse() const { return create(duration_, -endSkewX_, -endSkewY_); }

}  // namespace engine
