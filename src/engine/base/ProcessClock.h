#pragma once
// How long this process has been running, from the start time the system keeps for it: the launch's figure in
// the frame readout, and the same figure the floor program of the benchmarks prints. Needs nothing of the
// engine, so that program builds it alone.
namespace engine {

// Milliseconds since this process started; 0 when the system does not say.
double millisecondsSinceProcessStart();

}  // namespace engine
