#pragma once
// One piece of the broken stone slab in the slab puzzle: a sprite whose picture has the size of the whole
// slab and shows the piece in its place, the rest transparent. It knows its number (its tag), its outline
// (for touches) and its own centre within the slab picture (it turns about it); positions and turns come
// from the puzzle's board (game/story/StoneSlabBoard).
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

class StonePiece : public engine::Sprite {
public:
    // nullptr when the frame is missing.
    static StonePiece* create(const std::string& frameName, const engine::Vec2& pivot,
                              const std::vector<engine::Vec2>& outline);

    // Turns the piece a quarter clockwise about a point of its picture (normalised), which stays put.
    void rotateClockwiseAround(const engine::Vec2& point);

    const engine::Vec2& getPivot() const { return pivot_; }
    const std::vector<engine::Vec2>& getOutline() const { return outline_; }

protected:
    StonePiece() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    bool initPiece(const std::string& frameName, const engine::Vec2& pivot, const std::vector<engine::Vec2>& outline);

private:
    engine::Vec2 pivot_;
    std::vector<engine::Vec2> outline_;
};
