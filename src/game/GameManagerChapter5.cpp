// Chapter 5's share of the game-state manager: the stone pieces hidden in the garden, kept in memory while the
// run lasts. Collecting, the investigation log and the chapter's reset are game/story/Chapter5Progress.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/Chapter5Progress.h"

namespace gamemanager_chapter5_detail {

constexpr int32_t kChapter = 5;
// Nine harvests of the plant hide its stone piece in the garden.
constexpr int32_t kHarvestsForStonePiece = 9;

}  // namespace gamemanager_chapter5_detail

// ---- stone pieces in the garden ------------------------------------------------------------------------

void GameManager::checkStonePieceHarvests() {
    namespace d = gamemanager_chapter5_detail;
    if (getCurrentChapter() != d::kChapter) return;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const std::pair<int32_t, const char*> harvests[] = {{3, "CH5_ZUCCHINI_HARVEST"}, {4, "CH5_ARTICHOKE_HARVEST"}};
    for (const auto& [piece, counter] : harvests) {
        if (profile->isChapter5StonePieceCollected(piece) || hasPendingStonePiece(piece)) continue;
        if (profile->getInt(counter, 0) >= d::kHarvestsForStonePiece)
            pendingStonePieces.push_back({piece, false, -1, -1});
    }
}

void GameManager::forEachUnplacedStonePiece(const std::function<void(int32_t piece)>& callback) const {
    if (getCurrentChapter() != gamemanager_chapter5_detail::kChapter || !callback) return;
    // By a copy, so the callback may place pieces while it is called.
    const std::vector<StonePieceSpot> spots = pendingStonePieces;
    for (const StonePieceSpot& spot : spots)
        if (!spot.placed) callback(spot.piece);
}

void GameManager::placeStonePiece(int32_t row, int32_t column, int32_t piece) {
    if (getCurrentChapter() != gamemanager_chapter5_detail::kChapter) return;
    for (StonePieceSpot& spot : pendingStonePieces) {
        if (spot.piece != piece || spot.placed) continue;
        spot.row = row;
        spot.column = column;
        spot.placed = true;
        return;
    }
}

bool GameManager::takeStonePieceAt(int32_t row, int32_t column, bool collect,
                                   const std::function<void(int32_t column)>& callback) {
    if (getCurrentChapter() != gamemanager_chapter5_detail::kChapter) return false;
    // Only a placed piece lies in a bed: an unplaced one's (-1, -1) is no bed.
    auto found = std::find_if(pendingStonePieces.begin(), pendingStonePieces.end(), [&](const StonePieceSpot& spot) {
        return spot.placed && spot.row == row && spot.column == column;
    });
    if (found == pendingStonePieces.end()) return false;
    if (collect) {
        const int32_t piece = found->piece;
        pendingStonePieces.erase(found);
        Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(piece);
    }
    if (callback) callback(column);
    return true;
}

bool GameManager::hasPendingStonePiece(int32_t piece) const {
    if (getCurrentChapter() != gamemanager_chapter5_detail::kChapter) return false;
    return std::any_of(pendingStonePieces.begin(), pendingStonePieces.end(),
                       [piece](const StonePieceSpot& spot) { return spot.piece == piece; });
}
