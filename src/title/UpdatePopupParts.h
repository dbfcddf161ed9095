#pragma once
// What the two update popups (the update notice and the update gift) build alike: the pizza boy on the ribbon,
// their centred texts (smaller in the languages whose letters run wide) and their big green buttons.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class AdvButton;
class AdvLabel;
class PopupView;

namespace update_popup_parts {

// The pizza boy leaning on the left end of the title ribbon; the ribbon moves right to make room.
void addPizzaBoy(PopupView* popup);
// A centred text in the popups' text colour, shrunk into `box`; drawn at 0.75 in Chinese, Japanese and Korean.
AdvLabel* addText(engine::Node* parent, const std::string& text, const engine::Vec2& position, const engine::Size& box,
                  float fontSize);
// A green nine-slice button 2.2 by 0.85 of its frame, with the popups' forward click.
AdvButton* makeGreenButton(const std::string& caption, const std::string& disabledFrame);

}  // namespace update_popup_parts
