#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ArtBakedSheet.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ArtPlistSheet.h"
#include "engine/render/Image.h"
#include "engine/render/KeptArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace sprite_frame_cache_detail {

// The recipe gives a frame's stretchable centre in its own units; the frame measures in points of the art set
// in use (larger in the large-screen set), so the centre is scaled alike or the caps would take in too little.
void setCentre(SpriteFrame* frame, const ArtRecipe& recipe) {
    if (!frame || !recipe.hasCenterRect) return;
    const float csf = Director::getInstance()->getContentScaleFactor();
    // With an art scale of 2 and a content scale of 1, k is 2, and a centre at 10 with width 4
    // becomes one at 20 with width 8. A content scale of zero or less counts as 1, so the division
    // holds.
    const float k = ArtLibrary::getInstance()->getScale() / (csf > 0 ? csf : 1.0f);
    const Rect& c = recipe.centerRect;
    frame->setCenterRect(Rect(c.origin.x * k, c.origin.y * k, c.size.width * k, c.size.height * k));
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length is tested first, because s.size() - tail.size() would wrap round for a name
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Works both ways: "coin_1.png" gives "coin_1", and "coin_1" gives "coin_1.png".
std::string otherPngSpelling(const std::string& name) {
    return endsWith(name, ".png") ? name.substr(0, name.size() - 4) : name + ".png";
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash stays on, so a file name can be appended directly: "ui/Demo" gives "ui/", and a
    // bare "Demo" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A texture made fresh under `key`, replacing whatever the cache held there.
Texture2D* freshTexture(const Image& image, const std::string& key) {
    TextureCache* textures = TextureCache::getInstance();
    textures->removeTextureForKey(key);
    return textures->addImage(image, key);
}

Texture2D* freshTexture(const KeptArt::Picture& picture, const std::string& key) {
    TextureCache* textures = TextureCache::getInstance();
    textures->removeTextureForKey(key);
    return textures->addPixels(picture.pixelsWide, picture.pixelsHigh, picture.pixels, key);
}

// A page whose pixels are made once a frame of it is asked for.
Texture2D* onDemandTexture(const std::pair<int, int>& size, std::shared_ptr<Texture2D::PendingPixels> source,
                           const std::string& key) {
    TextureCache* textures = TextureCache::getInstance();
    textures->removeTextureForKey(key);
    return textures->addOnDemand(size.first, size.second, std::move(source), key);
}

}  // namespace sprite_frame_cache_detail

// The destructor hands the cache's textures back, so the texture cache is made first and outlives this one.
SpriteFrameCache::SpriteFrameCache() { TextureCache::getInstance(); }

SpriteFrameCache::~SpriteFrameCache() {
    // The atlases and stand-in pictures were ours; sprites still showing them keep their own references.
    TextureCache* textures = TextureCache::getInstance();
    for (const auto& entry : sheets_) {
        for (const std::string& key : entry.second.textureKeys) textures->removeTextureForKey(key);
    }
    for (const auto& entry : standIns_) {
        if (Texture2D* texture = entry.second->getTexture()) textures->removeTexture(texture);
    }
}

std::string SpriteFrameCache::sheetKey(const std::string& sheetFile) {
    // The first match wins, so ".pvr.ccz" has to stand before ".ccz"; otherwise "UI.pvr.ccz" would
    // become "UI.pvr" instead of "UI". "Demo.plist" and "Demo.png" both become "Demo" and so count
    // as the same sheet.
    for (const char* ext : {".pvr.ccz", ".plist", ".ccz", ".png"}) {
        if (sprite_frame_cache_detail::endsWith(sheetFile, ext))
            return sheetFile.substr(0, sheetFile.size() - std::string(ext).size());
    }
    return sheetFile;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    std::string key = sheetKey(sheetFile);
    if (sheets_.count(key)) return;
    // The sheet is filled in a local and stored in sheets_ only after a loader succeeds, so a name
    // that failed is tried again on the next call.
    LoadedSheet sheet;
    // The shipped files come first and the recipe is tried only if they fail. Each failing return
    // of loadShippedSheet comes before it writes to the sheet, so loadRecipeSheet starts with an
    // empty one.
    if (loadShippedSheet(key, sheet) || loadRecipeSheet(sheetFile, key, sheet)) {
        ++sheetLoadCount_;
        sheets_[key] = std::move(sheet);
        return;
    }
    logOnce("sheet.missing." + key, "SpriteFrameCache: no sheet file or art recipe for \"%s\"", sheetFile.c_str());
}

bool SpriteFrameCache::loadShippedSheet(const std::string& key, LoadedSheet& sheet) {
    FileUtils* files = FileUtils::getInstance();
    std::string plistPath = files->fullPathForFilename(key + ".plist");
    if (plistPath.empty()) return false;
    ArtPlistSheet plist;
    if (!plist.parse(files->getStringFromFile(plistPath))) {
        log("SpriteFrameCache: %s is not a sheet description", plistPath.c_str());
        return false;
    }
    // A picture named in the description is looked for beside the sheet: key "ui/Demo" with the
    // name "Page.png" gives "ui/Page.png". With no name given, the key itself is used, giving
    // "ui/Demo.png".
    std::string textureFile = plist.getTextureFileName().empty()
                                  ? key + ".png"
                                  : sprite_frame_cache_detail::folderOf(key) + plist.getTextureFileName();
    std::string texturePath = files->fullPathForFilename(textureFile);
    Image image;
    if (texturePath.empty() || !image.initWithImageFile(texturePath)) {
        log("SpriteFrameCache: the picture %s of %s cannot be read", textureFile.c_str(), plistPath.c_str());
        return false;
    }
    std::string textureKey = TextureCache::keyForPath(textureFile);
    Texture2D* texture = sprite_frame_cache_detail::freshTexture(image, textureKey);
    if (!texture) return false;
    // The key is noted as soon as the texture exists, since dropSheet and the destructor find a
    // sheet's textures through this list alone.
    sheet.textureKeys.push_back(textureKey);
    for (const ArtPlistSheet::Frame& f : plist.getFrames()) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rectInPixels, f.rotated, f.offsetInPixels,
                                                            f.originalSizeInPixels);
        registerSheetFrame(frame, f.name, key, sheet);
    }
    return true;
}

// layoutSheet gives each frame a page number and each page a size. The pages vector is then filled
// in that same order, either with textures that wait for their pixels or with finished ones, and
// the last loop cuts the frames out of them.
bool SpriteFrameCache::loadRecipeSheet(const std::string& sheetFile, const std::string& key, LoadedSheet& sheet) {
    ArtLibrary* art = ArtLibrary::getInstance();
    std::string recipeSheet = art->sheetForFile(sheetFile);
    if (recipeSheet.empty()) return false;
    std::vector<ArtLibrary::BakedFrame> frames;
    std::vector<std::pair<int, int>> pageSizes;
    if (!art->layoutSheet(recipeSheet, frames, pageSizes)) return false;
    std::vector<Texture2D*> pages;
    // Baked pages are read only once a frame of theirs is asked for (see getSpriteFrameByName), and then decode
    // on the picture decoder's thread; the frames are made at once. A test program's kept drawings are quicker
    // still, so keeping goes the usual way.
    ArtBakedSheet::PendingPages pending;
    if (!KeptArt::isKeeping()) {
        ArtBakedSheet::Layout layout{frames, pageSizes};
        pending = ArtBakedSheet::onDemandSheetPages(*art, recipeSheet, layout);
    }
    // The page number is part of the key, so the pages of one sheet stay apart: the second page of
    // "Demo" is "art:Demo/1".
    for (size_t i = 0; i < pending.size(); ++i) {
        std::string textureKey = "art:" + key + "/" + std::to_string(i);
        pages.push_back(sprite_frame_cache_detail::onDemandTexture(pageSizes[i], pending[i], textureKey));
        sheet.textureKeys.push_back(textureKey);
    }
    // Reached with no pending pages either because drawings are being kept or because
    // onDemandSheetPages gave none. The drawing is handed over as a function, not done here
    // beforehand.
    if (pending.empty()) {
        std::vector<const ArtRecipe*> recipes;
        for (const ArtLibrary::BakedFrame& frame : frames) recipes.push_back(frame.recipe);
        std::vector<KeptArt::Picture> pictures =
            KeptArt::picturesFor(KeptArt::keyOf("sheet", recipeSheet, art->getScale()), KeptArt::contentOf(recipes),
                                 [&] { return ArtBakedSheet::sheetPages(*art, recipeSheet); });
        for (size_t i = 0; i < pictures.size() && i < pageSizes.size(); ++i) {
            std::string textureKey = "art:" + key + "/" + std::to_string(i);
            // The result is pushed even when it is null, so that pages[i] remains page i for the
            // frames below.
            pages.push_back(sprite_frame_cache_detail::freshTexture(pictures[i], textureKey));
            sheet.textureKeys.push_back(textureKey);
        }
    }
    for (const ArtLibrary::BakedFrame& baked_frame : frames) {
        // A frame whose page was not made is left out while the others still load. The cast also
        // turns a negative page number into a huge one, which this test skips too.
        if (size_t(baked_frame.page) >= pages.size()) continue;
        Texture2D* texture = pages[baked_frame.page];
        if (!texture) continue;
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, baked_frame.rectInPixels, false, baked_frame.offsetInPixels, baked_frame.originalSizeInPixels);
        // The name and the stretchable centre come from the recipe, while the rectangle and sizes
        // come from the layout.
        sprite_frame_cache_detail::setCentre(frame, *baked_frame.recipe);
        registerSheetFrame(frame, baked_frame.recipe->name, key, sheet);
    }
    return true;
}

void SpriteFrameCache::registerSheetFrame(SpriteFrame* frame, const std::string& name, const std::string& key,
                                          LoadedSheet& sheet) {
    if (!frame) return;
    frame->setName(name);
    // The last registration wins. If sheets A and B both define "coin_1" and B loads second, A
    // still lists the name but B owns it: removing A leaves the frame alone, and removing B erases
    // it without bringing A's back.
    frames_[name] = frame;
    frameSheet_[name] = key;
    sheet.frameNames.push_back(name);
    // A stand-in drawn while the sheet was away is not needed any more.
    if (auto it = standIns_.find(name); it != standIns_.end()) {
        if (Texture2D* texture = it->second->getTexture()) TextureCache::getInstance()->removeTexture(texture);
        standIns_.erase(it);
    }
}

// Removes the textures and the sheet's record but leaves frames_ and frameSheet_ to the caller. An
// unknown key does nothing, so the same key may be passed repeatedly.
void SpriteFrameCache::dropSheet(const std::string& key) {
    auto it = sheets_.find(key);
    if (it == sheets_.end()) return;
    TextureCache* textures = TextureCache::getInstance();
    for (const std::string& textureKey : it->second.textureKeys) textures->removeTextureForKey(textureKey);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    std::string key = sheetKey(sheetFile);
    auto it = sheets_.find(key);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second.frameNames) {
        auto owner = frameSheet_.find(name);
        // Only names this sheet still owns are erased. One that another sheet took over, or that
        // addSpriteFrame replaced, has a different owner or none.
        if (owner != frameSheet_.end() && owner->second == key) {
            frameSheet_.erase(owner);
            frames_.erase(name);
        }
    }
    dropSheet(key);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetFile) const {
    return sheets_.count(sheetKey(sheetFile)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame that already has a name keeps it, so one frame registered under two names reports
    // the first.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = frame;
    // Without an owner the frame no longer belongs to any sheet, so removing the sheet that once
    // defined this name leaves the new frame in place.
    frameSheet_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The exact spelling is preferred; the other one is tried only when it is missing, so "coin_1"
    // also finds a frame registered as "coin_1.png".
    if (it == frames_.end()) it = frames_.find(sprite_frame_cache_detail::otherPngSpelling(name));
    if (it == frames_.end()) return nullptr;
    // Whoever asks for a frame by name is about to show it (or measure it): its page starts coming in.
    if (Texture2D* texture = it->second->getTexture()) texture->wake();
    // The cache keeps its own reference and the caller gets a plain pointer, so whoever stores the
    // frame must retain it to outlast a removal.
    return it->second.get();
}

size_t SpriteFrameCache::sleepUnusedPages() {
    TextureCache* textures = TextureCache::getInstance();
    size_t bytes = 0;
    for (const auto& [key, sheet] : sheets_) {
        // Each page's frames in the cache, and whether anything else holds one of them.
        std::map<Texture2D*, std::pair<unsigned, bool>> pages;
        // Pages are set up before the frames are counted, so a frame whose texture is not one of
        // this sheet's pages finds no entry below and is passed over.
        for (const std::string& textureKey : sheet.textureKeys)
            if (Texture2D* texture = textures->getTextureForKey(textureKey)) pages[texture] = {0, false};
        for (const std::string& name : sheet.frameNames) {
            auto owner = frameSheet_.find(name);
            auto frame = frames_.find(name);
            // A name that was removed or now belongs to another sheet says nothing about this
            // sheet's pages.
            if (owner == frameSheet_.end() || owner->second != key || frame == frames_.end()) continue;
            auto page = pages.find(frame->second->getTexture());
            if (page == pages.end()) continue;
            ++page->second.first;
            // frames_ itself accounts for one reference, so a second one means a sprite or other
            // code holds the frame.
            if (frame->second->getReferenceCount() > 1) page->second.second = true;
        }
        // Nothing holds a page but the texture cache and its own frames: it goes back to sleep.
        for (const auto& [texture, use] : pages) {
            // The texture cache holds one reference and each counted frame another, so an idle
            // page with 12 frames has exactly 13. A sprite holding the page itself, or a replaced
            // frame still alive elsewhere, makes it 14 and keeps the page awake.
            if (use.second || texture->isAsleep() || texture->getReferenceCount() != 1 + use.first) continue;
            // sleep() refuses pages that cannot be made again, and those add nothing to the total.
            if (texture->sleep()) bytes += texture->getMemoryBytes();
        }
    }
    return bytes;
}

size_t SpriteFrameCache::sleepComingPagesNotShownBy(Node* scene) {
    // With no texture in the queue or part-way to the graphics card there is nothing to put back,
    // so the scene need not be walked.
    if (!scene || Texture2D::pendingTextureCount() == 0) return 0;
    const std::vector<Texture2D*> shown = Renderer::texturesDrawnBy(scene);
    TextureCache* textures = TextureCache::getInstance();
    size_t bytes = 0;
    for (const auto& [key, sheet] : sheets_)
        for (const std::string& textureKey : sheet.textureKeys) {
            Texture2D* texture = textures->getTextureForKey(textureKey);
            // binary_search relies on texturesDrawnBy answering in ascending pointer order. Frame
            // holders are not looked at here, unlike in sleepUnusedPages: a page put to sleep
            // while a sprite holds its frame is read when it is drawn.
            if (!texture || !texture->isComing() || std::binary_search(shown.begin(), shown.end(), texture)) continue;
            if (texture->sleep()) bytes += texture->getMemoryBytes();
        }
    return bytes;
}

// Takes the exact spelling only, without the ".png" fallback of the lookup. The sheet still counts
// as loaded, so adding it again does not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    frameSheet_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> brokenSheets;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the reference of frames_ itself, so nobody else has the frame.
        if (it->second->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        if (auto owner = frameSheet_.find(it->first); owner != frameSheet_.end()) {
            brokenSheets.push_back(owner->second);
            frameSheet_.erase(owner);
        }
        it = frames_.erase(it);
    }
    // A sheet missing some frames must load again in full next time it is asked for.
    for (const std::string& key : brokenSheets) dropSheet(key);
    for (auto it = standIns_.begin(); it != standIns_.end();) {
        if (it->second->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        if (Texture2D* texture = it->second->getTexture()) TextureCache::getInstance()->removeTexture(texture);
        it = standIns_.erase(it);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameForSprite(const std::string& name) {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) return frame;
    if (auto it = standIns_.find(name); it != standIns_.end()) return it->second.get();
    return makeStandIn(name);
}

SpriteFrame* SpriteFrameCache::makeStandIn(const std::string& name) {
    ArtLibrary* art = ArtLibrary::getInstance();
    Image image;
    SpriteFrame* frame = nullptr;
    if (const ArtRecipe* recipe = art->findFrame(name)) {
        logOnce("frame.early." + name, "frame %s used before its sheet %s was loaded", name.c_str(),
                recipe->sheet.c_str());
        std::vector<KeptArt::Picture> pictures = KeptArt::pictureOf("frame", *recipe, *art);
        // The rectangle, offset and untrimmed size come from measuring this one recipe, since the
        // frame has a texture to itself rather than a place on a sheet's page.
        ArtLibrary::BakedFrame geometry = art->measure(*recipe);
        Texture2D* texture =
            pictures.empty() ? nullptr : sprite_frame_cache_detail::freshTexture(pictures[0], "art:frame:" + name);
        frame = SpriteFrame::createWithTexture(texture, geometry.rectInPixels, false, geometry.offsetInPixels,
                                               geometry.originalSizeInPixels);
        sprite_frame_cache_detail::setCentre(frame, *recipe);
    } else {
        logOnce("frame.placeholder." + name,
                "SpriteFrameCache: no sheet or recipe defines frame \"%s\"; drawing a placeholder", name.c_str());
        art->renderPlaceholder(name, image);
        Texture2D* texture = sprite_frame_cache_detail::freshTexture(image, "art:placeholder:" + name);
        // The frame covers the whole placeholder picture, with no trimming.
        frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, float(image.getWidth()), float(image.getHeight())));
        frame->setPlaceholder(true);
    }
    frame->setName(name);
    // Kept out of frames_ on purpose: getSpriteFrameByName must go on answering nullptr for this
    // name, or code walking numbered frames would run on past the last real one.
    standIns_[name] = frame;
    return frame;
}

}  // namespace engine
