/*
 * Reads the window size once, during init, and returns false before changing any setting when the
 * base init fails.
 */
#include "engine/scene/Layer.h"

#include "engine/services/Director.h"

namespace engine {

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
