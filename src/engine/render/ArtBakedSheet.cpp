/*
 * Loads the pages of a recipe sheet or picture from PNG files when they still match the recipes,
 * and otherwise draws them and keeps the result. A layout is worked out first; its key and frame
 * table text decide whether a folder's files fit, with the build's folder asked before the cache.
 * The immediate route returns decoded images. The pending route returns one source per page, and
 * these share a single record so that a damaged page makes the whole drawing load the immediate
 * way once. Writing puts the table last, because a matching table is what lets the page files be
 * used.
 */
#include "engine/render/ArtBakedSheet.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/base/Log.h"
#include "engine/render/ArtGlyphs.h"
#include "engine/render/KeptArt.h"
#include "engine/render/PageDecoder.h"
#include "engine/services/FileUtils.h"

// The build writes a hash of the rasteriser's sources here, so art drawn by older drawing code is not taken for
// what this build would draw.
#if __has_include("engine/render/ArtDrawingCode.h")
#include "engine/render/ArtDrawingCode.h"
#endif
#ifndef FORNALIA_ART_DRAWING_CODE
// Part of every key. Without the generated header the key carries this fixed word, so a change to
// the drawing code alone then leaves keys as they are.
#define FORNALIA_ART_DRAWING_CODE "unknown"
#endif

namespace engine {

namespace art_baked_detail {

// Both the first line of every table and part of the hashed identity in keyOf, so changing it
// makes all existing tables stale at once.
constexpr const char* kTableHeader = "fornalia baked art 1";
constexpr const char* kTableSuffix = ".frames";
// A frame table of the largest sheet is a few hundred kilobytes; a page is at most 2048x2048 (a frame larger
// than that gets a page of its own, and no recipe comes near 4096).
constexpr size_t kMaxTableBytes = 4u << 20;
// Limits the compressed file as read from disk. The decoded size is bounded by kMaxPageSide
// instead: 8192 x 8192 pixels of 4 bytes is 256 MiB.
constexpr size_t kMaxPageBytes = 64u << 20;
constexpr int kMaxPageSide = 8192;
// zlib's level and the rows' filter: fixed, so the same pixels always give the same bytes. The fastest level
// with the simplest filter halves the bake against zlib's default for files a third larger, and keeps the
// game's own cache writes short.
constexpr int kPngCompressionLevel = 1;
// Counted in bytes. fileStem cuts longer names here and adds a hash of the full name, so names
// sharing their first 96 bytes still get different stems.
constexpr size_t kMaxStemNameLength = 96;

// The second argument lets hashes be chained: hashing B from the hash of A gives the same value as
// hashing A followed by B. Going through unsigned char keeps bytes above 127 from being
// sign-extended, so the result does not depend on the platform's char. File stems and keys rest on
// this, so any change here orphans the files already written.
uint64_t fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Gives the last `digits` digits of the zero-padded 16-digit form, so `digits` must lie between 0
// and 16. With 0x1234 and 8 the text is 0000000000001234 and the result 00001234.
std::string hex(uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::string(text + 16 - digits);
}

// %g drops trailing zeros, so 1.0 gives "x1", 2.0 "x2" and 1.5 "x1.5". The text names the folders
// and also goes into the key.
std::string scaleText(float scale) {
    char text[32];
    std::snprintf(text, sizeof text, "x%g", double(scale));
    return text;
}

// The font files as they are on this machine: a changed file changes its size or its time.
std::string fontIdentity() {
    std::string identity;
    for (const std::string& path : ArtGlyphs::fontFiles()) {
        struct stat st {};
        identity += path;
        // A font file that cannot be examined adds only its path. If it appears later, its size
        // and time join the text and the key changes.
        if (::stat(path.c_str(), &st) == 0)
            identity += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec);
        identity += '\n';
    }
    return identity;
}

// The first two lines: what the file is and the key it was drawn under.
std::string tableHead(const std::string& key) { return std::string(kTableHeader) + "\nkey " + key + "\n"; }

// Used both to write a table and to check one, by comparing whole texts. Nothing parses the lines,
// so a name with spaces at the end of a line is no trouble, but any change of wording, order or
// number format makes every existing table mismatch.
std::string tableText(const std::string& key, const ArtBakedSheet::Layout& layout) {
    std::string text = tableHead(key);
    for (const auto& [width, height] : layout.pageSizes)
        text += "page " + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (const ArtLibrary::BakedFrame& frame : layout.frames) {
        const Rect& r = frame.rectInPixels;
        text += "frame " + std::to_string(frame.page) + " " + std::to_string(int(r.origin.x)) + " " +
                std::to_string(int(r.origin.y)) + " " + std::to_string(int(r.size.width)) + " " +
                std::to_string(int(r.size.height)) + " " + frame.recipe->name + "\n";
    }
    return text;
}

// `folder` must end in a slash, as builtFolder and cacheFolder make it. Pages count from 0: the
// first page of "sheet-UI Sprites" is "sheet-UI Sprites.0.png".
std::string pagePath(const std::string& folder, const std::string& stem, size_t page) {
    return folder + stem + "." + std::to_string(page) + ".png";
}

// A fresh file written beside `path` and renamed over it. No flush to disk: a baked file is only a faster way
// to what the recipes draw, and a damaged one is drawn again.
bool replaceFile(const std::string& path, const void* data, size_t size) {
    // The temporary file sits in the same folder because rename replaces a file in one step only
    // within one file system. mkstemp writes the chosen name over the X's, so the string must be
    // writable and is used afterwards for the rename or the removal.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // Readable by all like any other resource (mkstemp makes it the owner's only).
    ::fchmod(fd, 0644);
    const char* p = static_cast<const char*>(data);
    bool ok = true;
    // write may take fewer bytes than asked, so the pointer and the remaining size move on by what
    // was taken. An interrupted call is tried again; a result of 0 counts as failure, which keeps
    // the loop from spinning.
    while (ok && size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, size -= size_t(n);
    }
    // close stands first in the condition so the descriptor is released even after a failed write.
    // Its own failure counts too, since a write error may be reported only then, and the rename
    // must not put such a file in place.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

// PNG stores numbers high byte first: 00 00 08 00 is 2048. Each byte is widened to unsigned before
// shifting, as a byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The width and height a PNG's header declares, read before anything is decoded.
bool pngSize(const std::vector<uint8_t>& data, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8 of the signature plus the whole IHDR chunk: 4 for length, 4 for type, 13
    // of data and 4 of checksum. This check makes the fixed offsets below valid; width starts at
    // 16 and height at 20.
    if (data.size() < 33 || !std::equal(kSignature, kSignature + 8, data.begin())) return false;
    if (bigEndian32(data.data() + 8) != 13 || std::string(data.begin() + 12, data.begin() + 16) != "IHDR") return false;
    // Compared while still unsigned, so a huge declared value is refused rather than turning
    // negative in the cast to int.
    uint32_t w = bigEndian32(data.data() + 16), h = bigEndian32(data.data() + 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxPageSide) || h > uint32_t(kMaxPageSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Decodes a page into an RGBA picture of the size its table names (the picture's own PNG reader; `out` is left as it
// was when the page does not decode to that size).
bool decodePng(const std::vector<uint8_t>& data, int width, int height, Image& out) {
    Image image;
    if (!image.initWithImageData(data.data(), data.size()) || image.getWidth() != width || image.getHeight() != height)
        return false;
    out = std::move(image);
    return true;
}

// libpng hands over the encoded file in pieces; each is appended to the vector that encodePng
// registered as the io pointer.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Needed although it does nothing: given no flush function, libpng falls back to one that treats
// the io pointer as a FILE, and here it is a vector.
void flushNothing(png_structp) {}

// A page file read and decoded, checked against the size its table names before anything is decoded.
bool readPage(const std::string& path, int width, int height, Image& out) {
    std::vector<uint8_t> data;
    int fileWidth = 0, fileHeight = 0;
    // The checks run from cheap to costly and stop at the first failure, so a file with the wrong
    // header never reaches the decoder and `out` keeps its old value.
    return FileUtils::readFileWithLimit(path, kMaxPageBytes, data) == FileUtils::ReadResult::Ok &&
           pngSize(data, fileWidth, fileHeight) && fileWidth == width && fileHeight == height &&
           decodePng(data, width, height, out);
}

// The pages of one drawing coming from the decoder, and what they fall back to when a page is damaged: the
// whole drawing loaded the usual way, once, for every page of it (main thread only).
struct PendingDrawing {
    // Indexed by page number, like `paths` and `sizes`.
    std::vector<PageDecoder::JobPtr> jobs;  // null for a page not asked for (yet, or again since it was taken)
    std::vector<std::string> paths;
    std::vector<std::pair<int, int>> sizes;
    std::function<std::vector<Image>()> loadAsUsual;
    bool loadedAsUsual = false;
    // Filled by the first page that needs the fallback. Each page moves its own picture out, so an
    // entry can be handed over once.
    std::vector<Image> usualPages;
};

// One page's view of the shared drawing. Every page holds the record through a shared pointer, so
// it lasts until the last page source is gone, whatever order they are released in.
class PendingPage : public Texture2D::PendingPixels {
public:
    PendingPage(std::shared_ptr<PendingDrawing> drawing, size_t page) : drawing_(std::move(drawing)), page_(page) {}
    bool isReady() const override {
        // False until start() has submitted a job, and false again once the job has been taken or
        // stopped. take() does not depend on it.
        const PageDecoder::JobPtr& job = drawing_->jobs[page_];
        return job && PageDecoder::isDone(job);
    }
    void start() override {
        PendingDrawing& d = *drawing_;
        // Repeated calls do not submit a page twice. After the fallback has run no new decode is
        // begun, and pages without a job come from usualPages.
        if (!d.jobs[page_] && !d.loadedAsUsual)
            d.jobs[page_] = PageDecoder::submit(d.paths[page_], d.sizes[page_].first, d.sizes[page_].second);
    }
    // The page file can be read again for as long as it read well.
    bool canMakeAgain() const override { return !drawing_->loadedAsUsual; }
    // A page being decoded is left to finish and dropped; one still queued is never decoded.
    void stop() override {
        PageDecoder::drop(drawing_->jobs[page_]);
        // Clearing the slot lets a later start() submit the page again.
        drawing_->jobs[page_] = nullptr;
    }
    Texture2D::SharedPixels take() override {
        // Starting here lets a page be taken that nobody asked for before. The job then leaves its
        // slot, so the next start() decodes the file afresh.
        start();
        PageDecoder::JobPtr job = std::move(drawing_->jobs[page_]);
        drawing_->jobs[page_] = nullptr;
        // The page's own job is tried before the fallback, so a page already submitted can still
        // deliver its file's pixels after another page of the drawing proved damaged.
        if (job)
            if (Texture2D::SharedPixels pixels = PageDecoder::take(job)) return pixels;
        PendingDrawing& d = *drawing_;
        if (!d.loadedAsUsual) {
            // Set before the call, so the load is attempted once even if it yields nothing.
            d.loadedAsUsual = true;
            d.usualPages = d.loadAsUsual();
        }
        // The fallback may return fewer pages than the table named, or none when the recipe is
        // gone. Such a page gives null.
        if (page_ >= d.usualPages.size() || d.usualPages[page_].empty()) return nullptr;
        return Texture2D::premultiply(std::move(d.usualPages[page_]));
    }

private:
    std::shared_ptr<PendingDrawing> drawing_;
    size_t page_;
};

ArtBakedSheet::PendingPages pendingPages(ArtLibrary& art, const std::string& kind, const std::string& name,
                                         const ArtBakedSheet::Layout& layout,
                                         std::function<std::vector<Image>()> loadAsUsual, bool startNow = true) {
    if (!art.mayUseBakedArt() || layout.pageSizes.empty()) return {};
    const std::string key = ArtBakedSheet::keyOf(layout, art.getScale());
    const std::string stem = ArtBakedSheet::fileStem(kind, name);
    for (const std::string& folder :
         {ArtBakedSheet::builtFolder(art.getScale()), ArtBakedSheet::cacheFolder(art.getScale())}) {
        std::string problem;
        // Only the table is checked here; page files are first read by the decoder. The problem
        // text is dropped because the usual load meets the same table and logs it.
        if (!ArtBakedSheet::tableMatches(folder, stem, key, layout, problem)) continue;
        auto drawing = std::make_shared<PendingDrawing>();
        // Moving inside the loop is fine because this pass always returns: no later folder needs
        // the function.
        drawing->loadAsUsual = std::move(loadAsUsual);
        ArtBakedSheet::PendingPages pages;
        drawing->jobs.resize(layout.pageSizes.size());
        drawing->sizes = layout.pageSizes;
        for (size_t i = 0; i < layout.pageSizes.size(); ++i) {
            // The path, and the sizes and job slots above, must be in place before start(), which
            // looks all three up by page number.
            drawing->paths.push_back(pagePath(folder, stem, i));
            pages.push_back(std::make_shared<PendingPage>(drawing, i));
            if (startNow) pages.back()->start();
        }
        return pages;
    }
    // No good table: the usual load reads, logs and draws as it always does.
    return {};
}

std::vector<Image> pagesFor(ArtLibrary& art, const std::string& kind, const std::string& name,
                            const ArtBakedSheet::Layout& layout, const std::function<std::vector<Image>()>& draw) {
    // Returning here skips the cache write at the end as well as both reads.
    if (!art.mayUseBakedArt()) return draw();
    const std::string key = ArtBakedSheet::keyOf(layout, art.getScale());
    const std::string stem = ArtBakedSheet::fileStem(kind, name);
    const std::string cache = ArtBakedSheet::cacheFolder(art.getScale());
    for (const std::string& folder : {ArtBakedSheet::builtFolder(art.getScale()), cache}) {
        std::vector<Image> pages;
        std::string problem;
        if (ArtBakedSheet::read(folder, stem, key, layout, pages, problem)) return pages;
        // An empty problem means the folder simply has no table, which is normal on a first run
        // and not worth a log line.
        if (!problem.empty())
            logOnce("art.baked." + folder + stem, "art: the baked %s \"%s\" in %s %s; drawing it from its recipes",
                    kind.c_str(), name.c_str(), folder.c_str(), problem.c_str());
    }
    std::vector<Image> pages = draw();
    // Failing to keep the pages costs only a redraw next time; the caller gets them regardless.
    // The message is keyed by folder, so an unwritable cache is reported once and not for each
    // drawing.
    if (!ArtBakedSheet::write(cache, stem, key, layout, pages))
        logOnce("art.cache." + cache, "art: cannot keep drawn art in %s", cache.c_str());
    return pages;
}

}  // namespace art_baked_detail

std::vector<Image> ArtBakedSheet::sheetPages(ArtLibrary& art, const std::string& sheetName) {
    Layout layout;
    // The layout comes before any drawing, since the key and the expected table are both made from
    // it.
    if (!layoutOfSheet(art, sheetName, layout)) return {};
    return art_baked_detail::pagesFor(art, "sheet", sheetName, layout, [&] { return drawSheet(art, sheetName); });
}

std::vector<Image> ArtBakedSheet::picturePages(ArtLibrary& art, const ArtRecipe& recipe) {
    return art_baked_detail::pagesFor(art, "picture", recipe.name, layoutOfPicture(art, recipe),
                                      [&] { return drawPicture(art, recipe); });
}

std::vector<Image> ArtBakedSheet::drawSheet(ArtLibrary& art, const std::string& sheetName) {
    ArtLibrary::BakedSheet baked;
    art.bakeSheet(sheetName, baked);
    // The pages are a member of a local, which a plain return would copy, hence the move.
    return std::move(baked.pages);
}

std::vector<Image> ArtBakedSheet::drawPicture(ArtLibrary& art, const ArtRecipe& recipe) {
    std::vector<Image> pages(1);
    art.renderRecipe(recipe, pages[0]);
    return pages;
}

bool ArtBakedSheet::layoutOfSheet(ArtLibrary& art, const std::string& sheetName, Layout& out) {
    return art.layoutSheet(sheetName, out.frames, out.pageSizes);
}

ArtBakedSheet::Layout ArtBakedSheet::layoutOfPicture(ArtLibrary& art, const ArtRecipe& recipe) {
    Layout layout;
    layout.frames.push_back(art.measure(recipe));
    const Size& size = layout.frames[0].rectInPixels.size;
    // The picture's single page is exactly as large as its measured frame, and readPage later
    // demands that same size from the file.
    layout.pageSizes.emplace_back(int(size.width), int(size.height));
    return layout;
}

std::string ArtBakedSheet::keyOf(const std::vector<const ArtRecipe*>& recipes, float scale) {
    std::string identity = std::string(art_baked_detail::kTableHeader) + "\n" FORNALIA_ART_DRAWING_CODE "\n" +
                           art_baked_detail::scaleText(scale) + "\n" + art_baked_detail::fontIdentity();
    // The recipes' content is hashed onward from the hash of the identity text, so a change in
    // format line, drawing code, scale, fonts or recipes gives a new key.
    return art_baked_detail::hex(
        art_baked_detail::fnv1a(KeptArt::contentOf(recipes), art_baked_detail::fnv1a(identity)), 16);
}

std::string ArtBakedSheet::keyOf(const Layout& layout, float scale) {
    std::vector<const ArtRecipe*> recipes;
    for (const ArtLibrary::BakedFrame& frame : layout.frames) recipes.push_back(frame.recipe);
    return keyOf(recipes, scale);
}

std::string ArtBakedSheet::fileStem(const std::string& kind, const std::string& name) {
    std::string stem;
    // Replacing characters could make two names collide, and the hash of the full name prevents
    // it: "UI/Main" becomes "UI_Main-" plus 8 digits, while a sheet really called "UI_Main" stays
    // as it is. A dot is replaced too, which leaves dots to the page number and suffix.
    bool changed = name.size() > art_baked_detail::kMaxStemNameLength;
    for (char c : name.substr(0, art_baked_detail::kMaxStemNameLength)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                     c == '_' || c == '-' || c == '#' || c == '+';
        stem += plain ? c : '_';
        changed = changed || !plain;
    }
    if (changed) stem += "-" + art_baked_detail::hex(art_baked_detail::fnv1a(name), 8);
    return kind + "-" + stem;
}

std::string ArtBakedSheet::builtFolder(float scale) {
    return FileUtils::getInstance()->getDefaultResourceRootPath() + "Art/" + art_baked_detail::scaleText(scale) + "/";
}

std::string ArtBakedSheet::cacheFolder(float scale) {
    std::string root;
    const char* home = std::getenv("FORNALIA_HOME");
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* user = std::getenv("HOME");
    // A variable that is set but empty counts as unset. With none of the three usable, the
    // engine's writable path is the last resort.
    if (home && *home) root = std::string(home) + "/cache";
    else if (xdg && *xdg) root = std::string(xdg) + "/fornalia";
    else if (user && *user) root = std::string(user) + "/.cache/fornalia";
    else root = FileUtils::getInstance()->getWritablePath() + "cache";
    return root + "/art/" + art_baked_detail::scaleText(scale) + "/";
}

bool ArtBakedSheet::write(const std::string& folder, const std::string& stem, const std::string& key,
                          const Layout& layout, const std::vector<Image>& pages) {
    if (pages.empty() || pages.size() != layout.pageSizes.size()) return false;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isDirectoryExist(folder) && !files->createDirectory(folder)) return false;
    const std::string table = folder + stem + art_baked_detail::kTableSuffix;
    // From here until the new table is in place the drawing counts as absent. If page 1 of 3
    // fails, page 0 may already be new, but without a table no reader uses it. Page files left
    // from a longer earlier drawing do no harm, as readers take the page count from the layout.
    std::remove(table.c_str());
    for (size_t i = 0; i < pages.size(); ++i) {
        std::vector<uint8_t> png = encodePng(pages[i]);
        // An empty picture encodes to nothing, so a page that was not drawn ends the write before
        // a table can name it.
        if (png.empty() ||
            !art_baked_detail::replaceFile(art_baked_detail::pagePath(folder, stem, i), png.data(), png.size()))
            return false;
    }
    const std::string text = art_baked_detail::tableText(key, layout);
    return art_baked_detail::replaceFile(table, text.data(), text.size());
}

bool ArtBakedSheet::tableMatches(const std::string& folder, const std::string& stem, const std::string& key,
                                 const Layout& layout, std::string& problem) {
    // Callers tell the two kinds of failure apart by this text: still empty means no table, filled
    // means a table that cannot be used.
    problem.clear();
    std::vector<uint8_t> table;
    auto result = FileUtils::readFileWithLimit(folder + stem + art_baked_detail::kTableSuffix,
                                               art_baked_detail::kMaxTableBytes, table);
    if (result == FileUtils::ReadResult::Missing) return false;
    if (result != FileUtils::ReadResult::Ok) {
        problem = "cannot be read";
        return false;
    }
    // The table must say exactly what this build would write for these recipes.
    const std::string expected = art_baked_detail::tableText(key, layout);
    const std::string text(table.begin(), table.end());
    if (text != expected) {
        // rfind with position 0 tests only the start of the text. A table with the right key but a
        // missing frame line is called damaged; one with another key, or an empty file, is
        // reported as drawn from other recipes.
        problem = text.rfind(art_baked_detail::tableHead(key), 0) == 0 ? "has a damaged frame table"
                                                                       : "was drawn from other recipes";
        return false;
    }
    return true;
}

bool ArtBakedSheet::read(const std::string& folder, const std::string& stem, const std::string& key,
                         const Layout& layout, std::vector<Image>& pages, std::string& problem) {
    pages.clear();
    if (!tableMatches(folder, stem, key, layout, problem)) return false;
    for (size_t i = 0; i < layout.pageSizes.size(); ++i) {
        const std::string path = art_baked_detail::pagePath(folder, stem, i);
        Image image;
        if (!art_baked_detail::readPage(path, layout.pageSizes[i].first, layout.pageSizes[i].second, image)) {
            problem = "has a missing or damaged page " + std::to_string(i);
            // All or nothing: pages already read are dropped, so a caller never mixes them with
            // drawn ones.
            pages.clear();
            return false;
        }
        pages.push_back(std::move(image));
    }
    return true;
}

Texture2D::SharedPixels ArtBakedSheet::decodePage(const std::string& path, int width, int height) {
    Image image;
    if (!art_baked_detail::readPage(path, width, height, image)) return nullptr;
    // Page files hold the picture as encodePng received it, so premultiplying happens after
    // decoding. PendingPage::take does the same to fallback pages, so both routes deliver the same
    // kind of pixels.
    return Texture2D::premultiply(std::move(image));
}

ArtBakedSheet::PendingPages ArtBakedSheet::onDemandSheetPages(ArtLibrary& art, const std::string& sheetName,
                                                              const Layout& layout) {
    // The fallback may run long after this call, so it keeps its own copy of the name and asks for
    // the library again instead of holding the caller's references.
    return art_baked_detail::pendingPages(
        art, "sheet", sheetName, layout, [sheetName] { return sheetPages(*ArtLibrary::getInstance(), sheetName); },
        false);
}

ArtBakedSheet::PendingPages ArtBakedSheet::pendingPicturePages(ArtLibrary& art, const ArtRecipe& recipe) {
    // Only the name is kept for the fallback, since the recipe object may no longer be there when
    // it runs. It is looked up again, and a picture no longer found gives no pages.
    const std::string name = recipe.name;
    return art_baked_detail::pendingPages(art, "picture", name, layoutOfPicture(art, recipe), [name] {
        ArtLibrary* library = ArtLibrary::getInstance();
        const ArtRecipe* again = library->findPicture(name);
        return again ? picturePages(*library, *again) : std::vector<Image>();
    });
}

bool ArtBakedSheet::tableNamesKey(const std::string& folder, const std::string& stem, const std::string& key) {
    std::vector<uint8_t> table;
    if (FileUtils::getInstance()->readFileWithLimit(folder + stem + art_baked_detail::kTableSuffix,
                                                    art_baked_detail::kMaxTableBytes,
                                                    table) != FileUtils::ReadResult::Ok)
        return false;
    const std::string head = art_baked_detail::tableHead(key);
    // Only the first two lines are compared, so no layout is needed, but frame lines and page
    // files go unchecked. The size test must come first because std::equal reads as many bytes
    // from the table as the head has.
    return table.size() >= head.size() && std::equal(head.begin(), head.end(), table.begin());
}

std::vector<uint8_t> ArtBakedSheet::encodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    // libpng wants a pointer to each row, 4 bytes a pixel. The rows point straight into the
    // picture, and the const is cast away only to fit libpng's row type.
    std::vector<png_bytep> rows(static_cast<size_t>(image.getHeight()));
    for (int y = 0; y < image.getHeight(); ++y)
        rows[y] = const_cast<png_bytep>(image.data() + static_cast<size_t>(y) * image.getWidth() * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null when either structure could not be made, so one test covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports errors by jumping back here. The vectors and both structures are made before
    // this point, so they are still valid to clean up. Clearing the half-written bytes makes an
    // empty result the sign of failure that write() tests for.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, art_baked_detail::appendPngBytes, art_baked_detail::flushNothing);
    // 8 bits and four channels must agree with the 4-byte step used for the rows above.
    png_set_IHDR(png, info, png_uint_32(image.getWidth()), png_uint_32(image.getHeight()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, art_baked_detail::kPngCompressionLevel);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace engine
