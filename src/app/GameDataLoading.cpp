#include "app/GameDataLoading.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "platform/SystemMessageBox.h"

bool loadGameDataOrExplain() {
    try {
        GameManager::getInstance()->init();
        return true;
    } catch (const std::runtime_error& error) {
        // "Can't load file: ..." or "Can't unzip file: ... from archive: ...": nothing can be played around it.
        engine::log("%s", error.what());
        platform::SystemMessageBox::show("Error", error.what());
        return false;
    }
}
