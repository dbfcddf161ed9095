#pragma once
// The one table from the font names the game uses to the font files this machine has. The game names its
// label fonts by file ("ChalkboardSE-Regular.fnt", "ChalkboardSE-Subtitle-ja.fnt", "ElMessiri-SemiBold.ttf")
// and its text-field fonts by family ("Arial"); none of those files ship, so each name maps onto a Debian
// font: DejaVu Sans (regular and bold) for Latin, Cyrillic and Greek, Noto Sans CJK in the face of the
// language for Chinese, Japanese and Korean, Noto Sans Arabic for Arabic. A name that is not in the table
// but is a font file among the resources is used as it is; anything else gets DejaVu Sans and one log line.
// Static functions only.
#include <string>
#include <vector>

namespace engine {

// One face of a font file (collections such as Noto Sans CJK hold several faces).
struct FontFace {
    std::string path;
    long index = 0;

    bool operator==(const FontFace& o) const { return path == o.path && index == o.index; }
    bool operator!=(const FontFace& o) const { return !(*this == o); }
};

class FontNames {
public:
    // The face a font name draws with (never empty; see above).
    static FontFace faceForName(const std::string& name);
    // True when the name is one of the game's names in the table (no log line, no file lookup).
    static bool isKnownName(const std::string& name);
    // Faces tried in order for a character the chosen face does not have (DejaVu Sans, Noto Sans Arabic,
    // Noto Sans CJK).
    static const std::vector<FontFace>& fallbackFaces();
    // The face unknown names fall back to.
    static FontFace defaultFace();
    // The colour emoji face, tried after every other (it has a single bitmap size, EMOJI_STRIKE pixels).
    static FontFace emojiFace();
    static constexpr int EMOJI_STRIKE = 109;
};

}  // namespace engine
