#include "app/LayerWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "core/CoreHooks.h"
#include "decor/DecorManager.h"
#include "game/GameManager.h"
#include "game/GameManagerLinks.h"
#include "net/Analytics.h"
#include "quests/QuestManager.h"

namespace layerwiring_detail {

void connectCore() {
    CoreHooks hooks;
    hooks.toppingById = [](int32_t id) { return GameManager::getInstance()->getToppingById(id); };
    hooks.toppingByCode = [](const std::string& code) { return GameManager::getInstance()->getToppingByCode(code); };
    hooks.decorItemsOfSet = [](const std::string& setName) {
        return DecorManager::getInstance()->getItemsBySet(setName);
    };
    hooks.ownsExtraMascot = [] { return DecorManager::getInstance()->hasUnlockedExtraMascot(); };
    hooks.ownsTableDecor = [] { return DecorManager::getInstance()->hasUnlockedTableItem(); };
    hooks.dailyQuestSlotCount = [] { return QuestManager::getInstance()->getSlotCount(); };
    hooks.currentChapter = [] { return gm_links::getCurrentChapter(); };
    hooks.sendDiagnosticEvent = [](const std::string& text) { Analytics::sendGenericEvent(text); };
    setCoreHooks(std::move(hooks));
}

}  // namespace layerwiring_detail

void connectLayers() { layerwiring_detail::connectCore(); }
