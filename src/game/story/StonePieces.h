#pragma once
// Chapter 5's stone-slab pieces hidden in the garden, kept in memory while the run lasts (rebuilt when the garden
// opens). Collecting, the investigation log and the chapter's reset are Chapter5Progress. Each question answers
// false, and each change does nothing, outside chapter 5. One instance for the run (StonePieces::getInstance),
// shared by the garden's scenes and the story's conditions; the profile is given per call.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Singleton.h"

class PlayerProfile;

class StonePieces : public engine::Singleton<StonePieces> {
public:
    static StonePieces& getInstance() { return *Singleton::getInstance(); }

    // A stone-slab piece waiting in the garden.
    struct StonePieceSpot {
        int32_t piece = 0;
        bool placed = false;  // the garden has given it a bed
        int32_t row = -1;
        int32_t column = -1;
    };
    std::vector<StonePieceSpot> pendingStonePieces;

    // Hides pieces 3 and 4 once nine zucchini or artichokes were harvested.
    void checkStonePieceHarvests(const PlayerProfile& profile);
    void forEachUnplacedStonePiece(const PlayerProfile& profile,
                                   const std::function<void(int32_t piece)>& callback) const;
    void placeStonePiece(const PlayerProfile& profile, int32_t row, int32_t column, int32_t piece);
    // The placed piece at the bed: false when none; with `collect` it is collected and leaves the list. The
    // callback (may be empty) gets the column.
    bool takeStonePieceAt(PlayerProfile& profile, int32_t row, int32_t column, bool collect,
                          const std::function<void(int32_t column)>& callback);
    bool hasPendingStonePiece(const PlayerProfile& profile, int32_t piece) const;

private:
    friend class engine::Singleton<StonePieces>;
    StonePieces() = default;
};
