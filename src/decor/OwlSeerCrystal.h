#pragma once
// The owl seer's crystal ball: a spiral turns and a small fire flickers; a tap lights the ball, the owl
// opens its eyes and one of 22 tarot cards shows in the glow, then all fades back. A tap while a reading runs
// is ignored. Built by the shop view's decoration factory; keeps no state.
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class OwlSeerCrystal : public engine::Sprite {
public:
    static OwlSeerCrystal* create();
    // Starts a reading unless one runs; true when it started.
    bool reveal();
    bool isRevealing() const;

    engine::Sprite* getTarotSign() const { return tarot_; }
    engine::Sprite* getOwl() const { return owl_; }
    int getCard() const { return card_; }

    static constexpr int kCards = 22;

protected:
    OwlSeerCrystal() = default;
    bool initCrystal();

private:
    engine::Sprite* spiral_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::Sprite* tarot_ = nullptr;
    engine::Sprite* owl_ = nullptr;
    engine::Sprite* fire_ = nullptr;
    int card_ = -1;
};
