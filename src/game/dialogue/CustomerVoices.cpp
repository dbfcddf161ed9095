// The customers' voice classes and talk sounds.
#include "game/dialogue/CustomerVoices.h"

#include <cctype>
#include <cstdio>
#include <string>

std::string CustomerVoices::genderToCode(int32_t voiceClass) {
    if (voiceClass == 1) return "f";
    if (voiceClass == 2) return "b";
    return "m";
}

int32_t CustomerVoices::genderFromCode(const std::string& code) {
    const char letter = code.empty() ? '\0' : code[0];
    if (letter == 'm' || letter == 'M') return 0;
    if (letter == 'b' || letter == 'B') return 2;
    return 1;
}

int32_t CustomerVoices::customerGender(const std::string& characterId) {
    // Also guards the look at the second character below.
    if (characterId.size() <= 1) return 3;
    if (characterId == "Witch" || characterId == "Swamp" || characterId == "BatCat") return 1;
    if (characterId == "Scorpio") return 2;
    if (characterId == "DadJamison") return 0;
    // A digit in second place means that the name starts with a voice code: "m12" gives 0, "b3"
    // gives 2, "x4" gives 1. The cast keeps isdigit from receiving a negative value.
    if (std::isdigit(static_cast<unsigned char>(characterId[1]))) return genderFromCode(characterId);
    return 3;
}

std::string CustomerVoices::nextTalkSound(bool female) {
    // Both voices share this count, raised before use: from 0, a female talk gives sound 02; at 8,
    // a male one wraps to 01.
    ++talkCount_;
    char name[32];
    if (female) std::snprintf(name, sizeof name, "Audio/Female %02u", talkCount_ % 18 + 1);
    else std::snprintf(name, sizeof name, "Audio/Male talk 0%u", talkCount_ % 8 + 1);
    return name;
}
