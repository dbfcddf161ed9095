// Global Z order: where a node's own drawing goes in the frame, seen through the order of draw calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"

namespace {

// A node that writes its name into a shared list when it draws, marked ~ when a scissor clips it.
class DrawRecorder : public engine::Node {
public:
    static DrawRecorder* create(const std::string& name, std::string* journal) {
        auto* node = engine::createAndInit<DrawRecorder>();
        node->setName(name);
        node->journal_ = journal;
        return node;
    }
    void draw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) override {
        *journal_ += (journal_->empty() ? "" : " ") + getName() + (renderer->isScissorEnabled() ? "~" : "");
    }

private:
    std::string* journal_ = nullptr;
};

// A 4x4 white page's pixels still decoding on the side until `ready` is set.
struct DecodingPixels : engine::Texture2D::PendingPixels {
    bool ready = false;
    bool isReady() const override { return ready; }
    engine::Texture2D::SharedPixels take() override {
        return std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>(4 * 4 * 4, 0xFF));
    }
};

class GlobalZOrderTest : public engine::testing::HarnessTest {
protected:
    // root draws nothing itself; under it a, b (with the child b1) and c, in that order.
    void SetUp() override {
        HarnessTest::SetUp();
        root_ = engine::Node::create();
        for (const char* name : {"a", "b", "c"}) root_->addChild(DrawRecorder::create(name, &journal_));
        root_->getChildByName("b")->addChild(DrawRecorder::create("b1", &journal_));
    }
    engine::Node* node(const std::string& name) const {
        return name == "b1" ? root_->getChildByName("b")->getChildByName("b1") : root_->getChildByName(name);
    }
    std::string drawFrame() {
        journal_.clear();
        renderer_.drawScene(root_);
        return journal_;
    }

    engine::NullRenderer renderer_;
    engine::RefPtr<engine::Node> root_;
    std::string journal_;
};

TEST_F(GlobalZOrderTest, NodesAboveZeroDrawAfterTheTreeAndBelowZeroBeforeIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> globalZ;
        std::string order;
    };
    const Case cases[] = {
        {"all zero: tree order", {}, "a b b1 c"},
        {"one above zero goes last", {{"a", 1}}, "b b1 c a"},
        {"lower values first", {{"a", 2}, {"c", 1}}, "b b1 c a"},
        {"equal values keep tree order", {{"c", 1}, {"a", 1}}, "b b1 a c"},
        {"only the node's own drawing moves", {{"b", 1}}, "a b1 c b"},
        {"below zero goes first", {{"c", -1}}, "c a b b1"},
        {"lower values first below zero too", {{"a", -1}, {"b1", -2}}, "b1 a b c"},
        {"both ends at once", {{"a", 2}, {"c", -3}}, "c b b1 a"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"a", "b", "b1", "c"}) node(name)->setGlobalZOrder(0);
        for (const auto& [name, z] : c.globalZ) node(name)->setGlobalZOrder(z);
        EXPECT_EQ(drawFrame(), c.order) << c.name;
    }
}

TEST_F(GlobalZOrderTest, HiddenNodesStayHiddenWhateverTheirOrder) {
    node("b")->setVisible(false);
    node("b1")->setGlobalZOrder(1);
    node("c")->setGlobalZOrder(-1);
    node("c")->setVisible(false);
    EXPECT_EQ(drawFrame(), "a");
}

TEST_F(GlobalZOrderTest, ARenderTargetFinishesItsOwnNodesAboveZeroBeforeItCloses) {
    node("a")->setGlobalZOrder(1);
    engine::RefPtr<engine::RenderTarget> target(renderer_.createRenderTarget(16, 16, engine::Size(16, 16)));
    ASSERT_TRUE(target);
    renderer_.beginFrame();
    renderer_.pushRenderTarget(target);
    root_->visit(&renderer_, engine::AffineTransform::IDENTITY, 0);
    renderer_.popRenderTarget();
    journal_ += " | closed";
    renderer_.endFrame();
    EXPECT_EQ(journal_, "b b1 c a | closed");
}

// A tree drawn out of sight draws whole though hidden, its nodes above global Z 0 included, all under the scissor
// that clips it to nothing; then it is hidden again and the frame goes on unclipped.
TEST_F(GlobalZOrderTest, ATreeDrawnOutOfSightDrawsWholeUnderItsScissor) {
    node("a")->setGlobalZOrder(1);
    root_->setVisible(false);
    renderer_.beginFrame();
    renderer_.drawOutOfSight(root_, engine::AffineTransform::IDENTITY);
    journal_ += " |";
    EXPECT_FALSE(renderer_.isScissorEnabled());
    renderer_.endFrame();
    EXPECT_EQ(journal_, "b~ b1~ c~ a~ |");
    EXPECT_FALSE(root_->isVisible());
}

// A popup shown when ready, asked for in a frame's update as the game does: hidden while its pages come (a test
// has them at once), drawn out of sight in that frame, then drawn as usual the next. One taken off the scene before
// the frame is not drawn at all, and a frame the renderer skips draws nothing out of sight.
TEST_F(GlobalZOrderTest, ANodeShownWhenReadyIsDrawnOutOfSightTheFrameBeforeItShows) {
    using engine::testing::Harness;
    Harness::renderer()->setSkipsUnreadFrames(false);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(root_);
    Harness::runScene(scene);
    // The next frame's update asks for `node` to be shown when ready, then `before` runs.
    const auto showInNextFrame = [scene](engine::Node* node, std::function<void()> before = nullptr) {
        scene->scheduleOnce(
            [node, before](float) {
                engine::showWhenReady(node);
                if (before) before();
            },
            0.0f, "show");
    };

    journal_.clear();
    showInNextFrame(root_);
    Harness::stepFrames(1);
    EXPECT_EQ(journal_, "a~ b~ b1~ c~");
    EXPECT_FALSE(root_->isVisible());
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_TRUE(root_->isVisible());
    EXPECT_EQ(journal_, "a b b1 c");

    engine::RefPtr<engine::Node> gone(node("b"));
    showInNextFrame(gone, [gone] { gone->removeFromParent(); });
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_EQ(journal_, "a c");

    Harness::renderer()->setSkipsUnreadFrames(true);
    showInNextFrame(node("c"));
    Harness::stepFrames(1);
    Harness::renderer()->setSkipsUnreadFrames(false);
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_EQ(journal_, "a c") << "what the skipped frame was to draw out of sight came a frame late";
}

// In the game a scene pushed over another is drawn whole out of sight, after the scene it covers, in the frame
// before it comes on stage; then it draws as usual.
TEST_F(GlobalZOrderTest, APushedSceneIsDrawnOutOfSightTheFrameBeforeItComesOnStage) {
    using engine::testing::Harness;
    Harness::renderer()->setSkipsUnreadFrames(false);
    engine::Scene* below = engine::Scene::create();
    below->addChild(DrawRecorder::create("under", &journal_));
    Harness::runScene(below);
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    engine::Scene* above = engine::Scene::create();
    above->addChild(root_);
    engine::Director::getInstance()->pushScene(above);
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_EQ(journal_, "under a~ b~ b1~ c~");
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), above);
    EXPECT_EQ(journal_, "a b b1 c");
}

// A picture drawn when ready waits, once on stage, for the pages still decoding, then draws its content once;
// of two pictures waiting, one draws a frame.
TEST_F(GlobalZOrderTest, APictureDrawnWhenReadyWaitsForThePagesAndPicturesTakeTurns) {
    using engine::testing::Harness;
    engine::Scene* scene = engine::Scene::create();
    Harness::runScene(scene);
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    auto pixels = std::make_shared<DecodingPixels>();
    engine::RefPtr<engine::Texture2D> page(engine::Texture2D::createPending(4, 4, pixels));
    engine::RefPtr<engine::RenderTexture> first(engine::RenderTexture::create(8, 8));
    engine::RefPtr<engine::RenderTexture> second(engine::RenderTexture::create(8, 8));
    ASSERT_TRUE(first && second);
    engine::Node* other = DrawRecorder::create("x", &journal_);
    engine::drawWhenReady(first.get(), root_);
    engine::drawWhenReady(second.get(), other);
    journal_.clear();
    Harness::stepFrames(3);
    EXPECT_EQ(journal_, "") << "drawn off stage";
    scene->addChild(first.get());
    scene->addChild(second.get());
    Harness::stepFrames(3);
    EXPECT_EQ(journal_, "") << "drawn before its pages were in";
    pixels->ready = true;
    Harness::stepFrames(1);
    EXPECT_FALSE(page->isPending());
    EXPECT_EQ(journal_, "a b b1 c");
    Harness::stepFrames(5);
    EXPECT_EQ(journal_, "a b b1 c x");
}

// A popup added when ready, as a tap opens it in the game: built while pictures decode on the side, it stays
// hidden while its page decodes, is drawn whole out of sight once the page is in, then shows and fades in.
// Nothing built is nothing added.
TEST_F(GlobalZOrderTest, APopupAddedWhenReadyWaitsForItsPageThenFadesIn) {
    using engine::testing::Harness;
    Harness::renderer()->setSkipsUnreadFrames(false);
    engine::Scene* scene = engine::Scene::create();
    Harness::runScene(scene);
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    auto pixels = std::make_shared<DecodingPixels>();
    engine::RefPtr<engine::Texture2D> page;
    bool builtDeferring = false;
    engine::Node* popup = engine::addWhenReady(
        scene, 7,
        [&] {
            builtDeferring = engine::Texture2D::isDeferring();
            page = engine::Texture2D::createPending(4, 4, pixels);
            return DrawRecorder::create("popup", &journal_);
        },
        0.2f);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(builtDeferring) << "its pictures decode on the side";
    EXPECT_FALSE(engine::Texture2D::isDeferring());
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), 7);
    journal_.clear();
    Harness::stepFrames(4);
    EXPECT_EQ(journal_, "") << "shown before its page was in";
    EXPECT_FALSE(popup->isVisible());
    pixels->ready = true;
    Harness::stepFrames(1);
    EXPECT_FALSE(page->isPending());
    EXPECT_EQ(journal_, "popup~") << "drawn whole out of sight first, in the frame its page came in";
    EXPECT_EQ(popup->getOpacity(), 255) << "the rehearsal draws it at full opacity";
    journal_.clear();
    Harness::stepFrames(1);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(journal_, "popup");
    EXPECT_LT(popup->getOpacity(), 128) << "it fades in from then";
    Harness::advance(0.3f);
    EXPECT_EQ(popup->getOpacity(), 255);

    EXPECT_EQ(engine::addWhenReady(scene, 1, [] { return static_cast<engine::Node*>(nullptr); }), nullptr);
    EXPECT_EQ(engine::addWhenReady(nullptr, 1, [&] { return DrawRecorder::create("x", &journal_); }), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(GlobalZOrderTest, OutsideAFrameNodesDrawAtOnce) {
    node("a")->setGlobalZOrder(1);
    node("c")->setGlobalZOrder(-1);
    root_->visit(&renderer_, engine::AffineTransform::IDENTITY, 0);
    EXPECT_EQ(journal_, "a b b1 c");
}

}  // namespace
