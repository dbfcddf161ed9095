#pragma once
// The old telephone: while the shop is open it rings every 10 to 19 seconds; a tap while it rings picks up the
// receiver, a customer's voice speaks, and it hangs up. Built by the shop view's decoration factory; starts
// quiet with every build, nothing is stored.
#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class Telephone : public engine::Sprite {
public:
    enum class State { Quiet, Ringing, Answered };

    static Telephone* create(const DecorItemInfo& record);
    void ring();
    // Picks up a ringing telephone; nothing otherwise.
    void answer();
    State getState() const { return state_; }

    static constexpr const char* kRingKey = "Phone Ringing";
    static constexpr float kFirstRing = 10.0f;

protected:
    Telephone() = default;
    bool initWithRecord(const DecorItemInfo& record);

private:
    void scheduleRing();
    std::string base() const { return "sprites/" + record_.spriteName; }

    DecorItemInfo record_;
    State state_ = State::Quiet;
};
