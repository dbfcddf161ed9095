/*
 * Adds up the frame times and answers each call with at most one tick, the first call at once.
 */
#include "game/events/BatSwarmClock.h"

BatSwarmClock::Tick BatSwarmClock::update(float dt) {
    Tick tick;
    elapsed_ += dt;
    if (lastSpawn_ != 0.0f && !(elapsed_ - lastSpawn_ > kTickSeconds)) return tick;
    lastSpawn_ = elapsed_;
    tick.happened = true;
    if (reveal_) {
        // At 0.21 s this gives 54 bats; beyond 2.36 s it truncates to 0.
        const int bats = static_cast<int>(25.0f * (2.0f - elapsed_) + 10.0f);
        if (bats <= 0) {
            tick.swarmOver = true;
            return tick;
        }
        tick.bats = bats;
        tick.advance = 1.0f - elapsed_;
        return tick;
    }
    tick.bats = static_cast<int>(30.0f * elapsed_ + 1.0f);
    return tick;
}
