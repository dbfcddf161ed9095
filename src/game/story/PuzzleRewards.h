#pragma once
// What solving the two evidence puzzles changes in the player's progress, without the app around it.
//
// The diary: it is used up, the photo inside it is found (shown in the got-item screen when it is new),
// N's story moves on to the submission without a hint, and the statistic "solve_diary" counts it.
// The stone slab: it becomes the whole slab (its step 9111111 once Cicero is arrested, else 111111), and
// "solve_tablet" and "total_clues" count it, once: a slab that is whole already is left as it is, however
// often the puzzle reports it.
#include <functional>

namespace investigation {

constexpr int kDiaryUsedStep = -2;
constexpr int kSlabWholeStep = 111111;
constexpr int kSlabWholeAfterArrestStep = 9111111;

// `onGotItemClosed` runs when the got-item screen of a newly found photo closes.
void rewardDiarySolved(const std::function<void()>& onGotItemClosed = {});
// False when the slab was whole already (nothing changes).
bool rewardStoneSlabSolved();

}  // namespace investigation
