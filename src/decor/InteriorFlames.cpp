/*
 * Builds and removes the flickering flames of two decoration sets as sprites placed by shares of
 * the background's size. The constant tables give each flame's spot; addFlame turns a spot into a
 * flame and a glow under a group node, and loopShuffled sets both flickering. Both add methods
 * first run their remove counterpart, so a repeated call replaces the flames instead of stacking
 * them. The member pointers record what is lit, and the remove methods empty them.
 */
#include "decor/InteriorFlames.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace interior_flames_detail {

// One depth per candle group, indexed by the group number in kCandles. The fireplace's 43 falls
// between 42 and 44, so in a shared view it draws over group 1 and under group 0.
constexpr int kCandleGroupZ[] = {44, 42, 64};
constexpr int kFireplaceFlamesZ = 64;
constexpr int kFireplaceZ = 43;
constexpr int kLamppostFlameZ = -1;
// Out of 255, so the glow shows at about 4 percent.
constexpr uint8_t kGlowOpacity = 10;
constexpr float kFlameFrameDelay = 0.1f;
constexpr int kFlameFrames = 5;
constexpr int kFireplaceFrames = 10;
constexpr float kLamppostFlameScale = 0.8f;
// Where the lamppost's flame burns, as shares of the background.
constexpr float kLamppostFlameX = 3746.0f / 5000.0f;
constexpr float kLamppostFlameY = 3701.0f / 3750.0f;
constexpr float kFireplaceX = 0.8754f;
constexpr float kFireplaceY = 0.66f;

// One flame: its point and its glow's point as shares of the background, its scale and (candles) its group.
struct FlameSpot {
    float flameX, flameY, glowX, glowY, scale;
    int group;
};
// The last column indexes candleGroups_, so it must stay within 0 to 2. The glow's point lies up
// and to the left of the flame's: for the first candle on a 5000 by 3750 background, 38 to the
// left and 51 up.
constexpr FlameSpot kCandles[] = {
    {0.4232f, 0.9336f, 0.4156f, 0.9472f, 0.9f, 0},   {0.4886f, 0.93973f, 0.481f, 0.95333f, 1.0f, 0},
    {0.554f, 0.9384f, 0.5464f, 0.952f, 1.0f, 0},     {0.6082f, 0.93013f, 0.6006f, 0.944f, 0.9f, 0},
    {0.4624f, 0.89573f, 0.4548f, 0.90933f, 0.8f, 1}, {0.5202f, 0.89973f, 0.5126f, 0.91333f, 0.8f, 1},
    {0.574f, 0.89547f, 0.5664f, 0.90907f, 0.8f, 1},  {0.1992f, 0.72453f, 0.1916f, 0.73813f, 0.8f, 2},
    {0.425f, 0.7384f, 0.4174f, 0.752f, 0.8f, 2},     {0.487f, 0.67627f, 0.4794f, 0.68987f, 1.0f, 2},
    {0.654f, 0.7528f, 0.6464f, 0.7664f, 0.8f, 2},    {0.7662f, 0.6872f, 0.7586f, 0.7008f, 1.0f, 2},
};
constexpr FlameSpot kFireplaceFlames[] = {
    {0.1906f, 0.67387f, 0.183f, 0.68747f, 0.8f, 0}, {0.4192f, 0.6776f, 0.4116f, 0.6912f, 0.8f, 0},
    {0.486f, 0.61733f, 0.4784f, 0.63093f, 1.0f, 0}, {0.652f, 0.6952f, 0.6444f, 0.7088f, 0.8f, 0},
    {0.7696f, 0.6224f, 0.762f, 0.636f, 1.0f, 0},
};

engine::SpriteFrame* frameFor(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

// "<base>1".."<base><count>" looped forever at 0.1 s, in an order of its own for each sprite.
void loopShuffled(engine::Sprite* sprite, const std::string& base, int count) {
    std::vector<int> order;
    for (int i = 1; i <= count; ++i) order.push_back(i);
    // The shuffle happens once per call: five frames give a 0.5 s cycle in which each frame shows
    // once, and the loop then repeats that same order.
    std::mt19937 shuffler(static_cast<uint32_t>(randomInt(2147483647)));
    std::shuffle(order.begin(), order.end(), shuffler);
    std::vector<engine::SpriteFrame*> frames;
    for (int i : order) frames.push_back(frameFor(base + std::to_string(i)));
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kFlameFrameDelay))));
}

// A sprite centred so that its top-left corner lies on the point (x, y) of a `size`-sized picture.
engine::Sprite* spriteAtCorner(const std::string& frame, float x, float y, engine::Size size, float scale) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    const engine::Size own = sprite->getContentSize();
    // The y axis points up, hence plus half the width and minus half the height. On a 5000 by 3750
    // background the point (3746, 3701) puts a 40 by 60 frame's centre at (3766, 3671). The
    // frame's unscaled size is used, so a scale below 1 draws the visible corner in towards the
    // centre.
    sprite->setPosition(engine::Vec2(x * size.width + own.width / 2, y * size.height - own.height / 2));
    sprite->setScale(scale);
    return sprite;
}

void addFlame(engine::Node* group, const FlameSpot& spot, engine::Size size) {
    engine::Sprite* flame = spriteAtCorner("flame1", spot.flameX, spot.flameY, size, spot.scale);
    engine::Sprite* glow = spriteAtCorner("flicker1", spot.glowX, spot.glowY, size, spot.scale);
    glow->setOpacity(kGlowOpacity);
    group->addChild(flame);
    group->addChild(glow);
    // Separate calls give the flame and its glow independent orders, so their frame numbers need
    // not match.
    loopShuffled(flame, "flame", kFlameFrames);
    loopShuffled(glow, "flicker", kFlameFrames);
}

template <class T>
void takeAway(engine::RefPtr<T>& node) {
    // An empty pointer passes straight through, so removing twice in a row does no harm.
    if (node) node->removeFromParent();
    node = nullptr;
}

}  // namespace interior_flames_detail

namespace ifd = interior_flames_detail;

void InteriorFlames::addCandleFlames(engine::Node* view, engine::Size size) {
    // Comes before the view check, so a null view still puts out the candles lit earlier.
    removeCandleFlames();
    if (!view) return;
    // All groups must exist before the loop over kCandles below, which hangs each flame into its
    // group.
    for (size_t i = 0; i < candleGroups_.size(); ++i) {
        candleGroups_[i] = engine::Node::create();
        view->addChild(candleGroups_[i].get(), ifd::kCandleGroupZ[i]);
    }
    for (const ifd::FlameSpot& spot : ifd::kCandles)
        ifd::addFlame(candleGroups_[static_cast<size_t>(spot.group)].get(), spot, size);
}

void InteriorFlames::removeCandleFlames() {
    for (auto& group : candleGroups_) ifd::takeAway(group);
}

void InteriorFlames::addFireplace(engine::Node* view, engine::Size size, engine::Node* lamppost) {
    removeFireplace();
    if (!view) return;
    fireplaceFlames_ = engine::Node::create();
    view->addChild(fireplaceFlames_.get(), ifd::kFireplaceFlamesZ);
    for (const ifd::FlameSpot& spot : ifd::kFireplaceFlames) ifd::addFlame(fireplaceFlames_.get(), spot, size);

    fireplace_ = ifd::spriteAtCorner("fireplace1", ifd::kFireplaceX, ifd::kFireplaceY, size, 1.0f);
    view->addChild(fireplace_.get(), ifd::kFireplaceZ);
    std::vector<engine::SpriteFrame*> frames;
    // The fireplace burns in numeric order, not shuffled: ten frames at 0.1 s make a 1 s cycle.
    for (int i = 1; i <= ifd::kFireplaceFrames; ++i) frames.push_back(ifd::frameFor("fireplace" + std::to_string(i)));
    fireplace_->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, ifd::kFlameFrameDelay))));

    // Without a lamppost, lamppostFlame_ stays empty, because removeFireplace cleared it above.
    if (lamppost) {
        lamppostFlame_ = engine::Node::create();
        lamppost->addChild(lamppostFlame_.get(), ifd::kLamppostFlameZ);
        // Flame and glow share one point here. The shares are multiplied by the background's size,
        // but the result counts in the lamppost's own coordinates, as the group is its child.
        const ifd::FlameSpot spot{ifd::kLamppostFlameX, ifd::kLamppostFlameY,     ifd::kLamppostFlameX,
                                  ifd::kLamppostFlameY, ifd::kLamppostFlameScale, 0};
        ifd::addFlame(lamppostFlame_.get(), spot, size);
    }
}

void InteriorFlames::removeFireplace() {
    ifd::takeAway(fireplaceFlames_);
    ifd::takeAway(fireplace_);
    ifd::takeAway(lamppostFlame_);
}
