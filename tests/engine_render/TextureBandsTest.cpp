// Big pages reach the graphics card a band of rows at a time, a few bands a frame: none is drawn before its
// last band is in, and one drawn early, or dropped part-way, leaves nothing half-made behind.
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRows.h"
#include "engine/base/WorkBudget.h"
#include "engine/testing/HarnessTest.h"
#include "engine_render/DeviceHarnessTest.h"

namespace {

using engine::Texture2D;

// A graphics card that keeps its textures' pixels, so a test can see which rows arrived.
class RecordingDevice : public engine::TextureDevice, public engine::TextureRowsDevice {
public:
    uint32_t createTexture(int w, int h, const uint8_t* pixels, bool) override {
        const uint32_t name = next_++;
        Stored& stored = textures[name];
        stored.wide = w;
        stored.pixels.assign(size_t(w) * h * 4, 0);
        stored.rowsWritten = pixels ? h : 0;
        if (pixels) std::copy(pixels, pixels + stored.pixels.size(), stored.pixels.begin());
        return name;
    }
    void uploadTextureRows(uint32_t name, int w, int firstRow, int rows, const uint8_t* pixels) override {
        Stored& stored = textures.at(name);
        ASSERT_EQ(w, stored.wide);
        std::copy(pixels, pixels + size_t(w) * rows * 4, stored.pixels.begin() + size_t(firstRow) * w * 4);
        stored.rowsWritten += rows;
        ++bandCalls;
    }
    bool readyForTexture(int, int) override {
        ++readyAsks;
        return readyForBigPages;
    }
    void setTextureFiltering(uint32_t, bool) override {}
    void deleteTexture(uint32_t name) override { textures.erase(name); }
    uint64_t generation() const override { return 1; }

    struct Stored {
        int wide = 0;
        int rowsWritten = 0;
        std::vector<uint8_t> pixels;
    };
    std::map<uint32_t, Stored> textures;
    int bandCalls = 0;
    bool readyForBigPages = true;
    int readyAsks = 0;

private:
    uint32_t next_ = 1;
};

class ReadyPixels : public Texture2D::PendingPixels {
public:
    explicit ReadyPixels(Texture2D::SharedPixels pixels) : pixels_(std::move(pixels)) {}
    bool isReady() const override { return true; }
    Texture2D::SharedPixels take() override { return pixels_; }

private:
    Texture2D::SharedPixels pixels_;
};

// Pixels a decoder is still making: never ready by themselves, handed over (in the order asked) when waited for.
class LatePixels : public Texture2D::PendingPixels {
public:
    LatePixels(int id, std::vector<int>& taken) : id_(id), taken_(taken) {}
    bool isReady() const override { return false; }
    Texture2D::SharedPixels take() override {
        taken_.push_back(id_);
        return std::make_shared<std::vector<uint8_t>>(size_t(8) * 8 * 4, uint8_t(id_));
    }

private:
    int id_;
    std::vector<int>& taken_;
};

class TextureBandsTest : public DeviceHarnessTest<RecordingDevice> {
protected:
    // A page of w x h pixels whose every byte names its row, on its way to the card.
    engine::RefPtr<Texture2D> pendingPage(int w, int h) {
        auto pixels = std::make_shared<std::vector<uint8_t>>(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) std::fill_n(pixels->begin() + size_t(y) * w * 4, size_t(w) * 4, uint8_t(y));
        expected_ = *pixels;
        return engine::RefPtr<Texture2D>(Texture2D::createPending(w, h, std::make_shared<ReadyPixels>(pixels)));
    }

    std::vector<uint8_t> expected_;
};

TEST_F(TextureBandsTest, ABigPageArrivesBandByBandAndIsNamedOnlyWhenWhole) {
    engine::RefPtr<Texture2D> page = pendingPage(1024, 200);  // 800 KB: four bands of 64 rows and one of 8
    int calls = 0;
    while (Texture2D::finishPendingTextures(0.0)) {
        ++calls;
        EXPECT_EQ(page->getName(), 0u) << "named before its last band, after call " << calls;
        ASSERT_LT(calls, 100);
    }
    EXPECT_EQ(device_.bandCalls, 4);
    ASSERT_NE(page->getName(), 0u);
    EXPECT_EQ(device_.textures.at(page->getName()).rowsWritten, 200);
    EXPECT_EQ(device_.textures.at(page->getName()).pixels, expected_);
    EXPECT_EQ(Texture2D::pendingTextureCount(), 0u);
}

TEST_F(TextureBandsTest, PicturesStillDecodingAreLeftByTheGameAndWaitedForOldestFirstUnderTheHarness) {
    std::vector<int> taken;
    std::vector<engine::RefPtr<Texture2D>> pages;
    for (int id = 0; id < 3; ++id)
        pages.emplace_back(Texture2D::createPending(8, 8, std::make_shared<LatePixels>(id, taken)));
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    EXPECT_TRUE(Texture2D::finishPendingTextures(1.0));
    EXPECT_TRUE(taken.empty());
    engine::work_budget::setWaitsForSideWork(true);  // as the harness leaves it
    EXPECT_TRUE(Texture2D::finishPendingTextures(0.0));
    EXPECT_EQ(taken, std::vector<int>{0});
    EXPECT_FALSE(Texture2D::finishPendingTextures(1.0));
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2}));
    for (const auto& page : pages) EXPECT_NE(page->getName(), 0u);
}

TEST_F(TextureBandsTest, SmallPagesGoWhole) {
    engine::RefPtr<Texture2D> page = pendingPage(64, 64);
    EXPECT_FALSE(Texture2D::finishPendingTextures(0.0));
    EXPECT_NE(page->getName(), 0u);
    EXPECT_EQ(device_.bandCalls, 0);
}

TEST_F(TextureBandsTest, APageDrawnOrDroppedPartWayLeavesNoHalfFilledTexture) {
    {
        engine::RefPtr<Texture2D> drawn = pendingPage(1024, 300);
        Texture2D::finishPendingTextures(0.0);
        Texture2D::finishPendingTextures(0.0);
        ASSERT_EQ(device_.bandCalls, 1);
        // Drawn now: it goes whole at once, and the part-filled texture is given back.
        const uint32_t name = drawn->ensureUploaded();
        ASSERT_NE(name, 0u);
        EXPECT_EQ(device_.textures.size(), 1u);
        EXPECT_EQ(device_.textures.at(name).pixels, expected_);
        EXPECT_EQ(Texture2D::pendingTextureCount(), 0u);
        EXPECT_FALSE(Texture2D::finishPendingTextures(0.0));
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_TRUE(device_.textures.empty());
    {
        engine::RefPtr<Texture2D> dropped = pendingPage(1024, 300);
        Texture2D::finishPendingTextures(0.0);
        Texture2D::finishPendingTextures(0.0);
        EXPECT_EQ(device_.textures.size(), 1u);
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_TRUE(device_.textures.empty());
    EXPECT_EQ(Texture2D::pendingTextureCount(), 0u);
}

TEST_F(TextureBandsTest, ABigPageWaitsUntilTheDeviceIsReadyButNeverWhenDrawn) {
    device_.readyForBigPages = false;
    engine::RefPtr<Texture2D> big = pendingPage(1024, 200);
    engine::RefPtr<Texture2D> small = pendingPage(64, 64);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(Texture2D::finishPendingTextures(1.0));
    // Asked once a frame; the big page, first in line, holds back the rest until the device is ready.
    EXPECT_EQ(device_.readyAsks, 3);
    EXPECT_TRUE(device_.textures.empty());
    EXPECT_TRUE(big->isPending());
    device_.readyForBigPages = true;
    while (Texture2D::finishPendingTextures(1.0)) {}
    ASSERT_NE(big->getName(), 0u);
    EXPECT_NE(small->getName(), 0u);
    EXPECT_EQ(device_.textures.at(big->getName()).rowsWritten, 200);
    // A page drawn while the device is not ready still goes at once: a frame never shows a missing picture.
    device_.readyForBigPages = false;
    engine::RefPtr<Texture2D> drawn = pendingPage(1024, 200);
    EXPECT_NE(drawn->ensureUploaded(), 0u);
}

}  // namespace
