/*
 * Fills one line's macros through a TextMacros built afresh on each call, so it uses the delivery
 * order running at that moment.
 */
#include "ui/MacroText.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/dialogue/TextMacros.h"

std::string macroText(const std::string& text, bool female) {
    return TextMacros(*GameManager::getInstance(), *CSVManager::getInstance(), *PlayerProfile::getInstance(),
                      DeliveryManager::getInstance()->getRunningOrder())
        .fill(text, female);
}
