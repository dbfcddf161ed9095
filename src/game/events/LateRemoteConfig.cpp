/*
 * Requests the configuration only while the held one is empty, then refreshes the events, the pass
 * seasons and the stories, in that order, through their singletons.
 */
#include "game/events/CurrentGenericEvent.h"
#include "game/events/LateRemoteConfig.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/events/TimedEventStarts.h"
#include "game/seasons/ZuzuzPassManager.h"

void LateRemoteConfig::requestIfMissing() {
    RemoteConfig* config = RemoteConfig::getInstance();
    if (!config->isEmpty()) return;
    // The callback ignores its bool and captures nothing, so applyAnswer works from whatever
    // configuration is held when it runs.
    config->request([](bool) { applyAnswer(); });
}

void LateRemoteConfig::applyAnswer() {
    GameManager* rules = GameManager::getInstance();
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    TimedEventStarts(*CSVManager::getInstance(), *rules, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
        .initRecurringEvent(false);
    ZuzuzPassManager* pass = ZuzuzPassManager::getInstance();
    // An active truffle season is left as it is; seasons are loaded only when none is active.
    if (!pass->isTruffleSeasonActive()) pass->loadSeasons();
    EventSystem::getInstance()->updateStoryStates();
}
