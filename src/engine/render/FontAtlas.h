#pragma once
// The letters of one font at one size, as pictures in one or more texture pages. Labels ask for a letter by
// code point; the atlas makes it on first use (a TrueType font renders it, a bitmap font looks it up in its
// table) and keeps it for every label that shares the atlas, so a screen full of text draws from a handful
// of textures. Atlases are shared through FontAtlasCache and retained by the labels that use them.
//
// Everything here is in the atlas's own pixels; labels scale to points. Pages that letters are packed into
// keep their CPU picture, so new letters can be added at any time and the texture is refreshed the next
// time a label asks for it (also after the graphics context was made anew).
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Where a letter's picture is and how it sits on the line.
struct FontLetterDefinition {
    int page = -1;          // -1: nothing to draw (a blank), only the advance counts
    Rect rect;              // in the page's pixels, top-left origin
    float offsetX = 0;      // from the pen to the picture's left edge
    float offsetY = 0;      // from the top of the line down to the picture's top edge
    float advance = 0;      // pen movement after the letter
    bool coloured = false;  // a colour picture (emoji): drawn untinted, only faded by the opacity
};

class FontAtlas : public Ref {
public:
    ~FontAtlas() override;

    // The letter for a code point, made on first use; nullptr when the font cannot show it.
    const FontLetterDefinition* getLetterDefinition(char32_t c);
    // Extra pen movement between two neighbouring letters (negative pulls them together).
    virtual float getKerning(char32_t previous, char32_t current) { return 0; }

    // Distance from one baseline to the next.
    float getLineHeight() const { return lineHeight_; }
    // Distance from the top of a line down to its baseline.
    float getBaseline() const { return baseline_; }
    // The size the letters were drawn at (pixel size of a TrueType font, the size a bitmap font declares).
    float getNominalSize() const { return nominalSize_; }

    int getPageCount() const { return static_cast<int>(pages_.size()); }
    // The page's texture, brought up to date with letters added since the last call.
    Texture2D* getPageTexture(int page);
    // The page's size in pixels (texture coordinates divide by it).
    int getPageWidth(int page) const;
    int getPageHeight(int page) const;

protected:
    FontAtlas() = default;
    // Fills `out` for `c`; false when the font has no such letter.
    virtual bool makeLetter(char32_t c, FontLetterDefinition& out) = 0;
    // Copies a picture (straight alpha) into a packed page with a blank border; false when it can never fit.
    bool packPicture(const Image& picture, int& page, Rect& rect);
    // A page taken as it is (the picture of a bitmap font).
    void addFixedPage(Texture2D* texture);

    float lineHeight_ = 0, baseline_ = 0, nominalSize_ = 0;

private:
    struct Page {
        RefPtr<Texture2D> texture;
        bool packed = false;
        Image image;         // packed pages: the CPU picture letters are added to
        bool dirty = false;  // packed pages: letters added since the texture was made
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t generation = 0;  // device generation the texture was last made for
    };
    bool placeOnPage(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> pages_;
    std::unordered_map<char32_t, FontLetterDefinition> letters_;
    std::unordered_set<char32_t> missing_;
};

}  // namespace engine
