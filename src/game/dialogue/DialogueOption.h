#pragma once
// One answer button of a dialogue line: its kind code, the line it leads to (or an action "do:<name>"),
// and its caption (empty: the bubble's standard caption of the kind). Kind 38 never gets a button.
// Written ahead of the characters work, which owns it.
#include <string>
#include <utility>

struct DialogueOption {
    static constexpr int kNoButton = 38;

    DialogueOption() = default;
    DialogueOption(int kindCode, std::string targetId, std::string captionText)
        : kind(kindCode), target(std::move(targetId)), caption(std::move(captionText)) {}

    int kind = kNoButton;
    std::string target;
    std::string caption;
};
