#pragma once
// The pictures drawn from art recipes, and the recipes read from their files, kept for the rest of the process
// while keeping is on. Reading the recipes and drawing the sheets is most of what it costs to build a shop, a
// counter or a kitchen with no real picture files, and a test program puts the engine back to its first state
// before every test (the art library, the texture and frame caches go with it), so without this every test
// would read the recipes and draw the same sheets again. The test harness switches keeping on
// (engine::testing::Harness::reset); the game never does: its caches live as long as the run.
//
// What is kept is the premultiplied pixels a texture is made from, shared with the textures made from them
// (see Texture2D::SharedPixels), under a key naming what was drawn and at what scale ("sheet:Food@1"), together
// with the recipes' full content. A lookup answers only when that content is the same, so a recipe changed
// since (a test loading its own recipes under a shipped name) is drawn again. Drawing is deterministic, so a
// kept picture is exactly what drawing again would give. Placeholders are never kept: the art library counts
// them as it draws them. Static, one thread, not a singleton: an engine reset must not forget it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtRecipe.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ArtLibrary;

class KeptArt {
public:
    struct Picture {
        int pixelsWide = 0, pixelsHigh = 0;
        Texture2D::SharedPixels pixels;
    };

    // Keeping on or off from now on; turning it off forgets nothing (clear() does).
    static void setKeeping(bool keep);
    static bool isKeeping();
    // Forgets every kept picture, so the next use of each draws it again (tests that count the drawing).
    static void clear();
    // How many drawings are kept, and the bytes of their pixels.
    static size_t size();
    static size_t bytes();

    // The pictures of what `key` names drawn from `content`: the kept ones when keeping is on and they were
    // drawn from the same content, else the pictures `draw` makes, premultiplied (and kept when keeping is on).
    // Empty when `draw` gives nothing or an empty picture.
    static std::vector<Picture> picturesFor(const std::string& key, const std::string& content,
                                            const std::function<std::vector<Image>()>& draw);

    // One recipe drawn alone by the art library (a frame whose sheet is not loaded: "frame"), through
    // picturesFor.
    static std::vector<Picture> pictureOf(const std::string& kind, const ArtRecipe& recipe, ArtLibrary& art);

    // The recipes read from a folder whose files (names and text, in reading order) are `content`: those
    // parsed before from the same files when keeping is on, else what `parse` gives (kept when keeping is on
    // and `parse` reports every line clean, so a bad line is logged by every engine that reads it).
    using Recipes = std::shared_ptr<const std::vector<ArtRecipe>>;
    static Recipes recipesFor(const std::string& folder, const std::string& content,
                              const std::function<Recipes(bool& clean)>& parse);

    // The key of a drawing: what it is ("sheet", "frame", "picture"), its name and the scale it is drawn at.
    static std::string keyOf(const std::string& kind, const std::string& name, float scale);
    // Everything in the recipes that decides their pixels, in order, as one text to compare (their layers by
    // hash: ArtRecipeReadyForm::digestOf).
    static std::string contentOf(const std::vector<const ArtRecipe*>& recipes);
};

}  // namespace engine
