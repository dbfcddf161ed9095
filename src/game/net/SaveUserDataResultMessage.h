#pragma once
// The server's answer to a save upload: whether it stored the save, and a number of the server's. The server
// API hands it, as the user data of the game-saved event, to whoever shows the "game saved" notice; it lives
// only while that event is told.
#include <cstdint>

#include "game/net/FieldMessage.h"

class SaveUserDataResultMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 171;
    static constexpr uint8_t kStored = 1;
    static constexpr uint8_t kNotStored = 2;

    explicit SaveUserDataResultMessage(bool stored = true, uint32_t serverNumber = 0) : FieldMessage(kMessageId) {
        setNumber(0, stored ? kStored : kNotStored);
        setNumber(1, serverNumber);
    }
    bool isStored() const { return number(0) == kStored; }

protected:
    // Any status but "stored" is "not stored", and is written back as such.
    void afterRead() override { setNumber(0, number(0) == kStored ? kStored : kNotStored); }
};
