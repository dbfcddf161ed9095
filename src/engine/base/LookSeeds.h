#pragma once
// Seeds for what only looks random: a particle system's sparks, a candle's flicker order. In the game each is
// a fresh random seed. A test that compares pictures fixes the sequence (the test harness does, from a constant),
// so the same scene draws the same sparks every run.
#include <cstdint>
#include <optional>

namespace engine::look_seeds {

// The next seed: random in the game, the next of the fixed sequence once one is set.
uint32_t next();
// Starts a fixed sequence from `start`; nullopt goes back to random seeds.
void setSequence(std::optional<uint32_t> start);

}  // namespace engine::look_seeds
