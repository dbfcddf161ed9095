/*
 * Plays two short dust effects around the dough: a puff when dough is poured and three glints on
 * the dough balls. Each effect is a temporary sprite that runs numbered frames and then removes
 * itself, so nothing here keeps track of it. The frames come from a sprite sheet held through a
 * shared counterpart, and sheetHeld_ pairs one load with one unload.
 */
#include "kitchen/DoughDust.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"

namespace dough_dust_detail {
constexpr const char* kDustSheet = "Dust Sprites";
constexpr float kDustFrameSeconds = 0.1f;
constexpr int kDustZ = 3;
constexpr float kShineScale = 1.2f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

// "base" + two-digit numbers from..to, played once at `delay` a frame.
engine::Animate* numberedFrames(const char* base, int from, int to, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = from; i <= to; ++i) {
        char name[64];
        // Two digits with a leading zero, so "dust_pouring_" and 1 give "dust_pouring_01".
        std::snprintf(name, sizeof name, "%s%02d", base, i);
        // A frame that isn't found is left out, which makes the animation shorter instead of
        // putting a null in the list.
        if (engine::SpriteFrame* frame = frameNamed(name)) frames.push_back(frame);
    }
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay));
}
}  // namespace dough_dust_detail

void DoughDust::holdSheet() {
    // Repeated calls load once, so the single unload in releaseSheet() is enough to balance them.
    if (sheetHeld_) return;
    SheetHolds::getInstance()->load(dough_dust_detail::kDustSheet);
    sheetHeld_ = true;
}

void DoughDust::pour(int half) {
    namespace d = dough_dust_detail;
    if (!parts_.dough.container) return;
    // A later day's kitchen pours on its refills without being asked again: it takes the sheet then.
    holdSheet();
    engine::Sprite* dust = engine::Sprite::createWithSpriteFrame(d::frameNamed("dust_pouring_01"));
    dust->setName("dustPouring");
    const engine::Size size = parts_.dough.container->getContentSize();
    const engine::Vec2 container = parts_.dough.container->getPosition();
    // The dust is added to the layer, not to the table, so the table's origin is added to the
    // container's position. Each step of half moves it by 0.4 of the container's height: on one
    // 200 high, 1 gives 80 and 0 gives none.
    dust->setPosition(parts_.prepTableOrigin.x + container.x + 0.07f * size.width,
                      parts_.prepTableOrigin.y + container.y + float(half) * 0.4f * size.height);
    layer_.addChild(dust, d::kDustZ);
    // Seven frames at 0.1 seconds each, so the sprite is gone after about 0.7 seconds.
    dust->runAction(engine::Sequence::create(d::numberedFrames("dust_pouring_", 1, 7, d::kDustFrameSeconds),
                                             engine::RemoveSelf::create(), nullptr));
}

void DoughDust::sparkle() {
    // Balls beyond the dough's capacity are left out, and with fewer than three to choose from
    // there is no sparkle at all.
    const int count = std::min(parts_.dough.capacity, int(parts_.dough.balls.size()));
    if (count < 3) return;
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 shuffler(uint32_t(randomInt(2147483647)));
    std::shuffle(order.begin(), order.end(), shuffler);
    const float delays[3] = {0.0f, 0.25f, 0.5f};
    // The first three entries of a shuffled index list are three different balls. An order
    // starting 4, 1, 5 lights ball 4 at once, ball 1 after 0.25 seconds and ball 5 after 0.5.
    for (int i = 0; i < 3; ++i) addShine(delays[i], order[i]);
}

void DoughDust::addShine(float delay, int index) {
    namespace d = dough_dust_detail;
    if (index < 0 || index >= int(parts_.dough.balls.size()) || !parts_.dough.balls[index]) return;
    engine::Sprite* ball = parts_.dough.balls[index];
    const char* base = randomInt(2) == 1 ? "dust_shine_b_" : "dust_shine_a_";
    engine::Sprite* shine = engine::Sprite::createWithSpriteFrame(d::frameNamed(std::string(base) + "01"));
    shine->setName("dustShine");
    const engine::Size size = ball->getContentSize();
    // The random parts are hundredths of the width and tenths of the height. Draws of 10 and 3 put
    // the shine at 0.5 of the width and 0.8 of the height, in the ball's own space, so it moves
    // with the ball.
    const float x = float(40 + randomInt(20)) * 0.01f * size.width;
    const float y = float(5 + randomInt(7)) * 0.1f * size.height;
    shine->setPosition(x, y);
    shine->setScale(d::kShineScale);
    shine->setOpacity(0);
    ball->addChild(shine);
    // The shine starts fully transparent so that it doesn't show during its delay; the zero-length
    // fade then makes it visible just as the frames start.
    shine->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.0f),
                                              d::numberedFrames(base, 1, 5, d::kDustFrameSeconds),
                                              engine::RemoveSelf::create(), nullptr));
}

void DoughDust::releaseSheet() {
    // Does nothing without a held sheet. Clearing the flag lets a later pour() load the sheet
    // again.
    if (sheetHeld_) SheetHolds::getInstance()->unload(dough_dust_detail::kDustSheet);
    sheetHeld_ = false;
}
