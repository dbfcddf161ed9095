// The counter column's Easter egg hunt button: the day's eggs found out of five, a badge and a pulse until the
// hunt is opened that day, and the entrance popup that leads into the garden.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/LanguageUtils.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/EggHuntLayer.h"
#include "game/GameManager.h"
#include "game/events/CounterEventRules.h"
#include "game/seasons/SeasonCalendar.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/MacroText.h"
#include "ui/TransitionOverlay.h"

namespace counter_egg_hunt_button_detail {

constexpr const char* kButtonId = "EASTER_EGG_HUNT";
constexpr const char* kSeenTodayKey = "easter_egg_hunt_seen_today";
constexpr int32_t kFirstDay = 3;
const engine::Color3B kCountColour(79, 23, 29);
constexpr float kPopInSeconds = 0.5f;
constexpr float kWipeSeconds = 0.4f;
constexpr int kWipeZ = 1000;

std::string macros(const std::string& text) { return macroText(text, true); }

// The popup before the hunt, over a picture of the counter; Okay replaces its scene with the hunt's.
void openEntrancePopup() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return;
    scene->setName("eggHuntEntrance");
    if (engine::RenderTexture* picture = takeScreenshot()) {
        picture->setPosition(engine::Vec2(scene->getContentSize().width, scene->getContentSize().height) * 0.5f);
        scene->addChild(picture);
    }
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("eggHuntEntrancePopup");
    const CSVManager* lines = CSVManager::getInstance();
    const int32_t claimable = PlayerProfile::getInstance()->getEasterEggHuntClaimableEggs();
    popup->addText(engine::TextHAlignment::CENTER,
                   macros(formatLocalized(lines->getPopupLine("easter_egg_hunt_entrance_body1"),
                                          EggHuntSession::eggsFoundToday(claimable), EggHuntSession::kEggsPerHunt)));
    if (claimable < 1) popup->addText(engine::TextHAlignment::CENTER, macros(lines->getMiscLine("egg_hunt_complete")));
    popup->addText(engine::TextHAlignment::CENTER, macros(lines->getPopupLine("easter_egg_hunt_entrance_body2")));
    // The button lives in the popup: it holds it by a plain pointer (a held one would keep it for good), and
    // holds it only while it runs.
    CustomizedPopupLayer* const held = popup;
    AdvButton* okay = popup->addGreenButtonWithDisabledLook(I18N::translate("Okay", ""), [held] {
        const engine::RefPtr<CustomizedPopupLayer> keep(held);
        held->hideCloseButton();
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        auto openHunt = [] {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            engine::Scene* hunt = EggHuntLayer::createScene(engine::Vec2(0.9f * visible.width, visible.height),
                                                            engine::Vec2(0.7f * visible.width, visible.height));
            if (hunt) engine::Director::getInstance()->replaceScene(hunt);
        };
        // The lines cover the popup, then the hunt takes the scene's place.
        TransitionOverlay* wipe = TransitionOverlay::create(false, kWipeSeconds, 1.0f, 0.0f, openHunt);
        if (wipe && running) running->addChild(wipe, kWipeZ);
        else openHunt();
    });
    if (okay) okay->setName("okay");
    popup->minimumWidth = static_cast<int>(engine::Director::getInstance()->getVisibleSize().width * 0.4f);
    popup->layout();
    popup->shownAsScene = true;
    scene->addChild(popup, 2);
    engine::Director::getInstance()->pushScene(scene);
}

}  // namespace counter_egg_hunt_button_detail

void CounterEventButtonLayer::addEasterEggHuntButton(bool popIn) {
    namespace d = counter_egg_hunt_button_detail;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active() || !profile->isEaster23EggHuntAvailable() ||
        manager->getDay() < d::kFirstDay)
        return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/easter_egg_icon", getDateTimeThisYear(getRemoteConfigString("EASTER_23_END_DATE")));
    if (!button) return;
    button->setName("eggHuntButton");
    // The time left hangs below the eggs' count. The label has no text before its first tick: its height is
    // then that of the line it will show.
    if (AdvLabel* countdown = button->getCountdownLabel())
        countdown->setPositionY(-0.8f * std::max(countdown->getContentSize().height, countdown->getLineHeight()));
    button->setClickCallback([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) d::openEntrancePopup();
    });
    addEventButton(d::kButtonId, button);
    addHiddenBadge(button);
    // The hunt not opened yet today calls for the player.
    if (!profile->getBool(d::kSeenTodayKey, false)) setBadge(button, true, true);

    const engine::Size size = button->getContentSize();
    AdvLabel* count = AdvLabel::create(getFontName(getGameLanguageCode(false), false),
                                       counter_event_rules::eggCountText(profile->getEasterEggHuntClaimableEggs()),
                                       engine::TextHAlignment::CENTER);
    if (count) {
        count->setName("countLabel");
        count->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        count->setOverflow(engine::Label::Overflow::SHRINK);
        count->enableWrap(false);
        count->setDimensions(size.width * 0.5f, size.height * 0.25f);
        count->setColor(d::kCountColour);
        // Edged in the plate's cream, so the dark count reads where it runs past the plate onto the blossom.
        count->enableOutline(engine::Color4B(255, 246, 234, 255), 2);
        // On the icon's paper plate under the egg.
        count->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.18f));
        button->addChild(count);
    }
    listenForBadge(EggHuntLayer::kCheckEvent, d::kButtonId, button, [button] {
        PlayerProfile* player = PlayerProfile::getInstance();
        player->setBool(d::kSeenTodayKey, true, false);
        setBadge(button, false, true);
        if (auto* label = dynamic_cast<AdvLabel*>(button->getChildByName("countLabel")))
            label->setString(counter_event_rules::eggCountText(player->getEasterEggHuntClaimableEggs()));
    });
    if (popIn) {
        // The button grows in from nothing, then pulses.
        button->stopPulse();
        button->setScale(0.0f);
        button->runAction(
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(d::kPopInSeconds, 1.0f)),
                                     engine::CallFunc::create([button] { button->startPulse(); })));
    }
}
