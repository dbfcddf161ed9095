#pragma once
// The flames that light up when a complete decoration set stands in the shop: twelve candles of the candle
// set (in three groups at different depths), and for the fireplace set five flames, the burning fireplace
// and, when the festive lamppost stands, a flame inside it. Each flame flickers through its own shuffled
// order of the flame frames, with a faint glow behind it.
//
// Owned by value by the shop view; positions are shares of the street background's size, handed in with the
// view. The nodes are retained here, so taking them away is safe even after the view dropped them.
#include <array>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class InteriorFlames {
public:
    // Lights the candles in `view` (replacing any lit before); `size` is the background's size.
    void addCandleFlames(engine::Node* view, engine::Size size);
    void removeCandleFlames();
    // Lights the fireplace set's flames and the fireplace in `view`, and the lamppost's flame when a lamppost
    // is given (replacing any lit before).
    void addFireplace(engine::Node* view, engine::Size size, engine::Node* lamppost);
    void removeFireplace();

    bool hasCandleFlames() const { return candleGroups_[0] != nullptr; }
    engine::Node* getCandleGroup(int index) const { return candleGroups_.at(static_cast<size_t>(index)).get(); }
    engine::Node* getFireplaceFlames() const { return fireplaceFlames_.get(); }
    engine::Sprite* getFireplace() const { return fireplace_.get(); }
    engine::Node* getLamppostFlame() const { return lamppostFlame_.get(); }

private:
    std::array<engine::RefPtr<engine::Node>, 3> candleGroups_;
    engine::RefPtr<engine::Node> fireplaceFlames_;
    engine::RefPtr<engine::Sprite> fireplace_;
    engine::RefPtr<engine::Node> lamppostFlame_;
};
