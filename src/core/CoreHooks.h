#pragma once
// What core asks of the folders above it. Core lies below the game rules, the decoration catalogue, the daily
// quests and the statistics client, so it never includes them: each question is one plain function here, filled
// in once at start-up by the app's wiring (app/LayerWiring.h), which the tests' shared set-up calls as well.
// A hook left empty gives the safe answer written beside it, the one an empty catalogue or an offline game gives.
//
// The profile's game-rule hooks (PlayerProfile::GameRuleHooks) and the table registry's hooks stay where they
// are: the game-state manager sets those itself when it starts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/ToppingInfo.h"

struct CoreHooks {
    // The topping catalogue's record of an id or a code. Empty: the "none" record, as for an unknown topping.
    std::function<ToppingInfo(int32_t id)> toppingById;
    std::function<ToppingInfo(const std::string& code)> toppingByCode;
    // The decoration catalogue's items of a set ("DEFAULT" ...), in catalogue order. Empty: none.
    std::function<std::vector<DecorItemInfo>(const std::string& setName)> decorItemsOfSet;
    // Whether the player owns a mascot other than mascot 1, and a table set or table item. Empty: false.
    std::function<bool()> ownsAnyMascot;
    std::function<bool()> ownsAnyTableSet;
    // How many daily-quest slots the tablet shows. Empty: 0, no quest slot is known.
    std::function<int()> dailyQuestSlotCount;
    // The story chapter the player is in (1 to 5). Empty: 1.
    std::function<int()> currentChapter;
    // Sends one diagnostic event to the statistics server (storage damage and repairs). Empty: the engine log.
    std::function<void(const std::string& text)> sendDiagnosticEvent;
};

// Replaces every hook at once.
void setCoreHooks(CoreHooks hooks);

// The calls core makes, each with its hook's safe answer when the hook is empty.
namespace core_hooks {
ToppingInfo toppingById(int32_t id);
ToppingInfo toppingByCode(const std::string& code);
std::vector<DecorItemInfo> decorItemsOfSet(const std::string& setName);
bool ownsAnyMascot();
bool ownsAnyTableSet();
int dailyQuestSlotCount();
int currentChapter();
void sendDiagnosticEvent(const std::string& text);
}  // namespace core_hooks
