#include "app/GameDataLoading.h"

#include <stdexcept>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/net/ServerConfigTransport.h"
#include "game/loading/GameDataLoad.h"
#include "platform/GameSettings.h"
#include "platform/SystemMessageBox.h"

void loadSettingsAndSaves() {
    platform::GameSettings::getInstance().load();
    PlayerProfile::getInstance()->load();
    // The configuration asks the game server through the server connection, which core cannot reach itself.
    ServerConfigTransport::installForRemoteConfig();
    RemoteConfig::getInstance()->load();
}

bool loadGameDataOrExplain() {
    // The game's data is read once a run: a restart at the splash keeps the tables and the rules' working
    // state (the day's customers, the drawn visitors) as they are, like the profile in use.
    if (GameDataLoad::getInstance()->isLoaded()) return true;
    try {
        GameDataLoad::getInstance()->load();
        return true;
    } catch (const std::runtime_error& error) {
        // "Can't load file: ..." or "Can't unzip file: ... from archive: ...": nothing can be played around it.
        engine::log("%s", error.what());
        platform::SystemMessageBox::show("Error", error.what());
        return false;
    }
}
