// The fade through black between big scenes, the sheets it loads on the way, and the music fade that goes
// with it.
#include "UiTestSupport.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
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
    manager->spriteSheetCounts = {{"Counter Sprites", "1"}};
    manager->preloadSheets({"Counter Sprites"}, true);
    bool heldWhenBuilt = false;
    engine::Scene* change = FadeTransitionScene::createTransition(
        [&]() -> engine::Scene* {
            heldWhenBuilt = manager->isSheetHeldForDay("Counter Sprites") &&
                            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("counter_test");
            return engine::Scene::create();
        },
        1.0f);
    ASSERT_NE(change, nullptr);
    engine::Director::getInstance()->replaceScene(change);
    advance(2.0f);
    EXPECT_TRUE(heldWhenBuilt);
    EXPECT_FALSE(manager->hasSheetsToPreload());
    manager->releaseDaySheets();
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
