#pragma once
// The "Try Again!" popup of a failed challenge: the body, the failed gift box's picture and "Okay", which runs
// `onOkay` with the popup (the counter replays the day and closes it). Null when it cannot be made.
#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine
class CustomizedPopupLayer;
class PopupView;

CustomizedPopupLayer* makeRetryPopup(const std::string& body, const std::function<void(PopupView*)>& onOkay);
// The notice the next counter shows after a failed stewards' challenge, at the visible origin, unscaled against the
// counter's `counterScale` and clear, to be faded in once added.
engine::Node* makeStewardsFailNotice(float counterScale);
