#pragma once
// What visitors hand out at the counter and the gift popup that shows it: story gifts (CounterStoryGift: seeds,
// a pizza box, a decoration), seeds and fertilizer for the counter garden, toppings, oil booster coins, the
// autumn gifts, decorations, the truffle; each but the silent ones in a gift popup over a picture of the counter,
// pushed in a scene of its own, which gives back the sheets its icons were drawn from when it closes. The counter
// owns one for its life and hands it, once its shop is made, the stage it shows on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class RenderTexture;
}  // namespace engine
class CustomizedPopupLayer;
struct DecorItemInfo;
class ShopInteriorController;

class CounterGiftPopups {
public:
    struct Stage {
        engine::Node* counter = nullptr;
        ShopInteriorController* shop = nullptr;
        // A picture of the counter as the screen shows it.
        std::function<engine::RenderTexture*()> capture;
        // Where the gem and money meters stand, for the pizza pass opened from a popup.
        std::function<engine::Vec2()> gemMeterAt;
        std::function<engine::Vec2()> moneyMeterAt;
    };
    void setStage(Stage stage) { stage_ = std::move(stage); }

    // The content row of a gift popup: the icons side by side, `gap` apart, an amount above 1 written beside
    // its icon.
    static engine::Node* iconRow(const std::vector<std::pair<std::string, int>>& icons, float gap);

    // The gift popup: the congratulation, an optional second text and the gift's row. `heldSheet` (may be empty),
    // loaded by the caller, is released when the popup goes.
    void showGift(engine::Node* giftRow, const std::string& secondText, const std::string& heldSheet);
    // The title popup of that id in a scene of its own (the chapter's end).
    void showTitlePopup(const std::string& id);

    void showItemGift(const std::string& itemKey);
    void giveGardenSeeds(int plant, int count);
    void giveFertilizer(int count);
    void giveToppingStock(int toppingId, int amount);
    // The autumn gift box on the counter; only the right stranger takes it from the current customer.
    void showAutumnGiftbox();
    void tryGiveAutumnGiftbox();
    void unlockDecorWithPreview(int decorationId);
    void showDecorReward(const DecorItemInfo& item);
    void unlockToppingForever(int toppingId);
    void unlockToppingForStory(int toppingId);
    void showPassStoryLocked();
    // The coins are granted whatever the player does with the popup.
    void giveOilBoosterCoins(int count);
    // Shop item 365 is equipped (again, if it already is) and the gift popup shows.
    void giveGamedevGift();

private:
    CustomizedPopupLayer* make(const std::string& body, engine::Node* content);
    void push(CustomizedPopupLayer* popup, const std::vector<std::string>& sheets);
    engine::RenderTexture* capture() const { return stage_.capture ? stage_.capture() : nullptr; }

    Stage stage_;
};
