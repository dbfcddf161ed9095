#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ArtBakedSheet.h"
#include "engine/render/ArtBaker.h"
#include "engine/render/KeptArt.h"
#include "engine/render/PageDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine_art/ArtTestSupport.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;
using engine::ArtBakedSheet;
using engine::ArtBaker;
using engine::ArtLibrary;
using test_support::ScopedEnv;

// Two files: a sheet of food, and a file holding both a sheet of signs and a wall picture.
const char* kFoodRecipes = R"(
sheet,Food
frame,tomato.png,32,32
circle,16,16,14,fill=#C82D23
frame,basil.png,24,24
emoji,🌿,0,0,24,24
)";

std::string signRecipes(const std::string& signColour, bool withWall = true) {
    std::string text =
        "sheet,Signs\nframe,open.png,80,30\nrrect,0,0,80,30,fill=" + signColour + "\ntext,Open,4,4,72,22\n";
    if (withWall) text += "picture,wall.png,48,24\nrect,0,0,48,24,fill=#C82D23\n";
    return text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file of a folder with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// A recipe folder, a resource folder and a writable folder of the test's own; nothing is kept between loads
// (KeptArt), so every load goes to the files or the rasteriser.
class ArtBakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("fornalia-bake-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(recipes());
        fs::create_directories(root_ / "home");
        resources_.emplace("FORNALIA_RESOURCES", (root_ / "resources").string());
        home_.emplace("FORNALIA_HOME", (root_ / "home").string());
        live_.emplace("FORNALIA_ART_DIR", std::nullopt);
        engine::KeptArt::setKeeping(false);
        engine::KeptArt::clear();
        writeFile(recipes() / "food.csv", kFoodRecipes);
        writeFile(recipes() / "signs.csv", signRecipes("#F0E0C0"));
    }
    void TearDown() override {
        art_test::resetArt();
        live_.reset();
        home_.reset();
        resources_.reset();
        fs::remove_all(root_);
    }

    fs::path recipes() const { return root_ / "recipes"; }
    fs::path built() const { return ArtBakedSheet::builtFolder(1); }
    fs::path cache() const { return ArtBakedSheet::cacheFolder(1); }

    // A fresh art library reading the test's recipes at the HD scale.
    ArtLibrary& freshArt() {
        art_test::resetArt();
        ArtLibrary* art = ArtLibrary::getInstance();
        art->setArtDirectory(recipes().string());
        art->setScale(1);
        return *art;
    }
    ArtBaker::Result bake(const fs::path& folder) { return ArtBaker::bake(freshArt(), folder.string(), 1); }
    // Boards too big to share a page, one a colour, baked as the sheet "Boards" (a page each) and read back
    // into `drawn` by a fresh library.
    ArtLibrary& bakeBoards(const std::vector<std::pair<std::string, std::string>>& colours,
                           ArtLibrary::BakedSheet& drawn) {
        std::string csv = "sheet,Boards\n";
        for (const auto& [name, fill] : colours)
            csv += "frame," + name + ".png,600,600\nrect,0,0,600,600,fill=" + fill + "\n";
        writeFile(recipes() / "boards.csv", csv);
        bake(built());
        ArtLibrary& art = freshArt();
        EXPECT_TRUE(art.bakeSheet("Boards", drawn));
        return art;
    }
    // Loads the food sheet in a fresh library, takes in the tomato's page as showing it does, and answers how
    // many recipes were drawn for it.
    long drawsToLoadFood() {
        ArtLibrary& art = freshArt();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Food#0.ccz");
        engine::SpriteFrame* tomato = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tomato.png");
        EXPECT_NE(tomato, nullptr);
        if (tomato) {
            EXPECT_FALSE(tomato->getTexture()->getPixelData().empty());
        }
        return art.getDrawCount();
    }

    fs::path root_;
    std::optional<ScopedEnv> resources_, home_, live_;
};

TEST_F(ArtBakeTest, BakingIsStableAndRedrawsOnlyWhatChanged) {
    const ArtBaker::Result first = bake(root_ / "one");
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.drawn, first.total);
    bake(root_ / "two");
    const auto baked = filesIn(root_ / "one");
    EXPECT_EQ(baked, filesIn(root_ / "two")) << "two bakes of the same recipes differ";
    EXPECT_EQ(bake(root_ / "one").drawn, 0u) << "unchanged recipes were drawn again";

    // The signs change colour; the food sheet and the wall picture stay as they were, to the byte.
    writeFile(recipes() / "signs.csv", signRecipes("#C0E0F0"));
    EXPECT_EQ(bake(root_ / "one").drawn, 1u);
    const auto rebaked = filesIn(root_ / "one");
    std::set<std::string> changed;
    for (const auto& [name, bytes] : baked) {
        auto it = rebaked.find(name);
        if (it == rebaked.end() || it->second != bytes) changed.insert(name);
    }
    EXPECT_EQ(changed, (std::set<std::string>{"sheet-Signs.0.png", "sheet-Signs.frames"}));

    // A picture no recipe defines any more leaves no file behind.
    writeFile(recipes() / "signs.csv", signRecipes("#C0E0F0", false));
    bake(root_ / "one");
    EXPECT_FALSE(filesIn(root_ / "one").count("picture-wall.0.png"));
}

TEST_F(ArtBakeTest, BakedSheetsAndPicturesLoadWithoutDrawingAndMatchTheDrawing) {
    bake(built());
    EXPECT_EQ(drawsToLoadFood(), 0);
    ArtLibrary& art = *ArtLibrary::getInstance();
    EXPECT_NE(engine::TextureCache::getInstance()->addImage("wall.ccz"), nullptr);
    EXPECT_EQ(art.getDrawCount(), 0);

    std::vector<engine::Image> loaded = ArtBakedSheet::sheetPages(art, "Food");
    ArtLibrary::BakedSheet drawn;
    ASSERT_TRUE(art.bakeSheet("Food", drawn));
    ASSERT_EQ(loaded.size(), drawn.pages.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_EQ(loaded[i].getWidth(), drawn.pages[i].getWidth());
        ASSERT_EQ(loaded[i].getHeight(), drawn.pages[i].getHeight());
        EXPECT_TRUE(std::equal(loaded[i].data(), loaded[i].data() + loaded[i].getWidth() * loaded[i].getHeight() * 4,
                               drawn.pages[i].data()))
            << "page " << i << " is not what drawing gives";
    }
}

// A baked sheet that no longer fits its recipes, or is damaged in any way, is drawn from its recipes with one log
// line; the drawing is kept in the cache, so the next start loads it without drawing.
TEST_F(ArtBakeTest, StaleOrDamagedBakedSheetsAreDrawnAgainAndKept) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path& folder, const fs::path& recipes)> apply;
    };
    const std::vector<Damage> damages = {
        {"recipe changed since the bake",
         [](const fs::path&, const fs::path& recipes) {
             std::string text = kFoodRecipes;
             text.replace(text.find("#C82D23"), 7, "#2DC823");
             writeFile(recipes / "food.csv", text);
         }},
        {"frame table cut short",
         [](const fs::path& folder, const fs::path&) {
             std::string table = readFile(folder / "sheet-Food.frames");
             writeFile(folder / "sheet-Food.frames", table.substr(0, table.size() / 2));
         }},
        {"frame table names another frame",
         [](const fs::path& folder, const fs::path&) {
             std::string table = readFile(folder / "sheet-Food.frames");
             table.replace(table.find("tomato"), 6, "potato");
             writeFile(folder / "sheet-Food.frames", table);
         }},
        {"page is not a picture",
         [](const fs::path& folder, const fs::path&) { writeFile(folder / "sheet-Food.0.png", "not a picture"); }},
        {"page cut short",
         [](const fs::path& folder, const fs::path&) {
             std::string png = readFile(folder / "sheet-Food.0.png");
             writeFile(folder / "sheet-Food.0.png", png.substr(0, png.size() / 2));
         }},
        {"page of another size",
         [](const fs::path& folder, const fs::path&) {
             std::vector<uint8_t> png = ArtBakedSheet::encodePng(engine::Image(3, 3));
             writeFile(folder / "sheet-Food.0.png", std::string(png.begin(), png.end()));
         }},
        {"page missing", [](const fs::path& folder, const fs::path&) { fs::remove(folder / "sheet-Food.0.png"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(built());
        fs::remove_all(cache());
        writeFile(recipes() / "food.csv", kFoodRecipes);
        bake(built());
        damage.apply(built(), recipes());

        art_test::LogCapture log;
        EXPECT_GT(drawsToLoadFood(), 0);
        EXPECT_EQ(log.count("drawing it from its recipes"), 1u);
        EXPECT_EQ(log.count("\"Food\""), 1u);
        EXPECT_EQ(drawsToLoadFood(), 0) << "the drawing was not kept in the cache";
    }
}

// While pixels are deferred (a scene change building the next scene), a baked sheet's frames and a baked
// picture are there at once and their pixels follow from the decoder's thread: the same pixels drawing gives,
// and a damaged page is drawn from its recipes when its pixels are taken, as a plain load would.
TEST_F(ArtBakeTest, DeferredLoadsGiveTheFramesAtOnceAndTheDrawnPixelsAfter) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged page" : "good pages");
        fs::remove_all(built());
        fs::remove_all(cache());
        bake(built());
        if (damaged) writeFile(built() / "sheet-Food.0.png", "not a picture");
        ArtLibrary& art = freshArt();
        art_test::LogCapture log;
        engine::Texture2D* page = nullptr;
        engine::Texture2D* wall = nullptr;
        {
            engine::Texture2D::DeferScope defer;
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Food#0.ccz");
            engine::SpriteFrame* tomato = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tomato.png");
            ASSERT_NE(tomato, nullptr);
            page = tomato->getTexture();
            wall = engine::TextureCache::getInstance()->addImage("wall.ccz");
        }
        ASSERT_NE(wall, nullptr);
        EXPECT_TRUE(page->isPending());
        EXPECT_TRUE(wall->isPending());
        EXPECT_EQ(art.getDrawCount(), 0);
        // The decoder works on its own thread: slices until it is done (a few milliseconds; bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::Texture2D::finishPendingTextures(0.01) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(engine::Texture2D::pendingTextureCount(), 0u);

        ArtLibrary::BakedSheet drawn;
        ASSERT_TRUE(art.bakeSheet("Food", drawn));
        const auto expected = engine::Texture2D::premultiply(drawn.pages[0]);
        EXPECT_EQ(page->getPixelData(), *expected);
        EXPECT_FALSE(wall->getPixelData().empty());
        EXPECT_EQ(log.count("drawing it from its recipes"), damaged ? 1u : 0u);
    }
}

// A texture whose pixels are asked for before the decoder is done waits for them rather than showing nothing.
TEST_F(ArtBakeTest, ATextureAskedForBeforeItsPixelsArriveWaitsForThem) {
    bake(built());
    ArtLibrary& art = freshArt();
    engine::Texture2D* page = nullptr;
    {
        engine::Texture2D::DeferScope defer;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Food#0.ccz");
        page = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tomato.png")->getTexture();
    }
    ArtLibrary::BakedSheet drawn;
    ASSERT_TRUE(art.bakeSheet("Food", drawn));
    EXPECT_EQ(page->getPixelData(), *engine::Texture2D::premultiply(drawn.pages[0]));
    EXPECT_FALSE(page->isPending());
    EXPECT_EQ(engine::Texture2D::pendingTextureCount(), 0u);
}

// A baked sheet's pages take no memory until a frame of theirs is asked for; a page nothing shows any more goes
// back to sleep at the scene change and comes back with the same pixels when asked for again.
TEST_F(ArtBakeTest, ASheetsPagesComeInWhenAskedForAndSleepWhenNothingShowsThem) {
    ArtLibrary::BakedSheet drawn;
    ArtLibrary& art = bakeBoards({{"red", "#C82D23"}, {"blue", "#2040C0"}}, drawn);
    ASSERT_EQ(drawn.pages.size(), 2u);
    const long drawsBefore = art.getDrawCount();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    frames->addSpriteFramesWithFile("Boards#0.ccz");
    engine::AutoreleasePool::current().drain();
    for (const char* page : {"art:Boards#0/0", "art:Boards#0/1"}) {
        ASSERT_NE(textures->getTextureForKey(page), nullptr) << page;
        EXPECT_TRUE(textures->getTextureForKey(page)->isAsleep()) << page;
    }
    EXPECT_EQ(engine::Texture2D::pendingTextureCount(), 0u);

    // The red board's page comes in (and only it); a sprite shows it.
    engine::SpriteFrame* red = frames->getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    engine::Texture2D* redPage = red->getTexture();
    engine::Texture2D* bluePage = frames->getSpriteFrameByName("blue.png")->getTexture();
    ASSERT_NE(redPage, bluePage);
    const size_t redIndex = redPage == textures->getTextureForKey("art:Boards#0/0") ? 0 : 1;
    engine::RefPtr<engine::Sprite> shown(engine::Sprite::createWithSpriteFrame(red));
    EXPECT_EQ(redPage->getPixelData(), *engine::Texture2D::premultiply(drawn.pages[redIndex]));
    EXPECT_EQ(bluePage->getPixelData(), *engine::Texture2D::premultiply(drawn.pages[1 - redIndex]));
    EXPECT_EQ(art.getDrawCount(), drawsBefore) << "a page was drawn instead of read";
    engine::AutoreleasePool::current().drain();

    // The scene changes: the blue board's page, which nothing shows, sleeps; the red one stays.
    EXPECT_EQ(frames->sleepUnusedPages(), bluePage->getMemoryBytes());
    EXPECT_TRUE(bluePage->isAsleep());
    EXPECT_FALSE(redPage->isAsleep());
    // Asked for again, the blue page comes back as it was; the red page's sprite going lets it sleep too.
    frames->getSpriteFrameByName("blue.png");
    EXPECT_FALSE(bluePage->isAsleep());
    EXPECT_EQ(bluePage->getPixelData(), *engine::Texture2D::premultiply(drawn.pages[1 - redIndex]));
    shown = nullptr;
    engine::AutoreleasePool::current().drain();
    frames->sleepUnusedPages();
    EXPECT_TRUE(redPage->isAsleep());
    EXPECT_TRUE(bluePage->isAsleep());
}

// A scene's build asks for frames it shows and frames it keeps for later (hidden until the player does
// something): only the pages it shows come in behind the scene change; the others sleep until drawn, and then
// give the same pixels. A picture faded out to nothing counts as shown (it is there to fade in).
TEST_F(ArtBakeTest, ABuiltScenesPagesComeInOnlyWhenItShowsThem) {
    ArtLibrary::BakedSheet drawn;
    bakeBoards({{"red", "#C82D23"}, {"blue", "#2040C0"}, {"green", "#20A040"}}, drawn);
    ASSERT_EQ(drawn.pages.size(), 3u);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    frames->addSpriteFramesWithFile("Boards#0.ccz");
    engine::AutoreleasePool::current().drain();
    const engine::Renderer* current = engine::Renderer::getCurrent();

    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::Texture2D *redPage = nullptr, *bluePage = nullptr, *greenPage = nullptr;
    {
        engine::Texture2D::DeferScope defer;
        engine::Sprite* red = engine::Sprite::createWithSpriteFrameName("red.png");
        engine::Sprite* fading = engine::Sprite::createWithSpriteFrameName("green.png");
        fading->setOpacity(0);
        engine::Sprite* hidden = engine::Sprite::createWithSpriteFrameName("blue.png");
        hidden->setVisible(false);
        for (engine::Sprite* sprite : {red, fading, hidden}) scene->addChild(sprite);
        redPage = red->getTexture();
        greenPage = fading->getTexture();
        bluePage = hidden->getTexture();
    }
    for (engine::Texture2D* page : {redPage, greenPage, bluePage}) EXPECT_TRUE(page->isComing());

    EXPECT_EQ(frames->sleepComingPagesNotShownBy(scene.get()), bluePage->getMemoryBytes());
    EXPECT_EQ(engine::Renderer::getCurrent(), current) << "the visit left its renderer current";
    EXPECT_TRUE(bluePage->isAsleep());
    EXPECT_TRUE(redPage->isComing());
    EXPECT_TRUE(greenPage->isComing());
    // Shown pages come in; nothing is left pending for the sleeping one, which reads its file once drawn.
    while (engine::Texture2D::finishPendingTextures(1.0)) {}
    EXPECT_FALSE(redPage->isPending());
    EXPECT_TRUE(bluePage->isAsleep());
    for (size_t index = 0; index < drawn.pages.size(); ++index) {
        engine::Texture2D* page = textures->getTextureForKey("art:Boards#0/" + std::to_string(index));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPixelData(), *engine::Texture2D::premultiply(drawn.pages[index])) << index;
    }
    EXPECT_FALSE(bluePage->isAsleep());
}

// The page decoder's workers stay at most a few pages ahead of the taker: what they hold (decoding, or decoded
// and not yet taken) never passes its limit, every page comes out as the file holds it, and once all are taken
// or dropped nothing counts as held (else the workers would wait for ever).
TEST_F(ArtBakeTest, ThePageDecoderHoldsAFewPagesAtMostAndLetsGoOfTakenAndDroppedOnes) {
    ArtLibrary::BakedSheet drawn;
    bakeBoards({{"red", "#C82D23"}, {"blue", "#2040C0"}}, drawn);
    ASSERT_EQ(drawn.pages.size(), 2u);
    const std::string stem = (built() / ArtBakedSheet::fileStem("sheet", "Boards")).string();
    const size_t pageBytes = size_t(drawn.pages[0].getWidth()) * size_t(drawn.pages[0].getHeight()) * 4;
    ASSERT_LT(pageBytes, engine::PageDecoder::mostHeldBytes());
    const size_t count = 2 * (engine::PageDecoder::mostHeldBytes() / pageBytes + 1);

    std::vector<engine::PageDecoder::JobPtr> jobs, dropped;
    for (size_t i = 0; i < count; ++i) {
        const auto& page = drawn.pages[i % 2];
        jobs.push_back(engine::PageDecoder::submit(stem + "." + std::to_string(i % 2) + ".png", page.getWidth(),
                                                   page.getHeight()));
        dropped.push_back(engine::PageDecoder::submit(stem + ".0.png", page.getWidth(), page.getHeight()));
    }
    for (const auto& job : dropped) engine::PageDecoder::drop(job);
    dropped.clear();
    for (size_t i = 0; i < count; ++i) {
        EXPECT_LE(engine::PageDecoder::heldBytes(), engine::PageDecoder::mostHeldBytes());
        const engine::Texture2D::SharedPixels pixels = engine::PageDecoder::take(jobs[i]);
        ASSERT_NE(pixels, nullptr) << i;
        EXPECT_EQ(*pixels, *engine::Texture2D::premultiply(drawn.pages[i % 2])) << i;
    }
    jobs.clear();
    // A dropped page a worker had begun is let go once it is done.
    for (int wait = 0; wait < 500 && engine::PageDecoder::busyCount() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(engine::PageDecoder::busyCount(), 0u);
    EXPECT_EQ(engine::PageDecoder::heldBytes(), 0u);
}

TEST_F(ArtBakeTest, LiveRecipeEditingAlwaysDraws) {
    bake(built());
    ScopedEnv live("FORNALIA_ART_DIR", recipes().string());
    EXPECT_GT(drawsToLoadFood(), 0);
    EXPECT_FALSE(fs::exists(cache())) << "live editing wrote into the cache";
}

// The build's own bake of the shipped recipes is what the game looks for: every sheet and picture has a frame
// table under the key the game computes, and a sheet loads from it without drawing.
TEST(ShippedBakedArt, TheBuildBakedEverySheetAndPictureUnderTheGamesKey) {
    art_test::resetArt();
    engine::KeptArt::setKeeping(false);
    engine::KeptArt::clear();
    ArtLibrary& art = *ArtLibrary::getInstance();
    art.setScale(1);
    const std::string built = ArtBakedSheet::builtFolder(1);
    ASSERT_FALSE(art.sheetNames().empty());
    for (const std::string& sheet : art.sheetNames()) {
        ArtBakedSheet::Layout layout;
        ASSERT_TRUE(ArtBakedSheet::layoutOfSheet(art, sheet, layout));
        EXPECT_TRUE(ArtBakedSheet::tableNamesKey(built, ArtBakedSheet::fileStem("sheet", sheet),
                                                 ArtBakedSheet::keyOf(layout, 1)))
            << sheet;
    }
    for (const engine::ArtRecipe* picture : art.pictures()) {
        EXPECT_TRUE(
            ArtBakedSheet::tableNamesKey(built, ArtBakedSheet::fileStem("picture", picture->name),
                                         ArtBakedSheet::keyOf(ArtBakedSheet::layoutOfPicture(art, *picture), 1)))
            << picture->name;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#0.ccz");
    EXPECT_EQ(art.getDrawCount(), 0);
    art_test::resetArt();
}

}  // namespace
