// The counter column's garden button: it shows once the garden is open (or when a lesson asks for it), wears
// a badge and pulses while a bed wants the player, and opens the garden over the counter.
#include "core/PlayerProfile.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/garden/GardenGrowth.h"
#include "garden/CounterGardenLayer.h"
#include "quests/TutorialSystem.h"
#include "ui/CounterEventButton.h"

namespace counter_garden_button_detail {

constexpr const char* kButtonId = "GARDEN";
constexpr const char* kCheckEvent = "GARDEN_CHECK";
// The garden opens at full daylight from the counter.
constexpr float kTimeOfDay = 1.0f;

bool bedsWantThePlayer() {
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    return GardenGrowth::bedNeedsAttention(profile, -1) || GardenGrowth::isBedEmpty(profile, -1);
}

}  // namespace counter_garden_button_detail

void CounterEventButtonLayer::addGardenButton(bool force) {
    namespace d = counter_garden_button_detail;
    if (!force && !GameManager::getInstance()->isGardenUnlocked()) return;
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
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keepListener(dispatcher->addCustomEventListener(d::kCheckEvent, [this, button](engine::EventCustom*) {
        if (findButton(d::kButtonId) != button) return;
        const bool wanted = d::bedsWantThePlayer();
        if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(wanted);
        if (wanted) button->startPulse();
    }));
}
