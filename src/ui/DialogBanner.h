#pragma once
// The paper banner across a fifth of the screen with a line of guidance in its middle. The counters, the
// kitchen's lessons and the tutorial hints all speak to the player through it, so it looks the same wherever it
// shows: the paper keeps its top edge and rim, the text shrinks to fit the paper and breaks without spaces in
// the languages that write without them. It lies across the bottom of the screen, except in the kitchen, whose
// dough tray, board and machines fill the lower half: there it hangs on the bare wall above the stations and
// under the order ticket.
#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace dialog_banner {
// The banner's paper.
constexpr const char* kFrame = "dialog_banner";
}  // namespace dialog_banner

// Where the banner lies.
enum class DialogBannerPlace {
    Bottom,       // across the bottom fifth of the screen
    KitchenWall,  // on the kitchen's wall, between the order ticket and the stations
};

// Adds the banner with `text` to `parent` at local z order `zOrder`, named `name` so its owner and the tests can
// find it; returns it (nullptr without a parent). The text label inside is named "text".
engine::Node* addDialogBanner(engine::Node* parent, const std::string& text, int zOrder, const std::string& name,
                              DialogBannerPlace place = DialogBannerPlace::Bottom);
