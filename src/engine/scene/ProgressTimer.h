#pragma once
// Shows part of a sprite as a progress meter: the sun and moon meters of the counter HUD, the round timer
// of timed offers, the pizza-cut wipes and the garden progress bar. RADIAL sweeps clockwise from twelve
// o'clock round the midpoint (counter-clockwise with reverse direction); BAR grows a rectangle out of the
// midpoint, along x and/or y as the bar change rate says ((1,0) a horizontal bar, (0,1) a vertical one).
// The percentage (0..100) is the part shown. The sprite is held, not a child: the timer draws it with its
// own transform, so the sprite's position and scale are ignored, while its frame, flips, colour and opacity
// show (a flipped sprite mirrors the picture, not the sweep). The timer's own colour and opacity tint the
// sprite too. ProgressTo / ProgressFromTo animate the percentage.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    virtual bool init(Sprite* sprite);
    using Node::init;

    Sprite* getSprite() const { return sprite_.get(); }
    // Changes the picture; the timer takes the sprite's content size.
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    float getPercentage() const { return percentage_; }
    // Held within 0..100.
    void setPercentage(float percentage);
    // Where the sweep turns round (radial) or the bar starts growing (bar), in 0..1 of the sprite.
    const Vec2& getMidpoint() const { return midpoint_; }
    void setMidpoint(const Vec2& midpoint);
    // How much the bar grows along x and y (each 0..1; the other part is always shown).
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(const Vec2& rate);
    bool isReverseDirection() const { return reverseDirection_; }
    // Radial: sweep counter-clockwise. Bar: show what lies outside the bar instead.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    // The shown region in 0..1 of the sprite's quad (y up). Radial: a fan whose first point is the midpoint.
    std::vector<Vec2> radialFan() const;
    // Bar: rectangles as (min, max) corner pairs.
    std::vector<Vec2> barRectangles() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverseDirection_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
