/*
 * Turns recipe text into indexed recipes and those into pixels. Questions about recipes go through
 * ensureLoaded, which on first use takes the read-ahead result, a folder or the baked pack, lets
 * KeptArt settle which parsed recipes to hold, and has index() build the name tables. Those tables
 * store positions in recipes_, so the two are replaced together, and the recipe pointers handed
 * out last only as long as that vector does. Drawing starts with measure, which fixes the pixel
 * geometry at the current scale; renderRecipe and bakeSheet then paint the layers through
 * ArtCanvas, and bakeSheet first has layoutSheet place the frames on pages. Only the folder read
 * runs on a worker, and it works on its own RecipeFolder.
 */
#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ArtAtlasPacker.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/ArtRecipeParser.h"
#include "engine/render/ArtRecipeReadyForm.h"
#include "engine/render/KeptArt.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace art_library_detail {

// Pages are at most this many points on a side (pixels at the HD scale): a page reaches the graphics card in
// one go, so a small page keeps the frame that takes it in short; a frame larger than this gets a page of its own.
constexpr int kMaxAtlasPoints = 1024;
// Counted in pixels at every scale, unlike the page limit above, which layoutSheet multiplies by
// the scale.
constexpr int kAtlasPadding = 2;

// The length test has to come first: with a tail longer than the string the subtraction would wrap
// round and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "bg_counter.png", "bg_counter.ccz" and "bg_counter.pvr.ccz" all name the picture "bg_counter".
std::string pictureKey(const std::string& fileName) {
    // The first match wins, so ".pvr.ccz" must stand before ".ccz"; otherwise "bg_counter.pvr.ccz"
    // would become "bg_counter.pvr". One ending is removed at most, and a folder in front of the
    // name stays.
    for (const char* ext : {".pvr.ccz", ".png", ".ccz", ".jpg", ".jpeg", ".plist"}) {
        if (endsWith(fileName, ext)) return fileName.substr(0, fileName.size() - std::string(ext).size());
    }
    return fileName;
}

// Only '/' separates folders; a path that ends in one gives an empty name.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a: a stable colour per name, the same on every run.
uint32_t hashName(const std::string& name) {
    uint32_t h = 2166136261u;
    // Taken as unsigned char so that bytes above 127, as in UTF-8 names, hash alike whether or not
    // plain char is signed.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Expects a hue from 0 up to but not including 360, with s and v between 0 and 1. For (120, 0.35,
// 0.93), c is 0.3255, x is 0 and m is 0.6045; the third branch sets g to c, which gives the green
// (0.6045, 0.93, 0.6045).
ArtColor fromHsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

}  // namespace art_library_detail

// Zero, a negative number and NaN all fail the test and become 1. The recipes are kept in points,
// so a new scale needs no reload, but geometry measured earlier is still in the old pixels.
void ArtLibrary::setScale(float scale) { scale_ = scale > 0 ? scale : 1; }

std::string ArtLibrary::findArtDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Taken as given, without checking that the folder exists; a wrong path shows up later as the
    // log line about finding no recipe files.
    if (const char* dir = std::getenv("FORNALIA_ART_DIR"); dir && *dir) return dir;
    if (const char* source = std::getenv("FORNALIA_SOURCE_DIR"); source && *source) {
        fs::path candidate = fs::path(source) / "assets" / "art";
        if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    // An installed game uses the recipes its baked art was drawn from, never a source tree it happens to lie in.
    if (!FileUtils::getInstalledResourceRoot().empty()) return {};
    // Running from a build folder inside the source tree: look upwards from the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            fs::path candidate = dir / "assets" / "art";
            if (fs::is_directory(candidate, ec)) return candidate.string();
            // The parent of the root is the root itself, so without this stop the climb would
            // never end.
            if (dir == dir.root_path()) break;
        }
    }
    return {};
}

const std::string& ArtLibrary::getArtDirectory() {
    // A flag rather than a test for an empty string, because "" is a valid answer (no folder
    // found) and must not start the search again on every call.
    if (!directoryChosen_) {
        directoryChosen_ = true;
        directory_ = findArtDirectory();
    }
    return directory_;
}

ArtLibrary::~ArtLibrary() { dropReadAhead(); }

// The read ahead goes first because it was started for the old folder. Clearing loaded_ makes the
// next question load again and replace recipes_, so recipe pointers obtained before this call must
// not be kept past it.
void ArtLibrary::setArtDirectory(const std::string& directory) {
    dropReadAhead();
    directoryChosen_ = true;
    directory_ = directory;
    loaded_ = false;
}

void ArtLibrary::loadAhead() {
    // Once loadFromDirectory has taken the result the future is no longer valid, but loaded_ is
    // set by then, so one of the two tests stops a second read. std::async copies its arguments,
    // so the worker has its own path strings whatever later happens to directory_.
    if (loaded_ || readAhead_.valid()) return;
    // The folder is chosen here, on the main thread; the worker only reads and parses.
    readAhead_ =
        std::async(std::launch::async, &ArtLibrary::readRecipeFolder, getArtDirectory(), true, readyFormPath());
}

void ArtLibrary::dropReadAhead() {
    if (!readAhead_.valid()) return;
    // Uses wait() and not get(), so an exception stored by the worker is dropped with its result
    // instead of being thrown here, where the destructor also passes.
    readAhead_.wait();
    readAhead_ = {};
}

void ArtLibrary::ensureLoaded() {
    if (loaded_) return;
    // Set even if nothing is found: a library without recipes stays empty and does not search the
    // disk again for each name it is asked about.
    loaded_ = true;
    loadFromDirectory();
}

ArtLibrary::RecipeFolder ArtLibrary::readRecipeFolder(const std::string& directory, bool parse,
                                                      const std::string& readyPath) {
    namespace fs = std::filesystem;
    RecipeFolder folder;
    folder.directory = directory;
    std::vector<fs::path> files;
    std::error_code ec;
    if (!directory.empty()) {
        // The error code forms do not throw: a folder that cannot be opened yields no files, and
        // an error on the way ends the list with what was found so far. The order of the entries
        // is unspecified, so the sort below is also what makes the content the same on every run.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".csv") files.push_back(it->path());
        }
    }
    // The palette comes first so every other file can use its colour names, then the drawn icons every file
    // may lay into its frames; the rest in name order.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        // For a_food.csv, icons.csv and palette.csv the ranks are 2, 1 and 0, so they are read as
        // palette, icons, a_food. The order also decides duplicates, since index() lets the later
        // recipe win.
        auto rank = [](const fs::path& p) {
            return p.filename() == "palette.csv" ? 0 : p.filename() == "icons.csv" ? 1 : 2;
        };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.filename() < b.filename();
    });
    size_t contentBytes = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        folder.texts.emplace_back(file.filename().string(), text.str());
        // Besides name and text each file adds two line ends and its length in digits, at most 20
        // for a 64-bit number, so 24 bytes are enough and the reserve below is never outgrown.
        contentBytes += folder.texts.back().first.size() + folder.texts.back().second.size() + 24;
    }
    // Sized once: grown a file at a time, the content's old copies would leave holes in the heap.
    folder.content.reserve(contentBytes);
    // This is the pack format that splitRecipePack reads, so the two must change together. A file
    // "a.csv" holding "x,1" becomes "a.csv", a line end, "3", a line end, "x,1". The length is in
    // bytes, so a text may contain line ends of its own. The same string is compared to decide
    // whether kept recipes or a ready form still fit.
    for (const auto& [name, body] : folder.texts) {
        folder.content += name;
        folder.content += '\n';
        folder.content += std::to_string(body.size());
        folder.content += '\n';
        folder.content += body;
    }
    if (parse && !folder.texts.empty())
        folder.recipes = ArtRecipeReadyForm::read(readyPath, folder.content, /*keepLayers=*/false);
    // Reached when the ready form gave nothing. The log lines are held and handed over in
    // skippedLines, so that loadFromDirectory writes them on its caller's thread and not this one,
    // which may be the worker.
    if (parse && !folder.recipes) {
        ArtRecipeParser parser;
        parser.holdLogLines();
        parseRecipeFolder(folder, parser);
        folder.skippedLines = parser.getHeldLogLines();
    }
    return folder;
}

void ArtLibrary::parseRecipeFolder(RecipeFolder& folder, ArtRecipeParser& parser) {
    folder.recipes = std::make_shared<std::vector<ArtRecipe>>();
    // One parser goes through all the files in their sorted order, which is how the colours of
    // palette.csv reach the files after it. A new parser per file would lose them.
    for (const auto& [name, text] : folder.texts) parser.parse(text, name, *folder.recipes);
    // One bad line in any file makes the whole folder unclean: writeRecipePack then writes no
    // ready form, and loadFromDirectory passes the flag on to KeptArt.
    folder.clean = parser.getBadLineCount() == 0;
}

void ArtLibrary::loadFromDirectory() {
    const std::string& dir = getArtDirectory();
    RecipeFolder folder;
    bool readAhead = false;
    if (readAhead_.valid()) {
        // Waits for the worker if it is still reading, and leaves the future invalid so that the
        // result is used once.
        folder = readAhead_.get();
        // Read from a folder no longer the library's: read again below.
        readAhead = folder.directory == dir;
    }
    // Read here the recipes are parsed only when no engine before kept them (KeptArt).
    if (!readAhead) folder = readRecipeFolder(dir, false, std::string());
    // The pack is used only when there is no folder at all. A folder that was chosen but holds no
    // .csv file leaves the library empty, even if a pack is present.
    if (folder.texts.empty() && !dir.empty())
        logOnce("art:nofiles", "art: no recipe files (*.csv) in %s; every frame is a placeholder", dir.c_str());
    if (dir.empty()) {
        if (folder.texts.empty()) folder = readRecipePack(recipePackPath());
        if (folder.texts.empty() && !folder.packed)
            logOnce("art:nodir",
                    "art: no assets/art folder and no recipe pack %s found (set FORNALIA_ART_DIR); every "
                    "frame is a placeholder",
                    recipePackPath().c_str());
    }
    // Filled only when the read ahead had to parse the text itself.
    for (const std::string& line : folder.skippedLines) log("%s", line.c_str());
    // The callback supplies recipes when KeptArt has none for this directory and content. It uses
    // those the read ahead made, else the ready form, else it parses the text. Taking the ready
    // form leaves clean at true, which fits because writeRecipePack makes that form only from
    // recipes without a bad line.
    recipes_ = KeptArt::recipesFor(folder.directory, folder.content, [&folder](bool& clean) {
        if (!folder.recipes && (folder.packed || !folder.texts.empty()))
            folder.recipes = ArtRecipeReadyForm::read(readyFormPath(), folder.content, /*keepLayers=*/false);
        if (!folder.recipes) {
            // readRecipePack leaves the texts inside the content, so they are split out only now
            // that they must be parsed. The result needs no check because the same content passed
            // splitRecipePack when it was read.
            if (folder.packed && folder.texts.empty()) splitRecipePack(folder.content, &folder.texts);
            ArtRecipeParser parser;
            parseRecipeFolder(folder, parser);
        }
        clean = folder.clean;
        return KeptArt::Recipes(folder.recipes);
    });
    // True for the pack as well as for a folder; mayUseBakedArt relies on it.
    fromDirectory_ = folder.packed || !folder.texts.empty();
    index();
}

std::string ArtLibrary::recipePackPath() {
    return FileUtils::getInstance()->getDefaultResourceRootPath() + "Art/recipes.pack";
}

std::string ArtLibrary::readyFormPath() {
    return FileUtils::getInstance()->getDefaultResourceRootPath() + "Art/recipes.ready";
}

bool ArtLibrary::writeRecipePack(const std::string& directory, const std::string& packPath) {
    // Read without parsing, so that the recipes written below come from the text itself and not
    // from a ready form made earlier.
    RecipeFolder folder = readRecipeFolder(directory, false, std::string());
    if (folder.texts.empty()) return false;
    // The ready form beside the pack, made only from recipes that parse clean: a bad line is logged by every
    // launch that parses it, never hidden in the ready form.
    ArtRecipeParser parser;
    parser.holdLogLines();
    parseRecipeFolder(folder, parser);
    const std::string readyPath = (std::filesystem::path(packPath).parent_path() / "recipes.ready").string();
    std::error_code ignored;
    // The old ready form is removed before anything is written, so when the recipes do not parse
    // clean none from an earlier bake stays beside the new pack. That the file may not exist is no
    // failure, hence the ignored error.
    std::filesystem::remove(readyPath, ignored);
    // A failed write returns before the pack is touched, so an existing pack keeps its content.
    if (folder.clean && !ArtRecipeReadyForm::write(readyPath, *folder.recipes, folder.content)) return false;
    // Written beside and renamed, so a bake cut short never leaves half a pack.
    const std::string temporary = packPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << folder.content;
        // The flush also reports a file that could not be opened or a disk that is full. The block
        // around the stream closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, packPath, ec);
    return !ec;
}

// With texts null it only checks. Empty content counts as valid, and when damage is found the
// files before it have already been added to texts.
bool ArtLibrary::splitRecipePack(const std::string& content, std::vector<std::pair<std::string, std::string>>* texts) {
    // Per file its name, a line; the length of its text, a line; then the text.
    size_t at = 0;
    while (at < content.size()) {
        size_t nameEnd = content.find('\n', at);
        if (nameEnd == std::string::npos) return false;
        size_t lengthEnd = content.find('\n', nameEnd + 1);
        if (lengthEnd == std::string::npos) return false;
        const std::string lengthText = content.substr(nameEnd + 1, lengthEnd - nameEnd - 1);
        // Digits only, so a sign or a space is refused, and at most 18 of them, which always fit
        // into 64 bits; std::stoull can therefore not throw.
        if (lengthText.empty() || lengthText.size() > 18 ||
            lengthText.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const size_t length = std::stoull(lengthText);
        // Compared with the bytes that remain, not by adding to the position, so a huge length
        // cannot wrap round. In the 11 bytes of "a.csv", line end, "3", line end, "x,1" the second
        // line end is at 7, so 11 - 7 - 1 = 3 bytes remain and the length 3 just fits; the next
        // position is 11 and the loop ends.
        if (length > content.size() - lengthEnd - 1) return false;
        if (texts) texts->emplace_back(content.substr(at, nameEnd - at), content.substr(lengthEnd + 1, length));
        at = lengthEnd + 1 + length;
    }
    return true;
}

ArtLibrary::RecipeFolder ArtLibrary::readRecipePack(const std::string& packPath) {
    // The pack is what readRecipeFolder calls a folder's content. It is read in one piece of its own size and
    // its files are not copied out: the ready form stands in for parsing them, so they are split only if it
    // does not (a launch reads megabytes here, and every copy would stay behind as a hole in the heap).
    RecipeFolder folder;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(packPath, ec);
    // The size is tested before memory is taken for it. Each failure in this method returns a
    // folder with packed false, which loadFromDirectory treats as having no pack.
    if (ec || size == 0 || size > ArtRecipeReadyForm::kMaxBytes) return folder;
    std::ifstream in(packPath, std::ios::binary);
    std::string content(size_t(size), '\0');
    if (!in || !in.read(content.data(), std::streamsize(size)) || !splitRecipePack(content, nullptr)) return folder;
    // The pack's path takes the place of a folder name, so KeptArt is asked about the pack under a
    // name of its own.
    folder.directory = packPath;
    folder.content = std::move(content);
    folder.packed = true;
    return folder;
}

void ArtLibrary::loadRecipesFromText(const std::string& text, const std::string& origin) {
    dropReadAhead();
    // Marks the recipes as loaded so that the next question does not replace them with those of a
    // folder. With fromDirectory_ false, mayUseBakedArt refuses art drawn from other recipes.
    loaded_ = true;
    fromDirectory_ = false;
    auto recipes = std::make_shared<std::vector<ArtRecipe>>();
    ArtRecipeParser parser;
    parser.parse(text, origin, *recipes);
    recipes_ = std::move(recipes);
    index();
}

void ArtLibrary::index() {
    frames_.clear();
    pictures_.clear();
    sheets_.clear();
    const std::vector<ArtRecipe>& recipes = *recipes_;
    for (size_t i = 0; i < recipes.size(); ++i) {
        const ArtRecipe& recipe = recipes[i];
        auto& table = recipe.isPicture() ? pictures_ : frames_;
        // Pictures are filed without their ending, so "bg.png" and "bg.ccz" are duplicates of each
        // other. Frames keep their full name, and findFrame tries the other spelling.
        std::string key = recipe.isPicture() ? art_library_detail::pictureKey(recipe.name) : recipe.name;
        auto [it, fresh] = table.emplace(key, i);
        // Say recipe 3 defines a frame in sheet Demo and recipe 7 defines the same name in sheet
        // UI. The table keeps its entry 3 at first, 3 is taken out of Demo's list, the entry
        // becomes 7, and 7 joins UI's list below. Without the removal Demo would still draw the
        // replaced frame. A sheet may end up with an empty list this way.
        if (!fresh) {
            const ArtRecipe& earlier = recipes[it->second];
            log("art: %s: \"%s\" is already defined at %s; the later one wins", recipe.origin.c_str(),
                recipe.name.c_str(), earlier.origin.c_str());
            if (!earlier.isPicture()) {
                auto& list = sheets_[earlier.sheet];
                list.erase(std::remove(list.begin(), list.end(), it->second), list.end());
            }
            it->second = i;
        }
        if (!recipe.isPicture()) sheets_[recipe.sheet].push_back(i);
    }
}

const ArtRecipe* ArtLibrary::findFrame(const std::string& frameName) {
    ensureLoaded();
    auto it = frames_.find(frameName);
    // The exact name comes first, so "apple" and "apple.png" can be two frames; only if the asked
    // spelling is not there does the other one answer.
    if (it == frames_.end()) {
        std::string other = art_library_detail::endsWith(frameName, ".png") ? frameName.substr(0, frameName.size() - 4)
                                                                            : frameName + ".png";
        it = frames_.find(other);
    }
    return it == frames_.end() ? nullptr : &(*recipes_)[it->second];
}

const ArtRecipe* ArtLibrary::findPicture(const std::string& fileName) {
    ensureLoaded();
    std::string key = art_library_detail::pictureKey(fileName);
    auto it = pictures_.find(key);
    // The name with its folder is tried first, so a recipe named with a path wins over one that
    // has only the file name.
    if (it == pictures_.end()) it = pictures_.find(art_library_detail::baseName(key));
    return it == pictures_.end() ? nullptr : &(*recipes_)[it->second];
}

std::string ArtLibrary::sheetForFile(const std::string& sheetFile) {
    ensureLoaded();
    std::string stem = art_library_detail::pictureKey(sheetFile);
    // For "maps/UI Sprites#0.ccz" this tries "maps/UI Sprites#0", "maps/UI Sprites", "UI
    // Sprites#0" and "UI Sprites" in turn. Other part numbers are not cut off, so "#1" matches
    // only a sheet that carries it in its name.
    for (const std::string& candidate : {stem, art_library_detail::baseName(stem)}) {
        if (sheets_.count(candidate)) return candidate;
        // The first numbered part of a sheet ("UI Sprites#0") is the sheet recipe itself.
        if (art_library_detail::endsWith(candidate, "#0")) {
            std::string whole = candidate.substr(0, candidate.size() - 2);
            if (sheets_.count(whole)) return whole;
        }
    }
    return {};
}

std::vector<const ArtRecipe*> ArtLibrary::framesOfSheet(const std::string& sheetName) {
    ensureLoaded();
    std::vector<const ArtRecipe*> frames;
    auto it = sheets_.find(sheetName);
    if (it != sheets_.end()) {
        for (size_t i : it->second) frames.push_back(&(*recipes_)[i]);
    }
    return frames;
}

std::vector<std::string> ArtLibrary::sheetNames() {
    ensureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, frames] : sheets_) {
        // index() can leave a sheet with no frames when later recipes replace them all; bakeSheet
        // would return false for such a name.
        if (!frames.empty()) names.push_back(name);
    }
    return names;
}

std::vector<const ArtRecipe*> ArtLibrary::pictures() {
    ensureLoaded();
    // pictures_ is unordered, so the entries pass through a sorted map to give the same order on
    // every run.
    std::map<std::string, const ArtRecipe*> byName;
    for (const auto& [key, index] : pictures_) byName[key] = &(*recipes_)[index];
    std::vector<const ArtRecipe*> list;
    for (const auto& [key, recipe] : byName) list.push_back(recipe);
    return list;
}

bool ArtLibrary::mayUseBakedArt() {
    // fromDirectory_ means nothing until the recipes have been loaded.
    ensureLoaded();
    const char* live = std::getenv("FORNALIA_ART_DIR");
    return fromDirectory_ && !(live && *live);
}

// Rounds the edges of the stored part, not its width: from 1.4 to 3.6 at scale 1 the edges are 1
// and 4, so it is 3 pixels wide. For a 100 by 100 canvas with a part at x 10 to 30 and y 20 to 60,
// the offset is 10 + 10 - 50 = -30 across and 50 - (20 + 20) = 10 up.
ArtLibrary::BakedFrame ArtLibrary::measure(const ArtRecipe& recipe) const {
    auto px = [this](float points) { return static_cast<float>(std::lround(points * scale_)); };
    BakedFrame frame;
    frame.recipe = &recipe;
    frame.originalSizeInPixels = Size(std::max(1.0f, px(recipe.size.width)), std::max(1.0f, px(recipe.size.height)));
    Rect stored = recipe.storedRect();
    float x0 = px(stored.getMinX()), y0 = px(stored.getMinY());
    // At least one pixel each way, so a very thin part still gets a canvas and a place on a page.
    float w = std::max(1.0f, px(stored.getMaxX()) - x0), h = std::max(1.0f, px(stored.getMaxY()) - y0);
    frame.rectInPixels = Rect(0, 0, w, h);
    // y up: a part nearer the top of the canvas has a positive offset.
    frame.offsetInPixels =
        Vec2(x0 + w / 2 - frame.originalSizeInPixels.width / 2, frame.originalSizeInPixels.height / 2 - (y0 + h / 2));
    return frame;
}

std::vector<ArtLayer> ArtLibrary::layersOf(const ArtRecipe& recipe) {
    std::vector<ArtLayer> readBack;
    const std::vector<ArtLayer>& layers = layersToDraw(recipe, readBack);
    // The address tells which list came back: one read back is local and can be moved out, while
    // the recipe's own has to be copied.
    if (&layers == &readBack) return readBack;
    return layers;
}

// The result refers either to the recipe or to readBack, so the caller must keep both alive while
// it draws.
const std::vector<ArtLayer>& ArtLibrary::layersToDraw(const ArtRecipe& recipe, std::vector<ArtLayer>& readBack) {
    if (!recipe.layersStored()) return recipe.layers;
    if (!ArtRecipeReadyForm::readLayers(readyFormPath(), recipe, readBack))
        logOnce("art.layers." + recipe.name, "art: %s: %s no longer holds its layers; drawn empty",
                recipe.origin.c_str(), readyFormPath().c_str());
    return readBack;
}

void ArtLibrary::renderRecipe(const ArtRecipe& recipe, Image& out) {
    BakedFrame frame = measure(recipe);
    Rect stored = recipe.storedRect();
    // The canvas covers only the stored part. Its origin is rounded just as measure rounds x0 and
    // y0, so the layers line up with the reported rectangle.
    ArtCanvas canvas(static_cast<int>(frame.rectInPixels.size.width), static_cast<int>(frame.rectInPixels.size.height),
                     scale_, Vec2(std::round(stored.getMinX() * scale_), std::round(stored.getMinY() * scale_)));
    std::vector<ArtLayer> readBack;
    out = canvas.paint(layersToDraw(recipe, readBack));
    ++drawCount_;
}

bool ArtLibrary::renderImage(const std::string& fileName, Image& out) {
    const ArtRecipe* recipe = findPicture(fileName);
    if (!recipe) return false;
    renderRecipe(*recipe, out);
    return true;
}

void ArtLibrary::renderPlaceholder(const std::string& name, Image& out) {
    placeholderNames_.push_back(name);
    ArtRecipe recipe;
    recipe.name = name;
    recipe.size = placeholderSize();
    float w = recipe.size.width, h = recipe.size.height;
    // Gives a whole hue from 0 to 359, the range fromHsv expects.
    float hue = static_cast<float>(art_library_detail::hashName(name) % 360);

    ArtLayer box;
    box.kind = ArtLayerKind::RoundRect;
    box.box = Rect(1, 1, w - 2, h - 2);
    box.hasFill = true;
    box.fill.color = art_library_detail::fromHsv(hue, 0.35f, 0.93f);
    box.hasStroke = true;
    box.stroke = art_library_detail::fromHsv(hue, 0.55f, 0.55f);
    box.strokeWidth = 2;
    recipe.layers.push_back(box);

    // The caption: the last part of the name without its extension, short enough to read at a glance.
    std::string caption = art_library_detail::pictureKey(art_library_detail::baseName(name));
    // Names such as ".png" or "food/" leave nothing to show.
    if (caption.empty()) caption = "?";
    // "bg_counter_top" has 14 characters and becomes "bg_counte~", ten in all.
    if (caption.size() > 10) caption = caption.substr(0, 9) + "~";
    ArtLayer text;
    text.kind = ArtLayerKind::Text;
    text.box = Rect(5, h * 0.3f, w - 10, h * 0.4f);
    text.text = caption;
    text.fontSize = 12;
    text.hasStroke = true;
    text.stroke = {79 / 255.0f, 23 / 255.0f, 29 / 255.0f, 1};
    recipe.layers.push_back(text);
    renderRecipe(recipe, out);
}

bool ArtLibrary::layoutSheet(const std::string& sheetName, std::vector<BakedFrame>& frames,
                             std::vector<std::pair<int, int>>& pageSizes) {
    frames.clear();
    pageSizes.clear();
    std::vector<const ArtRecipe*> recipes = framesOfSheet(sheetName);
    if (recipes.empty()) return false;

    std::vector<std::pair<int, int>> sizes;
    for (const ArtRecipe* recipe : recipes) {
        frames.push_back(measure(*recipe));
        const Size& s = frames.back().rectInPixels.size;
        sizes.emplace_back(static_cast<int>(s.width), static_cast<int>(s.height));
    }
    std::vector<ArtAtlasPacker::Placement> placements;
    std::vector<ArtAtlasPacker::Page> pages;
    // 1024 pixels at scale 1 and 2048 at scale 2.
    const int maxPage = static_cast<int>(std::lround(art_library_detail::kMaxAtlasPoints * scale_));
    ArtAtlasPacker(maxPage, art_library_detail::kAtlasPadding).pack(sizes, placements, pages);
    for (const auto& page : pages) pageSizes.emplace_back(page.width, page.height);
    // Entry i of frames, sizes and placements is the same frame, so none of these lists may be
    // sorted or filtered on its own. Until here each rectangle had its origin at 0 and its page at
    // 0.
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].page = placements[i].page;
        frames[i].rectInPixels.origin = Vec2(static_cast<float>(placements[i].x), static_cast<float>(placements[i].y));
    }
    return true;
}

bool ArtLibrary::bakeSheet(const std::string& sheetName, BakedSheet& out) {
    out = BakedSheet();
    std::vector<std::pair<int, int>> pageSizes;
    if (!layoutSheet(sheetName, out.frames, pageSizes)) return false;
    // All pages must exist before the loop, which paints each frame straight into its page.
    for (const auto& [width, height] : pageSizes) out.pages.emplace_back(width, height);
    for (const BakedFrame& frame : out.frames) {
        const ArtRecipe& recipe = *frame.recipe;
        const Rect& placed = frame.rectInPixels;
        Rect stored = recipe.storedRect();
        ArtCanvas canvas(static_cast<int>(placed.size.width), static_cast<int>(placed.size.height), scale_,
                         Vec2(std::round(stored.getMinX() * scale_), std::round(stored.getMinY() * scale_)));
        std::vector<ArtLayer> readBack;
        // Painted at the place layoutSheet chose, with a canvas of exactly the size that was
        // packed; another size could run into the neighbouring frames.
        canvas.paint(layersToDraw(recipe, readBack), out.pages[frame.page], static_cast<int>(placed.origin.x),
                     static_cast<int>(placed.origin.y));
        ++drawCount_;
    }
    return true;
}

}  // namespace engine
