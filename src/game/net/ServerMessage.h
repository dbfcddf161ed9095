#pragma once
// The base of every message exchanged with the game server: its one-byte kind and the analytics user id where
// the kind carries one. Each kind of request or answer is a class of its own; answers that carry a list of
// players or a text field give them through the two questions below, which answer "none" for every other kind.
//
// stand-in: the server work completes the family (serialising into a DataBuffer, the factory by kind, clone)
// and the answers that override the two questions.
#include <cstdint>
#include <string>

class ServerMessage {
public:
    explicit ServerMessage(uint8_t messageId = 0) : messageId_(messageId) {}
    virtual ~ServerMessage() = default;

    uint8_t getMessageId() const { return messageId_; }
    virtual void setUserId(uint32_t userId) { userId_ = userId; }
    uint32_t getUserId() const { return userId_; }

    // How many player records the answer's list holds; 0 for a message without a list.
    virtual int getItemCount() const { return 0; }
    // A copy of the answer's text field; empty for a message without one.
    virtual std::string getText() const { return std::string(); }

private:
    uint8_t messageId_ = 0;
    uint32_t userId_ = 0;
};
