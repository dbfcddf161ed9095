#pragma once
// Interval actions that change a node's transform: MoveTo/By, JumpTo/By, BezierTo/By, ScaleTo/By,
// RotateTo/By and SkewTo/By. "To" actions read the target's state when they start and go to a fixed end;
// "By" actions add an amount and can be reversed. Moves, jumps and curves stack: when something else also
// moves the node while they run (another move, a drag), its movement is kept and added to theirs.
// Rotations and skews are in degrees, clockwise, as on Node.
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by `deltaPosition` over the duration.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);
    bool initWithDuration(float duration, const Vec2& deltaPosition);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

    Vec2 positionDelta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves the target to `position` over the duration. No reverse.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

protected:
    MoveTo() = default;

    Vec2 endPosition_;
};

// Moves the target by `deltaPosition` in `jumps` hops of the given height (parabolas above the straight line).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& deltaPosition, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& deltaPosition, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 0;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Jumps the target to `position`. No reverse.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

protected:
    JumpTo() = default;

    Vec2 endPosition_;
};

// A cubic Bézier curve: the start is the node's position, then two control points and the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves the target along a cubic Bézier curve given relative to its starting position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;

    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves the target along a cubic Bézier curve given in its parent's space. No reverse.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

protected:
    BezierTo() = default;

    BezierConfig toConfig_;
};

// Scales the target to a uniform scale or to separate x and y scales. No reverse.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    ScaleTo() = default;

    float endScaleX_ = 1, endScaleY_ = 1;
    float startScaleX_ = 1, startScaleY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Divides by the factors again (none when a factor is 0).
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
};

// Turns the target to an angle the short way round (never more than 180°). At the end the node's rotation
// equals the angle give or take whole turns. No reverse.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

protected:
    RotateTo() = default;

    float endAngle_ = 0;
    float startAngle_ = 0;
    float deltaAngle_ = 0;
};

// Turns the target by an angle (any size, several turns included).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

    float deltaAngle_ = 0;
    float startAngle_ = 0;
};

// Skews the target to the given x and y skew angles, each the short way round. No reverse.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool initWithDuration(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;
    SkewTo* reverse() const override;

protected:
    SkewTo() = default;

    float endSkewX_ = 0, endSkewY_ = 0;
    float startSkewX_ = 0, startSkewY_ = 0;
    float deltaX_ = 0, deltaY_ = 0;
};

// Adds the given angles to the target's skew.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

protected:
    SkewBy() = default;
};

}  // namespace engine
