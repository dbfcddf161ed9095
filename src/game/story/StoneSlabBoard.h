#pragma once
// The rules of the stone-slab puzzle, without pixels. Every piece picture has the size of the whole slab
// and shows its piece in its place, the rest transparent: two pieces sit correctly against each other
// exactly when their positions and turns are equal, and the slab is whole when all seven share one position
// upright. Positions are in the coordinates of the puzzle's holder node, whose origin is the frame's centre;
// turns are clockwise degrees, a multiple of 90.
//
// The player drags a piece (and the pieces locked to it), taps it to turn the group a quarter, and drops
// it near a neighbour with the same turn, where the two lock together for good. All seven locked and
// upright is solved: the board says so once per opening, however often the player drags afterwards.
// PuzzleStoneLayer (story) draws the pieces where the board puts them.
#include <array>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

class StoneSlabBoard {
public:
    static constexpr int kPieces = 7;
    // A drop closer than this share of the piece's width locks to a neighbour (inclusive); the whole slab
    // snaps onto the frame when nearer than this share (exclusive).
    static constexpr float kLockDistance = 0.08f;

    // One piece's place in the art (normalised picture coordinates, 0 to 1 from the bottom-left corner): the
    // point it turns about and scatters by, its outline for touches, where it lies when the puzzle opens
    // (in frame sizes from the frame's centre) and how many clockwise quarter turns it starts with.
    struct Shape {
        int number = 0;
        engine::Vec2 pivot;
        engine::Vec2 scatter;
        int startTurns = 0;
        std::vector<engine::Vec2> outline;
    };
    static const std::array<Shape, kPieces>& shapes();
    // Whether two pieces may lock together directly.
    static bool areNeighbours(int a, int b);

    struct Piece {
        int number = 0;
        engine::Vec2 position;
        float rotation = 0;  // clockwise degrees, 0, 90, 180 or 270
        engine::Size size;   // the picture's size
        bool shown = false;  // found: a piece not found takes part in nothing
    };

    // What a drop did.
    struct Drop {
        bool turned = false;  // a tap turned the dragged group
        int lockedTo = 0;     // the piece the dragged group locked to, 0 for none
        bool snapped = false;
        bool solved = false;  // the slab is whole and upright: reported once per board
    };

    // The pieces 1 to 7 with pictures of `pieceSize`; `found[n - 1]` says whether piece n was found. In the
    // completed view every piece lies on the frame, upright; otherwise found pieces lie scattered around a
    // frame of `frameSize`, turned as they start.
    StoneSlabBoard(const engine::Size& pieceSize, const engine::Size& frameSize, const std::array<bool, kPieces>& found,
                   bool completed);

    // The pure arithmetic of a quarter turn clockwise about a point p of the picture (normalised): the point
    // stays where it is in the holder and the turn grows by 90 (360 comes back to 0).
    static void turnQuarterAbout(Piece& piece, const engine::Vec2& p);
    // Whether a holder point lies on the piece's drawn part: the point is taken into the piece's own
    // picture (undoing its turn) and tested against its outline by the even-odd rule.
    static bool hits(const Piece& piece, const std::vector<engine::Vec2>& outline, const engine::Vec2& holderPoint);

    // The first found piece (in number order, whichever is drawn on top) that the point lies on; 0 for none.
    int pieceAt(const engine::Vec2& holderPoint) const;
    // Starts dragging the piece under the point; false (nothing dragged) when there is none.
    bool startDrag(const engine::Vec2& holderPoint);
    // Moves the dragged piece and everything locked to it by a holder distance.
    void dragBy(const engine::Vec2& delta);
    // Ends the drag: a tap turns the group, then the lock, snap and solved tests run.
    Drop drop(bool tap);

    // Whether piece `other` may lock to the dragged piece `dragged` now.
    bool mayLock(int other, int dragged) const;
    // All seven found and locked into one group.
    bool allJoined() const;

    const Piece& piece(int number) const { return pieces_[size_t(number - 1)]; }
    int dragged() const { return dragged_; }
    // The groups of locked pieces (numbers); a piece in none is alone.
    const std::vector<std::vector<int>>& groups() const { return groups_; }

private:
    Piece& at(int number) { return pieces_[size_t(number - 1)]; }
    // The group holding the piece, or nullptr when it is alone.
    const std::vector<int>* groupOf(int number) const;
    // The piece and the others locked to it.
    std::vector<int> membersOf(int number) const;
    void lock(int other, int dragged);

    std::array<Piece, kPieces> pieces_;
    std::vector<std::vector<int>> groups_;
    int dragged_ = 0;
    bool solvedReported_ = false;
};
