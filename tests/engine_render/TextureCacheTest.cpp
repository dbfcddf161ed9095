// Textures and the texture cache: keys, removal, loading picture files, premultiplication, sizes in points.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::TextureCache;

// Checks how the texture cache maps keys to textures and lets them go, how picture names resolve
// to files, and how a texture converts an image's pixels and size. Every test gets its own folder,
// named by process id and test name and added to the search paths in SetUp, so a bare name such as
// Sheet.png is found there. The cache, file access and director are shared singletons, so the
// fixture leans on the harness around each test to keep state from carrying over.
class TextureCacheTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        folder_ =
            std::filesystem::temp_directory_path() / ("fornalia_texcache_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        engine::FileUtils::getInstance()->addSearchPath(folder_.string() + "/", true);
    }

    // The harness reset drops the texture cache and the file access with its search paths.
    void TearDown() override {
        // The flag is static and outlives the test that sets it; clearing it here works even when
        // an assertion ends that test early.
        engine::Texture2D::setKeepPixelData(false);
        std::filesystem::remove_all(folder_);
        HarnessTest::TearDown();
    }

    std::filesystem::path folder_;
};

TEST_F(TextureCacheTest, ImagesAreStoredOnceUnderTheirKeyAndRemovable) {
    TextureCache* cache = TextureCache::getInstance();
    engine::Texture2D* first = cache->addImage(render_test::solidImage(8, 4, Color4B::RED), "red");
    ASSERT_NE(first, nullptr);
    // A key already taken wins over the new picture: the first texture comes back, and its width
    // stays 8 rather than becoming 2.
    EXPECT_EQ(cache->addImage(render_test::solidImage(2, 2, Color4B::BLUE), "red"), first);
    EXPECT_EQ(cache->getTextureForKey("red"), first);
    EXPECT_EQ(first->getPixelsWide(), 8);
    EXPECT_EQ(cache->addImage(engine::Image(), "empty"), nullptr);

    cache->addImage(render_test::solidImage(2, 2, Color4B::BLUE), "blue");
    cache->addImage(render_test::solidImage(2, 2, Color4B::GREEN), "green");
    EXPECT_NE(cache->getCachedTextureInfo().find("\"blue\""), std::string::npos);

    cache->removeTextureForKey("red");
    EXPECT_EQ(cache->getTextureForKey("red"), nullptr);
    // Removal by pointer instead of by key; the entry must go from the key lookup just the same.
    cache->removeTexture(cache->getTextureForKey("blue"));
    EXPECT_EQ(cache->getTextureForKey("blue"), nullptr);
    // Only "green" is left, which also shows that the refused empty image added no entry.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomethingElseHolds) {
    TextureCache* cache = TextureCache::getInstance();
    // The RefPtr adds a reference beside the cache's own, and that is what marks this texture as
    // in use.
    engine::RefPtr<engine::Texture2D> held(cache->addImage(render_test::solidImage(2, 2, Color4B::RED), "held"));
    cache->addImage(render_test::solidImage(2, 2, Color4B::BLUE), "loose");
    // Drops references still waiting in the autorelease pool, so that "loose" is not kept alive by
    // one of them when unused textures are removed.
    engine::AutoreleasePool::current().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("held"), held.get());
    EXPECT_EQ(cache->getTextureForKey("loose"), nullptr);
}

TEST_F(TextureCacheTest, PictureFilesLoadThroughTheSearchPathsAndCczNamesMeanPng) {
    engine::Image picture = render_test::solidImage(6, 3, Color4B(10, 20, 30, 255));
    ASSERT_TRUE(picture.saveToFile((folder_ / "Sheet.png").string()));
    TextureCache* cache = TextureCache::getInstance();
    engine::Texture2D* texture = cache->addImage("Sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(6, 3));
    // No .ccz file exists in the folder; getting the same pointer back shows that these names lead
    // to the entry already loaded for Sheet.png.
    EXPECT_EQ(cache->addImage("Sheet.pvr.ccz"), texture);
    EXPECT_EQ(cache->addImage("Sheet.ccz"), texture);

    EXPECT_EQ(cache->addImage("NoSuchPicture.png"), nullptr);
    // A file that is not a picture is refused, not crashed on.
    std::FILE* junk = std::fopen((folder_ / "Junk.png").c_str(), "wb");
    std::fputs("not a png", junk);
    std::fclose(junk);
    EXPECT_EQ(cache->addImage("Junk.png"), nullptr);
}

TEST_F(TextureCacheTest, TexturesPremultiplyAndMeasurePointsByTheContentScale) {
    // Turned on before the texture is made, because the pixels are read back from it below.
    engine::Texture2D::setKeepPixelData(true);
    engine::Image image(2, 1);
    image.setPixel(0, 0, Color4B(255, 100, 0, 128));
    image.setPixel(1, 0, Color4B(10, 20, 30, 0));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // Green is 100 * 128 / 255 = 50.2, stored as 50 (0x32); red sits in the highest byte and alpha
    // in the lowest.
    EXPECT_EQ(texture->getPixelRGBA(0, 0), 0x80320080u);  // (128, 50, 0, 128)
    // With alpha 0 every channel multiplies to zero, so the colour that an Image keeps under a
    // clear pixel is gone in the texture.
    EXPECT_EQ(texture->getPixelRGBA(1, 0), 0u);

    engine::Texture2D* big = engine::Texture2D::createWithImage(engine::Image(300, 100));
    // The scale changes after the texture exists, so the size in points must be worked out when
    // asked: 300 / 2 by 100 / 2, with the pixel size unchanged.
    engine::Director::getInstance()->setContentScaleFactor(2.0f);
    EXPECT_EQ(big->getContentSize(), Size(150, 50));
    EXPECT_EQ(big->getContentSizeInPixels(), Size(300, 100));
}

}  // namespace
