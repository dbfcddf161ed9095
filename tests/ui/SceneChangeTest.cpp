// The fade through black between big scenes, the sheets it loads on the way, and the music fade that goes
// with it.
#include <set>

#include "UiTestSupport.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "ui/FadeTransitionScene.h"
#include "ui/MusicFade.h"

namespace {

class SceneChangeTest : public ui_test::UiTest {};

TEST_F(SceneChangeTest, TheNextSceneIsBuiltOnceAndOnlyWhenTheScreenIsBlack) {
    engine::Director* director = engine::Director::getInstance();
    int built = 0;
    engine::RefPtr<engine::Scene> next;
    engine::Scene* change = FadeTransitionScene::createTransition(
        [&]() -> engine::Scene* {
            ++built;
            next = engine::Scene::create();
            return next.get();
        },
        1.0f);
    ASSERT_NE(change, nullptr);
    director->replaceScene(change);
    step(0.45f);
    EXPECT_EQ(built, 0);  // still fading out
    step(0.15f);
    EXPECT_EQ(built, 1);
    advance(2.0f);
    EXPECT_EQ(built, 1);  // the black scene ran for several frames, the factory once
    EXPECT_EQ(director->getRunningScene(), next.get());
}

TEST_F(SceneChangeTest, SheetsQueuedForTheNextSceneAreInBeforeItIsBuilt) {
    engine::ArtLibrary::getInstance()->loadRecipesFromText(
        "sheet,Counter Sprites\nframe,counter_test,16,16\nrect,0,0,16,16,fill=#C82D23\n", "test.csv");
    GameManager* manager = GameManager::getInstance();
    manager->setSpriteSheetTable({{"Counter Sprites", "1"}});
    SheetHolds::getInstance()->preload({"Counter Sprites"}, true);
    bool heldWhenBuilt = false;
    engine::Scene* change = FadeTransitionScene::createTransition(
        [&]() -> engine::Scene* {
            heldWhenBuilt = SheetHolds::getInstance()->isHeldForDay("Counter Sprites") &&
                            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("counter_test");
            return engine::Scene::create();
        },
        1.0f);
    ASSERT_NE(change, nullptr);
    engine::Director::getInstance()->replaceScene(change);
    advance(2.0f);
    EXPECT_TRUE(heldWhenBuilt);
    EXPECT_FALSE(SheetHolds::getInstance()->hasPreloads());
    SheetHolds::getInstance()->releaseDay();
}

// Pixels the new scene's build asked for that are still on their way when it is built: the screen stays black
// until they are in, and the scene that fades in shows them.
TEST_F(SceneChangeTest, TheNewSceneFadesInOnlyOnceItsDeferredPicturesAreIn) {
    struct Pixels : engine::Texture2D::PendingPixels {
        bool ready = false;
        bool isReady() const override { return ready; }
        engine::Texture2D::SharedPixels take() override {
            return std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>(4 * 4 * 4, 0xFF));
        }
    };
    // As the game runs: the fade looks whether the decoder is done instead of waiting for it as tests do.
    engine::work_budget::setWaitsForSideWork(false);
    auto pixels = std::make_shared<Pixels>();
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> next;
    engine::RefPtr<engine::Texture2D> picture;
    bool deferredWhileBuilding = false;
    engine::Scene* change = FadeTransitionScene::createTransition(
        [&]() -> engine::Scene* {
            deferredWhileBuilding = engine::Texture2D::isDeferring();
            picture = engine::Texture2D::createPending(4, 4, pixels);
            next = engine::Scene::create();
            return next.get();
        },
        1.0f);
    ASSERT_NE(change, nullptr);
    director->replaceScene(change);
    advance(2.0f);
    EXPECT_TRUE(deferredWhileBuilding);
    ASSERT_TRUE(next);
    EXPECT_NE(director->getRunningScene(), next.get()) << "the scene came before its pictures";
    pixels->ready = true;
    advance(1.0f);
    EXPECT_EQ(director->getRunningScene(), next.get());
    EXPECT_FALSE(picture->isPending());
    EXPECT_EQ(picture->getPixelRGBA(0, 0), 0xFFFFFFFFu);
}

// The work clock of the paged scene below: each page takes 5 ms of it.
double g_pageWork = 0;

// A scene that builds its pages later, each page a step that takes a while (a long list), and that a message
// sent to it while it is built finds whole.
class PagedLayer : public engine::Layer {
public:
    static PagedLayer* create() { return engine::createAndInit<PagedLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        for (int page = 0; page < kPages; ++page)
            pages_.add([this] {
                g_pageWork += 0.005;
                addChild(engine::Node::create());
            });
        return true;
    }
    // What a message handler would do: finish the build before touching the pages.
    size_t pagesForMessage() {
        pages_.finish();
        return getChildrenCount();
    }
    static constexpr int kPages = 8;
    engine::BuildSteps pages_;
};

TEST_F(SceneChangeTest, PagesASceneBuildsLaterRunBehindTheBlackScreenAFewAFrameAndItFadesInWhole) {
    g_pageWork = 0;
    engine::work_budget::setClock([] { return g_pageWork; });
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> next;
    PagedLayer* layer = nullptr;
    engine::Scene* change = FadeTransitionScene::createTransition(
        [&]() -> engine::Scene* {
            next = engine::Scene::create();
            layer = PagedLayer::create();
            next->addChild(layer);
            return next.get();
        },
        1.0f);
    ASSERT_NE(change, nullptr);
    director->replaceScene(change);
    // How many pages were built at the end of each frame while the screen was black.
    std::set<size_t> builtWhileBlack;
    for (int frame = 0; frame < 300 && director->getRunningScene() != next.get(); ++frame) {
        step(1.0f / 90);
        auto* fade = dynamic_cast<engine::TransitionScene*>(director->getRunningScene());
        if (fade && next && fade->getInScene() == next.get()) {
            EXPECT_EQ(layer->getChildrenCount(), size_t(PagedLayer::kPages)) << "fading in part-built";
        } else if (layer) builtWhileBlack.insert(layer->getChildrenCount());
    }
    ASSERT_EQ(director->getRunningScene(), next.get());
    // None in the frame that built the scene, then a few a frame, all of them before it fades in.
    EXPECT_GE(builtWhileBlack.size(), 3u);
    EXPECT_EQ(*builtWhileBlack.begin(), 0u);
    EXPECT_EQ(*builtWhileBlack.rbegin(), size_t(PagedLayer::kPages));
}

TEST_F(SceneChangeTest, AMessageReachingASceneBeingBuiltFindsItWhole) {
    engine::RefPtr<PagedLayer> layer(PagedLayer::create());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->pagesForMessage(), size_t(PagedLayer::kPages));
    EXPECT_FALSE(engine::BuildSteps::anyPending());
}

TEST_F(SceneChangeTest, AMusicFadeMovesTheManagersVolumeAndItsReverseBringsItBack) {
    AudioManager* audio = AudioManager::getInstance();
    PlayerProfile::getInstance()->setMusicVolume(0.8f);
    audio->setMusicVolume(0.8f);
    audio->playMusic("Audio/Title");
    takeSounds();

    engine::RefPtr<MusicFade> fade(MusicFade::create(1.0f, 0.0f));
    scene_->runAction(fade.get());
    step(0.5f);
    EXPECT_GT(audio->getMusicVolume(), 0.0f);
    EXPECT_LT(audio->getMusicVolume(), 0.8f);
    step(0.6f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayerProfile::getInstance()->getMusicVolume(), 0.8f);  // the setting is untouched
    // Music started now plays at the faded volume.
    takeSounds();
    audio->playMusic("Audio/Night");
    EXPECT_EQ(takeSounds(), "stop 0 | play Audio/Night.mp3 loop 0");

    scene_->runAction(fade->reverse());
    advance(1.1f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(fade->clone()->getTargetVolume(), 0.0f);
}

}  // namespace
