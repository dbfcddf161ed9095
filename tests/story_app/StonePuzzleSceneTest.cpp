// The stone-slab puzzle played by injected touches: every piece tapped upright, then dragged onto the frame,
// where each locks to its neighbours; the slab is solved once, and a drag afterwards reports nothing more. A
// piece still missing keeps it unsolvable; the completed view ignores touches and Escape.
#include <cmath>
#include <string>

#include "StoryAppFixture.h"
#include "engine/events/EventKeyboard.h"
#include "story/PuzzleStoneLayer.h"

namespace {

using story_app_test::StoryAppTest;

// Drives a real PuzzleStoneLayer scene with injected input and checks the board's state, the
// visible nodes and a log. The helpers form a chain: openPuzzle pushes the scene, onScreen turns a
// point of a piece into a touch position, and upright and dragOntoFrame aim their touches with it.
// Collected pieces are written to the profile before the puzzle opens, and pieces are turned
// before they are dragged. The solved callback writes to the fixture's log, which is how the tests
// count how often it fires.
class StonePuzzleScene : public StoryAppTest {
protected:
    // The step lets the director switch to the pushed scene before anything is touched. The result
    // is null when no node of that name and type is found, so callers assert on it first.
    PuzzleStoneLayer* openPuzzle(bool completed) {
        engine::Scene* scene = PuzzleStoneLayer::createScene(completed, [this] { log_.push_back("solved"); });
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return dynamic_cast<PuzzleStoneLayer*>(find(scene, "stonePuzzle"));
    }
    // Where a point of a piece's own picture is on screen now.
    static engine::Vec2 onScreen(const PuzzleStoneLayer* puzzle, int number, const engine::Vec2& p) {
        const StoneSlabBoard::Piece& piece = puzzle->getBoard()->piece(number);
        // The sign flips because the engine's degrees run clockwise while the sine and cosine
        // below turn counter-clockwise. With rotation 90, a point 10 to the right of the centre
        // lands 10 below it.
        const float theta = -piece.rotation * 3.14159265f / 180.0f;
        // Fractions of the picture become an offset from its centre: on a width of 200, p.x of
        // 0.45 gives -10.
        const engine::Vec2 d((p.x - 0.5f) * piece.size.width, (p.y - 0.5f) * piece.size.height);
        const engine::Vec2 inHolder(piece.position.x + std::cos(theta) * d.x - std::sin(theta) * d.y,
                                    piece.position.y + std::sin(theta) * d.x + std::cos(theta) * d.y);
        return puzzle->getHolder()->convertToWorldSpace(inHolder);
    }
    // A point inside each piece's own part of the picture.
    static engine::Vec2 own(int number) {
        static const engine::Vec2 kOwn[] = {{0.45f, 0.3f},  {0.6f, 0.8f},  {0.35f, 0.1f}, {0.85f, 0.6f},
                                            {0.85f, 0.15f}, {0.2f, 0.85f}, {0.1f, 0.4f}};
        return kOwn[number - 1];
    }
    // The touch point is worked out again on each pass because a turn moves it. Four passes are
    // the limit, so a piece that ignores taps ends the loop instead of hanging it; the caller has
    // to check the rotation itself.
    void upright(PuzzleStoneLayer* puzzle, int number) {
        for (int turns = 0; turns < 4 && puzzle->getBoard()->piece(number).rotation != 0; ++turns) {
            input().tap(onScreen(puzzle, number, own(number)));
            step(0.1f);
        }
    }
    void dragOntoFrame(PuzzleStoneLayer* puzzle, int number) {
        const engine::Vec2 from = onScreen(puzzle, number, own(number));
        const engine::Vec2 at = puzzle->getBoard()->piece(number).position;
        const float scale = puzzle->getHolder()->getScale();
        // Moves the finger by minus the piece's position, scaled from holder units to screen
        // units, which brings the piece to the holder's origin. A piece at (120, -40) under a
        // scale of 0.5 needs a finger movement of (-60, 20).
        const engine::Vec2 to(from.x - at.x * scale, from.y - at.y * scale);
        input().drag({from, engine::Vec2((from.x + to.x) / 2, (from.y + to.y) / 2), to});
        step(0.1f);
    }
};

TEST_F(StonePuzzleScene, TheSlabIsAssembledByHandAndSolvedOnce) {
    for (int piece = 1; piece <= 7; ++piece) profile->setChapter5StonePieceCollected(piece, true);
    PuzzleStoneLayer* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    for (int piece = 1; piece <= 7; ++piece) {
        upright(puzzle, piece);
        ASSERT_EQ(puzzle->getBoard()->piece(piece).rotation, 0) << piece;
    }
    for (int piece = 1; piece <= 7; ++piece) dragOntoFrame(puzzle, piece);
    EXPECT_TRUE(puzzle->getBoard()->allJoined());
    // Reading the log also empties it, so the later check for an empty string sees only what came
    // after solving.
    EXPECT_EQ(takeLog(), "solved");
    // Dragging the whole slab about afterwards says nothing more.
    dragOntoFrame(puzzle, 3);
    input().tap(onScreen(puzzle, 1, own(1)));
    step(0.1f);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(StonePuzzleScene, AMissingPieceIsHiddenAndTheCompletedViewOnlyShows) {
    // Piece 7 stays uncollected for the whole test, which both the hidden piece and the missing
    // tick in the hint list depend on.
    for (int piece = 1; piece <= 6; ++piece) profile->setChapter5StonePieceCollected(piece, true);
    PuzzleStoneLayer* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(find(puzzle, "piece_7")->isVisible());
    EXPECT_TRUE(find(puzzle, "frame")->isVisible());
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.1f);
    // Escape works in the unfinished puzzle and uncovers the fixture's own scene; the completed
    // view opened next must stay up on the same key.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene_) << "Escape leaves";

    puzzle = openPuzzle(true);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(find(puzzle, "frame")->isVisible());
    const engine::Vec2 before = puzzle->getBoard()->piece(2).position;
    input().drag({onScreen(puzzle, 2, own(2)), onScreen(puzzle, 2, own(2)) + engine::Vec2(80, 0)});
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.1f);
    // Comparing x is enough because the drag runs 80 units sideways only.
    EXPECT_EQ(puzzle->getBoard()->piece(2).position.x, before.x) << "nothing to drag";
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene_) << "Escape does nothing here";
    input().tapNode(find(puzzle, "hint_button"));
    step(0.1f);
    EXPECT_TRUE(find(puzzle, "hint_panel")->isVisible()) << "the hints still open";
    // The ticks follow the collected pieces even in the completed view. Every row names its mark
    // alike, so the search starts from the row.
    EXPECT_FALSE(find(find(puzzle, "row_7"), "tick")->isVisible());
    EXPECT_TRUE(find(find(puzzle, "row_6"), "tick")->isVisible());
}

}  // namespace
