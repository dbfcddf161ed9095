#include "engine/render/FontAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace fontatlas_detail {
// A packed page starts small and grows (doubling) as letters come: most atlases hold the few dozen letters of
// one screen's labels, and each page is held twice (the picture letters are added to and its texture).
constexpr int FIRST_PAGE_WIDTH = 128;
constexpr int FIRST_PAGE_HEIGHT = 32;
constexpr int MAX_PAGE_WIDTH = 1024;
constexpr int MAX_PAGE_HEIGHT = 1024;
constexpr int PADDING = 2;  // blank pixels around each letter, so filtering never picks up a neighbour

// The first doubling of `from` that reaches `needed`, at most `most`.
int grownTo(int from, int needed, int most) {
    int size = std::max(from, 1);
    while (size < needed && size < most) size *= 2;
    return std::min(size, most);
}
}  // namespace fontatlas_detail

FontAtlas::~FontAtlas() = default;

const FontLetterDefinition* FontAtlas::getLetterDefinition(char32_t c) {
    auto found = letters_.find(c);
    if (found != letters_.end()) return &found->second;
    if (missing_.count(c)) return nullptr;
    FontLetterDefinition def;
    if (!makeLetter(c, def)) {
        missing_.insert(c);
        return nullptr;
    }
    return &letters_.emplace(c, def).first->second;
}

bool FontAtlas::placeOnPage(Page& page, int w, int h, int& x, int& y) {
    using namespace fontatlas_detail;
    int width = page.image.getWidth(), height = page.image.getHeight();
    // A shelf too short for the letter widens the page while it can; past that the letter opens a new shelf.
    if (page.shelfX + w > width) width = grownTo(width, page.shelfX + w, MAX_PAGE_WIDTH);
    if (page.shelfX + w > width) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > MAX_PAGE_HEIGHT) return false;
    height = grownTo(height, page.shelfY + h, MAX_PAGE_HEIGHT);
    if (width != page.image.getWidth() || height != page.image.getHeight()) {
        // Letters already placed keep their spot (top-left origin); labels read the page's size as they draw.
        Image grown(width, height);
        grown.blit(page.image, 0, 0);
        page.image = std::move(grown);
    }
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

bool FontAtlas::packPicture(const Image& picture, int& pageIndex, Rect& rect) {
    using namespace fontatlas_detail;
    int w = picture.getWidth() + 2 * PADDING, h = picture.getHeight() + 2 * PADDING;
    if (picture.empty() || w > MAX_PAGE_WIDTH || h > MAX_PAGE_HEIGHT) return false;
    int x = 0, y = 0;
    Page* target = nullptr;
    if (!pages_.empty() && pages_.back().packed && placeOnPage(pages_.back(), w, h, x, y)) target = &pages_.back();
    if (!target) {
        Page page;
        page.packed = true;
        page.image = Image(FIRST_PAGE_WIDTH, FIRST_PAGE_HEIGHT);
        pages_.push_back(std::move(page));
        target = &pages_.back();
        if (!placeOnPage(*target, w, h, x, y)) return false;
    }
    target->image.blit(picture, x + PADDING, y + PADDING);
    target->dirty = true;
    pageIndex = static_cast<int>(target - pages_.data());
    rect = Rect(float(x + PADDING), float(y + PADDING), float(picture.getWidth()), float(picture.getHeight()));
    return true;
}

void FontAtlas::addFixedPage(Texture2D* texture) {
    Page page;
    page.texture = texture;
    pages_.push_back(std::move(page));
}

Texture2D* FontAtlas::getPageTexture(int index) {
    if (index < 0 || index >= getPageCount()) return nullptr;
    Page& page = pages_[size_t(index)];
    if (!page.packed) return page.texture.get();
    TextureDevice* device = Texture2D::getDevice();
    uint64_t generation = device ? device->generation() : 0;
    // A new graphics context drops what was uploaded to the old one: make the texture again from the
    // picture we keep.
    bool lost = device && page.texture && page.generation != generation;
    if (!page.texture) {
        page.texture = Texture2D::createWithImage(page.image);
        page.dirty = false;
        page.generation = generation;
    } else if (page.dirty || lost) {
        page.texture->initWithImage(page.image);
        page.dirty = false;
        page.generation = generation;
    }
    return page.texture.get();
}

int FontAtlas::getPageWidth(int index) const {
    if (index < 0 || index >= getPageCount()) return 1;
    const Page& page = pages_[size_t(index)];
    if (page.packed) return page.image.getWidth();
    return page.texture ? std::max(1, page.texture->getPixelsWide()) : 1;
}

int FontAtlas::getPageHeight(int index) const {
    if (index < 0 || index >= getPageCount()) return 1;
    const Page& page = pages_[size_t(index)];
    if (page.packed) return page.image.getHeight();
    return page.texture ? std::max(1, page.texture->getPixelsHigh()) : 1;
}

}  // namespace engine
