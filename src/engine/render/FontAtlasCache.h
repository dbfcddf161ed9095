#pragma once
// The shared font atlases. Labels ask here for the atlas of a TrueType face at a pixel size and outline
// width, or of a bitmap font file; every label showing the same font at the same size draws from the same
// pages. Static functions over one shared cache (a singleton, so the tests' reset empties it); an atlas stays
// while a label holds it, and purgeUnused() drops the rest.
#include <map>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/FontFNT.h"
#include "engine/render/FontTTF.h"

namespace engine {

class FontAtlasCache {
public:
    // The atlas of `face` at `pixelSize` (clamped to 1..512) with an outline of `outlinePixels`; nullptr
    // when the face cannot be opened.
    static FontTTF* getFontAtlasTTF(const FontFace& face, int pixelSize, int outlinePixels);
    // The atlas of a bitmap font file; nullptr when it is missing or broken.
    static FontFNT* getFontAtlasFNT(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    // Whether getFontAtlasFNT found no such file (not one there but broken). A file found missing is not looked
    // for again until purgeAll: every label made with a bitmap font that is not shipped asks for it.
    static bool isFntFileMissing(const std::string& fntFile);
    // Drops the atlases no label holds.
    static void purgeUnused();
    static void purgeAll();
    static size_t getAtlasCount();

    static constexpr int MAX_PIXEL_SIZE = 512;
};

}  // namespace engine
