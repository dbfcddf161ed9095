#pragma once
// The pieces both generic-event popups share: the "Claim All" button and its look, the "i" button that opens
// the event's information page, the countdown text, the reward flights into the meters and the way a reward
// is credited. Free functions over the popup's own nodes.
#include <cstdint>
#include <functional>
#include <string>

#include "core/GenericEventInfo.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "game/events/GenericEventProgress.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class MoneyMeter;
class PopupView;

namespace generic_event_parts {

// The texts' colours: dark for everything, the warning colour for a countdown near its end.
extern const engine::Color3B kDarkText;
extern const engine::Color3B kWarningText;
constexpr const char* kCollectSound = "Audio/Buying upgrades";
constexpr const char* kFlightSound = "Audio/plant_harvest";
// Icon copies fly at most this many at once.
constexpr int kMostFlyingCopies = 10;

std::string fontName();
// The size of a sprite frame; zero when no frame has the name.
engine::Size frameSize(const std::string& name);
// A centred label in the dark text colour.
AdvLabel* makeLabel(const std::string& text, float fontSize);
// A scene of its own for `popup` (may be null: the scene stays empty) over `background` (may be null) at the
// scene's centre; the popup pops the scene when it closes.
engine::Scene* sceneWithPopup(PopupView* popup, engine::Node* background, const std::string& name);
// Runs `action` when a tap on the button ends.
void onRelease(AdvButton* button, const std::function<void()>& action);
// Credits a reward through the game's reward code, without a popup.
GenericEventProgress::Grant rewardGrant();
// The sheet of "Claim All"'s grey board look: a popup that makes the button holds it while it lives, since
// the scene below may not have it loaded yet.
constexpr const char* kClaimAllSheet = "Night Sprites";
// "Claim All" at the bottom-right of a window of size W x H, running `onClaim`.
AdvButton* makeClaimAllButton(const engine::Size& window, const std::function<void()>& onClaim);
// Bright while something can be collected, the grey board look otherwise; it stays pressable.
void setClaimAllBright(AdvButton* button, bool bright);
// The "i" button; `onOpen` opens the information page.
AdvButton* makeInfoButton(const std::function<void()>& onOpen);
// Opens the event's information page over `popup`, matching its window when `matchWindow` is set.
void openInfoPage(PopupView* popup, bool matchWindow);
// "Event ends in: 3d:4h" while the event's window lasts; empty outside it.
std::string countdownText(const GenericEventInfo& event);
// Plays the reward's arrival: funds and gems count up in the popup's meters, anything else flies copies of
// `icon` to the top-right corner of the screen (at most ten).
void playRewardFlight(PopupView* popup, engine::Node* icon, const std::string& kind, int32_t amount);
// The same into the given meters (either may be null).
void playRewardFlight(CoinMeter* gems, MoneyMeter* money, engine::Node* icon, const std::string& kind, int32_t amount);
// How many copies a reward of that display amount flies.
int flyingCopies(int32_t displayAmount);
// The duration of copy `index` of a flight starting at height `startY`.
float flightSeconds(float startY, int index);

}  // namespace generic_event_parts
