// The counter's photo: a white flash and the camera's click, one picture with the HUD and a clean one (with a
// promotional pizza box while the share lesson runs), handed to the share dialog clean picture first. Also
// the check the arrivals make of the shop's recent purchases.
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
constexpr const char* kPromoBoxFrame = "ruz_dazod_zuzuz_box";
constexpr const char* kRibbonFrame = "ui/ui_ribbon";
const engine::Color4B kTitleShadow(92, 24, 56, 255);
// The tablet is upgrade 24; what was bought before it came with it.
constexpr int32_t kTabletUpgrade = 24;
constexpr int32_t kBigDecor = 2;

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
    engine::runOneAFrame(this, {[this, withHud] {
                                    hud_.setVisibleForPhoto(true);
                                    *withHud = captureScreen();
                                    hud_.setVisibleForPhoto(false);
                                },
                                [this, promoBox, clean] {
                                    engine::Sprite* box = promoBox ? createPromoZuzuzBox() : nullptr;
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

engine::Sprite* CounterLayer::createPromoZuzuzBox() {
    namespace d = counterphoto_detail;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(d::kPromoBoxFrame);
    if (!box) return nullptr;
    box->setName("promoZuzuzBox");
    box->setPosition(window.width * 0.6f, window.height * 0.55f);
    const float boxHeight = box->getContentSize().height;
    if (boxHeight > window.height * 0.8f) box->setScale(window.height * 0.8f / boxHeight);
    addChild(box, counterphoto_detail::kFlashZ - 1);
    const engine::Size boxSize = box->getContentSize();

    if (const ZuzuzRecipe* served = kitchen ? kitchen->getLastServedZuzuz() : nullptr) {
        if (Zuzuz* pizza = Zuzuz::createFromRecipe(*served, true)) {
            pizza->setPosition(boxSize.width * 0.5f, boxSize.height * 0.48f);
            pizza->setScale(0.87f);
            box->addChild(pizza);
        }
    }

    engine::ui::Scale9Sprite* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kRibbonFrame);
    if (!ribbon) return box;
    const engine::Size frame = ribbon->getOriginalSize();
    ribbon->setPreferredSize(engine::Size(boxSize.width * 1.2f, frame.height));
    ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    ribbon->setPosition(boxSize.width * 0.5f, boxSize.height);
    ribbon->setCascadeOpacityEnabled(true);
    box->addChild(ribbon);

    const std::string language = getGameLanguageCode(false);
    AdvLabel* title = AdvLabel::create(getFontName(language, false),
                                       I18N::translate("Fornalia!", "Ribbon title for Ruz Dazod sharing"),
                                       engine::TextHAlignment::CENTER);
    if (!title) return box;
    title->setName("promoRibbonTitle");
    title->setColor(engine::Color3B::WHITE);
    title->setCascadeOpacityEnabled(true);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->enableWrap(false);
    title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (language == "ko") title->setScale(0.8f);
    title->setOverflow(engine::Label::Overflow::SHRINK);
    title->enableShadow(d::kTitleShadow, engine::Size(0, -0.05f * title->getContentSize().height));
    const engine::Size ribbonSize = ribbon->getContentSize();
    title->setPosition(ribbonSize.width * 0.5f, ribbonSize.height * 0.55f);
    title->setDimensions(std::max(0.0f, ribbonSize.width - frame.width), 0);
    ribbon->addChild(title);
    return box;
}

bool CounterLayer::hasRecentBigDecorPurchase() {
    namespace d = counterphoto_detail;
    bool big = false;
    DecorManager* decor = DecorManager::getInstance();
    for (const auto& [kind, id] : PlayerProfile::getInstance()->getRecentlyPurchasedItems()) {
        if (kind == "U" && id == d::kTabletUpgrade) return false;
        if (kind == "D" && decor->getShopItem(id).size == d::kBigDecor) big = true;
    }
    return big;
}
