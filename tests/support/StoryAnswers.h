#pragma once
// How a player who goes on with the story answers a visitor: never with a refusal or a dismissal while another
// answer is offered. The answers are told by where they lead (the dialogue tables' targets), as the caption
// tells a player.
#include <set>
#include <string>
#include <vector>

namespace test_support {

// Answers a player who goes on with the story does not pick while another answer is offered.
inline bool declinesStory(const std::string& target) {
    static const std::set<std::string> refusals = {"do:refuse_order",         "do:dismiss",
                                                   "do:request_help",         "do:refuse_serum_use",
                                                   "do:athlete_order_failed", "do:cook_off_fail"};
    return refusals.count(target) > 0;
}

// The place among `targets` of the answer that goes on with the story: the first with a target that is not a
// decline, else the first with any target, else 0 (-1 when there is none).
inline int storyAnswer(const std::vector<std::string>& targets) {
    int fallback = -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].empty()) continue;
        if (fallback < 0) fallback = int(i);
        if (!declinesStory(targets[i])) return int(i);
    }
    if (fallback < 0 && !targets.empty()) return 0;
    return fallback;
}

}  // namespace test_support
