#pragma once
// The clock the loaders measure their per-frame work with: the scene change's build steps
// (BuildSteps::runSlice), the queued sheet parts (SheetHolds::runPreload) and the pictures handed to the
// graphics card (Texture2D::finishPendingTextures) each stop once their slice of a frame is spent. In the game
// this is the monotonic clock, so a slow machine spreads a load over more frames.
//
// A test wants the frames a load takes to depend on the work alone. The test harness therefore installs a clock
// that moves a fixed small amount on each read (a slice then runs a fixed number of steps however loaded the
// machine is), and asks for the work done on the side to be waited for where the game only looks whether it is
// done: pictures still decoding are taken oldest first (Texture2D::finishPendingTextures), and memory being
// warmed for the next pictures is waited for (picture_memory::readyFor).
#include <functional>

namespace engine::work_budget {

// Seconds on the work clock; only differences mean anything.
double now();
// Where now() reads from; an empty function restores the monotonic clock.
void setClock(std::function<double()> clock);

// Whether work on the side (decoding pictures, warming memory) is waited for rather than looked at.
bool waitsForSideWork();
void setWaitsForSideWork(bool wait);

}  // namespace engine::work_budget
