#pragma once
// The synthesiser of the short sounds: effects made of layers (an oscillator or noise, a pitch sweep, an
// envelope, a sweeping filter, repeats) and babble voices (made-up syllables from a pulse through vowel
// formants, with noise consonants). Mono, 44.1 kHz; the same recipe and seed give the same samples.
#include <cstdint>
#include <vector>

#include "SoundRecipe.h"

namespace bake_sound {

constexpr int kSampleRate = 44100;

class EffectSynth {
public:
    static std::vector<float> effect(const SoundRecipe& recipe, uint64_t seed);
    static std::vector<float> babble(const SoundRecipe& recipe, uint64_t seed);
};

}  // namespace bake_sound
