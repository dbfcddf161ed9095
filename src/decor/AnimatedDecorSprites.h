#pragma once
// The shop's playful decorations that react to a click with a little show of their own: the claw machine
// grabs, the capsule machine turns, the pizza boy in his VR headset plays, a neon glow cycles its colours,
// the seagull flaps, the reindeer lights go off, blinking and steady on, the coral planter blows bubbles and
// the sleepy bears snore. Each is a sprite the shop view's decoration factory places like any other
// decoration picture (the neon glow as an overlay on a table decoration); they start quiet with every build
// and store nothing.
//
// Every piece takes an optional tap callback, called on every click that hits it before its own reaction
// (the shop passes none). A click that misses is left to the nodes below.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

using DecorTapCallback = std::function<void()>;

// Plays its grab once per click; a click during the grab does not restart it. Only the machine's painted
// part counts, not the clear corners of its picture.
class ClawMachine : public engine::Sprite {
public:
    static ClawMachine* create(DecorTapCallback onTap = nullptr);
    void grab();

protected:
    ClawMachine() = default;
    bool initWithCallback(DecorTapCallback onTap);
};

// The capsule-toy machine: a click turns its crank once.
class CapsuleMachine : public engine::Sprite {
public:
    static CapsuleMachine* create(DecorTapCallback onTap = nullptr);
    void turn();

protected:
    CapsuleMachine() = default;
    bool initWithCallback(DecorTapCallback onTap);
};

// The pizza boy with the VR headset: a click switches his game on (it loops) or off (he freezes on the
// picture showing at that moment).
class VRPizzaboy : public engine::Sprite {
public:
    static VRPizzaboy* create(DecorTapCallback onTap = nullptr);
    void toggle();
    bool isSwitchedOn() const { return switchedOn_; }

protected:
    VRPizzaboy() = default;
    bool initWithCallback(DecorTapCallback onTap);

private:
    bool switchedOn_ = false;
};

// A neon glow laid over a decoration picture: a click on its lit part starts it cycling cyan, pink and
// yellow, the next click leaves it on the colour it has reached. Null when its picture is missing.
class NeonController : public engine::Sprite {
public:
    static NeonController* create(const std::string& frameName, DecorTapCallback onTap = nullptr);
    void toggle();
    bool isSwitchedOn() const { return switchedOn_; }

protected:
    NeonController() = default;
    bool initWithFrame(const std::string& frameName, DecorTapCallback onTap);

private:
    bool switchedOn_ = false;
};

// The seagull model: a click makes it flap twice through its wings (2.2 s); clicks meanwhile do nothing.
class SailingSeagull : public engine::Sprite {
public:
    static SailingSeagull* create(DecorTapCallback onTap = nullptr);
    void flap();
    bool isPlaying() const { return playing_; }

protected:
    SailingSeagull() = default;
    bool initWithCallback(DecorTapCallback onTap);

private:
    bool playing_ = false;
};

// The reindeer lights: clicks cycle off, blinking, steady on. Whether the first click starts them blinking
// or switches them straight to steady on is drawn when the shop is built. Clicks go on to the nodes below.
class FrostyReindeerLights : public engine::Sprite {
public:
    enum LightState { Off = 0, SteadyOn = 1, Blinking = 2 };
    static FrostyReindeerLights* create(DecorTapCallback onTap = nullptr);
    // Shows the look the state says and moves on to the next one.
    void nextLightState();
    // The look the next click shows.
    int getLightState() const { return lightState_; }

protected:
    FrostyReindeerLights() = default;
    bool initWithCallback(DecorTapCallback onTap);

private:
    int lightState_ = Off;
};

// The coral planter: a click blows a bubble that wobbles up, drifts and pops. Bubbles come at most one per
// 200 ms of the steady clock; a quicker click still counts as a click on the planter.
class FishyCoralPlanter : public engine::Sprite {
public:
    static constexpr int64_t kBubbleGapMs = 200;
    static FishyCoralPlanter* create(DecorTapCallback onTap = nullptr);
    // Blows a bubble unless the last one is under 200 ms old; true when it did.
    bool blowBubble();

protected:
    FishyCoralPlanter() = default;
    bool initWithCallback(DecorTapCallback onTap);

private:
    void makeBubble();
    bool hasBubbled_ = false;
    int64_t lastBubbleTime_ = 0;
};

// The sleepy bears: a click makes them snore once (4.4 s, three little z's rising); clicks during the snore
// do nothing.
class SleepyBears : public engine::Sprite {
public:
    static SleepyBears* create(DecorTapCallback onTap = nullptr);
    void snore();
    bool isPlaying() const { return playing_; }

protected:
    SleepyBears() = default;
    bool initWithCallback(DecorTapCallback onTap);

private:
    bool playing_ = false;
};
