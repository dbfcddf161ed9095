/*
 * Builds click-driven decoration sprites from a first picture and a touch listener, and plays
 * their frame, tint and motion shows. Each init gives up if that picture is missing; otherwise it
 * hands ad::listen a hit test, the optional callback and a reaction. The callback fires on every
 * hit, but the reaction may still decline: the machines while an action runs, the gull and bears
 * while playing_ is set, the planter within its bubble gap. The pizza boy, neon and reindeer
 * lights step a stored state instead.
 */
#include "decor/AnimatedDecorSprites.h"

#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Utils.h"
#include "engine/events/Touch.h"

namespace animated_decor_detail {

// The neon glow's colours, one after another for 0.6 s each.
const engine::Color3B kNeonCyan(77, 252, 251);
const engine::Color3B kNeonPink(255, 112, 236);
const engine::Color3B kNeonYellow(255, 216, 3);
constexpr float kNeonStep = 0.6f;
constexpr float kMachineFrameDelay = 0.1f;
constexpr float kSeagullStep = 0.2f;
constexpr float kReindeerBlink = 0.5f;
// Where the z's of the snore rise from, as shares of the bears' picture, and how large each is.
struct Zzz {
    float x, y, scale;
};
// snore() reads entries 0 to 2, so the table needs at least three. On a picture 200 wide and 100
// high the first letter lands at (26, 62).
constexpr Zzz kZzz[] = {{0.13f, 0.62f, 0.3f}, {0.2f, 0.72f, 0.45f}, {0.33f, 0.83f, 0.6f}};

// The click test the pieces share: `hit` decides; a hit runs the callback, then the piece's reaction.
void listen(engine::Sprite* sprite, bool swallow, std::function<bool(engine::Touch*)> hit, DecorTapCallback onTap,
            std::function<void()> react) {
    // The functions are moved into the lambda, which keeps them after listen() returns. A miss
    // returns false before anything runs; an empty callback is skipped and the reaction still
    // follows.
    decor_item::listenForTouches(
        sprite, swallow,
        [hit = std::move(hit), onTap = std::move(onTap), react = std::move(react)](engine::Touch* touch) {
            if (!hit(touch)) return false;
            if (onTap) onTap();
            react();
            return true;
        });
}

// The click lies inside the node's box as its parent sees it.
bool onBoundingBox(const engine::Node* node, const engine::Touch* touch) {
    // The bounding box is in the parent's coordinates, so the click is converted into that same
    // space. Without a parent the click counts as a miss.
    const engine::Node* parent = node->getParent();
    return parent && touch && node->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool initWithFirstFrame(engine::Sprite* sprite, const std::string& frame) {
    // A missing picture gives false, which each init passes on before it registers its listener.
    engine::SpriteFrame* first = decor_item::frameNamed(frame);
    return first && sprite->initWithSpriteFrame(first);
}

engine::CallFunc* showFrame(engine::Sprite* sprite, const std::string& frame) {
    // The picture is looked up when the action runs, not when the sequence is built, and a missing
    // one leaves the current picture. The sprite is a bare pointer, so run the action on that same
    // sprite.
    return engine::CallFunc::create([sprite, frame] {
        if (engine::SpriteFrame* picture = decor_item::frameNamed(frame)) sprite->setSpriteFrame(picture);
    });
}

// Plays the frames once unless the sprite is already busy with an action.
void playOnceWhenIdle(engine::Sprite* sprite, const std::string& base, int last) {
    // Any running action counts as busy, not just these frames, so another effect on the machine
    // also holds the show back.
    if (sprite->getNumberOfRunningActions() > 0) return;
    sprite->stopAllActions();
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numberedRange(base, 1, last, true), kMachineFrameDelay))
        sprite->runAction(frames);
}

}  // namespace animated_decor_detail

namespace ad = animated_decor_detail;

// ---- claw machine and capsule machine --------------------------------------------------------------------------

ClawMachine* ClawMachine::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new ClawMachine(),
                                     [&](ClawMachine* claw) { return claw->initWithCallback(onTap); });
}

bool ClawMachine::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/clawmachine01")) return false;
    // The test names the first picture whichever frame is showing, so the clickable shape stays
    // put during the grab.
    ad::listen(
        this, true,
        [this](engine::Touch* touch) { return decor_item::touchOnFrame(this, "sprites/clawmachine01", touch); },
        std::move(onTap), [this] { grab(); });
    return true;
}

void ClawMachine::grab() { ad::playOnceWhenIdle(this, "sprites/clawmachine", 15); }

CapsuleMachine* CapsuleMachine::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new CapsuleMachine(),
                                     [&](CapsuleMachine* machine) { return machine->initWithCallback(onTap); });
}

bool CapsuleMachine::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/capsule_machine01")) return false;
    ad::listen(
        this, true,
        [this](engine::Touch* touch) { return decor_item::touchOnFrame(this, "sprites/capsule_machine01", touch); },
        std::move(onTap), [this] { turn(); });
    return true;
}

void CapsuleMachine::turn() { ad::playOnceWhenIdle(this, "sprites/capsule_machine", 5); }

// ---- VR pizza boy and neon glow ---------------------------------------------------------------------------------

VRPizzaboy* VRPizzaboy::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new VRPizzaboy(), [&](VRPizzaboy* boy) { return boy->initWithCallback(onTap); });
}

bool VRPizzaboy::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/vr_pizzaboy01")) return false;
    ad::listen(
        this, true,
        [this](engine::Touch* touch) { return decor_item::touchOnFrame(this, "sprites/vr_pizzaboy01", touch); },
        std::move(onTap), [this] { toggle(); });
    return true;
}

// The flag flips first and the actions follow it. Switching on again starts the loop from picture
// 1, not from the picture he stopped on.
void VRPizzaboy::toggle() {
    switchedOn_ = !switchedOn_;
    if (!switchedOn_) {
        // He stops on whatever picture his game showed.
        stopAllActions();
        return;
    }
    if (getNumberOfRunningActions() > 0) return;
    if (engine::ActionInterval* frames = decor_item::playFrames(
            decor_item::numberedRange("sprites/vr_pizzaboy", 1, 6, true), ad::kMachineFrameDelay))
        runAction(engine::RepeatForever::create(frames));
}

NeonController* NeonController::create(const std::string& frameName, DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new NeonController(),
                                     [&](NeonController* neon) { return neon->initWithFrame(frameName, onTap); });
}

bool NeonController::initWithFrame(const std::string& frameName, DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, frameName)) return false;
    setColor(ad::kNeonCyan);
    ad::listen(
        this, true,
        [this](engine::Touch* touch) {
            // The opaque part is measured inside the picture, so the click goes into the sprite's
            // own space, not the parent's as in onBoundingBox.
            return decor_item::opaqueRect(getSpriteFrame()).containsPoint(convertToNodeSpace(touch->getLocation()));
        },
        std::move(onTap), [this] { toggle(); });
    return true;
}

void NeonController::toggle() {
    switchedOn_ = !switchedOn_;
    if (!switchedOn_) {
        stopAllActions();
        return;
    }
    if (getNumberOfRunningActions() > 0) return;
    stopAllActions();
    // The last switch-off may have left a colour between two steps. TintTo starts from the current
    // colour, so this reset makes every run open alike.
    setColor(ad::kNeonCyan);
    // Three fades of 0.6 s make a 1.8 s loop that ends on the cyan it began with, so the repeat
    // has no jump. At 0.3 s red is 166, halfway from 77 to 255, and green 182, halfway from 252 to
    // 112.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(ad::kNeonStep, ad::kNeonPink), engine::TintTo::create(ad::kNeonStep, ad::kNeonYellow),
        engine::TintTo::create(ad::kNeonStep, ad::kNeonCyan), nullptr)));
}

// ---- seagull and reindeer lights --------------------------------------------------------------------------------

SailingSeagull* SailingSeagull::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new SailingSeagull(),
                                     [&](SailingSeagull* gull) { return gull->initWithCallback(onTap); });
}

bool SailingSeagull::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/sailing_seagull01")) return false;
    ad::listen(
        this, true, [this](engine::Touch* touch) { return ad::onBoundingBox(this, touch); }, std::move(onTap),
        [this] { flap(); });
    return true;
}

void SailingSeagull::flap() {
    if (playing_) return;
    // Only the last step of the sequence clears this. Code that stops the gull's actions early
    // must clear it too, or later clicks do nothing.
    playing_ = true;
    // Two beats of the wings, one picture every 0.2 s, set one by one.
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(ad::kSeagullStep)};
    // Each round ends on picture 01, so the gull finishes as it started. With the opening delay
    // there are 1 + 2 x 5 = 11 waits of 0.2 s, or 2.2 s.
    for (int round = 0; round < 2; ++round)
        for (const char* wing : {"02", "03", "04", "05", "01"}) {
            steps.push_back(ad::showFrame(this, std::string("sprites/sailing_seagull") + wing));
            steps.push_back(engine::DelayTime::create(ad::kSeagullStep));
        }
    steps.push_back(engine::CallFunc::create([this] { playing_ = false; }));
    runAction(engine::Sequence::create(steps));
}

FrostyReindeerLights* FrostyReindeerLights::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new FrostyReindeerLights(),
                                     [&](FrostyReindeerLights* lights) { return lights->initWithCallback(onTap); });
}

bool FrostyReindeerLights::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/frosty_reindeer_lights_off")) return false;
    // Whether the first click blinks or lights them steadily: a coin of the shared generator.
    lightState_ = randomInt(2) == 0 ? Off : SteadyOn;
    ad::listen(
        this, false,
        [this](engine::Touch* touch) {
            return decor_item::touchOnFrame(this, "sprites/frosty_reindeer_lights_off", touch);
        },
        std::move(onTap), [this] { nextLightState(); });
    return true;
}

// Each call shows the stored look and then stores its successor, so the field runs one step ahead
// of the picture. From Off, three calls give off, blinking, steady; from SteadyOn they give
// steady, off, blinking.
void FrostyReindeerLights::nextLightState() {
    switch (lightState_) {
    case Off:
        if (engine::SpriteFrame* off = decor_item::frameNamed("sprites/frosty_reindeer_lights_off"))
            setSpriteFrame(off);
        lightState_ = Blinking;
        break;
    case Blinking:
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            ad::showFrame(this, "sprites/frosty_reindeer_lights_blink1"), engine::DelayTime::create(ad::kReindeerBlink),
            ad::showFrame(this, "sprites/frosty_reindeer_lights_blink2"), engine::DelayTime::create(ad::kReindeerBlink),
            nullptr)));
        lightState_ = SteadyOn;
        break;
    default:
        // The blinking loop must end before the steady picture is set, or its next step would
        // replace that picture within half a second.
        stopAllActions();
        if (engine::SpriteFrame* on = decor_item::frameNamed("sprites/frosty_reindeer_lights_on")) setSpriteFrame(on);
        lightState_ = Off;
        break;
    }
}

// ---- coral planter ----------------------------------------------------------------------------------------------

FishyCoralPlanter* FishyCoralPlanter::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new FishyCoralPlanter(),
                                     [&](FishyCoralPlanter* planter) { return planter->initWithCallback(onTap); });
}

bool FishyCoralPlanter::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/fishy_coral_planter")) return false;
    decor_item::cascade(this);
    ad::listen(
        this, true, [this](engine::Touch* touch) { return ad::onBoundingBox(this, touch); }, std::move(onTap),
        [this] { blowBubble(); });
    return true;
}

bool FishyCoralPlanter::blowBubble() {
    // The steady clock: a clock change on the computer never stops the bubbles.
    const int64_t now = engine::utils::getTimeInMilliseconds();
    // hasBubbled_ lets the first bubble through whatever the clock reads, as lastBubbleTime_
    // starts at 0. After a bubble at 1000 ms, a click at 1200 is refused and one at 1201 passes.
    if (hasBubbled_ && now - lastBubbleTime_ <= kBubbleGapMs) return false;
    makeBubble();
    hasBubbled_ = true;
    lastBubbleTime_ = engine::utils::getTimeInMilliseconds();
    return true;
}

// The bubble is a child of the planter and removes itself after 1.8 s, so several can be in the
// air at once.
void FishyCoralPlanter::makeBubble() {
    engine::SpriteFrame* picture = decor_item::frameNamed("sprites/fishy_coral_planter_bubble");
    if (!picture) return;
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrame(picture);
    bubble->setName("bubble");
    const engine::Size own = getContentSize();
    bubble->setPosition(0.03f * own.width, 0.265f * own.height);
    bubble->setScale(0.3f);
    addChild(bubble);
    AudioManager::getInstance()->playEffect("Audio/bubble" + std::to_string(1 + randomInt(2)));

    // The content size leaves out the 0.3 scale set above, so the distances below follow the
    // picture's full size.
    const engine::Size size = bubble->getContentSize();
    const float w = size.width;
    const float h = size.height;
    auto sway = [](float dx, bool out) -> engine::FiniteTimeAction* {
        engine::ActionInterval* move = engine::MoveBy::create(0.3f, engine::Vec2(dx, 0));
        return out ? static_cast<engine::FiniteTimeAction*>(engine::EaseSineOut::create(move))
                   : static_cast<engine::FiniteTimeAction*>(engine::EaseSineIn::create(move));
    };
    // Six moves of 0.3 s fill the 1.8 s of the other motions. They sum to zero: at a width of 100
    // the offsets run -2, 0, 4, 0, -6, 0.
    auto* wobble =
        engine::Sequence::create(sway(-0.02f * w, true), sway(0.02f * w, false), sway(0.04f * w, true),
                                 sway(-0.04f * w, false), sway(-0.06f * w, true), sway(0.06f * w, false), nullptr);
    // Wobble, drift and rise are all relative moves so that they add up on one sprite. The ease
    // puts most of the drift at the start.
    auto* drift = engine::EaseExponentialOut::create(engine::MoveBy::create(1.8f, engine::Vec2(-0.3f * w, 0)));
    // A draw of 0 gives -0.05 and one of 75 gives 0.025. With a width of 100 the latter ends at
    // -30 + 2.5 = -27.5 from the start.
    const float across = float(randomInt(100)) / 1000.0f - 0.05f;
    auto* rise = engine::MoveBy::create(1.8f, engine::Vec2(across * w, 1.78f * h));
    auto* grow = engine::ScaleTo::create(1.8f, float(900 + randomInt(101)) / 1000.0f);
    // This step comes before RemoveSelf, so the bubble still exists when its position is read;
    // swapping them would break that. The burst is added to the planter, not the bubble, so it
    // outlives the bubble.
    auto* pop = engine::CallFunc::create([this, bubble] {
        AudioManager::getInstance()->playEffect("Audio/bubble" + std::to_string(3 + randomInt(3)));
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : {"sprites/fishy_coral_planter_bubble_pop_1", "sprites/fishy_coral_planter_bubble_pop_2",
                                 "sprites/fishy_coral_planter_bubble_pop_3"})
            if (engine::SpriteFrame* frame = decor_item::frameNamed(name)) frames.push_back(frame);
        if (frames.empty()) return;
        engine::Sprite* burst = engine::Sprite::createWithSpriteFrame(frames.front());
        burst->setName("bubble_pop");
        burst->setPosition(bubble->getPosition());
        burst->setRotation(float(randomInt(360)));
        addChild(burst);
        burst->runAction(
            engine::Sequence::create(decor_item::playFrames(frames, 0.05f), engine::RemoveSelf::create(), nullptr));
    });
    bubble->runAction(engine::Sequence::create(engine::Spawn::create(wobble, drift, rise, grow, nullptr), pop,
                                               engine::RemoveSelf::create(), nullptr));
}

// ---- sleepy bears -----------------------------------------------------------------------------------------------

SleepyBears* SleepyBears::create(DecorTapCallback onTap) {
    return engine::autoreleaseIfInit(new SleepyBears(),
                                     [&](SleepyBears* bears) { return bears->initWithCallback(onTap); });
}

bool SleepyBears::initWithCallback(DecorTapCallback onTap) {
    if (!ad::initWithFirstFrame(this, "sprites/sleepy_bears01")) return false;
    ad::listen(
        this, true, [this](engine::Touch* touch) { return ad::onBoundingBox(this, touch); }, std::move(onTap),
        [this] { snore(); });
    return true;
}

void SleepyBears::snore() {
    if (playing_) return;
    // The bears' own sequence clears this, so a missing z picture does not leave them stuck.
    playing_ = true;
    AudioManager::getInstance()->playEffect("Audio/snoring");
    const engine::Size own = getContentSize();
    if (engine::SpriteFrame* z = decor_item::frameNamed("sprites/zzz")) {
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* letter = engine::Sprite::createWithSpriteFrame(z);
            letter->setName("zzz");
            letter->setPosition(ad::kZzz[i].x * own.width, ad::kZzz[i].y * own.height);
            letter->setScale(ad::kZzz[i].scale);
            letter->setVisible(false);
            addChild(letter);
            // The letters appear at 0, 0.2 and 0.4 s and stay 4 s, so the last goes at 4.4 s, just
            // as playing_ clears. A longer stay would let two snores' letters overlap.
            letter->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * float(i)),
                                                       engine::Show::create(), engine::DelayTime::create(4.0f),
                                                       engine::RemoveSelf::create(), nullptr));
        }
    }
    // Picture 02 shows from 0.2 to 2.8 s; then 01 returns and the flag holds another 1.6 s, until
    // 4.4 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), ad::showFrame(this, "sprites/sleepy_bears02"),
                                       engine::DelayTime::create(2.6f), ad::showFrame(this, "sprites/sleepy_bears01"),
                                       engine::DelayTime::create(1.6f),
                                       engine::CallFunc::create([this] { playing_ = false; }), nullptr));
}
