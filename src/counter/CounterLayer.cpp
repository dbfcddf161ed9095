#include "counter/CounterLayer.h"

#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

namespace counterlayer_detail {

constexpr const char* kFont = "ChalkboardSE-Regular.ttf";
const engine::Color4B kBodyText(79, 23, 29, 255);
const engine::Color4B kLightText(240, 229, 238, 255);
const engine::Color4B kWallTop(250, 213, 185, 255);
const engine::Color4B kWallBottom(233, 187, 29, 255);
const engine::Color4B kBasilLight(122, 170, 108, 255);
const engine::Color4B kBasil(84, 129, 74, 255);
constexpr float kButtonWidth = 260.0f;
constexpr float kButtonHeight = 72.0f;

}  // namespace counterlayer_detail

engine::Scene* CounterLayer::createScene(bool robbed, bool infested) {
    engine::Scene* scene = engine::Scene::create();
    if (CounterLayer* layer = create(robbed, infested)) scene->addChild(layer);
    return scene;
}

CounterLayer* CounterLayer::create(bool robbed, bool infested) {
    return engine::createAndInit<CounterLayer>(robbed, infested);
}

bool CounterLayer::init(bool robbed, bool infested) {
    namespace d = counterlayer_detail;
    if (!Layer::init()) return false;
    setName("counter");
    robbed_ = robbed;
    infested_ = infested;
    addChild(engine::LayerGradient::create(d::kWallTop, d::kWallBottom), -1);

    GameManager* manager = GameManager::getInstance();
    const std::string festival = GameManager::getFestivalZuzuzName(manager->getTodaysFestival());
    addLine("dayLabel", "Day " + std::to_string(manager->getDay()), 0.18f);
    addLine("clockLabel", manager->formatClockTime(0.0f, manager->getClosingHour(), true), 0.30f);
    addLine("festivalLabel", festival.empty() ? "No festival today" : festival + " festival", 0.40f);
    addLine("rentLabel", "Rent tonight: " + formatNumber(manager->getRatingFundsThreshold(), false), 0.50f);
    addLine("weatherLabel", PlayerProfile::getInstance()->isRainingToday() ? "Rain" : "Dry", 0.60f);
    dayTags_ = CounterDayVisits::dayTags(robbed, infested);
    dayVisits_ = CounterDayVisits::build(manager->getDay(), dayTags_);
    // stand-in: the counter work's customers play these visits; until then the wall says how many come.
    addLine("visitsLabel", "Scripted visitors: " + std::to_string(dayVisits_.all().size()), 0.70f);
    addEndDayButton();
    return true;
}

void CounterLayer::addLine(const std::string& name, const std::string& text, float fromTop) {
    const engine::Size size = getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, counterlayer_detail::kFont, 34);
    label->setName(name);
    label->setTextColor(counterlayer_detail::kBodyText);
    label->setPosition(size.width / 2, size.height * (1.0f - fromTop));
    addChild(label);
}

void CounterLayer::addEndDayButton() {
    namespace d = counterlayer_detail;
    const engine::Size size = getContentSize();
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName("endDayButton");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(d::kButtonWidth, d::kButtonHeight));
    button->setPosition(engine::Vec2(size.width / 2, size.height * 0.18f));
    button->setTouchEnabled(true);
    // A green "go" button drawn as a gradient until the game's button art is in.
    engine::LayerGradient* face = engine::LayerGradient::create(d::kBasilLight, d::kBasil);
    face->setContentSize(button->getContentSize());
    button->addChild(face, -1);
    button->setTitleFontName(d::kFont);
    button->setTitleFontSize(30);
    button->setTitleColor(engine::Color3B(d::kLightText.r, d::kLightText.g, d::kLightText.b));
    button->setTitleText("End day");
    button->addClickEventListener([this](engine::Ref*) { endDay(); });
    addChild(button);
}

void CounterLayer::endDay() {
    // One press ends one day, however often the button is hit during the fade.
    if (dayEnded_) return;
    dayEnded_ = true;
    GameManager* manager = GameManager::getInstance();
    dayVisits_.addClosingVisits(manager->getDay(), dayTags_);
    manager->advanceDay();
    manager->goToNewsScene();
}
