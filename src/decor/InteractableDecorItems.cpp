/*
 * Builds animated decorations from a catalogue row by turning numbered sprite frames into action
 * sequences. The pieces share one pattern: store the row, show a first frame or fail, then run
 * loops made from the frame lists. The switching piece adds a small state machine, in which
 * toggle() plays a one-off run and a final callback flips the state and starts or ends the show.
 * The train and the snowman start their endless loops while being initialised and need no further
 * calls.
 */
#include "decor/InteractableDecorItems.h"

#include <algorithm>
#include <utility>

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace interactable_decor {

// With a highest number of 3 the list is 01, 02, 03, 01. A single frame gives 01, 01, so a
// non-empty result has at least two entries. An empty list stays empty, since front() on it would
// be undefined.
std::vector<engine::SpriteFrame*> closedLoop(const std::string& base, int highest) {
    std::vector<engine::SpriteFrame*> frames = decor_item::numberedRange(base, 1, highest);
    if (!frames.empty()) frames.push_back(frames.front());
    return frames;
}

}  // namespace interactable_decor

namespace interactable_decor_detail {

// The express's run: (first frame, last frame, seconds per frame), each range inclusive.
struct TrainRun {
    int first, last;
    float delay;
};
// Neighbouring ranges share their border frame, so 04, 11 and 14 end one run and open the next,
// each time at that run's own pace.
constexpr TrainRun kTrainRuns[] = {{1, 4, 0.2f}, {4, 11, 0.1f}, {11, 14, 0.05f}, {14, 16, 0.1f}};

// Adds a looping sprite that covers the parent from its lower left corner, or returns null and
// adds nothing when the first frame is missing. Callers must allow for null.
engine::Sprite* loopingChild(engine::Sprite* parent, const std::string& base, int highest, float delay) {
    std::vector<engine::SpriteFrame*> frames = interactable_decor::closedLoop(base, highest);
    if (frames.empty()) return nullptr;
    engine::Sprite* child = engine::Sprite::createWithSpriteFrame(frames.front());
    child->setAnchorPoint(engine::Vec2::ZERO);
    child->setPosition(engine::Vec2::ZERO);
    parent->addChild(child);
    if (frames.size() > 1) child->runAction(engine::RepeatForever::create(decor_item::playFrames(frames, delay)));
    return child;
}

}  // namespace interactable_decor_detail

namespace idd = interactable_decor_detail;

// ---- switching pieces -------------------------------------------------------------------------------------------

ActivatableInteractableItem* ActivatableInteractableItem::create(const DecorItemInfo& item,
                                                                 std::function<void()> onTap) {
    return engine::autoreleaseIfInit(new ActivatableInteractableItem(), [&](ActivatableInteractableItem* piece) {
        return piece->initWithItem(item, std::move(onTap));
    });
}

// Looks the frame up on each call, so the answer follows the sheets loaded at that moment. The
// fallback, base + "01", is also the first frame of the show.
std::string ActivatableInteractableItem::idleFrameName() const {
    const std::string resting = base() + "_activate01";
    return decor_item::frameNamed(resting) ? resting : base() + "01";
}

bool ActivatableInteractableItem::initWithItem(const DecorItemInfo& item, std::function<void()> onTap) {
    // Must come first: idleFrameName() builds its names through base(), which reads item_.
    item_ = item;
    engine::SpriteFrame* idle = decor_item::frameNamed(idleFrameName());
    if (!idle || !initWithSpriteFrame(idle)) return false;
    decor_item::cascade(this);
    decor_item::listenForTouches(this, true, [this, onTap = std::move(onTap)](engine::Touch* touch) {
        // The touch is tested against frame 01 whatever picture is showing, so the touch target
        // does not depend on the animation.
        if (!decor_item::touchOnFrame(this, base() + "01", touch)) return false;
        // The callback also runs for a click that toggle() then ignores because a switch is under
        // way, and that touch is still reported as handled.
        if (onTap) onTap();
        toggle();
        return true;
    });
    return true;
}

// Starts a switch and returns; the new state is reached only when the run ends. With three
// "_activate" frames, switching on plays 01, 02, 03 and then the loop, while switching off plays
// 03, 02, 01 and then the resting picture. Until then isActive() gives the old state.
void ActivatableInteractableItem::toggle() {
    if (animating_) return;
    // Ends the endless show of a piece that is on; it would otherwise go on changing the picture
    // during the switch.
    stopAllActions();
    animating_ = true;
    const std::vector<engine::SpriteFrame*> loop = decor_item::numberedRange(base(), 1, item_.frameCount);
    std::vector<engine::SpriteFrame*> run = decor_item::numberedRange(base() + "_activate", 1, item_.animValueB);
    // One picture for each state leaves nothing to animate, so the swap is done here and
    // animating_ is cleared at once. The off picture is "_activate01", the same one
    // idleFrameName() picks.
    if (loop.size() == 1 && run.size() == 1) {
        active_ = !active_;
        setSpriteFrame(active_ ? loop.front() : run.front());
        animating_ = false;
        return;
    }
    // Switching off plays the switching run backwards.
    if (active_) std::reverse(run.begin(), run.end());
    const float delay = item_.frameDelay;
    // A negative pause in the row counts as none.
    const float pause = std::max(0.0f, item_.animValueA);
    // Runs as the last step of the switch. animating_ is cleared before the show starts, so a
    // click can end the show at any time. The show is a separate action on this sprite, which is
    // how the next toggle() can stop it. With no loop frames, the piece is on but keeps the last
    // picture shown.
    auto settle = engine::CallFunc::create([this, loop, delay, pause] {
        active_ = !active_;
        animating_ = false;
        if (active_) {
            if (engine::ActionInterval* show = decor_item::playFrames(loop, delay))
                runAction(engine::RepeatForever::create(
                    engine::Sequence::create(show, engine::DelayTime::create(pause), nullptr)));
        } else if (engine::SpriteFrame* idle = decor_item::frameNamed(idleFrameName())) {
            setSpriteFrame(idle);
        }
    });
    // Without switching frames the piece settles at once (the list form skips the missing run).
    runAction(
        engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{decor_item::playFrames(run, delay), settle}));
}

// ---- the express --------------------------------------------------------------------------------------------------

NorthPoleExpress* NorthPoleExpress::create(const DecorItemInfo& item) {
    return engine::autoreleaseIfInit(new NorthPoleExpress(),
                                     [&](NorthPoleExpress* train) { return train->initWithItem(item); });
}

bool NorthPoleExpress::initWithItem(const DecorItemInfo& item) {
    item_ = item;
    const std::string base = "sprites/" + item.spriteName;
    engine::SpriteFrame* first = decor_item::frameNamed(base + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    std::vector<engine::FiniteTimeAction*> runs;
    // A range that yields no frames is left out and the others still play in order, so sheets with
    // fewer frames give a shorter loop.
    for (const idd::TrainRun& run : idd::kTrainRuns)
        if (engine::ActionInterval* frames =
                decor_item::playFrames(decor_item::numberedRange(base, run.first, run.last), run.delay))
            runs.push_back(frames);
    if (!runs.empty()) runAction(engine::RepeatForever::create(engine::Sequence::create(runs)));
    return true;
}

// ---- the snowman ----------------------------------------------------------------------------------------------------

SnowySnowman* SnowySnowman::create(const DecorItemInfo& item) {
    return engine::autoreleaseIfInit(new SnowySnowman(),
                                     [&](SnowySnowman* snowman) { return snowman->initWithItem(item); });
}

// Only frame 01 is required. The snowfall and either cloud may be missing, and the snowman is
// still made.
bool SnowySnowman::initWithItem(const DecorItemInfo& item) {
    item_ = item;
    const std::string base = "sprites/" + item.spriteName;
    engine::SpriteFrame* first = decor_item::frameNamed(base + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    const std::vector<engine::SpriteFrame*> own = interactable_decor::closedLoop(base, item.frameCount);
    if (own.size() > 1) runAction(engine::RepeatForever::create(decor_item::playFrames(own, item.frameDelay)));

    const engine::Size size = getContentSize();
    // Placed at the top edge and a little left of the middle: (80, 300) for a picture of 200 by
    // 300.
    if (engine::ParticleSystemQuad* snow = engine::ParticleSystemQuad::create(kSnowfallFile)) {
        snow->setName("snowfall");
        snow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        snow->setPosition(0.4f * size.width, size.height);
        addChild(snow);
    }
    // The back cloud is added before the front one because children with equal z-order are drawn
    // in the order they were added; both lie over the snowfall. Either pointer stays null when its
    // frames are missing, and the getters then return null.
    backCloud_ = idd::loopingChild(this, base + "_cloud2_", item.frameCount, kBackCloudDelay);
    frontCloud_ = idd::loopingChild(this, base + "_cloud1_", item.frameCount, item.frameDelay);
    return true;
}
