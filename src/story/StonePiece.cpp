/*
 * Makes one slab piece from a named frame and turns it with the board's own quarter-turn
 * arithmetic, so that sprite and board follow the same rule.
 */
#include "story/StonePiece.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/story/StoneSlabBoard.h"

StonePiece* StonePiece::create(const std::string& frameName, const engine::Vec2& pivot,
                               const std::vector<engine::Vec2>& outline) {
    return engine::autoreleaseIfInit(new StonePiece(),
                                     [&](StonePiece* piece) { return piece->initPiece(frameName, pivot, outline); });
}

bool StonePiece::initPiece(const std::string& frameName, const engine::Vec2& pivot,
                           const std::vector<engine::Vec2>& outline) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frameName);
    // Pivot and outline are stored only once the sprite has its frame; a failed init leaves both
    // empty.
    if (!frame || !initWithSpriteFrame(frame)) return false;
    pivot_ = pivot;
    outline_ = outline;
    return true;
}

void StonePiece::rotateClockwiseAround(const engine::Vec2& point) {
    StoneSlabBoard::Piece piece;
    piece.position = getPosition();
    piece.rotation = getRotation();
    piece.size = getContentSize();
    // The turn works on a temporary board piece, so position and rotation are copied back below;
    // the size is input.
    StoneSlabBoard::turnQuarterAbout(piece, point);
    setPosition(piece.position);
    setRotation(piece.rotation);
}
