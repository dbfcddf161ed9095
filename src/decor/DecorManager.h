#pragma once
// The game-wide decoration catalogue: every item the player can own and show, and which of them are owned
// and in use. One instance, created on first use and kept until exit.
//
// This holds only what the player profile asks of it (the items of a set, for the default shop a new game
// starts with), over a catalogue that stays empty.
// stand-in: the decoration work completes this class: loading "items.csv" and "itemCategories.csv",
// ownership refresh, availability, placement and equipping.
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class DecorManager : public engine::Ref, public engine::Singleton<DecorManager> {
public:
    // The catalogue rows of a set ("DEFAULT" ...), in catalogue order.
    std::vector<DecorItemInfo> getItemsBySet(const std::string& setName);
    // Whether the player owns a mascot other than mascot 1 (the profile counts mascot 1 and the mascot
    // upgrade as owned then).
    bool hasUnlockedExtraMascot();
    // Whether the player owns a table set or a single table item as a decoration.
    bool hasUnlockedTableItem();
    // Whether the shop has a mascot chosen: the current mascot's item has a picture.
    bool hasMascot();

    // ---- equipping (least form for the chapter set-up) ----
    // Owns and puts the item in use.
    // stand-in: the decoration work's equipItem (clearing the slot, kitchen stations and tablet cases).
    void equipItem(int itemId);

private:
    friend class engine::Singleton<DecorManager>;
    DecorManager() = default;
    std::vector<DecorItemInfo> items_;
};
