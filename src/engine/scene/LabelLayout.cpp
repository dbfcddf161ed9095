// Label: choosing the atlas, breaking the text into lines, aligning them, the overflow modes and the
// shaped right-to-left lines.
#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlasCache.h"
#include "engine/render/FontText.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"

namespace engine {

namespace label_layout_detail {

// Tolerance in points when widths and heights are compared with a limit, so a line that fills its
// box exactly is not wrapped or shrunk because of float rounding.
constexpr float EPSILON = 0.01f;
// Lower end of the shrink search and the factor used when no tried size fits, so the text can
// still overflow its box at this factor.
constexpr float SMALLEST_SHRINK = 0.05f;
// Each step halves the interval: twelve steps narrow 0.05..1 to about 0.0002, at the cost of one
// full line breaking per step.
constexpr int SHRINK_STEPS = 12;
// Applies to letters broken one by one; visualRuns turns a tab into a single space instead.
constexpr int TAB_SPACES = 4;

// Pixels per point. Zero and negative factors become 1 because baseScale divides by the result.
float contentScale() {
    float csf = Director::getInstance()->getContentScaleFactor();
    return csf > 0 ? csf : 1.0f;
}

enum class Direction { LTR, RTL, NEUTRAL };

// Digits count as left-to-right here, so visualRuns tests for digits itself before calling this
// wherever a number must not decide a direction.
Direction directionOf(char32_t c) {
    if (fonttext::isRightToLeft(c)) return Direction::RTL;
    if (fonttext::isLeftToRightLetter(c) || fonttext::isDigit(c)) return Direction::LTR;
    return Direction::NEUTRAL;
}

}  // namespace label_layout_detail

// --- the font ---------------------------------------------------------------------------------------------

bool Label::resolveFont() {
    // Dropped first because it belongs to the face being replaced. The bitmap branch returns
    // before resolveOutline, which leaves bitmap labels without an outline atlas.
    outlineAtlas_ = nullptr;
    if (type_ == LabelType::BMFONT && !bmFallback_) {
        atlas_ = FontAtlasCache::getFontAtlasFNT(bmFontPath_, bmImageOffset_);
        return atlas_ != nullptr;
    }
    FontFace face;
    float size = 0;
    switch (type_) {
    case LabelType::TTF:
        face = FontNames::faceForName(ttfConfig_.fontFilePath);
        size = ttfConfig_.fontSize;
        break;
    case LabelType::STRING_TEXTURE:
        face = FontNames::faceForName(systemFontName_);
        size = systemFontSize_;
        break;
    // Reached only when bmFallback_ is set, since a bitmap font that exists has already returned
    // above.
    case LabelType::BMFONT:
        face = FontNames::faceForName(bmFontPath_);
        size = getBMFontSize();
        break;
    }
    // The atlas is made at device pixels: 12 points at a content scale of 2 asks for 24 pixels. A
    // negative size counts as 0.
    int pixels = int(std::lround(std::max(size, 0.0f) * label_layout_detail::contentScale()));
    FontTTF* font = FontAtlasCache::getFontAtlasTTF(face, pixels, 0);
    // One retry with the default face, skipped when that was the face that just failed. If it
    // fails too, atlas_ ends up null and updateContent lays out no lines.
    if (!font && face != FontNames::defaultFace())
        font = FontAtlasCache::getFontAtlasTTF(FontNames::defaultFace(), pixels, 0);
    atlas_ = font;
    if (!font) return false;
    resolveOutline();
    return true;
}

void Label::resolveOutline() {
    auto* font = dynamic_cast<FontTTF*>(atlas_.get());
    if (!font || !outlineEnabled_ || outlineSize_ <= 0) {
        outlineAtlas_ = nullptr;
        return;
    }
    // The outline width is in points like the font size; the atlas draws it in its own pixels.
    float pointsPerPixel = baseScale();
    // With 12-point text in an atlas of nominal size 24, a pixel is half a point, so a 2-point
    // outline becomes 4 pixels. A very thin outline still gets one pixel.
    int outlinePixels = std::max(1, int(std::lround(float(outlineSize_) / std::max(pointsPerPixel, 1e-4f))));
    // updateContent comes through here on every layout that already has an atlas, so an outline
    // atlas with the same width, pixel size and face is kept.
    if (outlineAtlas_ && outlineAtlas_->getOutline() == outlinePixels &&
        outlineAtlas_->getPixelSize() == font->getPixelSize() && outlineAtlas_->getFace() == font->getFace())
        return;
    outlineAtlas_ = FontAtlasCache::getFontAtlasTTF(font->getFace(), font->getPixelSize(), outlinePixels);
}

// Turns atlas pixels into points: a 12-point label on an atlas of nominal size 24 gives 0.5. A
// size of zero or less falls back to one device pixel per atlas pixel. SHRINK is not included;
// updateContent multiplies it in.
float Label::baseScale() const {
    if (!atlas_ || atlas_->getNominalSize() <= 0) return 1.0f;
    float size = 0;
    switch (type_) {
    case LabelType::TTF: size = ttfConfig_.fontSize; break;
    case LabelType::STRING_TEXTURE: size = systemFontSize_; break;
    case LabelType::BMFONT: size = getBMFontSize(); break;
    }
    if (size <= 0) return 1.0f / label_layout_detail::contentScale();
    return size / atlas_->getNominalSize();
}

// A single right-to-left letter moves the whole label to the shaped path, its purely left-to-right
// lines included. Bitmap atlases never take that path.
bool Label::usesShaping() const {
    if (!dynamic_cast<FontTTF*>(atlas_.get())) return false;
    return std::any_of(text_.begin(), text_.end(), [](char32_t c) { return fonttext::isRightToLeft(c); });
}

// Zero means no limit to the callers. A width in the dimensions wins over maxLineWidth_.
float Label::wrapWidth() const {
    if (!wrapEnabled_) return 0;
    return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
}

float Label::lineHeightAt(float scale) const {
    if (lineHeight_ > 0) {
        float base = baseScale();
        // lineHeight_ is set for unshrunk text, so only the shrink part of the scale is applied:
        // 20 points at a shrink of 0.5 gives 10. lineSpacing_, by contrast, is not scaled.
        return base > 0 ? lineHeight_ * scale / base : lineHeight_;
    }
    return atlas_ ? atlas_->getLineHeight() * scale : 0.0f;
}

float Label::getLineHeight() const { return lineHeightAt(scale_); }

float Label::textHeight(float scale) const {
    size_t n = lines_.size();
    if (n == 0) return 0;
    // Spacing lies only between lines: three lines of 20 with a spacing of -2 are 56 high. The
    // lower bound keeps a strongly negative spacing from giving a negative height.
    return std::max(0.0f, float(n) * lineHeightAt(scale) + float(n - 1) * lineSpacing_);
}

bool Label::fitsBox(bool splitWord, float scale) const {
    using label_layout_detail::EPSILON;
    // Only SHRINK acts on a misfit, so the other modes report a fit at once and updateContent
    // keeps the base scale.
    if (overflow_ != Overflow::SHRINK) return true;
    if (dimensions_.height > 0 && textHeight(scale) > dimensions_.height + EPSILON) return false;
    if (dimensions_.width <= 0) return true;
    // Wrapped lines are held to the width by breaking, so the only sideways misfit looked for is a
    // word that had to be split. Without wrapping each line's width is compared instead.
    if (wrapEnabled_) return !splitWord;
    for (const Line& line : lines_)
        if (line.width > dimensions_.width + EPSILON) return false;
    return true;
}

// --- the whole layout ---------------------------------------------------------------------------------------

void Label::updateContent() {
    // An atlas already held is kept and only the outline is checked again, so a change of font has
    // to replace or clear atlas_ before this runs.
    if (!atlas_) resolveFont();
    else resolveOutline();
    shrinkScale_ = 1;
    if (!atlas_ || text_.empty()) {
        // Even with nothing to lay out, letters_ keeps one entry per code point, so a letter index
        // stays valid for both text_ and letters_.
        letters_.assign(text_.size(), Letter());
        for (size_t i = 0; i < text_.size(); ++i) letters_[i].c = text_[i];
        lines_.clear();
        shapedLines_.clear();
        shaped_ = false;
        textWidth_ = 0;
        scale_ = baseScale();
        float height = overflow_ == Overflow::RESIZE_HEIGHT ? 0.0f : dimensions_.height;
        setContentSize(Size(dimensions_.width, height));
        updateLetterSprites();
        return;
    }
    shaped_ = usesShaping();
    const float base = baseScale();
    // Both breakers rebuild letters_ and lines_ from scratch, so after several calls only the
    // result of the last one remains.
    auto breakAt = [this](float scale) { return shaped_ ? breakShapedLines(scale) : breakLines(scale); };
    if (!breakAt(base) && overflow_ == Overflow::SHRINK) {
        // The largest size that fits, found by halving the interval.
        float lo = label_layout_detail::SMALLEST_SHRINK, hi = 1.0f, best = lo;
        for (int step = 0; step < label_layout_detail::SHRINK_STEPS; ++step) {
            // hi is a factor that did not fit and lo one that did, or the floor. The first try is
            // 0.525; if it fits the next is 0.7625, otherwise 0.2875.
            float mid = (lo + hi) / 2;
            if (breakAt(base * mid)) {
                best = mid;
                lo = mid;
            } else {
                hi = mid;
            }
        }
        shrinkScale_ = best;
        // The last try may have been one that did not fit, so the lines are broken again at the
        // chosen factor before they are placed.
        breakAt(base * best);
    }
    // Must be set before applyClamp, which reads scale_ for line heights and letter advances.
    scale_ = base * shrinkScale_;
    placeLines(scale_);
    if (shaped_) {
        renderShapedLines(scale_);
    } else {
        shapedLines_.clear();
        // Outline pictures are made now, not in the middle of drawing.
        if (outlineAtlas_)
            for (const Letter& letter : letters_)
                if (letter.def) outlineAtlas_->getLetterDefinition(letter.c);
    }
    applyClamp();
    updateLetterSprites();
}

// --- breaking letters into lines ------------------------------------------------------------------------------

bool Label::breakLines(float scale) {
    using label_layout_detail::EPSILON;
    const size_t n = text_.size();
    letters_.assign(n, Letter());
    lines_.clear();
    FontAtlas* atlas = atlas_.get();
    const FontLetterDefinition* space = atlas->getLetterDefinition(U' ');
    std::vector<float> advance(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text_[i];
        letters_[i].c = c;
        // Line breaks and invisible controls keep a null definition and no advance: they hold
        // their index in letters_ but draw nothing and take no room.
        if (fonttext::isLineBreak(c) || fonttext::isInvisibleControl(c)) continue;
        if (c == U'\t') {
            // A tab has room but no picture: with a space 5 points wide it moves the pen by 20.
            advance[i] = space ? space->advance * scale * label_layout_detail::TAB_SPACES : 0;
            continue;
        }
        letters_[i].def = atlas->getLetterDefinition(c);
        if (letters_[i].def) advance[i] = letters_[i].def->advance * scale;
    }

    const float limit = wrapWidth();
    bool splitWord = false;
    Line current;
    // pen runs on over blanks and extra kerning, while inkEnd stops after the last visible letter.
    // inkEnd becomes the line's width, so trailing blanks do not shift centred or right-aligned
    // text.
    float pen = 0, inkEnd = 0;
    bool hasInk = false;
    char32_t previous = 0;
    auto kerning = [&](size_t i) {
        // No kerning at the start of a line, where endLine has reset previous, nor before a letter
        // without a definition.
        if (!previous || !letters_[i].def) return 0.0f;
        return atlas->getKerning(previous, text_[i]) * scale;
    };
    auto place = [&](size_t i) {
        Letter& letter = letters_[i];
        letter.line = int(lines_.size());
        letter.penX = pen + kerning(i);
        pen = letter.penX + advance[i];
        if (!fonttext::isBreakingSpace(letter.c) && advance[i] > 0) {
            inkEnd = pen;
            hasInk = true;
        } else if (!fonttext::isBreakingSpace(letter.c) && letter.def && letter.def->page >= 0) {
            inkEnd = std::max(inkEnd, pen);
            hasInk = true;
        }
        // Added after inkEnd is taken, so the extra after the last letter is not part of the
        // width: two letters of 10 with kerning 2 start at 0 and 12 and give a width of 22.
        pen += additionalKerning_;
        if (letter.def) previous = letter.c;
    };
    // A letter that takes no room where the line ends (blanks at a wrap, the line break itself).
    auto park = [&](size_t i) {
        letters_[i].line = int(lines_.size());
        letters_[i].penX = pen;
    };
    // nextFirst closes this line and opens the next, so the lines cover the text without gaps.
    // Letters take their line number from lines_.size(), so they must be placed or parked before
    // this call.
    auto endLine = [&](size_t nextFirst) {
        current.last = int(nextFirst);
        current.width = inkEnd;
        lines_.push_back(current);
        current = Line();
        current.first = int(nextFirst);
        pen = inkEnd = 0;
        hasInk = false;
        previous = 0;
    };
    // Measures a stretch without moving the pen. It leaves out the kerning before the first letter
    // and the extra room after the last; the caller adds those where blanks and word meet.
    auto width = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) {
            if (k > from && letters_[k].def && letters_[k - 1].def)
                w += atlas->getKerning(text_[k - 1], text_[k]) * scale;
            w += advance[k];
            if (k + 1 < to) w += additionalKerning_;
        }
        return w;
    };

    if (n == 0) return fitsBox(false, scale);
    size_t i = 0;
    while (true) {
        size_t end = i;
        while (end < n && !fonttext::isLineBreak(text_[end])) ++end;
        // One paragraph [i, end): units of leading blanks and a word; Chinese, Japanese and Korean letters
        // (and every letter when breaking without spaces) are words of their own.
        size_t k = i;
        while (k < end) {
            size_t unitStart = k;
            while (k < end && fonttext::isBreakingSpace(text_[k])) ++k;
            size_t wordStart = k;
            if (k < end) {
                if (lineBreakWithoutSpace_ || fonttext::isCJK(text_[k])) {
                    ++k;
                } else {
                    while (k < end && !fonttext::isBreakingSpace(text_[k]) && !fonttext::isCJK(text_[k])) ++k;
                }
            }
            float blanks = width(unitStart, wordStart) + (wordStart > unitStart ? additionalKerning_ : 0.0f);
            float word = width(wordStart, k);
            float joint = (wordStart < k && unitStart < k) ? kerning(unitStart) : 0.0f;
            // With a limit of 100, the pen at 70, a blank of 5 and a word of 30, the sum of 105
            // wraps. hasInk keeps the first word of a line from leaving an empty line above it,
            // and blanks with no word after them never wrap.
            if (limit > 0 && hasInk && wordStart < k && pen + joint + blanks + word > limit + EPSILON) {
                // The blanks stay on the line being ended, so the word starts the next one at its
                // left edge.
                for (size_t s = unitStart; s < wordStart; ++s) park(s);
                endLine(wordStart);
            } else {
                for (size_t s = unitStart; s < wordStart; ++s) place(s);
            }
            if (limit > 0 && word > limit + EPSILON) {
                // A word wider than the line: split it between letters.
                for (size_t s = wordStart; s < k; ++s) {
                    // With a limit of 50 and letters of 20, two letters fit and the third would
                    // end at 60, so it starts a new line. Because of hasInk, a letter wider than
                    // the limit still gets a line instead of being pushed on endlessly.
                    if (hasInk && pen + kerning(s) + advance[s] > limit + EPSILON) {
                        endLine(s);
                        splitWord = true;
                    }
                    place(s);
                }
            } else {
                for (size_t s = wordStart; s < k; ++s) place(s);
            }
        }
        if (end >= n) {
            endLine(n);
            break;
        }
        // The break character belongs to the line it ends, so "ab" and a line break form the line
        // [0, 3), followed by an empty line [3, 3).
        park(end);
        endLine(end + 1);
        i = end + 1;
        if (i == n) {  // a break at the very end starts one more, empty line
            endLine(n);
            break;
        }
    }
    return fitsBox(splitWord, scale);
}

// --- placing lines in the label ------------------------------------------------------------------------------

void Label::placeLines(float scale) {
    textWidth_ = 0;
    for (const Line& line : lines_) textWidth_ = std::max(textWidth_, line.width);
    const float lineHeight = lineHeightAt(scale);
    const float textH = textHeight(scale);
    const bool boxHeight = dimensions_.height > 0 && overflow_ != Overflow::RESIZE_HEIGHT;
    // Without a width in the dimensions the widest line sets the box, so a label limited only by
    // maxLineWidth_ can come out narrower than that limit.
    const float width = dimensions_.width > 0 ? dimensions_.width : textWidth_;
    const float height = boxHeight ? dimensions_.height : textH;
    float top = height;
    if (boxHeight) {
        // Heights grow upwards and top is the upper edge of the first line: in a box of 100, text
        // 40 high starts at 70 when centred and at 40 at the bottom. Text taller than the box
        // sticks out evenly on both sides when centred.
        if (vAlignment_ == TextVAlignment::CENTER) top = (height + textH) / 2;
        else if (vAlignment_ == TextVAlignment::BOTTOM) top = textH;
    }
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        line.top = top - float(k) * (lineHeight + lineSpacing_);
        line.x = 0;
        if (hAlignment_ == TextHAlignment::CENTER) line.x = (width - line.width) / 2;
        else if (hAlignment_ == TextHAlignment::RIGHT) line.x = width - line.width;
    }
    for (Letter& letter : letters_) {
        letter.quad = Rect();
        // Letters without a picture keep the empty quad set above.
        if (!letter.def || letter.def->page < 0 || letter.line < 0 || letter.line >= int(lines_.size())) continue;
        const Line& line = lines_[size_t(letter.line)];
        const FontLetterDefinition& def = *letter.def;
        float w = def.rect.size.width * scale, h = def.rect.size.height * scale;
        float x = line.x + letter.penX + def.offsetX * scale;
        // offsetY counts down from the top of the line while the quad is given by its lower edge:
        // at scale 1, a line top of 100, an offset of 4 and a height of 12 give y = 84.
        float y = line.top - def.offsetY * scale - h;
        letter.quad = Rect(x, y, w, h);
    }
    setContentSize(Size(width, height));
}

void Label::applyClamp() {
    for (Line& line : lines_) line.clamped = false;
    for (Letter& letter : letters_) letter.clamped = false;
    if (overflow_ != Overflow::CLAMP) return;
    // Half a point may stick out before a line or letter is cut away.
    const float slack = 0.5f;
    const float lineHeight = lineHeightAt(scale_);
    if (dimensions_.height > 0)
        for (Line& line : lines_)
            line.clamped = line.top - lineHeight < -slack || line.top > dimensions_.height + slack;
    for (Letter& letter : letters_) {
        if (letter.line < 0 || letter.line >= int(lines_.size())) continue;
        const Line& line = lines_[size_t(letter.line)];
        if (line.clamped) {
            // Shaped labels have no letter definitions, so their letters are cut only through this
            // branch, a whole line at a time.
            letter.clamped = true;
        } else if (dimensions_.width > 0 && letter.def) {
            // Letters that run past the box's sides are cut away whole.
            float left = line.x + letter.penX, right = left + letter.def->advance * scale_;
            letter.clamped = left < -slack || right > dimensions_.width + slack;
        }
    }
}

// --- right-to-left lines ---------------------------------------------------------------------------------------

std::vector<std::pair<std::u32string, bool>> Label::visualRuns(int first, int last) const {
    using label_layout_detail::Direction;
    std::vector<std::pair<std::u32string, bool>> runs;
    while (last > first &&
           (fonttext::isBreakingSpace(text_[size_t(last - 1)]) || fonttext::isLineBreak(text_[size_t(last - 1)])))
        --last;
    // A line of blanks only gives no runs, hence zero width and no picture.
    if (last <= first) return runs;
    // The paragraph's direction is that of its first strong letter (left to right when it has none).
    int paragraphStart = first;
    while (paragraphStart > 0 && !fonttext::isLineBreak(text_[size_t(paragraphStart - 1)])) --paragraphStart;
    // Taken from the whole paragraph and not just this line, so a wrapped line that begins with a
    // Latin word inside an Arabic paragraph is still ordered right to left.
    Direction paragraph = Direction::LTR;
    for (size_t k = size_t(paragraphStart); k < text_.size() && !fonttext::isLineBreak(text_[k]); ++k) {
        // Without this skip a paragraph that opens with a number before Hebrew text would count as
        // left-to-right, as directionOf treats digits that way.
        if (fonttext::isDigit(text_[k])) continue;
        Direction d = label_layout_detail::directionOf(text_[k]);
        if (d != Direction::NEUTRAL) {
            paragraph = d;
            break;
        }
    }
    // A reduced form of the usual bidirectional rules: letters are left-to-right or right-to-left; a number
    // joins left-to-right text when the letter before it is left-to-right, otherwise it stays a number
    // (drawn left to right, but placed like right-to-left text); blanks and punctuation between two
    // sides of the same direction take it, elsewhere the paragraph's.
    enum Kind { L, R, NUMBER, NEUTRAL };
    const size_t count = size_t(last - first);
    std::vector<Kind> kinds(count);
    Kind lastStrong = paragraph == Direction::RTL ? R : L;
    for (size_t k = 0; k < count; ++k) {
        char32_t c = text_[size_t(first) + k];
        if (fonttext::isDigit(c)) {
            // Numbers leave lastStrong unchanged: in "abc 12 34" both numbers join the Latin text,
            // while after a Hebrew word both stay numbers.
            kinds[k] = lastStrong == L ? L : NUMBER;
        } else {
            Direction d = label_layout_detail::directionOf(c);
            kinds[k] = d == Direction::RTL ? R : d == Direction::LTR ? L : NEUTRAL;
            if (kinds[k] != NEUTRAL) lastStrong = kinds[k];
        }
    }
    auto sideOf = [](Kind kind) { return kind == L ? L : R; };  // numbers count as right-to-left here
    for (size_t k = 0; k < count; ++k) {
        if (kinds[k] != NEUTRAL) continue;
        // The paragraph's direction stands in where the line has no letter on one side. Neutrals
        // settled earlier in this loop count as the side before, which gives a whole stretch of
        // blanks and punctuation the same kind.
        Kind before = paragraph == Direction::RTL ? R : L, after = before;
        for (size_t b = k; b-- > 0;)
            if (kinds[b] != NEUTRAL) {
                before = sideOf(kinds[b]);
                break;
            }
        for (size_t a = k + 1; a < count; ++a)
            if (kinds[a] != NEUTRAL) {
                after = sideOf(kinds[a]);
                break;
            }
        kinds[k] = before == after ? before : (paragraph == Direction::RTL ? R : L);
    }
    std::vector<Kind> runKinds;
    for (size_t k = 0; k < count; ++k) {
        char32_t c = text_[size_t(first) + k];
        if (fonttext::isInvisibleControl(c)) continue;
        if (runs.empty() || runKinds.back() != kinds[k]) {
            // The flag is true only for right-to-left letters. A number run is passed on as left
            // to right, so its digits keep their order although the run itself is moved below.
            runs.emplace_back(std::u32string(), kinds[k] == R);
            runKinds.push_back(kinds[k]);
        }
        runs.back().first.push_back(c == U'\t' ? U' ' : c);
    }
    // Every stretch of runs that is not plain left-to-right text reads from right to left: reverse the
    // order of its runs (in a right-to-left paragraph that is all of them).
    for (size_t k = 0; k < runs.size();) {
        // In a left-to-right paragraph, runs of Latin, Hebrew, number, Latin become Latin, number,
        // Hebrew, Latin: only the middle stretch is turned round.
        if (paragraph == Direction::LTR && runKinds[k] == L) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < runs.size() && (paragraph == Direction::RTL || runKinds[end] != L)) ++end;
        std::reverse(runs.begin() + long(k), runs.begin() + long(end));
        k = end;
    }
    return runs;
}

// The result is in atlas pixels; breakShapedLines multiplies it by the scale.
float Label::measureShapedLine(int first, int last) {
    auto* font = dynamic_cast<FontTTF*>(atlas_.get());
    if (!font) return 0;
    float width = 0;
    for (const auto& run : visualRuns(first, last)) width += float(font->measureRun(run.first, run.second));
    return width;
}

bool Label::breakShapedLines(float scale) {
    using label_layout_detail::EPSILON;
    auto* font = dynamic_cast<FontTTF*>(atlas_.get());
    const size_t n = text_.size();
    // Definitions stay null on this path, so placeLines gives these letters empty quads and the
    // text is drawn from line pictures.
    letters_.assign(n, Letter());
    lines_.clear();
    for (size_t i = 0; i < n; ++i) letters_[i].c = text_[i];
    if (!font || n == 0) return fitsBox(false, scale);
    const float limit = wrapWidth();
    bool splitWord = false;
    auto runWidth = [&](size_t from, size_t to) {
        if (from >= to) return 0.0f;
        std::u32string run(text_.begin() + long(from), text_.begin() + long(to));
        // A word is measured as one run, right-to-left if it holds any such letter. This only
        // steers the wrapping; the final line width comes from measureShapedLine, which splits
        // mixed text into its real runs.
        bool rtl = std::any_of(run.begin(), run.end(), [](char32_t c) { return fonttext::isRightToLeft(c); });
        return float(font->measureRun(run, rtl)) * scale;
    };
    Line current;
    float pen = 0;
    bool hasInk = false;
    // last is where measuring stops and nextFirst where the next line begins: blanks at a wrap and
    // the line break lie between them, belonging to the ended line without adding to its width.
    auto endLine = [&](size_t last, size_t nextFirst) {
        current.last = int(nextFirst);
        current.width = measureShapedLine(current.first, int(last)) * scale;
        for (int k = current.first; k < current.last; ++k) letters_[size_t(k)].line = int(lines_.size());
        lines_.push_back(current);
        current = Line();
        current.first = int(nextFirst);
        pen = 0;
        hasInk = false;
    };
    size_t i = 0;
    while (true) {
        size_t end = i;
        while (end < n && !fonttext::isLineBreak(text_[end])) ++end;
        size_t k = i;
        while (k < end) {
            size_t unitStart = k;
            while (k < end && fonttext::isBreakingSpace(text_[k])) ++k;
            size_t wordStart = k;
            while (k < end && !fonttext::isBreakingSpace(text_[k])) ++k;
            float blanks = runWidth(unitStart, wordStart), word = runWidth(wordStart, k);
            if (limit > 0 && hasInk && wordStart < k && pen + blanks + word > limit + EPSILON) {
                endLine(unitStart, wordStart);
                blanks = 0;
            }
            // Shaped words are never split: a word wider than the line overflows it.
            if (limit > 0 && word > limit + EPSILON) splitWord = true;
            pen += blanks + word;
            if (wordStart < k) hasInk = true;
        }
        if (end >= n) {
            endLine(n, n);
            break;
        }
        endLine(end, end + 1);
        i = end + 1;
        if (i == n) {
            endLine(n, n);
            break;
        }
    }
    return fitsBox(splitWord, scale);
}

bool Label::renderShapedPicture(FontTTF* font, const std::vector<std::pair<std::u32string, bool>>& runs,
                                RefPtr<Texture2D>& texture, Rect& bounds) {
    struct Piece {
        Image image;
        int left = 0, top = 0;
    };
    std::vector<Piece> pieces;
    // The extremes start at zero, so the picture always reaches from the pen start and line top,
    // and the bounds have a left and top of zero or less.
    int cursor = 0, minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
    for (const auto& run : runs) {
        Piece piece;
        int penX = 0, lineTop = 0;
        int advance = font->measureRun(run.first, run.second);
        if (font->renderRun(run.first, run.second, piece.image, penX, lineTop)) {
            // penX is where the pen start lies inside the run's image: with the cursor at 30 and
            // penX 2, the image begins at 28.
            piece.left = cursor - penX;
            piece.top = -lineTop;
            minLeft = std::min(minLeft, piece.left);
            minTop = std::min(minTop, piece.top);
            maxRight = std::max(maxRight, piece.left + piece.image.getWidth());
            maxBottom = std::max(maxBottom, piece.top + piece.image.getHeight());
            pieces.push_back(std::move(piece));
        }
        // Advances even when the run gave no picture, so a run of blanks still keeps its
        // neighbours apart.
        cursor += advance;
    }
    if (pieces.empty() || maxRight <= minLeft || maxBottom <= minTop) {
        texture = nullptr;
        return false;
    }
    Image picture(maxRight - minLeft, maxBottom - minTop);
    // Runs are white; where their pictures overlap the stronger coverage wins.
    for (const Piece& piece : pieces) {
        // Neither offset can be negative, because minLeft and minTop are the smallest over all
        // pieces, and the maxima make the picture large enough for each of them.
        int ox = piece.left - minLeft, oy = piece.top - minTop;
        for (int y = 0; y < piece.image.getHeight(); ++y) {
            const uint8_t* src = piece.image.data() + size_t(y) * size_t(piece.image.getWidth()) * 4;
            uint8_t* dst = picture.data() + (size_t(oy + y) * size_t(picture.getWidth()) + size_t(ox)) * 4;
            for (int x = 0; x < piece.image.getWidth(); ++x, src += 4, dst += 4) {
                dst[0] = dst[1] = dst[2] = 255;
                dst[3] = std::max(dst[3], src[3]);
            }
        }
    }
    texture = Texture2D::createWithImage(picture);
    bounds = Rect(float(minLeft), float(minTop), float(picture.getWidth()), float(picture.getHeight()));
    return texture != nullptr;
}

void Label::renderShapedLines(float scale) {
    auto* font = dynamic_cast<FontTTF*>(atlas_.get());
    std::vector<ShapedLine> previous;
    // The pictures of the last layout stay alive here while lines are matched by text and fonts.
    // They are in atlas pixels, so a new scale, alignment or position needs only new quads.
    previous.swap(shapedLines_);
    shapedLines_.resize(lines_.size());
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        ShapedLine& shaped = shapedLines_[k];
        shaped.key.assign(text_.begin() + line.first, text_.begin() + line.last);
        shaped.fillFont = font;
        shaped.outlineFont = outlineAtlas_.get();
        auto reused = std::find_if(previous.begin(), previous.end(), [&](const ShapedLine& old) {
            return old.key == shaped.key && old.fillFont == shaped.fillFont && old.outlineFont == shaped.outlineFont;
        });
        if (reused != previous.end()) {
            // Copied, not moved, so several lines with the same text can share one old picture.
            shaped.fill = reused->fill;
            shaped.outline = reused->outline;
            shaped.fillBounds = reused->fillBounds;
            shaped.outlineBounds = reused->outlineBounds;
        } else if (font) {
            auto runs = visualRuns(line.first, line.last);
            renderShapedPicture(font, runs, shaped.fill, shaped.fillBounds);
            if (outlineAtlas_) renderShapedPicture(outlineAtlas_.get(), runs, shaped.outline, shaped.outlineBounds);
        }
        auto toQuad = [&](const Rect& b) {
            // Bounds count down from the line top while the label's heights grow upwards. With a
            // line top of 100, a minimum of -2, a height of 20 and a scale of 0.5, the quad
            // reaches from 91 to 101.
            float top = line.top - b.getMinY() * scale;
            return Rect(line.x + b.getMinX() * scale, top - b.size.height * scale, b.size.width * scale,
                        b.size.height * scale);
        };
        shaped.fillQuad = toQuad(shaped.fillBounds);
        shaped.outlineQuad = toQuad(shaped.outlineBounds);
    }
}

}  // namespace engine
