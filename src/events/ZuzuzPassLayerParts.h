#pragma once
// The small pieces the pass screen builds from: its buttons and captions, labels that fit a width, and the
// crediting of one level's reward through the game's reward code. Free functions; the shared label and frame
// helpers are the event popups'.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ZuzuzPassLevel.h"
#include "events/GenericEventPopupParts.h"

class AdvButton;
class AdvLabel;

namespace zuzuz_pass_parts {

using generic_event_parts::frameSize;
using generic_event_parts::makeLabel;

// A button of three frames (the disabled one defaults to the normal one) with the click sound, running
// `onRelease` when a tap on it ends.
AdvButton* makeButton(const std::string& normal, const std::string& pressed, const std::function<void()>& onRelease,
                      const std::string& disabled = "");
// The button's caption in the dark text colour.
void caption(AdvButton* button, const std::string& text);
// Shrinks the label (never grows it) so it is no wider than `width`.
void fitWidth(AdvLabel* label, float width);
// Credits one level's reward: a story reward opens its content and gives the season's topping, any other
// kind goes through the reward code by its category. Saves.
bool grantLevel(const ZuzuzPassLevel& level, const std::string& toppingCode);
// The number written on a reward box: the units of a topping, whole money units of funds, else the count.
int32_t boxCount(const ZuzuzPassLevel& level);

}  // namespace zuzuz_pass_parts
