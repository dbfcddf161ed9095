#pragma once
// Renders a score recipe ("music" or "jingle") through FluidSynth and a General MIDI soundfont. A score has a
// tempo, a key, sections of chords (one a bar), a form, and parts: a lead whose tune is written out or grown
// from a seed over the chords, and bass, chords and drums played in a named style. Music loops over its whole
// form: what still rings past the loop point (releases, reverb) is laid over its start, so the end runs into
// the beginning without a jump. A jingle plays its form once and rings out.
#include <cstdint>
#include <string>
#include <vector>

#include "SoundRecipe.h"

namespace bake_sound {

class ScoreRenderer {
public:
    struct Result {
        std::vector<float> stereo;  // interleaved left, right
        double loopSeconds = 0;
        std::string error;
    };
    // Sets FluidSynth up once, before renders run side by side on several threads.
    static void prepare();
    static Result render(const SoundRecipe& recipe, const std::string& soundfont);
};

}  // namespace bake_sound
