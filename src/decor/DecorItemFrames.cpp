/*
 * Gathers numbered animation frames from the sprite-frame cache, tells whether a point lies on the
 * painted part of a frame, and wires touch callbacks to a node. The frame lists feed playFrames,
 * and the touch tests all rest on opaqueRect, which yields an empty rectangle for a missing frame.
 * No state is kept here.
 */
#include "decor/DecorItemFrames.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace decor_item {

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// With 2 missing from the cache, the numbers 1, 2, 3 give only frame 1, or frames 1 and 3 when
// skipping.
std::vector<engine::SpriteFrame*> numbered(const std::string& base, const std::vector<int>& numbers, bool skipMissing) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number : numbers) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", number);
        engine::SpriteFrame* frame = frameNamed(base + digits);
        if (frame) frames.push_back(frame);
        else if (!skipMissing) break;
    }
    return frames;
}

// A last number below the first gives an empty list.
std::vector<engine::SpriteFrame*> numberedRange(const std::string& base, int first, int last, bool skipMissing) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbered(base, numbers, skipMissing);
}

engine::Rect opaqueRect(const std::string& frameName) { return opaqueRect(frameNamed(frameName)); }

engine::Rect opaqueRect(const engine::SpriteFrame* frame) {
    if (!frame) return engine::Rect();
    const engine::Size trimmed = frame->getRect().size;
    const engine::Size whole = frame->getOriginalSize();
    const engine::Vec2 offset = frame->getOffset();
    // A 60 by 40 painted part in a 100 by 80 frame with offset (5, -10) starts at (20 + 5, 20 -
    // 10) = (25, 10).
    return engine::Rect((whole.width - trimmed.width) / 2 + offset.x, (whole.height - trimmed.height) / 2 + offset.y,
                        trimmed.width, trimmed.height);
}

bool pointOnFrame(const std::string& frameName, const engine::Vec2& nodePoint) {
    const engine::Rect rect = opaqueRect(frameName);
    // The size is checked first because a missing frame's empty rectangle sits at the origin, and
    // a point exactly there could still count as inside.
    return rect.size.width > 0 && rect.size.height > 0 && rect.containsPoint(nodePoint);
}

bool touchOnFrame(const engine::Node* node, const std::string& frameName, const engine::Touch* touch) {
    return node && touch && pointOnFrame(frameName, node->convertToNodeSpace(touch->getLocation()));
}

engine::ActionInterval* playFrames(const std::vector<engine::SpriteFrame*>& frames, float delay) {
    if (frames.empty()) return nullptr;
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay));
}

engine::EventListenerTouchOneByOne* listenForTouches(engine::Node* node, bool swallow, TouchBegan began,
                                                     TouchStep moved, TouchStep ended) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The answer decides whether the listener gets the later steps of this touch.
    listener->onTouchBegan = [began](engine::Touch* touch, engine::Event*) { return began(touch); };
    if (moved) listener->onTouchMoved = [moved](engine::Touch* touch, engine::Event*) { moved(touch); };
    if (ended) {
        listener->onTouchEnded = [ended](engine::Touch* touch, engine::Event*) { ended(touch); };
        // A touch cut off by the system finishes like a lifted finger, so a drag is not left half
        // done.
        listener->onTouchCancelled = listener->onTouchEnded;
    }
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void cascade(engine::Node* node) {
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
}

}  // namespace decor_item
