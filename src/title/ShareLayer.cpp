/*
 * Shows a photo in a popup and hands it, with a caption and the store link, to the platform's
 * share sheet. init stores the photo and background before buildContent places them, and share
 * later turns the same photo node into an image. An event posted when the sheet closes also closes
 * the popup. The popup takes part in the share lesson as well: showSharePathHint marks it as a
 * lesson, which changes the caption and makes both sharing and the popup's destruction move the
 * tutorial on.
 */
#include "title/ShareLayer.h"

#include <algorithm>
#include <memory>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/ScreenHelpers.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/settings/SettingsRules.h"
#include "platform/GameSettings.h"
#include "ui/PopupParts.h"

namespace share_layer_detail {
// The share lesson's first step points at the Share button.
constexpr int kShareLessonStep = 1;
// A render texture is measured by the sprite it draws through, any other node by its own content
// size. No photo gives an empty size.
engine::Size pictureSize(engine::Node* photo) {
    if (auto* texture = dynamic_cast<engine::RenderTexture*>(photo); texture && texture->getSprite())
        return texture->getSprite()->getContentSize();
    return photo ? photo->getContentSize() : engine::Size();
}
}  // namespace share_layer_detail

engine::Scene* ShareLayer::createScene(engine::Node* photo, engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    // If init fails, the scene is still returned, but empty.
    if (ShareLayer* layer = engine::createAndInit<ShareLayer>(photo, background)) {
        layer->shownAsScene = true;
        scene->addChild(layer);
    }
    return scene;
}

ShareLayer::~ShareLayer() {
    if (lesson_) TutorialSystem::getInstance()->nextStep();
    // The listener's callback holds a bare this, so it has to be removed before the layer is gone.
    if (closedListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(closedListener_);
}

bool ShareLayer::init(engine::Node* photo, engine::Node* background) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/share_frame");
    // The popup takes the size of its frame picture, with 700 by 560 standing in when the picture
    // is not found.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(700, 560);
    if (!PopupView::init(PopupConfig{size, I18N::translate("Share!", "Title for share photo dialog"), true,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("share");
    photo_ = photo;
    background_ = background;
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

void ShareLayer::buildContent() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    if (background_) addFullScreenBackground(background_.get());
    closedListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kShareSheetClosedEvent, [this](engine::EventCustom*) {
            // Closing goes through the button's click, as if the player had pressed it, and is
            // skipped when the popup is already closing.
            if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
        });
    if (photo_) {
        const engine::Size picture = share_layer_detail::pictureSize(photo_.get());
        photo_->setName("photo");
        photo_->setPosition(engine::Vec2(0.5f * w, 0.564f * h));
        // The smaller ratio wins, so the whole photo fits and keeps its shape. In a 700 by 560
        // window, a 1000 by 500 photo gets min(0.595, 0.634) = 0.595 and is drawn 595 wide. A
        // small photo is enlarged the same way, and an empty size is skipped to avoid dividing by
        // zero.
        if (picture.width > 0 && picture.height > 0)
            photo_->setScale(std::min(0.85f * w / picture.width, 0.566f * h / picture.height));
        window->addChild(photo_.get(), 1);
    }
    const engine::SpriteFrame* green =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal");
    const float height = green ? green->getOriginalSize().height : 64.0f;
    shareButton_ =
        popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(2.5f * height, height),
                                I18N::translate("Share!", "Title for share photo dialog"), popup_parts::darkCaption(),
                                0.45f, 0.9f, 0.8f, "ui/greenbutton_gray");
    if (shareButton_) {
        shareButton_->setName("shareButton");
        shareButton_->setPosition(engine::Vec2(0.5f * w, 0.175f * h));
        shareButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) share();
        });
        window->addChild(shareButton_.get(), 2);
    }
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Opening the popup completes the step that pointed at the Share button, and by now the button
    // here exists for the next step to use.
    if (tutorial->step == share_layer_detail::kShareLessonStep) tutorial->nextStep();
}

void ShareLayer::share() {
    auto* picture = dynamic_cast<engine::RenderTexture*>(photo_.get());
    // Only a render texture can be turned into an image, so with any other photo node, or none,
    // the press does nothing.
    if (!picture) return;
    std::unique_ptr<engine::Image> image = picture->newImage(true);
    if (!image) return;
    const std::string text =
        settings_rules::shareText(lesson_, randomInt(uint32_t(settings_rules::shareCaptions().size())));
    engine::Director* director = engine::Director::getInstance();
    // The photo's position is in its parent's space, so the parent converts it to world space
    // before it becomes a screen point for the sheet.
    const engine::Vec2 anchor = director->convertToUI(photo_->getParent()->convertToWorldSpace(photo_->getPosition()));
    shareImage(*image, text, platform::GameSettings::getInstance().storePageUrl(), anchor);
    // The share is counted once shareImage returns, without asking whether the player really sent
    // the picture.
    AchievementSystem::getInstance()->addStat(1, false, kShareStat);
    if (lesson_) TutorialSystem::getInstance()->nextStep();
}

void ShareLayer::showSharePathHint(Hint hint) {
    if (!shareButton_ || !hint) return;
    lesson_ = true;
    // The hint goes into the window at 10, over the photo at 1 and the button at 2, and so shares
    // the coordinates that getSharePath returns.
    getWindow()->addChild(hint, 10);
    TutorialSystem::getInstance()->addOverlayNodes({hint});
}

engine::Node* ShareLayer::getShareTarget() { return shareButton_.get(); }

std::vector<engine::Vec2> ShareLayer::getSharePath() {
    if (!shareButton_) return {};
    // The path is a single point, the button's position in the window's space, and it is empty
    // when the button could not be made.
    return {shareButton_->getPosition()};
}
