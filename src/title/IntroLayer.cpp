#include "title/IntroLayer.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Color.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "events/ZuzuzPassManager.h"
#include "game/GameManager.h"
#include "net/Analytics.h"
#include "net/ServerAPI.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace intro_layer_detail {
const engine::Color4B kTextColor(79, 23, 29, 255);
const engine::Color4B kTopColor(255, 226, 170, 255);    // warm morning light
const engine::Color4B kBottomColor(226, 138, 88, 255);  // baked crust
constexpr float kPlayButtonScale = 1.25f;
}  // namespace intro_layer_detail

engine::Scene* IntroLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (IntroLayer* layer = create()) scene->addChild(layer);
    return scene;
}

IntroLayer* IntroLayer::create() { return engine::createAndInit<IntroLayer>(); }

bool IntroLayer::init() {
    namespace d = intro_layer_detail;
    if (!BaseScene::init()) return false;
    setName("intro");
    addChild(engine::LayerGradient::create(d::kTopColor, d::kBottomColor), -1);
    const engine::Size size = getContentSize();
    const std::string language = getGameLanguageCode(false);

    AdvLabel* title = AdvLabel::create(getFontName(language, true), "Fornalia!", engine::TextHAlignment::CENTER);
    title->setName("titleLabel");
    title->setFontSize(size.height * 0.12f);
    title->setColor(engine::Color3B(d::kTextColor));
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(size.width / 2, size.height * 0.66f);
    addChild(title);

    AdvLabel* restaurant = AdvLabel::create(
        getFontName(language, false), GameManager::getInstance()->getRestaurantTitle(), engine::TextHAlignment::CENTER);
    restaurant->setName("restaurantLabel");
    restaurant->setFontSize(size.height * 0.05f);
    restaurant->setColor(engine::Color3B(d::kTextColor));
    restaurant->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    restaurant->setPosition(size.width / 2, size.height * 0.52f);
    addChild(restaurant);

    if (AdvButton* play =
            AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal")) {
        play->setName("playButton");
        play->setBaseScale(d::kPlayButtonScale);
        play->setTitle(I18N::translate("Play", "Button caption"), getFontName(language, false), 0.45f, d::kTextColor,
                       d::kTextColor, 0.8f, 0.8f);
        play->setClickSound("Audio/Button Forward", 0.75f);
        play->setPosition(engine::Vec2(size.width / 2, size.height * 0.3f));
        play->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onPlay();
        });
        addChild(play);
    }
    scheduleUpdate();
    return true;
}

void IntroLayer::onEnter() {
    BaseScene::onEnter();
    resetMouseCursor();
}

void IntroLayer::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    ZuzuzPassManager::getInstance()->loadSeasons();
}

void IntroLayer::update(float dt) {
    runSteamCallbacks();
    ServerAPI::getInstance()->update(dt);
    Analytics::getInstance()->update(dt);
}

void IntroLayer::onPlay() {
    // The fade takes a second; a second tap meanwhile must not start another.
    if (playPressed_) return;
    playPressed_ = true;
    GameManager::getInstance()->goToNewsScene();
}
