/*
 * Puts a StoneSlabBoard on screen and feeds it touches. init makes the picture nodes first,
 * because the board needs their sizes and the found flags, then builds board_ and lets syncPieces
 * place the pieces. A drag runs from onTouchBegan through onTouchMoved to onTouchEnded: they hand
 * the board a point, a shift and a drop in turn, and the last two copy its positions back to the
 * sprites. The board decides what moves, locks or solves; the nodes hold no rules. Pieces are
 * numbered from 1, arrays from 0.
 */
#include "story/PuzzleStoneLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "story/StonePiece.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace puzzlestone_detail {

const engine::Color3B kInk(79, 23, 29);
// The frame and the scattered pieces around it fit the window when it is this many frames wide.
constexpr float kFramesAcross = 2.3f;
constexpr int kPieceZ = 1;
constexpr int kDraggedZ = 3;
constexpr int kHintPanelZ = 99;

std::string font() { return getFontName(getGameLanguageCode(false), false); }

}  // namespace puzzlestone_detail

engine::Scene* PuzzleStoneLayer::createScene(bool completed, SolvedCallback onSolved) {
    engine::Scene* scene = engine::Scene::create();
    if (PuzzleStoneLayer* layer = create(completed, std::move(onSolved))) scene->addChild(layer);
    return scene;
}

PuzzleStoneLayer* PuzzleStoneLayer::create(bool completed, SolvedCallback onSolved) {
    return engine::createAndInit<PuzzleStoneLayer>(completed, std::move(onSolved));
}

bool PuzzleStoneLayer::init(bool completed, SolvedCallback onSolved) {
    namespace d = puzzlestone_detail;
    if (!initPuzzle({"StoneSlabSprites", "MyPad_Apps"})) return false;
    setName("stonePuzzle");
    completed_ = completed;
    onSolved_ = std::move(onSolved);
    const engine::Size size = getContentSize();
    const float inset = leftInset();
    addBackButton("StoneSlabSprites/button_back", inset);

    holder_ = engine::Node::create();
    holder_->setPosition(size.width / 2, size.height / 2);
    holder_->setName("holder");
    addChild(holder_, 2);
    frame_ = engine::Sprite::createWithSpriteFrameName("StoneSlabSprites/frame");
    engine::Size frameSize;
    if (frame_) {
        frameSize = frame_->getContentSize();
        frame_->setName("frame");
        // The completed view hides the frame but still needs its size for the scale and the board.
        frame_->setVisible(!completed);
        holder_->addChild(frame_, 0);
    }
    // Shrinks, never enlarges: a frame 400 wide in an 800 window gives 800 / 920, about 0.87,
    // while a 1000 window gives 1.09 and is held at 1. The width test keeps a missing frame from
    // dividing by zero.
    if (frameSize.width > 0) holder_->setScale(std::min(1.0f, size.width / (d::kFramesAcross * frameSize.width)));

    std::array<bool, StoneSlabBoard::kPieces> found = {};
    engine::Size pieceSize;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const StoneSlabBoard::Shape& shape : StoneSlabBoard::shapes()) {
        const size_t i = size_t(shape.number - 1);
        // Recorded before the sprite is made, so the board knows a found piece even if its picture
        // is missing.
        found[i] = profile->isChapter5StonePieceCollected(shape.number);
        StonePiece* piece =
            StonePiece::create("StoneSlabSprites/stoneslab" + std::to_string(shape.number), shape.pivot, shape.outline);
        if (!piece) continue;
        // The tag is the piece's number, by which syncPieces asks the board for its state.
        piece->setTag(shape.number);
        piece->setName("piece_" + std::to_string(shape.number));
        piece->setVisible(found[i]);
        holder_->addChild(piece, d::kPieceZ);
        pieces_[i] = piece;
        // The board takes one size for all pieces, that of the last one made.
        pieceSize = piece->getContentSize();
    }
    board_ = std::make_unique<StoneSlabBoard>(pieceSize, frameSize, found, completed);
    syncPieces();

    if (AdvLabel* hint = AdvLabel::create(d::font(), CSVManager::getInstance()->getMiscLine("puzzle_stone_hint"))) {
        hint->setColor(d::kInk);
        hint->enableWrap(false);
        hint->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        if (frameSize.height > 0) hint->setFontSize(0.07f * frameSize.height);
        hint->setPosition(size.width / 2, 0.1f * size.height);
        hint->setVisible(!completed);
        hint->setName("hint");
        addChild(hint, 2);
    }
    addTiledBackground();

    // The completed view only shows: no keys, nothing to drag.
    if (!completed) {
        listenToKeys();
        listenToTouches([this](const engine::Vec2& at) { return onTouchBegan(at); },
                        [this](const engine::Vec2& at) { onTouchMoved(at); },
                        [this](const engine::Vec2& at) { onTouchEnded(at); });
    }
    buildHints(inset);
    return true;
}

void PuzzleStoneLayer::buildHints(float inset) {
    namespace d = puzzlestone_detail;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const std::string frame = "StoneSlabSprites/button_hint";
    AdvButton* button = AdvButton::create(frame, frame, frame, false, 0);
    if (!button) return;
    const engine::Size b = button->getContentSize();
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Mirrors the back button in the right-hand corner, with the same margin and inset.
    button->setPosition(window.width - 0.65f * b.width - inset, window.height - 0.65f * b.height);
    button->setClickSound("Audio/Button Forward", 1.0f);
    button->setName("hint_button");
    addChild(button, 2);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("StoneSlabSprites/stonetablet_hint");
    if (!panel) return;
    const engine::Size p = panel->getContentSize();
    panel->setCascadeOpacityEnabled(true);
    panel->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The anchor is the middle of the right edge, so a panel 500 wide ends 60 to the right of the
    // button's centre.
    panel->setPosition(button->getPositionX() + 0.12f * p.width, window.height / 2);
    panel->setVisible(false);
    panel->setName("hint_panel");
    addChild(panel, d::kHintPanelZ);
    hintPanel_ = panel;
    button->setClickCallback([panel](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) panel->setVisible(!panel->isVisible());
    });

    // Read once here, so the ticks show what was found when the puzzle opened.
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const CSVManager* lines = CSVManager::getInstance();
    for (int k = 0; k < StoneSlabBoard::kPieces; ++k) {
        engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("StoneSlabSprites/checkbox");
        if (!box) continue;
        const engine::Size c = box->getContentSize();
        box->setCascadeOpacityEnabled(true);
        // Rows go down from the top, 1.8 box heights apart. On a panel 700 high with boxes 50 high
        // the first centre is at 665 - 30 = 635, the second at 545 and the seventh at 95. The
        // divider lies 0.9 of a box lower, halfway to the next row.
        box->setPosition(0.75f * c.width, 0.95f * p.height - 0.6f * c.height - 1.8f * c.height * float(k));
        box->setName("row_" + std::to_string(k + 1));
        panel->addChild(box, 1);
        if (engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("StoneSlabSprites/divider")) {
            divider->setPosition(p.width / 2, box->getPositionY() - 0.9f * c.height);
            panel->addChild(divider);
        }
        if (engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("StoneSlabSprites/checkmark")) {
            tick->setPosition(c.width / 2, c.height / 2);
            tick->setVisible(profile->isChapter5StonePieceCollected(k + 1));
            tick->setName("tick");
            box->addChild(tick);
        }
        if (AdvLabel* text =
                AdvLabel::create(d::font(), lines->getMiscLine("stone_tablet_hint" + std::to_string(k + 1)))) {
            text->setColor(d::kInk);
            text->setFontSize(0.6f * c.height);
            // The text hangs from 1.2 box heights down to -0.4 in the box's space, which stays
            // inside the row step; SHRINK makes a long line smaller instead of letting it run on
            // into the next row.
            text->setDimensions(std::max(1.0f, 0.9f * p.width - c.width), 1.6f * c.height);
            text->setOverflow(engine::Label::Overflow::SHRINK);
            text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            text->setAnchorPoint(engine::Vec2(0, 1));
            text->setPosition(1.2f * c.width, 1.2f * c.height);
            text->setName("text");
            box->addChild(text);
        }
    }
}

void PuzzleStoneLayer::syncPieces() {
    // The whole set is copied, not just the dragged piece, because those locked to it move and
    // turn along.
    for (StonePiece* piece : pieces_) {
        if (!piece) continue;
        const StoneSlabBoard::Piece& state = board_->piece(piece->getTag());
        piece->setPosition(state.position);
        piece->setRotation(state.rotation);
    }
}

bool PuzzleStoneLayer::onTouchBegan(const engine::Vec2& location) {
    const engine::Vec2 point = holder_->convertToNodeSpace(location);
    if (!board_->startDrag(point)) return false;
    // Kept in screen points for the tap test, while the drag needs holder points: with the holder
    // at half scale, 10 points of finger travel are 20 for the board.
    touchStart_ = location;
    lastHolderPoint_ = point;
    return true;
}

void PuzzleStoneLayer::onTouchMoved(const engine::Vec2& location) {
    const int dragged = board_->dragged();
    if (!dragged) return;
    if (StonePiece* piece = pieces_[size_t(dragged - 1)]) piece->setLocalZOrder(puzzlestone_detail::kDraggedZ);
    const engine::Vec2 point = holder_->convertToNodeSpace(location);
    // The shift is counted from the last event, so lastHolderPoint_ has to advance each time or
    // earlier movement would be added again.
    board_->dragBy(engine::Vec2(point.x - lastHolderPoint_.x, point.y - lastHolderPoint_.y));
    lastHolderPoint_ = point;
    syncPieces();
}

void PuzzleStoneLayer::onTouchEnded(const engine::Vec2& location) {
    // Asked before drop ends the drag, as the number is needed afterwards to lower the piece.
    const int dragged = board_->dragged();
    if (!dragged) return;
    // Only the two end points count: a shift of 9 and 12 is exactly 15 and so a drag, 9 and 11 is
    // about 14.2 and a tap.
    const bool tap = std::hypot(location.x - touchStart_.x, location.y - touchStart_.y) < kTapDistance;
    const StoneSlabBoard::Drop drop = board_->drop(tap);
    AudioManager* audio = AudioManager::getInstance();
    if (drop.turned) audio->playEffect("Audio/Woosh");
    if (drop.lockedTo) audio->playEffect("Audio/Button Forward");
    if (StonePiece* piece = pieces_[size_t(dragged - 1)]) piece->setLocalZOrder(puzzlestone_detail::kPieceZ);
    syncPieces();
    if (!drop.solved) return;
    FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("event_card_progress_completed"));
    audio->playEffect("Audio/fanfare banner");
    if (onSolved_) onSolved_();
}
