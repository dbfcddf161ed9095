/*
 * Keeps the slab puzzle's pieces, their turns and the groups they have joined into, and decides
 * what a touch does to them. Each piece's picture covers the whole slab, so pieces fit when their
 * centres coincide and their turns are equal, and all members of a group share one position. A
 * touch runs through startDrag, dragBy and drop in that order; the latter two do nothing unless a
 * piece was hit. The drop does the turning, joining, centring and solving.
 */
#include "game/story/StoneSlabBoard.h"

#include <algorithm>
#include <cmath>

namespace stoneslabboard_detail {

using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr float kFullTurn = 360.0f;
constexpr float kQuarterTurn = 90.0f;

// Each pair is listed once, smaller number first; areNeighbours tries both orders.
constexpr std::pair<int, int> kNeighbours[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 4},
                                               {2, 6}, {3, 5}, {3, 6}, {3, 7}, {4, 5}, {6, 7}};

// v turned by `degrees` counter-clockwise.
Vec2 turned(const Vec2& v, float degrees) {
    // Turning (1, 0) by 90 degrees gives (0, 1). The pieces' own rotation runs clockwise, so
    // callers choose the sign to suit.
    const float theta = degrees * kPi / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

float distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace stoneslabboard_detail
namespace d = stoneslabboard_detail;

// Pivots and outlines are fractions of the piece's picture, with (0.5, 0.5) at its centre; the
// scatter is a fraction of the frame. The entries must stay in number order, because other methods
// look a shape up at number minus one.
const std::array<StoneSlabBoard::Shape, StoneSlabBoard::kPieces>& StoneSlabBoard::shapes() {
    // The pieces as the slab's art draws them (pivot, scatter, starting turns, outline).
    static const std::array<Shape, kPieces> kShapes = {{
        {1,
         {0.574f, 0.389f},
         {0.73f, 0.58f},
         0,
         {{0.382f, 0.377f},
          {0.51f, 0.561f},
          {0.597f, 0.464f},
          {0.678f, 0.499f},
          {0.693f, 0.47f},
          {0.781f, 0.409f},
          {0.454f, 0.207f}}},
        {2,
         {0.603f, 0.741f},
         {-0.68f, -0.08f},
         3,
         {{0.51f, 0.555f},
          {0.495f, 0.717f},
          {0.501f, 0.808f},
          {0.492f, 0.938f},
          {0.508f, 0.986f},
          {0.703f, 0.986f},
          {0.71f, 0.93f},
          {0.706f, 0.844f},
          {0.681f, 0.633f},
          {0.676f, 0.499f},
          {0.594f, 0.458f}}},
        {3,
         {0.339f, 0.215f},
         {0.73f, 0.1f},
         0,
         {{0.204f, 0.018f}, {0.26f, 0.508f}, {0.387f, 0.373f}, {0.451f, 0.217f}, {0.511f, 0.018f}}},
        {4,
         {0.835f, 0.671f},
         {0.73f, -0.45f},
         1,
         {{0.674f, 0.493f},
          {0.679f, 0.622f},
          {0.705f, 0.845f},
          {0.71f, 0.985f},
          {0.992f, 0.986f},
          {0.989f, 0.945f},
          {0.972f, 0.901f},
          {0.985f, 0.872f},
          {0.988f, 0.833f},
          {0.979f, 0.789f},
          {0.966f, 0.771f},
          {0.966f, 0.322f},
          {0.946f, 0.292f},
          {0.694f, 0.457f}}},
        {5,
         {0.741f, 0.185f},
         {-0.94f, -0.29f},
         1,
         {{0.508f, 0.015f},
          {0.504f, 0.053f},
          {0.45f, 0.215f},
          {0.778f, 0.402f},
          {0.948f, 0.291f},
          {0.965f, 0.245f},
          {0.965f, 0.068f},
          {0.971f, 0.04f},
          {0.968f, 0.015f}}},
        {6,
         {0.294f, 0.728f},
         {-0.75f, 0.5f},
         0,
         {{0.035f, 0.716f},
          {0.035f, 0.771f},
          {0.017f, 0.796f},
          {0.01f, 0.861f},
          {0.028f, 0.899f},
          {0.011f, 0.958f},
          {0.026f, 0.988f},
          {0.19f, 0.988f},
          {0.223f, 0.966f},
          {0.255f, 0.988f},
          {0.481f, 0.988f},
          {0.496f, 0.94f},
          {0.503f, 0.814f},
          {0.497f, 0.719f},
          {0.51f, 0.553f},
          {0.381f, 0.378f},
          {0.064f, 0.718f},
          {0.048f, 0.707f}}},
        {7,
         {0.137f, 0.355f},
         {-0.68f, -0.58f},
         3,
         {{0.032f, 0.015f},
          {0.029f, 0.046f},
          {0.035f, 0.068f},
          {0.033f, 0.691f},
          {0.057f, 0.72f},
          {0.259f, 0.505f},
          {0.2f, 0.015f}}},
    }};
    return kShapes;
}

bool StoneSlabBoard::areNeighbours(int a, int b) {
    for (const auto& [x, y] : d::kNeighbours)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

StoneSlabBoard::StoneSlabBoard(const engine::Size& pieceSize, const engine::Size& frameSize,
                               const std::array<bool, kPieces>& found, bool completed) {
    for (const Shape& shape : shapes()) {
        Piece& piece = at(shape.number);
        piece.number = shape.number;
        piece.size = pieceSize;
        piece.shown = found[size_t(shape.number - 1)];
        // A completed board skips the scatter and the starting turns, so its pieces keep the
        // position and rotation they were constructed with.
        if (completed) continue;
        // The pivot lands at the scatter offset from the frame's centre.
        piece.position = engine::Vec2(shape.scatter.x * frameSize.width + (0.5f - shape.pivot.x) * pieceSize.width,
                                      shape.scatter.y * frameSize.height + (0.5f - shape.pivot.y) * pieceSize.height);
        // Turning about the pivot leaves it on its scatter spot. Piece 2 with three turns starts
        // at 270 degrees.
        for (int turn = 0; turn < shape.startTurns; ++turn) turnQuarterAbout(piece, shape.pivot);
    }
}

// Turns one piece 90 degrees clockwise about a point given as a fraction of its picture. The point
// is first located in the holder from the present centre and rotation, then the centre moves
// around it: a centre 10 to the right of the point ends up 10 below it.
void StoneSlabBoard::turnQuarterAbout(Piece& piece, const engine::Vec2& p) {
    // From p to the picture's centre, in the unturned picture, then as the piece is turned now.
    const engine::Vec2 d((0.5f - p.x) * piece.size.width, (0.5f - p.y) * piece.size.height);
    // The angle is negated because the helper turns counter-clockwise and the rotation is
    // clockwise.
    const engine::Vec2 e = d::turned(d, -piece.rotation);
    const engine::Vec2 pointAt(piece.position.x - e.x, piece.position.y - e.y);
    piece.rotation += d::kQuarterTurn;
    // The wrap keeps a full turn at 0. Multiples of 90 are exact in a float, which is why mayLock
    // and drop can compare rotations with ==.
    if (piece.rotation >= d::kFullTurn) piece.rotation -= d::kFullTurn;
    // The centre swings a quarter clockwise about the point, which stays put.
    piece.position = engine::Vec2(pointAt.x + e.y, pointAt.y - e.x);
}

bool StoneSlabBoard::hits(const Piece& piece, const std::vector<engine::Vec2>& outline,
                          const engine::Vec2& holderPoint) {
    // A zero size would be divided by below, and an empty outline would make the last index wrap
    // around.
    if (piece.size.width <= 0 || piece.size.height <= 0 || outline.size() < 3) return false;
    // Undo the clockwise turn: the holder offset turned counter-clockwise by the same angle.
    const engine::Vec2 local =
        d::turned(engine::Vec2(holderPoint.x - piece.position.x, holderPoint.y - piece.position.y), piece.rotation);
    // Back to picture fractions, the units of the outline: a touch on the piece's centre gives
    // 0.5.
    const float u = local.x / piece.size.width + 0.5f;
    const float v = local.y / piece.size.height + 0.5f;
    bool inside = false;
    // Counts the outline's edges crossed on a line running right from the point; an odd count
    // means inside. In a square from 0.2 to 0.8, the point (0.5, 0.5) crosses only the side at
    // 0.8, so it is inside.
    for (size_t j = 0, prev = outline.size() - 1; j < outline.size(); prev = j++) {
        const engine::Vec2& a = outline[j];
        const engine::Vec2& b = outline[prev];
        // The first test passes only for edges whose ends lie on different sides of v, so the
        // division never meets a flat edge. Using >= for both ends keeps a shared corner from
        // being counted twice.
        if ((a.y >= v) != (b.y >= v) && (v - a.y) * (b.x - a.x) / (b.y - a.y) + a.x >= u) inside = !inside;
    }
    return inside;
}

int StoneSlabBoard::pieceAt(const engine::Vec2& holderPoint) const {
    // Where outlines overlap, the piece earlier in the array wins. Piece numbers start at 1, which
    // leaves 0 free to mean no hit.
    for (const Piece& piece : pieces_)
        if (piece.shown && hits(piece, shapes()[size_t(piece.number - 1)].outline, holderPoint)) return piece.number;
    return 0;
}

bool StoneSlabBoard::startDrag(const engine::Vec2& holderPoint) {
    // A miss stores 0 and so also clears an earlier drag.
    dragged_ = pieceAt(holderPoint);
    return dragged_ != 0;
}

void StoneSlabBoard::dragBy(const engine::Vec2& delta) {
    if (!dragged_) return;
    Piece& moved = at(dragged_);
    moved.position = engine::Vec2(moved.position.x + delta.x, moved.position.y + delta.y);
    // Members are given the position itself, not the delta, so a group cannot drift apart through
    // rounding.
    for (int member : membersOf(dragged_)) at(member).position = moved.position;
}

// The pointer leads into the group list and is good only until that list changes. Code that
// changes the list works on the copy from membersOf.
const std::vector<int>* StoneSlabBoard::groupOf(int number) const {
    for (const std::vector<int>& group : groups_)
        if (std::find(group.begin(), group.end(), number) != group.end()) return &group;
    return nullptr;
}

std::vector<int> StoneSlabBoard::membersOf(int number) const {
    const std::vector<int>* group = groupOf(number);
    return group ? *group : std::vector<int>{number};
}

// Tests whether the dragged piece, with all its group, could join another piece. The neighbour may
// be any member of the group, so dragging piece 1 while joined to 2 can also fit a piece that only
// touches 2.
bool StoneSlabBoard::mayLock(int other, int dragged) const {
    if (other == dragged || other < 1 || other > kPieces || dragged < 1 || dragged > kPieces) return false;
    const Piece& o = piece(other);
    const Piece& d = piece(dragged);
    if (!o.shown || !d.shown || o.rotation != d.rotation) return false;
    const std::vector<int> members = membersOf(dragged);
    // Pieces already in the same group share a position and would otherwise lock again on every
    // drop.
    if (std::find(members.begin(), members.end(), other) != members.end()) return false;
    bool neighbour = false;
    bool near = false;
    for (int member : members) {
        const Piece& m = piece(member);
        neighbour = neighbour || areNeighbours(other, member);
        // Distance is measured in picture widths, so the tolerance follows the board's scale; a
        // zero width never counts as near.
        if (m.size.width > 0) near = near || d::distance(m.position, o.position) / m.size.width <= kLockDistance;
    }
    return neighbour && near;
}

// Merges the dragged piece's group into the other's and moves it there; the other piece stays put.
// The two must be in different groups, which mayLock has checked. Dragging 2 from the group {2, 4}
// onto a lone 1 removes that group, adds {2, 4, 1} and moves 2 and 4.
void StoneSlabBoard::lock(int other, int dragged) {
    std::vector<int> movers = membersOf(dragged);
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(),
                                 [dragged](const std::vector<int>& group) {
                                     return std::find(group.begin(), group.end(), dragged) != group.end();
                                 }),
                  groups_.end());
    const engine::Vec2 target = piece(other).position;
    // Searched only after the erase, which shifts the list and would invalidate an earlier
    // iterator.
    auto host = std::find_if(groups_.begin(), groups_.end(), [other](const std::vector<int>& group) {
        return std::find(group.begin(), group.end(), other) != group.end();
    });
    if (host != groups_.end()) {
        host->insert(host->end(), movers.begin(), movers.end());
    } else {
        movers.push_back(other);
        groups_.push_back(movers);
        // The other piece belongs to the new group but is taken off the movers again, as it
        // already lies at the target.
        movers.pop_back();
    }
    for (int mover : movers) at(mover).position = target;
}

bool StoneSlabBoard::allJoined() const {
    for (const Piece& piece : pieces_)
        if (!piece.shown) return false;
    // A piece is in at most one group, so a single group of full size must hold them all.
    return groups_.size() == 1 && groups_.front().size() == size_t(kPieces);
}

StoneSlabBoard::Drop StoneSlabBoard::drop(bool tap) {
    Drop result;
    if (!dragged_) return result;
    const int dragged = dragged_;
    // Cleared before anything else, so a second drop without a new startDrag returns an empty
    // result.
    dragged_ = 0;
    if (tap) {
        // The group turns about the mean of its members' own points.
        const std::vector<int> members = membersOf(dragged);
        // One shared fraction serves the whole group because its pictures lie exactly on top of
        // each other, so the members stay aligned after the turn. For pieces 1 and 3 the mean is
        // (0.4565, 0.302).
        engine::Vec2 mean;
        for (int member : members) {
            const engine::Vec2& pivot = shapes()[size_t(member - 1)].pivot;
            mean = engine::Vec2(mean.x + pivot.x / float(members.size()), mean.y + pivot.y / float(members.size()));
        }
        for (int member : members) turnQuarterAbout(at(member), mean);
        result.turned = true;
    }
    // Runs after the turn, so a tap that brings the rotation into line can join pieces too. One
    // lock per drop is made, with the first match in array order, and it brings in that piece's
    // whole group.
    for (const Piece& other : pieces_) {
        if (!mayLock(other.number, dragged)) continue;
        lock(other.number, dragged);
        result.lockedTo = other.number;
        break;
    }
    const Piece& d = piece(dragged);
    // The holder's origin is the slab's resting place. Only a fully joined, upright slab dropped
    // close to it is pulled there.
    if (allJoined() && d.rotation == 0 && d.size.width > 0 &&
        d::distance(d.position, engine::Vec2()) / d.size.width < kLockDistance) {
        for (Piece& p : pieces_) p.position = engine::Vec2();
        result.snapped = true;
    }
    const Piece* first = nullptr;
    for (const Piece& p : pieces_)
        if (p.shown && !first) first = &p;
    // Being solved does not depend on the centring above: a joined, upright slab counts wherever
    // it lies. The flag lets this be reported once, though the slab can still be dragged and
    // turned afterwards.
    if (first && allJoined() && first->rotation == 0 && !solvedReported_) {
        solvedReported_ = true;
        result.solved = true;
    }
    return result;
}
