#pragma once
// The night's heads-up row as it is first built: the back button of a shop screen, or the player's portrait, the
// night banner with its number and clock, and the menu button with its drop-down; then the gem and money meters.
// The night builds it once and keeps what it hands back; the builder is handed what the buttons do and how the
// row listens to the game.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

class AdvButton;
class CoinMeter;
class ExpandMenuButton;
class MoneyMeter;
namespace engine {
class Node;
class Ref;
}  // namespace engine

class NightHudBuild {
public:
    // The tag of the badge a menu's sub-button wears.
    static constexpr int32_t kBadgeTag = 42;

    struct Hooks {
        std::function<void(const std::string& event, const std::function<void(void*)>& handler)> listen;
        std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)> hudButton;
        std::function<void()> settings;
        std::function<void()> recipeBook;
        std::function<void()> pictureWall;
        std::function<void()> quit;
    };

    NightHudBuild(engine::Node& scene, float hudScale, Hooks hooks);

    AdvButton* backButton();
    // The own portrait at `left` when the social app is unlocked; returns where the next element starts.
    float ownAvatar(float left, float margin);
    void nightBanner(float left, int32_t nightDay);
    ExpandMenuButton* menuButton(float right);
    // The gem meter, then the money meter to its left, hanging from the top edge right-aligned at `right`.
    void meters(float right, bool night, CoinMeter*& gemMeter, MoneyMeter*& moneyMeter);

private:
    engine::Node& scene_;
    const float hudScale_;
    Hooks hooks_;
};
