// The scenes that open a day, and the fades between the day's scenes.
#include "game/days/DayScenes.h"

#include <vector>

#include "core/NewsEntry.h"
#include "core/PlayerProfile.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/days/DayNews.h"

namespace dayscenes_detail {

constexpr float kFadeSeconds = 1.0f;

// Fades the running scene out and the factory's scene in; nothing when no scene could be made.
void fadeInto(const screen_links::SceneFactory& factory) {
    if (engine::Scene* transition = screen_links::call(&screen_links::Slots::fadeTransition, factory, kFadeSeconds))
        engine::Director::getInstance()->replaceScene(transition);
}

}  // namespace dayscenes_detail

engine::Scene* DayScenes::createDayStartScene() const {
    const std::vector<NewsEntry> news = DayNews(game_, profile_).build();
    if (!news.empty() && profile_.getDay() != 1) return screen_links::call(&screen_links::Slots::newsScene, news);
    return screen_links::call(&screen_links::Slots::counterScene, false, false);
}

void DayScenes::goToNewsScene() const {
    SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
    // The first day opens on the counter itself; later days' news loads the counter's sheets as it runs.
    if (profile_.getDay() == 1) SheetHolds::getInstance()->preload(CounterSheets::forProfile(), true);
    dayscenes_detail::fadeInto(
        [] { return DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).createDayStartScene(); });
}

void DayScenes::goToCounterScene(bool robbed, bool infested) const {
    SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
    SheetHolds::getInstance()->preload(CounterSheets::forProfile(), true);
    dayscenes_detail::fadeInto(
        [robbed, infested] { return screen_links::call(&screen_links::Slots::counterScene, robbed, infested); });
}

void DayScenes::goToTitleScene() {
    engine::Director::getInstance()->popToRootScene();
    dayscenes_detail::fadeInto([] { return screen_links::call(&screen_links::Slots::titleScene); });
}

void DayScenes::goToZenCounterScene() {
    dayscenes_detail::fadeInto([] { return screen_links::call(&screen_links::Slots::zenCounterScene); });
}
