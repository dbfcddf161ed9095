#pragma once
// Moves along a smooth curve through a list of points: PointArray holds the points, CardinalSplineTo
// follows them in the parent's space, CardinalSplineBy relative to the node's starting position. The
// tension sets how tight the curve is around the points (0 = loose and round, 1 = straight lines).
// Each segment between two points gets an equal share of the duration. Like the other moves these stack
// with other movement of the node.
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// An ordered list of control points, shared by reference between spline actions.
class PointArray : public Ref {
public:
    static PointArray* create(size_t capacity = 0);
    static PointArray* create(const std::vector<Vec2>& points);
    bool init(size_t capacity) {
        points_.reserve(capacity);
        return true;
    }

    void addControlPoint(const Vec2& point) { points_.push_back(point); }
    void insertControlPoint(const Vec2& point, size_t index);
    void replaceControlPoint(const Vec2& point, size_t index);
    void removeControlPointAtIndex(size_t index);
    // The point at `index`, clamped into the list (the curve's ends repeat their end points); zero when empty.
    Vec2 getControlPointAtIndex(long index) const;
    size_t count() const { return points_.size(); }
    const std::vector<Vec2>& getControlPoints() const { return points_; }
    void setControlPoints(const std::vector<Vec2>& points) { points_ = points; }

    PointArray* clone() const;
    // The same points in the opposite order.
    PointArray* reverse() const;

protected:
    PointArray() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
    std::vector<Vec2> points_;
};

// Follows a cardinal spline through the points (positions in the parent's space). Reversed: the same
// points backwards.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

    PointArray* getPoints() const { return points_.get(); }
    float getTension() const { return tension_; }

protected:
    CardinalSplineTo() = default;
    // Puts the target at a point of the curve (CardinalSplineBy offsets it by the start position).
    virtual void updatePosition(const Vec2& position);

    RefPtr<PointArray> points_;
    float tension_ = 0;
    float segmentShare_ = 0;  // fraction of the duration per segment
    Vec2 previousPosition_;
    Vec2 accumulatedDiff_;
};

// Follows a cardinal spline whose points are offsets from the node's starting position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    // Walks the same path back to where it started.
    CardinalSplineBy* reverse() const override;

protected:
    CardinalSplineBy() = default;
    void updatePosition(const Vec2& position) override;

    Vec2 startPosition_;
};

// A point on the cardinal spline segment from p1 to p2 (p0 and p3 shape its ends) at t in 0..1.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

}  // namespace engine
