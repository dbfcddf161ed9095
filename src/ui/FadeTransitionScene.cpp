#include "ui/FadeTransitionScene.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"

namespace fade_transition_detail {
// Work per frame spent loading the next scene's sheets while the old scene fades out and the screen is black:
// with the drawing of the frame itself, the frame stays well inside its 33 ms.
constexpr double kSheetLoadSliceSeconds = 0.012;
}  // namespace fade_transition_detail

engine::Scene* FadeTransitionScene::createTransition(const SceneFactory& factory, float duration) {
    engine::Scene* black = engine::Scene::create();
    FadeTransitionScene* layer = create(factory, duration);
    if (!black || !layer) return nullptr;
    black->addChild(layer);
    return engine::TransitionFade::create(duration / 2, black, engine::Color3B::BLACK);
}

FadeTransitionScene* FadeTransitionScene::create(const SceneFactory& factory, float duration) {
    return engine::createAndInit<FadeTransitionScene>(factory, duration);
}

bool FadeTransitionScene::init(const SceneFactory& factory, float duration) {
    if (!factory || !Layer::init()) return false;
    factory_ = factory;
    duration_ = duration;
    scheduleUpdate();
    return true;
}

void FadeTransitionScene::update(float) {
    namespace d = fade_transition_detail;
    engine::Director* director = engine::Director::getInstance();
    if (triggered_) return;
    if (!next_) {
        // The sheets queued for the next scene load a slice at a time from the first frame of the fade on; the
        // screen stays black until they are all in, so building the scene loads none of them in one go.
        const bool loading = SheetHolds::getInstance()->runPreload(d::kSheetLoadSliceSeconds);
        if (loading || director->getRunningScene() != getScene()) return;
        // The old scene is gone: its pictures go before the new scene loads its own, and the pages of sheets
        // still loaded that nothing shows now sleep until the new scene asks for a frame of theirs.
        engine::TextureCache::getInstance()->removeUnusedTextures();
        engine::SpriteFrameCache::getInstance()->sleepUnusedPages();
        engine::Scene* next = nullptr;
        {
            // Pictures the build asks for decode on the side; the black screen waits for them below.
            engine::Texture2D::DeferScope deferPixels;
            next = factory_();
        }
        if (!next) {
            triggered_ = true;
            engine::log("FadeTransitionScene: the next scene could not be built");
            return;
        }
        next_ = next;
        // The build was this frame's work: the rest of the scene's build and its pictures, if any, wait for
        // the next.
        if (engine::BuildSteps::anyPending() || engine::Texture2D::pendingTextureCount() > 0) return;
    }
    // What the new scene left to build later, a slice a frame while the screen is still black.
    {
        // As in the build itself, pictures the steps ask for decode on the side.
        engine::Texture2D::DeferScope deferPixels;
        if (engine::BuildSteps::runSlice(d::kSheetLoadSliceSeconds)) return;
    }
    // Pages its build asked for that the new scene does not show stay asleep until drawn.
    if (!pagesSorted_) {
        pagesSorted_ = true;
        engine::SpriteFrameCache::getInstance()->sleepComingPagesNotShownBy(next_.get());
    }
    // The new scene's pictures reach the graphics card a few a frame; it fades in once they all have.
    if (engine::Texture2D::finishPendingTextures(d::kSheetLoadSliceSeconds)) return;
    triggered_ = true;
    engine::Scene* next = next_.get();
    if (engine::Scene* transition = engine::TransitionFade::create(duration_ / 2, next, engine::Color3B::BLACK))
        director->replaceScene(transition);
    else director->replaceScene(next);
    next_ = nullptr;
}
