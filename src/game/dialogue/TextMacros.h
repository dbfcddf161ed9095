#pragma once
// The macros every shown line passes through: the story's placeholders, pauses and line breaks, the sauce slots,
// the basic toppings still missing, the delivery time and the bracket form tokens. A plain object over what the
// macros read: the topping catalogue (with the sauce slots and the closing hour), the line tables, the profile
// and the delivery order the player took on (DeliveryManager::getRunningOrder); make one where needed.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "game/DeliveryOrder.h"

class CSVManager;
class GameManager;
class PlayerProfile;

class TextMacros {
public:
    TextMacros(const GameManager& game, const CSVManager& tables, PlayerProfile& profile,
               std::optional<DeliveryOrder> runningDelivery)
        : game_(game), tables_(tables), profile_(profile), runningDelivery_(std::move(runningDelivery)) {}

    // The text with the game's macros replaced: pauses, line breaks, the sauce slots, the missing basic
    // toppings, the delivery time and the bracket form tokens (`female` picks the gender forms).
    std::string fill(const std::string& text, bool female = false) const;

private:
    const GameManager& game_;
    const CSVManager& tables_;
    PlayerProfile& profile_;
    std::optional<DeliveryOrder> runningDelivery_;
};

// Resolves the bracket form tokens: "[amount:N:1:one:2-4:few:any:many]" by number, "[m:his:f:her]" by gender;
// "[color:...]" stays for the label.
std::string applyFormTokens(const std::string& text, bool female);
// "a:1:b:2" -> {a: 1, b: 2}; a key without a value maps to "".
std::map<std::string, std::string> parseFormToken(const std::string& text);
