// A texture made on demand holds no pixels until it is woken or drawn; put back to sleep it gives its pixels
// and its card texture up and makes them again when next wanted, and a new graphics context gets them again
// instead of losing them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HarnessTest.h"
#include "engine_render/DeviceHarnessTest.h"

namespace {

using engine::Texture2D;

// A card that keeps the names it handed out, and whose context can be made anew.
class ContextDevice : public engine::TextureDevice {
public:
    uint32_t createTexture(int, int, const uint8_t*, bool) override {
        live.insert(next_);
        return next_++;
    }
    void setTextureFiltering(uint32_t, bool) override {}
    void deleteTexture(uint32_t name) override { live.erase(name); }
    uint64_t generation() const override { return context; }

    std::set<uint32_t> live;
    uint64_t context = 1;

private:
    uint32_t next_ = 1;
};

// A page file read each time it is asked for: counts the starts and the reads.
class PageFile : public Texture2D::PendingPixels {
public:
    bool isReady() const override { return started > reads; }
    void start() override { ++started; }
    void stop() override { ++stopped; }
    bool canMakeAgain() const override { return true; }
    Texture2D::SharedPixels take() override {
        ++reads;
        return std::make_shared<std::vector<uint8_t>>(size_t(4) * 4 * 4, uint8_t(7));
    }
    int started = 0, stopped = 0, reads = 0;
};

class TextureOnDemandTest : public DeviceHarnessTest<ContextDevice> {};

TEST_F(TextureOnDemandTest, WakesWhenAskedSleepsWhenToldAndComesBackForANewContext) {
    auto file = std::make_shared<PageFile>();
    engine::RefPtr<Texture2D> page(Texture2D::createOnDemand(4, 4, file));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isAsleep());
    EXPECT_EQ(Texture2D::pendingTextureCount(), 0u) << "an asleep page is no scene change's work";
    EXPECT_EQ(file->started, 0);

    // Woken, it starts its pixels on the side and a scene change's slices take it in.
    page->wake();
    EXPECT_FALSE(page->isAsleep());
    EXPECT_EQ(file->started, 1);
    EXPECT_FALSE(Texture2D::finishPendingTextures(1.0));
    const uint32_t first = page->getName();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(file->reads, 1);

    // Put to sleep: the card's texture goes; drawn again, the page is read again.
    EXPECT_TRUE(page->sleep());
    EXPECT_TRUE(page->isAsleep());
    EXPECT_EQ(device_.live.count(first), 0u);
    EXPECT_NE(page->ensureUploaded(), 0u);
    EXPECT_EQ(file->reads, 2);

    // A new context: the page is read once more rather than lost.
    device_.context = 2;
    EXPECT_NE(page->ensureUploaded(), 0u);
    EXPECT_EQ(file->reads, 3);
}

// Only what can be made again sleeps: pixels handed over once and a render target stay.
TEST_F(TextureOnDemandTest, WhatCannotBeMadeAgainNeverSleeps) {
    auto pixels = std::make_shared<const std::vector<uint8_t>>(size_t(4) * 4 * 4, uint8_t(1));
    engine::RefPtr<Texture2D> picture(Texture2D::createWithPixels(4, 4, pixels));
    engine::RefPtr<Texture2D> target(new Texture2D());
    target->release();
    ASSERT_TRUE(target->initWithSize(4, 4));
    for (Texture2D* texture : {picture.get(), target.get()}) {
        EXPECT_FALSE(texture->sleep());
        EXPECT_FALSE(texture->isAsleep());
    }
}

// A page woken and still on its way goes back to sleep: what it started is dropped, no scene change takes it
// in, and woken again (or drawn) it starts afresh.
TEST_F(TextureOnDemandTest, APageOnItsWaySleepsAndStartsAgainWhenWoken) {
    auto file = std::make_shared<PageFile>();
    engine::RefPtr<Texture2D> coming(Texture2D::createOnDemand(4, 4, file));
    coming->wake();
    EXPECT_TRUE(coming->isComing());
    EXPECT_TRUE(coming->sleep());
    EXPECT_TRUE(coming->isAsleep());
    EXPECT_FALSE(coming->isComing());
    EXPECT_EQ(file->stopped, 1);
    EXPECT_EQ(Texture2D::pendingTextureCount(), 0u);
    EXPECT_FALSE(Texture2D::finishPendingTextures(1.0));
    EXPECT_EQ(file->reads, 0);

    coming->wake();
    EXPECT_EQ(file->started, 2);
    EXPECT_FALSE(Texture2D::finishPendingTextures(1.0));
    EXPECT_NE(coming->getName(), 0u);
    EXPECT_EQ(file->reads, 1);
}

}  // namespace
