#pragma once
// The server's answer to a save upload: whether it stored the save. The server API hands it, as the user data
// of the game-saved event, to whoever shows the "game saved" notice; it lives only while that event is told.
#include <cstdint>

#include "game/net/ServerMessage.h"

class SaveUserDataResultMessage : public ServerMessage {
public:
    static constexpr uint8_t kMessageId = 171;
    static constexpr uint8_t kStored = 1;
    static constexpr uint8_t kNotStored = 2;

    explicit SaveUserDataResultMessage(bool stored = true) : ServerMessage(kMessageId), stored_(stored) {}
    bool isStored() const { return stored_; }

private:
    bool stored_ = true;
};
