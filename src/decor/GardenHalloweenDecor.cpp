/*
 * Animates three Halloween decorations for the garden with frame sequences. The broom and the
 * hideout share listenForTap, which checks the touch against the first frame, tells the owner and
 * then calls the sprite's own reaction. They keep no busy flag: a running action on the sprite is
 * the sign that something plays, so taps and the hideout's one-second timer start nothing new
 * until it ends. The hands take no touches and loop from the moment they are made.
 */
#include "decor/GardenHalloweenDecor.h"

#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace garden_halloween_detail {

constexpr const char* kBroom = "sprites/magic_broom";
constexpr const char* kHideout = "sprites/witchs_hideout";
constexpr float kSweepDelay = 0.1f;
constexpr float kDoorDelay = 0.2f;
constexpr float kBatsDelay = 0.1f;
constexpr float kHandDelay = 0.3f;
// Where each hand reaches out of the soil, as a share of the garden picture.
constexpr float kHands[6][2] = {{0.0216f, 0.4426f}, {0.124f, 0.5411f}, {0.2204f, 0.624f},
                                {0.769f, 0.624f},   {0.869f, 0.549f},  {0.9846f, 0.4426f}};

// A tap lands on the painted part of the first frame: the tap callback, then the reaction; the touch is taken.
void listenForTap(engine::Sprite* item, const std::string& firstFrame, std::function<void()> onTap,
                  std::function<void()> react) {
    // A touch off the painted part returns false and is not taken. onTap may be empty; it runs
    // even when react then does nothing because an animation is still playing.
    decor_item::listenForTouches(item, true, [item, firstFrame, onTap = std::move(onTap), react](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(item, firstFrame, touch)) return false;
        if (onTap) onTap();
        react();
        return true;
    });
}

}  // namespace garden_halloween_detail

namespace ghd = garden_halloween_detail;

MagicBroom* MagicBroom::create(std::function<void()> onTap) {
    return engine::autoreleaseIfInit(new MagicBroom(),
                                     [&](MagicBroom* broom) { return broom->initWithCallback(std::move(onTap)); });
}

bool MagicBroom::initWithCallback(std::function<void()> onTap) {
    const std::string first = std::string(ghd::kBroom) + "01";
    engine::SpriteFrame* frame = decor_item::frameNamed(first);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    ghd::listenForTap(this, first, std::move(onTap), [this] { sweep(); });
    return true;
}

void MagicBroom::sweep() {
    if (getNumberOfRunningActions() > 0) return;
    // Up to frame 4 once, the sweeping frames twice each, then back down to the resting frame.
    std::vector<int> numbers = {1, 2, 3, 4};
    // Frames 5 to 12 give 16 entries, with 4 before and 4 after: 24 together, or 2.4 s at 0.1 s a
    // frame.
    for (int n = 5; n <= 12; ++n) numbers.insert(numbers.end(), {n, n});
    numbers.insert(numbers.end(), {4, 3, 2, 1});
    if (engine::ActionInterval* play =
            decor_item::playFrames(decor_item::numbered(ghd::kBroom, numbers, true), ghd::kSweepDelay))
        runAction(play);
}

WitchsHideout* WitchsHideout::create(std::function<void()> onTap) {
    return engine::autoreleaseIfInit(
        new WitchsHideout(), [&](WitchsHideout* hideout) { return hideout->initWithCallback(std::move(onTap)); });
}

bool WitchsHideout::initWithCallback(std::function<void()> onTap) {
    const std::string first = std::string(ghd::kHideout) + "01";
    engine::SpriteFrame* frame = decor_item::frameNamed(first);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    ghd::listenForTap(this, first, std::move(onTap), [this] { releaseBats(); });
    schedule([this](float) { rollIdle(); }, 1.0f, "idle_anim");
    return true;
}

void WitchsHideout::rollIdle() {
    // Rolls of 0 to 25 pass. The door takes 7 frames of 0.2 s, 1.4 s, longer than the timer's
    // second, so the roll that follows an opening is dropped here instead of starting a second run
    // over the first.
    if (randomInt(100) >= kIdleChance || getNumberOfRunningActions() > 0) return;
    if (engine::ActionInterval* door =
            decor_item::playFrames(decor_item::numberedRange(ghd::kHideout, 1, 7, true), ghd::kDoorDelay))
        runAction(door);
}

void WitchsHideout::releaseBats() {
    // A tap while the door creaks is dropped too, sound included, since both animations run on
    // this sprite.
    if (getNumberOfRunningActions() > 0) return;
    if (engine::ActionInterval* bats =
            decor_item::playFrames(decor_item::numberedRange(ghd::kHideout, 8, 16, true), ghd::kBatsDelay))
        runAction(bats);
    AudioManager::getInstance()->playEffect("Audio/bats");
}

SkeletonHands* SkeletonHands::createWithArea(engine::Node* area) {
    return engine::autoreleaseIfInit(new SkeletonHands(),
                                     [&](SkeletonHands* hands) { return hands->initWithArea(area); });
}

bool SkeletonHands::initWithArea(engine::Node* area) {
    if (!init() || !area) return false;
    const engine::Size size = area->getContentSize();
    setContentSize(size);
    // k names the frames from 1 while kHands counts from 0, so hand 1 uses row 0: in an area of
    // 1000 by 500 it stands at 21.6, 221.3. A hand without frames is left out and the rest keep
    // their places.
    for (int k = 1; k <= 6; ++k) {
        const std::vector<engine::SpriteFrame*> frames =
            decor_item::numberedRange("sprites/skeleton_hands" + std::to_string(k), 1, 5, true);
        if (frames.empty()) continue;
        engine::Sprite* hand = engine::Sprite::createWithSpriteFrame(frames.front());
        hand->setPosition(size.width * ghd::kHands[k - 1][0], size.height * ghd::kHands[k - 1][1]);
        addChild(hand);
        // A single frame has nothing to loop and stays as a still picture.
        if (frames.size() > 1)
            hand->runAction(engine::RepeatForever::create(decor_item::playFrames(frames, ghd::kHandDelay)));
    }
    return true;
}
