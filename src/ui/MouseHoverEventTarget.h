#pragma once
// A node the pointer can hover: the game's buttons and a few other widgets inherit this as an extra base
// beside their engine node class. Constructing one registers it with the hover dispatcher (newest first) and
// destroying it unregisters it, so a target never needs to be added or removed by hand. The dispatcher
// decides which target is under the pointer; the hovered target grows to 1.05 times its base scale while
// hovered (when its hover scale is on) and snaps back when the pointer leaves. A class that implements this
// must also be an engine::Node.
#include "core/SelfRegistering.h"

class MouseHoverEventTarget : public SelfRegistering<MouseHoverEventTarget> {
public:
    ~MouseHoverEventTarget() override;

    // Whether the target grows under the pointer. A target without growth still turns the cursor into a hand.
    virtual bool isHoverScaleEnabled() const = 0;
    // The resting scale the hover growth starts from and returns to.
    virtual float getHoverBaseScale() const { return 0.0f; }

    // The target under the pointer now, or nullptr (a destroyed target is forgotten at once).
    static MouseHoverEventTarget* getHoveredTarget() { return hoveredTarget_; }

protected:
    MouseHoverEventTarget() = default;
    MouseHoverEventTarget(const MouseHoverEventTarget&) = default;
    MouseHoverEventTarget& operator=(const MouseHoverEventTarget&) = default;

private:
    friend class MouseHoverDispatcher;
    static inline MouseHoverEventTarget* hoveredTarget_ = nullptr;
};
