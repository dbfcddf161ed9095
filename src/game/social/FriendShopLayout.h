#pragma once
// A friend's shop as their layout text describes it: the floor, wall and pizza box they chose and the shop items
// they placed, reduced to what this game can draw. The text comes from the network with the friend's record
// ("f3;w5;b2;d17;d40;": a kind letter and a catalogue id per token), so it is read as hostile input: at most
// kMaxTokens tokens are looked at, a token of another kind, without a plain number or naming nothing in the
// catalogue is skipped, and a text with nothing usable gives the default shop. The shop view of a visit
// (ShopInteriorController::createFromLayout) draws the result.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"

struct FriendShopLayout {
    // The most tokens of one layout that are read; a shop has far fewer places.
    static constexpr size_t kMaxTokens = 400;

    std::string floorName;             // sprite name of the floor; empty: the default floor
    std::string wallName;              // sprite name of the wall; empty: the default wall
    std::string boxName;               // sprite name of the pizza box (the default box when theirs cannot be drawn)
    std::vector<DecorItemInfo> items;  // in the order of the text, each id once

    // What the visitor's game can draw, asked for every record; the game's own answers by default (tests hand
    // in their own).
    struct Art {
        std::function<bool(const std::string& sheet)> sheetLoaded;
        std::function<bool(const std::string& frame)> frameExists;
        std::function<bool(const std::string& file)> pictureExists;
        static Art fromGame();
    };

    // Reads `layout` against the decoration catalogue.
    static FriendShopLayout parse(const std::string& layout, const Art& art = Art::fromGame());
};
