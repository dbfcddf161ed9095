#pragma once
// One sentence a customer or story character says: its id, who of a group says it, the text (already in
// the player's language), up to three answers, the mood it puts the character in and its talk sound.
// An empty line (empty id) is what lookups answer for an unknown id. Written ahead of the characters work,
// which owns it.
#include <string>
#include <vector>

#include "game/dialogue/DialogueOption.h"

struct DialogueLine {
    static constexpr int kKeepMood = 7;

    std::string id;
    std::string speaker;
    std::string text;
    std::vector<DialogueOption> options;
    int emotion = kKeepMood;
    std::string talkSound;
};
