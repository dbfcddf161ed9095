#pragma once
// Fits text that a table or the player fills in (a name, a count, a price, a date) into the box its screen
// gives it. The screen sets the label up as it likes (font, colour, size, alignment) and then hands it here
// with the box: the text is shrunk until it fits, but never under the smallest size a player reads at
// 1366x768; text that still does not fit wraps onto more lines where the box is tall enough for them, and what
// is left over is cut with an ellipsis. Labels of every screen share this, so a long name in another language
// or a big count reads the same everywhere.
#include "engine/base/Geometry.h"

namespace engine {
class Label;
}

class TextFit {
public:
    // The smallest text a player reads, in points of a 768-point-high screen.
    static constexpr float kSmallestReadable = 12.0f;
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";

    // Fits the label's text into `box` (in the label's parent's points, as the label is scaled now). A box with
    // no height leaves the height free. `wantedSize` is the size the screen made the text at; a label refitted
    // whenever its text changes (a countdown) passes it, so a shorter text grows back instead of keeping the
    // size a longer one was shrunk to. With none given the fit starts from the label's size now.
    static void fit(engine::Label* label, const engine::Size& box, float wantedSize = 0);
    // A label that wraps at its max line width takes the narrowest width at which it keeps its number of rows,
    // so its last row is not left with a word or two and the label is no wider than its text needs. A label
    // that does not wrap is left as it is.
    static void balanceRows(engine::Label* label);
    // Raises the label's text to the smallest readable size where it is drawn smaller.
    static void keepReadable(engine::Label* label);
    // The label's font size, whatever its font.
    static float fontSize(const engine::Label* label);
    static void setFontSize(engine::Label* label, float size);
    // How much the label is scaled on screen, up and down (its own scale and its parents').
    static float screenScale(const engine::Label* label);
};
