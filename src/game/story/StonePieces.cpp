// Chapter 5's stone pieces in the garden.
#include "game/story/StonePieces.h"

#include <algorithm>
#include <utility>

#include "core/PlayerProfile.h"
#include "game/story/Chapter5Progress.h"

namespace stonepieces_detail {

constexpr int32_t kChapter = 5;
// Nine harvests of the plant hide its stone piece in the garden.
constexpr int32_t kHarvestsForStonePiece = 9;

bool inChapter5(const PlayerProfile& profile) { return profile.getCurrentChapter() == kChapter; }

}  // namespace stonepieces_detail

// Can be called as often as the garden likes: a piece is added only while it is neither collected
// nor already on the list.
void StonePieces::checkStonePieceHarvests(const PlayerProfile& profile) {
    namespace d = stonepieces_detail;
    if (!d::inChapter5(profile)) return;
    const std::pair<int32_t, const char*> harvests[] = {{3, "CH5_ZUCCHINI_HARVEST"}, {4, "CH5_ARTICHOKE_HARVEST"}};
    for (const auto& [piece, counter] : harvests) {
        if (profile.isChapter5StonePieceCollected(piece) || hasPendingStonePiece(profile, piece)) continue;
        // Eight harvests add nothing and the ninth does. The new entry has no bed yet, so
        // forEachUnplacedStonePiece will offer it to the garden.
        if (profile.getInt(counter, 0) >= d::kHarvestsForStonePiece)
            pendingStonePieces.push_back({piece, false, -1, -1});
    }
}

void StonePieces::forEachUnplacedStonePiece(const PlayerProfile& profile,
                                            const std::function<void(int32_t piece)>& callback) const {
    // An empty callback is turned away here because calling an empty std::function throws.
    if (!stonepieces_detail::inChapter5(profile) || !callback) return;
    // By a copy, so the callback may place pieces while it is called.
    const std::vector<StonePieceSpot> spots = pendingStonePieces;
    for (const StonePieceSpot& spot : spots)
        if (!spot.placed) callback(spot.piece);
}

void StonePieces::placeStonePiece(const PlayerProfile& profile, int32_t row, int32_t column, int32_t piece) {
    if (!stonepieces_detail::inChapter5(profile)) return;
    for (StonePieceSpot& spot : pendingStonePieces) {
        // An entry that already has a bed is passed over, so a second call for the same piece
        // cannot move it. A piece that is not on the list is ignored.
        if (spot.piece != piece || spot.placed) continue;
        spot.row = row;
        spot.column = column;
        spot.placed = true;
        return;
    }
}

bool StonePieces::takeStonePieceAt(PlayerProfile& profile, int32_t row, int32_t column, bool collect,
                                   const std::function<void(int32_t column)>& callback) {
    if (!stonepieces_detail::inChapter5(profile)) return false;
    // Only a placed piece lies in a bed: an unplaced one's (-1, -1) is no bed.
    auto found = std::find_if(pendingStonePieces.begin(), pendingStonePieces.end(), [&](const StonePieceSpot& spot) {
        return spot.placed && spot.row == row && spot.column == column;
    });
    if (found == pendingStonePieces.end()) return false;
    if (collect) {
        // The number is copied out first, since erasing the entry invalidates the iterator. The
        // entry is off the list before the collection is recorded.
        const int32_t piece = found->piece;
        pendingStonePieces.erase(found);
        Chapter5Progress(profile).collectStonePiece(piece);
    }
    // Called with or without collecting, as long as a piece lay in the bed. The iterator is no
    // longer used here, so the callback may change the list.
    if (callback) callback(column);
    return true;
}

bool StonePieces::hasPendingStonePiece(const PlayerProfile& profile, int32_t piece) const {
    if (!stonepieces_detail::inChapter5(profile)) return false;
    // Placed and unplaced entries both count, which is what keeps checkStonePieceHarvests from
    // adding a piece twice.
    return std::any_of(pendingStonePieces.begin(), pendingStonePieces.end(),
                       [piece](const StonePieceSpot& spot) { return spot.piece == piece; });
}
