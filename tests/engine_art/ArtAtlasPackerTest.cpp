#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ArtAtlasPacker.h"
#include "engine/render/Image.h"

namespace {

using engine::ArtAtlasPacker;

// Every placed rectangle lies inside its page and keeps the padding from every other one on that page.
void expectSeparated(const std::vector<std::pair<int, int>>& sizes, const std::vector<ArtAtlasPacker::Placement>& at,
                     const std::vector<ArtAtlasPacker::Page>& pages, int padding) {
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& page = pages.at(at[i].page);
        EXPECT_LE(at[i].x + sizes[i].first, page.width);
        EXPECT_LE(at[i].y + sizes[i].second, page.height);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            if (at[i].page != at[j].page) continue;
            bool apart =
                at[i].x + sizes[i].first + padding <= at[j].x || at[j].x + sizes[j].first + padding <= at[i].x ||
                at[i].y + sizes[i].second + padding <= at[j].y || at[j].y + sizes[j].second + padding <= at[i].y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ArtAtlasPacker, MixedSizesShareOnePageWithPadding) {
    std::vector<std::pair<int, int>> sizes = {{64, 64}, {160, 64}, {200, 160}, {10, 300}, {64, 64}, {1, 1}};
    std::vector<ArtAtlasPacker::Placement> at;
    std::vector<ArtAtlasPacker::Page> pages;
    ArtAtlasPacker(2048, 2).pack(sizes, at, pages);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_LE(pages[0].width, 2048);
    expectSeparated(sizes, at, pages, 2);
}

TEST(ArtAtlasPacker, FullPagesSpillOverAndGiantsGetTheirOwn) {
    std::vector<std::pair<int, int>> sizes(300, {200, 200});
    sizes.push_back({3000, 100});  // wider than any page
    std::vector<ArtAtlasPacker::Placement> at;
    std::vector<ArtAtlasPacker::Page> pages;
    ArtAtlasPacker(2048, 2).pack(sizes, at, pages);
    // Ten 200-pixel frames fit across 2048 with padding and ten shelves down: 100 a page.
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& page : pages) EXPECT_TRUE((page.width <= 2048 && page.height <= 2048) || page.width == 3000);
    const auto& giant = pages[at.back().page];
    EXPECT_EQ(giant.width, 3000);
    EXPECT_EQ(giant.height, 100);
    expectSeparated(sizes, at, pages, 2);
}

// A page is as wide as its frames reach plus the padding after them; a page they fill keeps its full width.
TEST(ArtAtlasPacker, PagesAreAsWideAsTheirFramesReach) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::vector<int> widths;  // each page's, in order
    };
    const std::vector<Case> cases = {
        {"one wide frame a page", {{700, 900}, {820, 900}}, {822, 702}},
        // A 256-wide page (about square for their area): two a shelf, reaching 202.
        {"shelves of two frames", {{100, 100}, {100, 100}, {100, 100}, {100, 100}}, {204}},
        {"a shelf filled to the edge", {{128, 64}, {126, 64}}, {256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ArtAtlasPacker::Placement> at;
        std::vector<ArtAtlasPacker::Page> pages;
        ArtAtlasPacker(1024, 2).pack(c.sizes, at, pages);
        ASSERT_EQ(pages.size(), c.widths.size());
        for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].width, c.widths[i]) << "page " << i;
        expectSeparated(c.sizes, at, pages, 2);
    }
}

TEST(Image, BlitCopiesClippedAndPixelsOutsideReadTransparent) {
    engine::Image target(4, 4), source(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) source.setPixel(x, y, engine::Color4B(10, 20, 30, 40));
    target.blit(source, 2, -1);
    EXPECT_EQ(target.getPixel(2, 0), engine::Color4B(10, 20, 30, 40));
    EXPECT_EQ(target.getPixel(3, 1), engine::Color4B(10, 20, 30, 40));
    EXPECT_EQ(target.getPixel(1, 0), engine::Color4B());
    EXPECT_EQ(target.getPixel(2, 2), engine::Color4B());
    EXPECT_EQ(target.getPixel(9, 9), engine::Color4B());
    engine::Image bad;
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(bad.initWithImageData(junk, sizeof junk));
    EXPECT_TRUE(bad.empty());
}

}  // namespace
