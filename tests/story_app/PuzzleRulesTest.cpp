// The two evidence puzzles' rules without pixels: the diary's wheels, and the stone slab's turns, touches,
// locks, snap and solved report.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/story/DiaryLock.h"
#include "game/story/StoneSlabBoard.h"

namespace {

using engine::Vec2;
using Board = StoneSlabBoard;

// Drives the diary lock and the slab board by plain calls and checks the outcome as numbers. The
// lock answers true on the turn that opens it. On the board startDrag picks a piece at a holder
// point, dragBy moves it with its group, and drop ends the gesture: true means a tap, which turns,
// and false a drag. The returned Drop says what locked, turned, snapped or was solved. Most board
// tests start with upright 100 x 100 pictures at the origin, so 0.01 of a picture is one unit.
TEST(DiaryWheels, TurnRoundAndOpenOnceOnNineTwoZero) {
    DiaryLock lock;
    for (int i = 0; i < 10; ++i) lock.turn(0);
    EXPECT_EQ(lock.digit(0), 0) << "9 turns round to 0";
    EXPECT_FALSE(lock.turn(3)) << "no such wheel";
    EXPECT_EQ(lock.digit(1) + lock.digit(2), 0);

    // Every true is added up, so 1 at the end means a single turn reported the opening. The wheels
    // go to 9-0-0, the last one runs round to 0 again, then 9-1-0 is still shut and 9-2-0 opens.
    int opened = 0;
    for (int i = 0; i < 9; ++i) opened += lock.turn(0);
    for (int i = 0; i < 10; ++i) opened += lock.turn(2);  // round to 0 again on the way
    opened += lock.turn(1);
    EXPECT_FALSE(lock.isOpen());
    opened += lock.turn(1);
    EXPECT_TRUE(lock.isOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(lock.turn(1)) << "an open lock turns no more";
    // The refused turn must leave the wheel on 2.
    EXPECT_EQ(lock.digit(1), 2);
}

// The holder position of a point of a piece's picture (normalised).
Vec2 holderPointOf(const Board::Piece& piece, const Vec2& p) {
    // Rotation is in clockwise degrees while the formula turns anticlockwise, hence the minus. At
    // 90 an offset (dx, dy) becomes (dy, -dx): point (0.2, 0.9) of a 200 x 120 picture is (-60,
    // 48) from the centre and lands at (48, 60) from the position.
    const float theta = -piece.rotation * 3.14159265f / 180.0f;
    const Vec2 d((p.x - 0.5f) * piece.size.width, (p.y - 0.5f) * piece.size.height);
    return Vec2(piece.position.x + std::cos(theta) * d.x - std::sin(theta) * d.y,
                piece.position.y + std::sin(theta) * d.x + std::cos(theta) * d.y);
}

TEST(StoneSlabRules, AQuarterTurnKeepsItsPointWhereItIs) {
    struct Case {
        float rotation;
        Vec2 point;
        float after;
    };
    // In the first case the point lies at (44.8, -33.32). To keep it there, the quarter turn has
    // to move the position from (30, -20) to about (58.12, -18.52). A turn from 270 gives 0 and
    // not 360.
    for (const Case& c : {Case{0, {0.574f, 0.389f}, 90}, Case{90, {0.2f, 0.9f}, 180}, Case{270, {0.5f, 0.5f}, 0},
                          Case{180, {1, 0}, 270}}) {
        Board::Piece piece;
        piece.position = Vec2(30, -20);
        piece.rotation = c.rotation;
        // Width and height differ, so mixing them up in the turn would move the point.
        piece.size = engine::Size(200, 120);
        const Vec2 before = holderPointOf(piece, c.point);
        Board::turnQuarterAbout(piece, c.point);
        EXPECT_EQ(piece.rotation, c.after) << c.rotation;
        const Vec2 now = holderPointOf(piece, c.point);
        EXPECT_NEAR(now.x, before.x, 1e-3) << c.rotation;
        EXPECT_NEAR(now.y, before.y, 1e-3) << c.rotation;
    }
}

// Every piece found, all on the frame upright (the completed layout), pictures of 100 x 100.
Board wholeBoard(std::array<bool, Board::kPieces> found = {true, true, true, true, true, true, true}) {
    return Board(engine::Size(100, 100), engine::Size(100, 100), found, true);
}
// A holder point on the piece's own part of the picture, with every piece at the origin upright.
Vec2 on(const Vec2& p) { return Vec2((p.x - 0.5f) * 100, (p.y - 0.5f) * 100); }

TEST(StoneSlabRules, TouchesFindTheDrawnPartAndTheLowerNumberWhereTwoOverlap) {
    Board board = wholeBoard({true, false, false, false, false, false, true});
    EXPECT_EQ(board.pieceAt(on({0.137f, 0.355f})), 7);
    EXPECT_EQ(board.pieceAt(on({0.9f, 0.9f})), 0) << "the transparent part of every picture";
    EXPECT_EQ(board.pieceAt(on({0.6f, 0.8f})), 0) << "piece 2 is not found";

    // Piece 7 dragged over piece 1: at 1's centre both are hit, and 1 is picked, whichever lies on top.
    ASSERT_TRUE(board.startDrag(on({0.137f, 0.355f})));
    // The touched point goes from (-36.3, -14.5) to (7.7, -14.5), close to piece 1's centre at
    // (7.4, -11.1).
    board.dragBy(Vec2(44, 0));
    board.drop(false);
    // Pieces are numbered from 1 and shapes from 0, so shape 6 belongs to piece 7.
    EXPECT_TRUE(Board::hits(board.piece(7), Board::shapes()[6].outline, on({0.574f, 0.389f})));
    EXPECT_EQ(board.pieceAt(on({0.574f, 0.389f})), 1);
}

TEST(StoneSlabRules, ANeighbourLocksAtEightHundredthsOfTheWidthInclusive) {
    struct Case {
        const char* name;
        std::array<bool, Board::kPieces> found;
        float dx;
        int lockedTo;
    };
    // The width is 100, so the limit is 8 units: 8.0 still locks and 8.5 does not. Pieces 2 and 3
    // are not neighbours, so even 1 unit apart they stay loose. A lockedTo of 0 means no lock.
    const Case cases[] = {
        {"just at the distance", {true, true, false, false, false, false, false}, 8.0f, 1},
        {"just beyond", {true, true, false, false, false, false, false}, 8.5f, 0},
        {"no neighbour however close", {false, true, true, false, false, false, false}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        Board board = wholeBoard(c.found);
        ASSERT_TRUE(board.startDrag(on({0.6f, 0.8f}))) << c.name;  // piece 2's own part
        // Where pictures overlap the lower number is picked, so the touched point is confirmed to
        // belong to piece 2.
        ASSERT_EQ(board.dragged(), 2) << c.name;
        board.dragBy(Vec2(c.dx, 0));
        EXPECT_EQ(board.drop(false).lockedTo, c.lockedTo) << c.name;
    }
}

TEST(StoneSlabRules, AGroupLocksThroughAnyMemberAndTurnsTogether) {
    Board board = wholeBoard({false, true, false, true, true, false, false});
    // 2 and 4 leave together; 5 neighbours 4 but not 2.
    ASSERT_TRUE(board.startDrag(on({0.6f, 0.8f})));
    board.dragBy(Vec2(500, 0));
    EXPECT_EQ(board.drop(false).lockedTo, 0);
    ASSERT_TRUE(board.startDrag(on({0.85f, 0.6f})));
    ASSERT_EQ(board.dragged(), 4);
    // Piece 4 makes the same move as piece 2 did, which puts the two back in their completed
    // places relative to each other.
    board.dragBy(Vec2(500, 0));
    EXPECT_EQ(board.drop(false).lockedTo, 2);
    // The touch point moves along with the pieces, so the 500 has to be added to it.
    ASSERT_TRUE(board.startDrag(Vec2(500, 0) + on({0.6f, 0.8f})));
    ASSERT_EQ(board.dragged(), 2);
    // Piece 2 is the one dragged, but it brings 4 along, and 4 is the one that meets its neighbour
    // 5.
    board.dragBy(Vec2(-500, 0));
    EXPECT_EQ(board.drop(false).lockedTo, 5) << "through 4";
    ASSERT_EQ(board.groups().size(), 1u);

    // A tap turns the whole group; its members stay together.
    ASSERT_TRUE(board.startDrag(on({0.6f, 0.8f})));
    EXPECT_TRUE(board.drop(true).turned);
    for (int n : {2, 4, 5}) EXPECT_EQ(board.piece(n).rotation, 90) << n;
    // In the completed layout all positions are equal. They have to stay equal after the turn;
    // pieces turning each about a point of its own would drift apart.
    EXPECT_EQ(board.piece(2).position.x, board.piece(5).position.x);
    EXPECT_EQ(board.piece(4).position.y, board.piece(5).position.y);
}

TEST(StoneSlabRules, PiecesTurnedDifferentlyDoNotLock) {
    Board board = wholeBoard({true, true, false, false, false, false, false});
    ASSERT_TRUE(board.startDrag(on({0.45f, 0.3f})));  // piece 1
    ASSERT_EQ(board.dragged(), 1);
    EXPECT_EQ(board.drop(true).lockedTo, 0) << "turned away from 2";
    // Read after the tap, since turning about the touched point can move the position. Piece 2 is
    // still at the origin, so dragging it by this value makes the positions coincide, and only the
    // rotation is left to prevent a lock.
    const Vec2 target = board.piece(1).position;
    ASSERT_TRUE(board.startDrag(on({0.6f, 0.8f})));
    ASSERT_EQ(board.dragged(), 2);
    board.dragBy(target);
    EXPECT_EQ(board.drop(false).lockedTo, 0);
}

TEST(StoneSlabRules, TheWholeSlabSnapsStrictlyInsideAndIsSolvedOnce) {
    Board board = wholeBoard();
    // Each piece dropped where it lies locks into the growing slab; the seventh makes it whole.
    const Vec2 own[] = {{0.45f, 0.3f},  {0.6f, 0.8f},  {0.35f, 0.1f}, {0.85f, 0.6f},
                        {0.85f, 0.15f}, {0.2f, 0.85f}, {0.1f, 0.4f}};
    int solved = 0;
    for (const Vec2& p : own) {
        ASSERT_TRUE(board.startDrag(on(p)));
        solved += board.drop(false).solved;
    }
    EXPECT_TRUE(board.allJoined());
    EXPECT_EQ(solved, 1);

    ASSERT_TRUE(board.startDrag(on(own[0])));
    // 8 of 100 is exactly 0.08. Neighbours lock at that distance, but the snap to the frame does
    // not.
    board.dragBy(Vec2(8, 0));
    const Board::Drop away = board.drop(false);
    EXPECT_FALSE(away.snapped) << "0.08 of the width is not inside";
    EXPECT_FALSE(away.solved) << "solved once per opening";
    // Piece 3 was not the one touched, so its x also shows that the whole slab moved along.
    EXPECT_EQ(board.piece(3).position.x, 8.0f);
    ASSERT_TRUE(board.startDrag(Vec2(8, 0) + on(own[0])));
    // Now 7.9 from the frame, just inside, so the snap brings every piece back to exactly 0.
    board.dragBy(Vec2(-0.1f, 0));
    EXPECT_TRUE(board.drop(false).snapped);
    for (int n = 1; n <= Board::kPieces; ++n) EXPECT_EQ(board.piece(n).position.x, 0.0f) << n;
}

TEST(StoneSlabRules, MissingPiecesTakePartInNothing) {
    Board board = wholeBoard({true, true, true, true, true, true, false});
    // This point is on piece 7's own part, and a piece not found cannot be picked up there.
    EXPECT_EQ(board.pieceAt(on({0.1f, 0.4f})), 0);
    const Vec2 own[] = {{0.45f, 0.3f}, {0.6f, 0.8f}, {0.35f, 0.1f}, {0.85f, 0.6f}, {0.85f, 0.15f}, {0.2f, 0.85f}};
    for (const Vec2& p : own) {
        ASSERT_TRUE(board.startDrag(on(p)));
        EXPECT_FALSE(board.drop(false).solved);
    }
    // All seven are required, so joining every piece found so far is not enough.
    EXPECT_FALSE(board.allJoined()) << "six of seven";
}

}  // namespace
