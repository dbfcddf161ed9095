#pragma once
// The drawer's pan arithmetic, apart from the nodes so it can be checked on its own: how hard a drag past the
// kitchen's ends is damped, how fast a release flings, and one frame of the spring and the friction.
// Speeds are in points per second; positive moves the kitchen to the right.
#include <deque>

struct DrawerTouchSample {
    float x = 0.0f;
    float y = 0.0f;
    float frameTime = 0.0f;  // the frame's delta time when the sample was taken
};

class DrawerLayerMotion {
public:
    // How much of a drag reaches a kitchen pulled past its end by r (a share of the drawer's width): all of it
    // for r < 0, 1.125 x 2^(-12 r) - 0.125 up to r = 0.5 (none at r ~ 0.264, a little backwards after it),
    // and none beyond.
    static float panDamping(float r);

    // The fling after a release: the mean of the samples' speeds, clamped to five visible widths a second.
    // A sample taken with a frame time of 0 adds nothing (it has no speed); fewer than two samples give 0.
    static float flingVelocity(const std::deque<DrawerTouchSample>& samples, float visibleWidth);

    // One frame of the kitchen's x with its velocity: the spring when it is past an end of the drawer, the
    // friction of two visible widths a second per second inside. `springSpeed` is the spring's top speed.
    struct Step {
        float x = 0.0f;
        float velocity = 0.0f;
    };
    static Step step(float kitchenX, float kitchenWidth, float drawerWidth, float velocity, float dt, float springSpeed,
                     float visibleWidth);
};
