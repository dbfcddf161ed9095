#pragma once
// What the gem, money and candy meters share: a framed counter (a sprite anchored at its top-right corner,
// scaled by the aspect scale) with a number label, and the "collect" animation in which icons fly from a
// point on screen into the meter while the number counts up. While gain animations run the periodic
// refresh leaves the number alone. Icons in flight belong to the scene; a meter that goes removes those
// still flying.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class AdvLabel;

class ResourceMeter : public engine::Sprite {
public:
    // The label's colour at night, and of negative funds.
    static const engine::Color3B NIGHT_COLOR;
    static const engine::Color3B NEGATIVE_COLOR;

    AdvLabel* getLabel() const;
    // Sets the number's text when the label exists.
    void setText(const std::string& text);
    int getAnimationCount() const { return animationCount_; }
    size_t getFlyingIconCount() const { return flyingIcons_.size(); }

protected:
    ResourceMeter() = default;
    ~ResourceMeter() override;

    // The frame, the aspect scale, the top-right anchor and the label at `labelX` meter heights.
    bool initMeter(const std::string& frameName, const engine::Color3B& labelColor, float labelX,
                   const std::string& text);
    // Where icons land, in the holder's space, and the flight time from `from`.
    engine::Vec2 landingPoint(engine::Node* holder) const;
    static float flightTime(engine::Node* holder, const engine::Vec2& from, const engine::Vec2& target);
    // Flies one icon along a curve from `from` to `target` in `duration`, then runs `landing` (the pop and
    // whatever the meter does when it lands) and takes the icon away.
    void launchIcon(engine::Node* holder, const std::string& frameName, const engine::Vec2& from,
                    const engine::Vec2& target, float duration, engine::FiniteTimeAction* landing);

    int animationCount_ = 0;

private:
    engine::RefPtr<engine::Node> label_;
    std::vector<engine::RefPtr<engine::Sprite>> flyingIcons_;
};
