/*
 * Plays a screen transition in which a black disc and a swarm of bats either cover the scene or
 * uncover it. The init method sets up the disc's actions and the touch block, then update asks
 * clock_ on each frame how many bats are due and spawnBat sends them off. A covering run calls
 * callback_ from the disc's action sequence and later removes itself; a revealing run calls it
 * from update once no children are left, and leaves removal to the owner.
 */
#include "events/BatOverlay.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"

namespace bat_overlay_detail {

constexpr float kDiscSeconds = 1.0f;
constexpr float kSmallestDisc = 0.01f;
constexpr unsigned kDiscSegments = 64;
constexpr float kWingBeatSeconds = 0.12f;

}  // namespace bat_overlay_detail

BatOverlay* BatOverlay::create(bool reveal, const Callback& callback) {
    return engine::createAndInit<BatOverlay>(callback, reveal);
}

BatOverlay::~BatOverlay() = default;

bool BatOverlay::init(const Callback& callback, bool reveal) {
    namespace d = bat_overlay_detail;
    using namespace engine;
    if (!Node::init()) return false;
    reveal_ = reveal;
    callback_ = callback;
    clock_ = BatSwarmClock(reveal);
    setName("batOverlay");

    // Nothing beneath the swarm takes a touch while it flies.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    const Size visible = Director::getInstance()->getVisibleSize();
    const float diagonal = std::hypot(visible.width, visible.height);
    DrawNode* disc = DrawNode::create();
    disc->setName("disc");
    // The disc is centred on a screen corner, so its radius must be the full diagonal to reach the
    // opposite one: 800 by 600 needs 1000.
    disc->drawSolidCircle(Vec2::ZERO, diagonal, 0.0f, d::kDiscSegments, Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    addChild(disc);
    if (reveal) {
        disc->setPosition(Vec2(visible.width, visible.height));
        disc->runAction(
            Sequence::create(Spawn::create(EaseSineIn::create(ScaleTo::create(d::kDiscSeconds, d::kSmallestDisc)),
                                           FadeOut::create(d::kDiscSeconds)),
                             RemoveSelf::create()));
        // Runs the clock ahead so that bats are already in flight on the first frame. The disc is
        // still a child at this point, so update cannot report the end to the owner from here.
        for (int i = 0; i < BatSwarmClock::kPrewarmTicks; ++i) update(BatSwarmClock::kPrewarmStep);
    } else {
        disc->setOpacity(0);
        disc->setScale(d::kSmallestDisc);
        disc->setPosition(Vec2::ZERO);
        disc->runAction(Sequence::create(
            DelayTime::create(d::kDiscSeconds),
            Spawn::create(EaseSineIn::create(ScaleTo::create(d::kDiscSeconds, 1.0f)), FadeIn::create(d::kDiscSeconds)),
            CallFunc::create([this] {
                // Comes after one second of waiting and one of growing, when the disc is at full
                // size and opacity. The delay that follows is counted from this moment.
                if (callback_) callback_(this);
            }),
            DelayTime::create(kCoverRemovalSeconds - kCoverSeconds), CallFunc::create([this] { removeFromParent(); })));
    }
    AudioManager::getInstance()->playEffect("Audio/bats");
    scheduleUpdate();
    return true;
}

void BatOverlay::update(float dt) {
    const BatSwarmClock::Tick tick = clock_.update(dt);
    if (!tick.happened) return;
    if (tick.swarmOver) {
        // Every bat has landed and the disc is gone: the owner hears it on each tick until it removes us.
        if (getChildrenCount() == 0 && callback_) callback_(this);
        return;
    }
    // A covering run keeps its disc as a child until it is removed, so the empty check above holds
    // only for a revealing run.
    for (int i = 0; i < tick.bats; ++i) spawnBat(tick.advance);
}

void BatOverlay::spawnBat(float advance) {
    namespace d = bat_overlay_detail;
    using namespace engine;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float diagonal = std::hypot(visible.width, visible.height);
    const float seconds = static_cast<float>(randomInt(100)) * 0.01f + 0.5f;
    const float degrees = static_cast<float>(randomInt(90));
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    // One and a half diagonals carry a bat off screen from its start half a width to the left. On
    // 800 by 600 at 0 degrees it goes from x = -400 to 1100.
    const Vec2 travel(1.5f * diagonal * std::cos(radians), 1.5f * diagonal * std::sin(radians));
    Vec2 start(-0.5f * visible.width, 0.0f);
    // Shifts the start along the path by the time already flown: an advance of 0.25 on a
    // one-second flight skips a quarter of the travel.
    if (advance > 0.0f) start += travel * (advance / seconds);

    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int i = 1; i <= 2; ++i)
        if (SpriteFrame* frame = cache->getSpriteFrameByName("ui/bat" + std::to_string(i))) frames.push_back(frame);
    Sprite* bat =
        frames.empty() ? Sprite::createWithSpriteFrameName("ui/bat1") : Sprite::createWithSpriteFrame(frames[0]);
    if (!bat) return;
    // A heading of 90 degrees leaves the picture unturned, and a heading of 30 turns it by 60.
    bat->setRotation(90.0f - degrees);
    bat->setPosition(start);
    // Slower bats fly nearer the screen, so they are drawn larger.
    bat->setScale(0.5f * seconds + 1.0f);
    bat->setColor(Color3B(0, 0, 0));
    addChild(bat);
    if (frames.size() > 1)
        bat->runAction(
            RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, d::kWingBeatSeconds))));
    // Each bat removes itself on arrival, which is what lets the child count in update fall to
    // zero.
    bat->runAction(Sequence::create(MoveBy::create(seconds, travel), RemoveSelf::create()));
}
