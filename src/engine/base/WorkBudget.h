#pragma once
// The clock the loaders measure their per-frame work with: the scene change's build steps
// (BuildSteps::runSlice), the queued sheet parts (GameManager::runSheetPreload) and the pictures handed to the
// graphics card (Texture2D::finishPendingTextures) each stop once their slice of a frame is spent. In the game
// this is the monotonic clock, so a slow machine spreads a load over more frames.
//
// A test wants the frames a load takes to depend on the work alone. The test harness therefore installs a clock
// that moves a fixed small amount on each read (a slice then runs a fixed number of steps however loaded the
// machine is), and asks for pictures still decoding on the side to be waited for, oldest first, where the game
// takes only those already decoded (Texture2D::finishPendingTextures).
#include <functional>

namespace engine::work_budget {

// Seconds on the work clock; only differences mean anything.
double now();
// Where now() reads from; an empty function restores the monotonic clock.
void setClock(std::function<double()> clock);

// Whether pictures still decoding are waited for, oldest first, rather than taken only once decoded.
bool waitsForPendingPictures();
void setWaitsForPendingPictures(bool wait);

}  // namespace engine::work_budget
