#include "ui/TransitionOverlay.h"

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"

namespace transition_overlay_detail {
// Stripes wait this many of their heights beyond the screen edge, so none peeks in before it moves.
constexpr float kOutsideHeights = 1.2f;
// At rest the stripes from above sit a little high and those from below a little low: the row looks
// zig-zagged while still covering the middle of the screen.
constexpr float kCoverShiftHeights = 0.06f;
}  // namespace transition_overlay_detail

TransitionOverlay* TransitionOverlay::create(bool reverse, float moveDuration, float delayStep, float startDelay,
                                             std::function<void()> onFinished) {
    // Loaded by the overlay itself in init, so the destructor's unload always matches one load.
    return engine::createAndInit<TransitionOverlay>(reverse, moveDuration, delayStep, startDelay,
                                                    std::move(onFinished));
}

TransitionOverlay::~TransitionOverlay() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
}

int TransitionOverlay::lineCountFor(float visibleWidth, float lineWidth) {
    if (!(lineWidth > 0.0f) || !(visibleWidth >= 0.0f)) return 0;
    return int(std::floor(visibleWidth / lineWidth + 2.0f));
}

float TransitionOverlay::getTotalDuration() const {
    return float(lineCount_) * STAGGER_SECONDS * delayStep + startDelay + moveDuration;
}

bool TransitionOverlay::init(bool reverse, float moveDuration, float delayStep, float startDelay,
                             std::function<void()> onFinished) {
    if (!engine::Node::init()) return false;
    SheetHolds::getInstance()->load(SHEET);
    sheetLoaded_ = true;
    this->reverse = reverse;
    this->moveDuration = moveDuration;
    this->delayStep = delayStep;
    this->startDelay = startDelay;
    this->onFinished = std::move(onFinished);

    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(LINE_FRAME);
    const engine::Size frameSize = frame ? frame->getOriginalSize() : engine::Size();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    lineCount_ = lineCountFor(visible.width, frameSize.width);
    for (int i = 0; i < lineCount_; ++i) addLine(i, frameSize, visible);

    // The wipe always ends, even with no callback: a missing one is skipped rather than called.
    runAction(engine::Sequence::create(engine::DelayTime::create(getTotalDuration()), engine::CallFunc::create([this] {
                                           if (this->onFinished) this->onFinished();
                                       }),
                                       engine::RemoveSelf::create(), nullptr));
    return true;
}

void TransitionOverlay::addLine(int index, const engine::Size& frame, const engine::Size& visible) {
    namespace d = transition_overlay_detail;
    const float x = float(index) * frame.width;
    const bool fromAbove = index % 2 == 1;
    const float outside =
        fromAbove ? visible.height + d::kOutsideHeights * frame.height : -d::kOutsideHeights * frame.height;
    const float covering = fromAbove ? visible.height * 0.5f + d::kCoverShiftHeights * frame.height
                                     : visible.height * 0.5f - d::kCoverShiftHeights * frame.height;
    const engine::Vec2 start(x, reverse ? covering : outside);
    const engine::Vec2 end(x, reverse ? outside : covering);

    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(LINE_FRAME);
    if (!line) return;
    line->setPosition(start);
    line->setName("line" + std::to_string(index));
    addChild(line);
    line->runAction(
        engine::Sequence::create(engine::DelayTime::create(float(index) * STAGGER_SECONDS * delayStep + startDelay),
                                 engine::MoveTo::create(moveDuration, end), nullptr));
}
