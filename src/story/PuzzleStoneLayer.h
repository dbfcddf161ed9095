#pragma once
// The stone-slab puzzle, a scene of its own opened from the slab's detail page in the collection app. The
// pieces found so far lie around an outline frame, some turned; the player drags them, taps one to turn it
// (with everything locked to it) a quarter, and drops pieces next to their neighbours, where they lock for
// good. All seven locked and upright solves it: a message, a fanfare and the completion callback, once per
// opening. A hint panel lists where each piece is found and ticks the found ones. The completed view (a
// slab solved before) shows it whole, with nothing to drag. The rules are game/story/StoneSlabBoard; this
// layer draws the pieces where the board puts them. The puzzle writes nothing to the profile itself.
#include <array>
#include <functional>
#include <memory>

#include "game/story/StoneSlabBoard.h"
#include "story/PuzzleLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class StonePiece;

class PuzzleStoneLayer : public PuzzleLayer {
public:
    using SolvedCallback = std::function<void()>;
    // A touch that moves less than this (points) is a tap: it turns the piece.
    static constexpr float kTapDistance = 15.0f;

    static engine::Scene* createScene(bool completed, SolvedCallback onSolved);
    static PuzzleStoneLayer* create(bool completed, SolvedCallback onSolved);
    virtual bool init(bool completed, SolvedCallback onSolved);
    using BaseScene::init;
    // The board the pieces follow (for the app's checks and the tests).
    const StoneSlabBoard* getBoard() const { return board_.get(); }
    // The holder the pieces lie in; its origin is the frame's centre.
    engine::Node* getHolder() const { return holder_; }

protected:
    PuzzleStoneLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildHints(float inset);
    bool onTouchBegan(const engine::Vec2& location);
    void onTouchMoved(const engine::Vec2& location);
    void onTouchEnded(const engine::Vec2& location);
    // Puts every piece where the board has it.
    void syncPieces();

    bool completed_ = false;
    SolvedCallback onSolved_;
    engine::Sprite* frame_ = nullptr;
    engine::Node* holder_ = nullptr;
    engine::Node* hintPanel_ = nullptr;
    std::array<StonePiece*, StoneSlabBoard::kPieces> pieces_ = {};
    std::unique_ptr<StoneSlabBoard> board_;
    engine::Vec2 touchStart_;
    engine::Vec2 lastHolderPoint_;
};
