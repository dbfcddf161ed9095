#pragma once
// An action that animates a clipping rectangle's region from where it is to a target rectangle. On any
// other node it runs for its time and changes nothing.
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class ClipRectangleResize : public engine::ActionInterval {
public:
    static ClipRectangleResize* create(float duration, const engine::Rect& endRect);
    bool initWithDuration(float duration, const engine::Rect& endRect);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    ClipRectangleResize* clone() const override;
    // Back to the region this action started from (zero before it has started).
    ClipRectangleResize* reverse() const override;

protected:
    ClipRectangleResize() = default;

private:
    engine::Rect start_;
    engine::Rect end_;
};
