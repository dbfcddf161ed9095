// The counter's photo: a white flash and the camera's click, one picture with the HUD and a clean one (with a
// promotional pizza box while the share lesson runs), handed to the share dialog clean picture first.
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "counter/CounterPromoBox.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Scale9Sprite.h"
#include "core/AudioManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "quests/TutorialSystem.h"
#include "title/ShareLayer.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace counterphoto_detail {

constexpr int kFlashZ = 1000;
constexpr float kFlashInSeconds = 0.07f;
constexpr float kFlashOutSeconds = 0.25f;
// The share lesson: its photo shows the promotional box.
constexpr int kShareTutorial = 1;

}  // namespace counterphoto_detail

void CounterLayer::onPhotoTaken() {
    namespace d = counterphoto_detail;
    hud_.setVisibleForPhoto(false);
    TutorialSystem* tutorials = TutorialSystem::getInstance();
    const bool promoBox = tutorials->step == d::kShareTutorial;
    if (promoBox) tutorials->clearOverlayNodes();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0));
    flash->setName("photoFlash");
    addChild(flash, d::kFlashZ);
    flash->runAction(engine::Sequence::create(engine::FadeIn::create(d::kFlashInSeconds),
                                              engine::FadeOut::create(d::kFlashOutSeconds),
                                              engine::CallFunc::create([this, promoBox] { capturePhotos(promoBox); }),
                                              engine::RemoveSelf::create(), nullptr));
    AudioManager::getInstance()->playEffect("Audio/Camera");
}

void CounterLayer::capturePhotos(bool promoBox) {
    // A picture of the screen is about a frame's work, and so is the dialog's build: the picture with the HUD,
    // the clean one and the dialog each take a frame of their own. The HUD stays hidden between the two.
    auto withHud = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    auto clean = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    engine::runOneAFrame(
        this, {[this, withHud] {
                   hud_.setVisibleForPhoto(true);
                   *withHud = captureScreen();
                   hud_.setVisibleForPhoto(false);
               },
               [this, promoBox, clean] {
                   engine::Sprite* box =
                       promoBox ? makeCounterPromoBox(kitchen ? kitchen->getLastServedZuzuz() : nullptr) : nullptr;
                   if (box) addChild(box, counterphoto_detail::kFlashZ - 1);
                   *clean = captureScreen();
                   if (box) box->removeFromParent();
                   hud_.setVisibleForPhoto(true);
               },
               [this, withHud, clean] { pushShareScene(clean->get(), withHud->get()); }});
}

void CounterLayer::pushShareScene(engine::RenderTexture* clean, engine::RenderTexture* withHud) {
    if (!clean) return;
    // Its pictures decode on the side; the dialog comes on stage once their pages are in.
    engine::Texture2D::DeferScope deferPixels;
    engine::Director::getInstance()->pushScene(ShareLayer::createScene(clean, withHud));
}
