#include "title/SettingsLayer.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "platform/GameSettings.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromoCodePopup.h"

namespace settings_layer_detail {
// The sticker's clip is inset from the window's edges by these shares of the window frame's width.
constexpr float kStickerInsetX = 0.081f, kStickerInsetY = 0.086f;
constexpr int kPromoZ = 1000;
constexpr float kCommunityY = 0.3f, kCommunityCaptionY = 0.42f, kCommunitySpacing = 0.0875f, kCommunityX = 0.25f;
constexpr float kCommunityScale = 0.9f;
}  // namespace settings_layer_detail

SettingsLayer* SettingsLayer::create(engine::Node* background) {
    return engine::createAndInit<SettingsLayer>(background);
}

engine::Scene* SettingsLayer::createScene(engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (SettingsLayer* popup = create(background)) {
        popup->shownAsScene = true;
        scene->addChild(popup);
    }
    return scene;
}

bool SettingsLayer::init(engine::Node* background) {
    PopupConfig config{engine::Size(600, 420), I18N::translate("Settings", "Title of the settings popup"), true,
                       PopupView::WINDOW_FRAME, PopupView::RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("settings");
    if (background) addChild(background, -1);
    // The age is read once: the layout does not change while the popup is open.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getPlayerAge() >= kFullLayoutAge) {
        if (!profile->isDataCollectionOptOut()) buildSticker();
        buildCommunityRow();
    }
    return true;
}

void SettingsLayer::buildSticker() {
    namespace d = settings_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(WINDOW_FRAME);
    const float frameWidth = frame ? frame->getOriginalSize().width : 0.0f;
    const float dx = d::kStickerInsetX * frameWidth, dy = d::kStickerInsetY * frameWidth;
    auto* clip = engine::ClippingRectangleNode::create(engine::Rect(dx, dy, w - 2 * dx, h - 2 * dy));
    clip->setCascadeOpacityEnabled(true);
    window->addChild(clip, 1);
    AdvButton* sticker = AdvButton::create("Settings/sticker_hobo_buddy01", "Settings/sticker_hobo_buddy02",
                                           "Settings/sticker_hobo_buddy01");
    if (!sticker) return;
    sticker->setName("promoSticker");
    sticker->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sticker->setRotation(-45.0f);
    sticker->setPosition(engine::Vec2(w - dx, dy));
    sticker->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    sticker->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) openPromoCode();
    });
    clip->addChild(sticker);
}

void SettingsLayer::buildCommunityRow() {
    namespace d = settings_layer_detail;
    const platform::GameSettings& settings = platform::GameSettings::getInstance();
    struct Link {
        const char* name;
        const char* frame;
        bool shown;
        void (SettingsLayer::*open)(engine::Ref*, engine::ui::Widget::TouchEventType);
    };
    const Link links[] = {
        {"communityLink", "Settings/discord", !settings.communityUrl().empty(), &SettingsLayer::openCommunityPage},
        {"socialNetworkLink", "Settings/instagram", !settings.socialNetworkUrl().empty(),
         &SettingsLayer::openSocialNetworkPage}};
    int count = 0;
    for (const Link& link : links) count += link.shown ? 1 : 0;
    if (count == 0) return;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string caption = CSVManager::getInstance()->getMiscLine("settings_menu_official_communities");
    if (AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), caption, engine::TextHAlignment::CENTER)) {
        label->setName("communityCaption");
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(0.058f * h);
        label->setDimensions(0.45f * w, 0);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(d::kCommunityX * w, d::kCommunityCaptionY * h);
        window->addChild(label);
    }
    int index = 0;
    for (const Link& link : links) {
        if (!link.shown) continue;
        const std::string stem = link.frame;
        AdvButton* button = AdvButton::create(stem + "_normal", stem + "_pressed", stem + "_normal");
        if (!button) continue;
        button->setName(link.name);
        button->setBaseScale(d::kCommunityScale);
        button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        const float x = (float(index) - 0.5f * float(count - 1)) * d::kCommunitySpacing + d::kCommunityX;
        button->setPosition(engine::Vec2(x * w, d::kCommunityY * h));
        auto open = link.open;
        button->setClickCallback(
            [this, open](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { (this->*open)(sender, type); });
        window->addChild(button);
        ++index;
    }
}

void SettingsLayer::openCommunityPage(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    const std::string& url = platform::GameSettings::getInstance().communityUrl();
    engine::Application* app = engine::Application::getInstance();
    if (type == engine::ui::Widget::TouchEventType::ENDED && !url.empty() && app) app->openURL(url);
}

void SettingsLayer::openSocialNetworkPage(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    const std::string& url = platform::GameSettings::getInstance().socialNetworkUrl();
    engine::Application* app = engine::Application::getInstance();
    if (type == engine::ui::Widget::TouchEventType::ENDED && !url.empty() && app) app->openURL(url);
}

void SettingsLayer::openPromoCode() {
    namespace d = settings_layer_detail;
    if (isClosing()) return;
    popup_parts::openOver(this, PromoCodePopup::create(), d::kPromoZ);
}
