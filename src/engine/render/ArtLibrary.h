#pragma once
// The game's stand-in pictures. Every sheet, frame and single picture the game asks for that is not shipped
// as a real file is drawn here from a recipe in assets/art/*.csv (format in assets/art/README.md). The library
// reads all recipe files on first use, answers which sheet defines a frame, draws frames, whole sheets (packed
// into atlas pages) and pictures at the asset set's scale (1 for HD, 2 for HDR), and draws the placeholder
// shown for names that no recipe defines. One instance; SpriteFrameCache and the texture loading use it.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/render/ArtRecipe.h"
#include "engine/render/Image.h"

namespace engine {

class ArtRecipeParser;

class ArtLibrary : public Singleton<ArtLibrary> {
public:
    // Pixels per point of everything drawn from now on: 1 for the HD set, 2 for HDR.
    void setScale(float scale);
    float getScale() const { return scale_; }

    // Where the recipe files are read from: $FORNALIA_ART_DIR, else $FORNALIA_SOURCE_DIR/assets/art, else (a
    // development run, not an installed game) the first assets/art found walking up from the executable's
    // folder. "" when there is none: then the recipes come from the baked art's own pack (recipePackPath()).
    const std::string& getArtDirectory();
    // The recipes the build drew the baked art from, packed by the bake into one file of the resources, so an
    // installed game needs no recipe folder: <resources>/Art/recipes.pack.
    static std::string recipePackPath();
    // The recipes' ready form the bake writes beside the pack: <resources>/Art/recipes.ready (ArtRecipeReadyForm).
    // A launch reads the recipes from it instead of parsing their text whenever it was made from that text.
    static std::string readyFormPath();
    // Writes every recipe file of `directory` into one pack at `packPath` (the build's bake), and their ready form
    // beside it when every line parses; false on failure.
    static bool writeRecipePack(const std::string& directory, const std::string& packPath);
    // Points the library at another recipe folder; the recipes are read again on next use.
    void setArtDirectory(const std::string& directory);
    // Starts reading the recipe files on a worker thread (the launch does it while the window opens); the first
    // question about a recipe waits for it. Nothing when the recipes are read already or a read is under way.
    void loadAhead();
    // Replaces every loaded recipe with those in `text` (tests and tools; `origin` names it in log lines).
    void loadRecipesFromText(const std::string& text, const std::string& origin = "recipes");

    // The frame recipe of that name (also tried with ".png" added or removed); nullptr when none.
    const ArtRecipe* findFrame(const std::string& frameName);
    // The recipe of a single picture file; ".png", ".ccz" and ".pvr.ccz" names resolve alike.
    const ArtRecipe* findPicture(const std::string& fileName);
    // The recipe sheet that serves a sheet file as the game names it ("UI Sprites#0.ccz" -> "UI Sprites",
    // "Demo.plist" -> "Demo"); "" when no recipe sheet matches.
    std::string sheetForFile(const std::string& sheetFile);
    std::vector<const ArtRecipe*> framesOfSheet(const std::string& sheetName);
    // Every recipe sheet's name and every single picture's recipe, in name order (the build's art baking).
    std::vector<std::string> sheetNames();
    std::vector<const ArtRecipe*> pictures();
    // True when the recipes were read from a folder other than $FORNALIA_ART_DIR: only then may a drawing
    // kept on disk stand in for drawing them (live recipe editing always draws).
    bool mayUseBakedArt();

    // How many frames and pictures the rasteriser has drawn since the library was made: the proof that a
    // sheet came from a file, not from its recipes.
    long getDrawCount() const { return drawCount_; }

    // A recipe's layers: its own, or those it left in the ready form it was read from, read back (none, with a
    // log line, when that file no longer holds them).
    std::vector<ArtLayer> layersOf(const ArtRecipe& recipe);
    // Draws the stored (trimmed) part of a frame or picture at the current scale.
    void renderRecipe(const ArtRecipe& recipe, Image& out);
    // Draws a single picture file defined only as a recipe; false when no recipe defines it.
    bool renderImage(const std::string& fileName, Image& out);
    // The stand-in for a name defined nowhere: a rounded box in a colour taken from the name, with a short
    // caption. Its size in points is placeholderSize().
    void renderPlaceholder(const std::string& name, Image& out);
    static Size placeholderSize() { return Size(64, 64); }
    // The names drawn as placeholders so far, in order (each once per frame cache): a play test's proof that
    // every picture on its path has a recipe.
    const std::vector<std::string>& getPlaceholderNames() const { return placeholderNames_; }

    // A sheet drawn into atlas pages. Rectangles, offsets and sizes are in pixels at the current scale; the
    // offset is the stored part's centre minus the canvas centre, y pointing up.
    struct BakedFrame {
        const ArtRecipe* recipe = nullptr;
        int page = 0;
        Rect rectInPixels;
        Vec2 offsetInPixels;
        Size originalSizeInPixels;
    };
    struct BakedSheet {
        std::vector<Image> pages;
        std::vector<BakedFrame> frames;
    };
    // Draws every frame of the sheet into pages of at most 2048x2048 (2 px apart); false for an unknown sheet.
    bool bakeSheet(const std::string& sheetName, BakedSheet& out);
    // Where bakeSheet puts every frame, and each page's width and height in pixels, without drawing anything;
    // false for an unknown sheet.
    bool layoutSheet(const std::string& sheetName, std::vector<BakedFrame>& frames,
                     std::vector<std::pair<int, int>>& pageSizes);
    // The pixel geometry of one frame at the current scale, as bakeSheet reports it (page and rect origin 0).
    BakedFrame measure(const ArtRecipe& recipe) const;

private:
    friend class Singleton<ArtLibrary>;
    ArtLibrary() = default;
    ~ArtLibrary();

    // What reading a recipe folder gives: each file's name and text, all of it as one content (what KeptArt
    // compares), and once parsed the recipes with the lines skipped as malformed, not yet logged.
    struct RecipeFolder {
        std::string directory;
        std::vector<std::pair<std::string, std::string>> texts;
        std::string content;
        std::shared_ptr<std::vector<ArtRecipe>> recipes;  // null until parsed
        bool clean = true;
        std::vector<std::string> skippedLines;
        // Read from a pack whose files are still only in `content` (texts split when they are parsed).
        bool packed = false;
    };
    // Reads every recipe file in `directory`, and parses them when `parse` is set; touches nothing shared, so
    // it may run on a worker.
    // Parsing takes the ready form at `readyPath` instead when it was made from the same text.
    static RecipeFolder readRecipeFolder(const std::string& directory, bool parse, const std::string& readyPath);
    static void parseRecipeFolder(RecipeFolder& folder, ArtRecipeParser& parser);
    // The folder a pack was made from, read back (its files left in `content`); nothing when the pack is
    // missing, empty or damaged.
    static RecipeFolder readRecipePack(const std::string& packPath);
    // Checks a pack's content file by file, adding each (name, text) to `texts` when given; false when damaged.
    static bool splitRecipePack(const std::string& content, std::vector<std::pair<std::string, std::string>>* texts);

    // The layers to draw a recipe with: its own, or read back into `readBack`.
    const std::vector<ArtLayer>& layersToDraw(const ArtRecipe& recipe, std::vector<ArtLayer>& readBack);
    void ensureLoaded();
    void loadFromDirectory();
    // Waits for a read ahead still running and forgets it (its folder or its files are no longer wanted).
    void dropReadAhead();
    void index();
    static std::string findArtDirectory();

    float scale_ = 1;
    long drawCount_ = 0;
    bool fromDirectory_ = false;
    bool directoryChosen_ = false;
    bool loaded_ = false;
    std::string directory_;
    // Shared with KeptArt while a test program keeps the recipes it read; never changed once made.
    std::shared_ptr<const std::vector<ArtRecipe>> recipes_ = std::make_shared<const std::vector<ArtRecipe>>();
    std::vector<std::string> placeholderNames_;
    std::unordered_map<std::string, size_t> frames_;
    std::unordered_map<std::string, size_t> pictures_;
    std::map<std::string, std::vector<size_t>> sheets_;
    std::future<RecipeFolder> readAhead_;
};

}  // namespace engine
