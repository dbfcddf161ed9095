// The counter column's garden button: it shows once the garden is open (or when a lesson asks for it), wears
// a badge and pulses while a bed wants the player, and opens the garden over the counter. While the farmer's
// harvest quest runs, a bar under the button counts the harvest brought towards it.
#include <algorithm>
#include <cstdio>

#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/garden/GardenGrowth.h"
#include "garden/CounterGardenLayer.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"
#include "game/story/StoryProgress.h"

namespace counter_garden_button_detail {

constexpr const char* kButtonId = "GARDEN";
constexpr const char* kCheckEvent = "GARDEN_CHECK";
// The garden opens at full daylight from the counter.
constexpr float kTimeOfDay = 1.0f;
// The farmer's quest is done at this many harvested vegetables.
constexpr int kFarmerQuestTarget = 12;
// The bar is most of the button wide; its fill sits inside a margin of this share of the bar's height.
constexpr float kBarWidthShare = 0.8f;
constexpr float kFillInsetShare = 0.15f;
const engine::Color3B kFillColour(170, 206, 118);

// The farmer-quest bar under the button, hidden until the garden check shows it.
void addFarmerQuestBar(engine::Node* button) {
    auto* back = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/progress_bar_bg");
    if (!back) return;
    const engine::Size buttonSize = button->getContentSize();
    back->setName("progressBarBack");
    back->setPreferredSize(engine::Size(buttonSize.width * kBarWidthShare, back->getContentSize().height));
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setPosition(buttonSize.width * 0.5f, 0);
    back->setCascadeOpacityEnabled(true);
    back->setVisible(false);
    button->addChild(back);
    const engine::Size size = back->getContentSize();
    const float inset = size.height * kFillInsetShare;
    if (auto* fill = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/progress_bar_fill")) {
        fill->setName("progressBar");
        fill->setAnchorPoint(engine::Vec2::ZERO);
        fill->setPosition(inset, inset);
        fill->setColor(kFillColour);
        back->addChild(fill);
    }
    if (AdvLabel* text = AdvLabel::create(getFontName(getGameLanguageCode(false), true), "")) {
        text->setName("progressText");
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setFontSize(size.height * 0.8f);
        text->setColor(engine::Color3B::WHITE);
        // Edged in leaf green, so the white count reads on the light green of the bar.
        text->enableOutline(engine::Color4B(40, 80, 30, 255), 2);
        text->setPosition(size.width * 0.5f, size.height * 0.45f);
        back->addChild(text);
    }
}

// Shows the bar while the quest runs, filled and labelled "n/12" with the harvest so far.
void refreshFarmerQuestBar(engine::Node* button) {
    engine::Node* back = button->getChildByName("progressBarBack");
    if (!back) return;
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    const bool running = profile.isChapter4FarmerQuestStarted();
    back->setVisible(running);
    if (!running) return;
    const int amount = std::clamp(profile.getChapter4FarmerQuestCurrentAmount(), 0, kFarmerQuestTarget);
    const engine::Size size = back->getContentSize();
    const float inset = size.height * kFillInsetShare;
    if (auto* fill = dynamic_cast<engine::ui::Scale9Sprite*>(back->getChildByName("progressBar")))
        fill->setPreferredSize(
            engine::Size((size.width - 2 * inset) * float(amount) / kFarmerQuestTarget, size.height - 2 * inset));
    if (auto* text = dynamic_cast<AdvLabel*>(back->getChildByName("progressText"))) {
        char count[16];
        std::snprintf(count, sizeof count, "%d/%d", amount, kFarmerQuestTarget);
        text->setString(count);
    }
}

bool bedsWantThePlayer() {
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    return GardenGrowth::bedNeedsAttention(profile, -1) || GardenGrowth::isBedEmpty(profile, -1);
}

}  // namespace counter_garden_button_detail

void CounterEventButtonLayer::addGardenButton(bool force) {
    namespace d = counter_garden_button_detail;
    if (!force && !StoryProgress(*PlayerProfile::getInstance()).isGardenUnlocked()) return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::create("ui/garden_entrance_icon");
    if (!button) return;
    button->setName("gardenButton");
    button->setClickCallback([button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(false);
        button->stopAllActions();
        const int step = TutorialSystem::getInstance()->step;
        const bool lesson = step == 27 || step == 23 || step == 66;
        if (engine::Scene* garden = CounterGardenLayer::createScene(lesson, d::kTimeOfDay, false))
            engine::Director::getInstance()->pushScene(garden);
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    d::addFarmerQuestBar(button);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keepListener(dispatcher->addCustomEventListener(d::kCheckEvent, [this, button](engine::EventCustom*) {
        if (findButton(d::kButtonId) != button) return;
        const bool wanted = d::bedsWantThePlayer();
        if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(wanted);
        if (wanted) button->startPulse();
        d::refreshFarmerQuestBar(button);
    }));
}
