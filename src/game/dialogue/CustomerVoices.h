#pragma once
// The customers' voices: the voice class a figure speaks in, its one-letter code, and the talk sounds, taken in
// turn so that two customers in a row do not sound alike. The turn lasts the run (the figures, the telephone and
// the news show all draw from it); the start-up starts it anywhere.
#include <cstdint>
#include <string>

#include "engine/base/Singleton.h"

class CustomerVoices : public engine::Singleton<CustomerVoices> {
public:
    // 1 "f", 2 "b", else "m"; and back ("m"/"M" 0, "b"/"B" 2, anything else 1, from the first letter).
    static std::string genderToCode(int32_t voiceClass);
    static int32_t genderFromCode(const std::string& code);
    // The voice class of a customer by its sprite-sheet name (0 male, 1 female, 2 child, 3 other).
    static int32_t customerGender(const std::string& characterId);

    // Puts the turn of the talk sounds at `count` (the start-up draws it).
    void startTalkAt(uint32_t count) { talkCount_ = count; }
    // The sound of the customer's next talk: the 18 female or the 8 male sounds in turn.
    std::string nextTalkSound(bool female);

private:
    friend class engine::Singleton<CustomerVoices>;
    CustomerVoices() = default;

    uint32_t talkCount_ = 0;
};
