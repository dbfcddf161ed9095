#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/KeptArt.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "engine_art/ArtTestSupport.h"
#include "support/TempWritableFolder.h"

namespace {

using engine::KeptArt;
using engine::Texture2D;

const char* kRedRecipes = R"(
sheet,Food
frame,tomato.png,32,32
circle,16,16,14,fill=#C82D23
picture,wall.png,48,24
rect,0,0,48,24,fill=#C82D23
)";

// The same names drawn in another colour.
const char* kGreenRecipes = R"(
sheet,Food
frame,tomato.png,32,32
circle,16,16,14,fill=#2DC823
picture,wall.png,48,24
rect,0,0,48,24,fill=#2DC823
)";

// The texture each way of asking for art makes: a whole sheet, a frame used before its sheet is loaded, and a
// single picture file.
struct Kind {
    const char* name;
    std::function<Texture2D*()> load;
};

std::vector<Kind> kinds() {
    return {
        {"sheet",
         [] {
             engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Food#0.ccz");
             return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tomato.png")->getTexture();
         }},
        {"frame",
         [] { return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("tomato")->getTexture(); }},
        {"picture", [] { return engine::TextureCache::getInstance()->addImage("wall.ccz"); }},
    };
}

// Every test starts from a harness reset (keeping on) with nothing kept, and leaves keeping off with nothing
// kept, as the other art suites expect.
class KeptArtTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        KeptArt::clear();
        expectNoLeaks();  // kept pixels are plain memory: no engine object outlives a test
    }
    void TearDown() override {
        HarnessTest::TearDown();
        KeptArt::setKeeping(false);
        KeptArt::clear();
    }

    // A fresh engine (as between two tests) with the recipes loaded at the scale.
    static void freshEngine(const char* recipes, float scale = 1) {
        engine::testing::Harness::reset();
        engine::ArtLibrary::getInstance()->setScale(scale);
        engine::ArtLibrary::getInstance()->loadRecipesFromText(recipes, "test.csv");
    }
    static const uint8_t* pixelsOf(Texture2D* texture) { return texture->getPixelData().data(); }
    // The premultiplied colour of a pixel inside the tomato (the first frame on its page) or the wall.
    static uint32_t centreOf(Texture2D* texture) { return texture->getPixelRGBA(16, 12); }
};

TEST_F(KeptArtTest, EachKindIsDrawnOnceAndItsPixelsSurviveTheReset) {
    for (const Kind& kind : kinds()) {
        KeptArt::clear();
        freshEngine(kRedRecipes);
        Texture2D* first = kind.load();
        ASSERT_NE(first, nullptr) << kind.name;
        // Held over the reset, so a new texture cannot take its address.
        engine::RefPtr<Texture2D> firstHeld(first);
        const uint8_t* drawn = pixelsOf(first);
        const std::vector<uint8_t> copy = first->getPixelData();
        EXPECT_EQ(KeptArt::size(), 1u) << kind.name;

        freshEngine(kRedRecipes);
        Texture2D* again = kind.load();
        ASSERT_NE(again, nullptr) << kind.name;
        EXPECT_NE(again, first) << kind.name << ": a new texture";
        EXPECT_EQ(pixelsOf(again), drawn) << kind.name << ": the kept pixels, not drawn again";
        EXPECT_EQ(again->getPixelData(), copy) << kind.name;
        EXPECT_EQ(KeptArt::size(), 1u) << kind.name;
    }
}

TEST_F(KeptArtTest, ARecipeThatChangedIsDrawnAgain) {
    for (const Kind& kind : kinds()) {
        KeptArt::clear();
        freshEngine(kRedRecipes);
        const uint32_t red = centreOf(kind.load());

        freshEngine(kGreenRecipes);
        Texture2D* green = kind.load();
        EXPECT_NE(centreOf(green), red) << kind.name;
        EXPECT_EQ(centreOf(green), 0x2DC823FFu) << kind.name;
        // The new drawing replaces the old one under the same name.
        EXPECT_EQ(KeptArt::size(), 1u) << kind.name;
    }
}

TEST_F(KeptArtTest, EachScaleIsKeptApart) {
    // The sheet's one page is as high as its one frame.
    freshEngine(kRedRecipes, 1);
    EXPECT_EQ(kinds()[0].load()->getPixelsHigh(), 32);
    freshEngine(kRedRecipes, 2);
    EXPECT_EQ(kinds()[0].load()->getPixelsHigh(), 64);
    EXPECT_EQ(KeptArt::size(), 2u);
    freshEngine(kRedRecipes, 1);
    EXPECT_EQ(kinds()[0].load()->getPixelsHigh(), 32);
}

TEST_F(KeptArtTest, WithoutKeepingEveryEngineDrawsAgainAsTheGameDoes) {
    KeptArt::setKeeping(false);
    auto load = [] {
        test_support::resetSingletons();  // no harness: it would switch keeping on
        engine::ArtLibrary::getInstance()->loadRecipesFromText(kRedRecipes, "test.csv");
        return kinds()[0].load();
    };
    engine::RefPtr<Texture2D> first(load());
    Texture2D* again = load();
    EXPECT_NE(pixelsOf(again), pixelsOf(first.get()));
    EXPECT_EQ(again->getPixelData(), first->getPixelData());
    EXPECT_EQ(KeptArt::size(), 0u);
}

TEST_F(KeptArtTest, ClearForgetsAndPlaceholdersAreNeverKept) {
    freshEngine(kRedRecipes);
    engine::RefPtr<Texture2D> first(kinds()[0].load());  // held, so a new drawing cannot reuse its memory
    engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("nothing_like_this");
    EXPECT_EQ(KeptArt::size(), 1u);
    EXPECT_GT(KeptArt::bytes(), 0u);

    KeptArt::clear();
    EXPECT_EQ(KeptArt::size(), 0u);
    EXPECT_EQ(KeptArt::bytes(), 0u);
    freshEngine(kRedRecipes);
    EXPECT_NE(pixelsOf(kinds()[0].load()), pixelsOf(first.get()));
    // The art library counts a placeholder each time a fresh engine draws it.
    engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("nothing_like_this");
    EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(), std::vector<std::string>{"nothing_like_this"});
}

TEST_F(KeptArtTest, RecipeFilesAreReadOnceUnlessTheyChangeOrHaveABadLine) {
    test_support::TempWritableFolder folder;
    ASSERT_TRUE(folder.create("keptart"));
    auto write = [&](const std::string& text) { std::ofstream(folder.path("food.csv")) << text; };
    // A fresh engine reading the folder; the tomato's recipe as the art library holds it.
    auto read = [&] {
        engine::testing::Harness::reset();
        engine::ArtLibrary::getInstance()->setArtDirectory(folder.path());
        return engine::ArtLibrary::getInstance()->findFrame("tomato.png");
    };
    write(kRedRecipes);
    const engine::ArtRecipe* first = read();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(read(), first) << "the recipes parsed by the first engine";

    write(kGreenRecipes);
    const engine::ArtRecipe* changed = read();
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_FLOAT_EQ(changed->layers.at(0).fill.color.g, 0xC8 / 255.0f);

    write(std::string(kRedRecipes) + "circle,oops\n");
    for (int engineCount = 0; engineCount < 2; ++engineCount) {
        art_test::LogCapture logs;
        ASSERT_NE(read(), nullptr);
        EXPECT_TRUE(logs.contains("line skipped")) << "engine " << engineCount;
    }
}

}  // namespace
