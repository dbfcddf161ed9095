/*
 * Moves a node's opacity or colour from the value it had at the start towards a goal. Starting an
 * action reads the current value from the target, and each update works out the result afresh from
 * that value and the progress t, so rounding does not build up from frame to frame. An action
 * therefore has to be started before it is updated. The fades share one update and differ only in
 * their goal and in what they reverse to.
 */
#include "engine/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace color_detail {
// Limits before the cast, because converting a float outside the range of uint8_t is undefined in
// C++. 127.5 becomes 128, -3 becomes 0 and 300 becomes 255.
uint8_t toChannel(float value) {
    // The test is negated because any comparison with NaN is false; value <= 0 would let NaN
    // through.
    if (!(value > 0)) return 0;  // also NaN
    return static_cast<uint8_t>(std::min(255.0f, std::round(value)));
}

// The delta is signed: from 200 with delta -100, t 0.25 gives 175.
uint8_t lerpChannel(uint8_t from, float delta, float t) { return toChannel(static_cast<float>(from) + delta * t); }
}  // namespace color_detail

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleaseIfInit(new FadeTo(), [&](FadeTo* action) { return action->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    toOpacity_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so a fade inside a sequence begins at the opacity the
    // earlier steps left.
    if (target) fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float delta = static_cast<float>(toOpacity_) - static_cast<float>(fromOpacity_);
    target_->setOpacity(color_detail::lerpChannel(fromOpacity_, delta, t));
}

// The start opacity is not copied; the copy reads its own when it starts.
FadeTo* FadeTo::clone() const { return create(duration_, toOpacity_); }
FadeTo* FadeTo::reverse() const { return static_cast<FadeTo*>(Action::reverse()); }

FadeIn* FadeIn::create(float duration) {
    return autoreleaseIfInit(new FadeIn(), [&](FadeIn* action) { return action->initWithDuration(duration, 255); });
}
FadeIn* FadeIn::clone() const { return create(duration_); }
// The reverse fades to 0, not to the opacity this fade began from.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return autoreleaseIfInit(new FadeOut(), [&](FadeOut* action) { return action->initWithDuration(duration, 0); });
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo / TintBy --------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleaseIfInit(new TintTo(), [&](TintTo* action) { return action->initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto delta = [](uint8_t to, uint8_t from) { return static_cast<float>(to) - static_cast<float>(from); };
    target_->setColor(Color3B(color_detail::lerpChannel(from_.r, delta(to_.r, from_.r), t),
                              color_detail::lerpChannel(from_.g, delta(to_.g, from_.g), t),
                              color_detail::lerpChannel(from_.b, delta(to_.b, from_.b), t)));
}

TintTo* TintTo::clone() const { return create(duration_, to_); }
TintTo* TintTo::reverse() const { return static_cast<TintTo*>(Action::reverse()); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return autoreleaseIfInit(new TintBy(), [&](TintBy* action) {
        return action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    });
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    deltaR_ = deltaRed;
    deltaG_ = deltaGreen;
    deltaB_ = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

// Adds to the start colour, not the current one, so repeated updates do not add up. A channel at
// 200 with delta 100 reaches 255 at t 0.55 and stays there.
void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(color_detail::lerpChannel(from_.r, deltaR_, t),
                              color_detail::lerpChannel(from_.g, deltaG_, t),
                              color_detail::lerpChannel(from_.b, deltaB_, t)));
}

TintBy* TintBy::clone() const { return create(duration_, deltaR_, deltaG_, deltaB_); }

// Negated amounts restore the old colour only if no channel met a limit: 200 plus 100 ends at 255,
// and the reverse then ends at 155.
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

}  // namespace engine
