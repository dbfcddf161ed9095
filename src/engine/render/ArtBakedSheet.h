#pragma once
// Recipe sheets and single pictures drawn ahead of time and kept on disk, so a scene loads its art as files
// instead of drawing it. The build draws every recipe at both asset scales into the resources (tools/bake-art:
// <resources>/Art/x1/ and x2/); the game draws what it finds nowhere (a recipe edited since the build, another
// scale) once and keeps it in its cache folder for the next run. Each drawing is a few PNG pages and a frame table
// that names the key it was drawn under: a hash of the recipes' content, the scale, the font files and the
// drawing code. A file whose key differs from the recipes loaded now, or that is damaged in any way, is not
// used: the recipes are drawn again, with one log line. Live recipe editing ($FORNALIA_ART_DIR) never reads
// or writes these files. SpriteFrameCache and TextureCache ask through sheetPages() and picturePages().
//
// The frame table is text, one statement a line:
//   fornalia baked art 1
//   key <16 hex digits>
//   page <width> <height>               (one line per page, in order; page i is "<stem>.<i>.png")
//   frame <page> <x> <y> <w> <h> <name> (one line per frame, in the sheet's order)
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ArtBakedSheet {
public:
    // Where each frame goes and each page's size in pixels, as ArtLibrary lays a sheet out.
    struct Layout {
        std::vector<ArtLibrary::BakedFrame> frames;
        std::vector<std::pair<int, int>> pageSizes;
    };

    // The pages of a recipe sheet at the library's scale: a baked file when a good one is found, else drawn
    // (and kept in the cache folder when the library may use baked art). Empty for an unknown sheet.
    static std::vector<Image> sheetPages(ArtLibrary& art, const std::string& sheetName);
    // The same for a single picture (one page holding the stored part of the picture).
    static std::vector<Image> picturePages(ArtLibrary& art, const ArtRecipe& recipe);

    // The same pages still to come: when a good frame table names them, each page decodes on the picture
    // decoder's thread (PageDecoder) and is a source a pending texture takes its pixels from. A page that turns
    // out damaged is read or drawn the usual way (sheetPages, picturePages) when it is taken. Empty when no
    // good table is found, or baked art is not used: then the caller loads the usual way at once.
    using PendingPages = std::vector<std::shared_ptr<Texture2D::PendingPixels>>;
    static PendingPages pendingPicturePages(ArtLibrary& art, const ArtRecipe& recipe);
    // The same for a sheet's pages, read only once asked for (PendingPixels::start, or taken) and read again each
    // time they are asked for after being taken: pages a scene may never show (Texture2D::createOnDemand).
    static PendingPages onDemandSheetPages(ArtLibrary& art, const std::string& sheetName, const Layout& layout);
    // One baked page read and decoded, `width` x `height` pixels, premultiplied; null when the file is missing,
    // too large, not a PNG of that size or damaged. Touches no engine state (the decoder's thread calls it).
    static Texture2D::SharedPixels decodePage(const std::string& path, int width, int height);

    // A sheet's pages or a picture drawn from the recipes at the library's scale, no file asked.
    static std::vector<Image> drawSheet(ArtLibrary& art, const std::string& sheetName);
    static std::vector<Image> drawPicture(ArtLibrary& art, const ArtRecipe& recipe);
    // What a sheet or picture is laid out as at the library's scale.
    static bool layoutOfSheet(ArtLibrary& art, const std::string& sheetName, Layout& out);
    static Layout layoutOfPicture(ArtLibrary& art, const ArtRecipe& recipe);
    // The key of a drawing of these recipes at this scale with the fonts and drawing code of this build.
    static std::string keyOf(const std::vector<const ArtRecipe*>& recipes, float scale);
    static std::string keyOf(const Layout& layout, float scale);
    // The file stem of a sheet ("sheet-UI Sprites") or picture ("picture-bg_counter"): the name with anything
    // but letters, digits, spaces, '_', '-', '#' and '+' replaced, and a hash added when something was.
    static std::string fileStem(const std::string& kind, const std::string& name);

    // The build's folder for a scale, "<resources>/Art/x<scale>/", and the cache folder
    // ($FORNALIA_HOME/cache/art/x<scale>/, else $XDG_CACHE_HOME/fornalia/art/..., else ~/.cache/fornalia/art/...).
    static std::string builtFolder(float scale);
    static std::string cacheFolder(float scale);

    // Writes the pages and the frame table under `stem` in `folder` (made when missing); the old table goes
    // first and the new one last, so an interrupted write leaves no table that names the wrong pages.
    static bool write(const std::string& folder, const std::string& stem, const std::string& key, const Layout& layout,
                      const std::vector<Image>& pages);
    // Reads the pages of a drawing laid out as `layout` under `key`. False when there is no table; false with
    // `problem` set when the table or a page is stale or damaged.
    static bool read(const std::string& folder, const std::string& stem, const std::string& key, const Layout& layout,
                     std::vector<Image>& pages, std::string& problem);
    // Whether the frame table in `folder` is exactly what this build writes for `layout` under `key`; false with
    // `problem` set when it is there but stale or damaged.
    static bool tableMatches(const std::string& folder, const std::string& stem, const std::string& key,
                             const Layout& layout, std::string& problem);
    // True when the table in `folder` names `key` (the build's test of what it must draw again).
    static bool tableNamesKey(const std::string& folder, const std::string& stem, const std::string& key);

    // A PNG of the picture, the same bytes for the same pixels: no time, no text, fixed compression.
    static std::vector<uint8_t> encodePng(const Image& image);
};

}  // namespace engine
