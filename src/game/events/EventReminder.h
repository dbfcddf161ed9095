#pragma once
// Which inbox message the title's bell reminds the player of, and the bubble's words. Scene-free: the title
// hands in the server's kept list, the server clock and the seen flags.
//
// Unseen messages whose event has begun are running, the others upcoming. The running one that ends first
// wins, else the upcoming one that starts first (the earlier in the list on a tie). A message whose event is
// already over is left out: "ends in -2 days" would tell the player nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/net/NotificationInfo.h"

namespace event_reminder {

struct Choice {
    NotificationInfo message;
    bool running = false;
};

std::optional<Choice> pick(const std::vector<NotificationInfo>& inbox, uint32_t now,
                           const std::function<bool(uint32_t id)>& isSeen);
// "Pizza Fest ends in 3 days", "... starts Today!": days counted between the calendar dates of now and of
// the message's end (running) or start; the message's flag keeps its title as it is.
std::string bubbleText(const Choice& choice, int64_t now);

}  // namespace event_reminder
