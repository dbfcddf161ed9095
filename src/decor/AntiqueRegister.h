#pragma once
// The antique cash register on the counter: it prints a slip when an order is taken ("REGISTER_PRINT", from
// the shop view) and rings up the money at payment ("REGISTER_RECIEVE", from the counter). Built by the shop
// view's decoration factory from its catalogue row; keeps its own two listeners and removes only those when
// it goes, so another view's register keeps listening.
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
class EventListenerCustom;
}

class AntiqueRegister : public engine::Sprite {
public:
    static AntiqueRegister* create(const DecorItemInfo& record);
    ~AntiqueRegister() override;

    // The slip printing (frames 1 to 5) and the ringing up (the drawer opens, the bell, the slip tears off).
    void playPrint();
    void playReceive();
    engine::Sprite* getSlip() const { return slip_; }

    static const std::vector<int> kPrintFrames;
    static const std::vector<int> kReceiveFrames;

protected:
    AntiqueRegister() = default;
    bool initWithRecord(const DecorItemInfo& record);

private:
    void play(const std::vector<int>& numbers);

    DecorItemInfo record_;
    engine::Sprite* slip_ = nullptr;
    engine::EventListenerCustom* printListener_ = nullptr;
    engine::EventListenerCustom* receiveListener_ = nullptr;
};
