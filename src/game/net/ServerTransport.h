#pragma once
// How the server API's requests reach the game server and how the answers come back. Every request gets
// exactly one answer, on the main loop and never inside the call that sent it. Until the server connection is
// written, the transport in place has no server to talk to: it answers every request on the next frame as
// "no answer" (an error answer with code 8), which is what a player without internet sees. Tests put in a
// fake that answers what they need.
//
// Request fields may hold the session or a store ticket: a transport never logs them.
// stand-in: the server work's connection (wire envelope, HTTP) takes this interface's place.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// One answer of the server, reduced to what the callers read.
struct ServerAnswer {
    // Message identifiers of the answers read here.
    static constexpr uint8_t kErrorMessageId = 3;
    static constexpr uint8_t kCheckVersionResultId = 47;
    static constexpr uint8_t kLoginResultId = 162;
    static constexpr uint8_t kPingResultId = 175;
    static constexpr uint8_t kSaveUserDataResultId = 171;
    // The error code of a request that got no answer (no server, no connection, a time-out).
    static constexpr int kNoAnswerCode = 8;

    uint8_t messageId = kErrorMessageId;
    int errorCode = kNoAnswerCode;            // an error answer's code
    std::string text;                         // the error's or the version check's text
    uint32_t number = 0;                      // the version status, the login's data revision, the save's status
    std::map<std::string, std::string> data;  // the login's data

    bool isError() const { return messageId == kErrorMessageId; }
    static ServerAnswer noAnswer() { return ServerAnswer(); }
    static ServerAnswer error(int code, const std::string& text = "") {
        ServerAnswer answer;
        answer.errorCode = code;
        answer.text = text;
        return answer;
    }
};

// One request: the message identifier, its fields by name, and the connect time-out.
struct ServerRequest {
    uint8_t messageId = 0;
    std::map<std::string, std::string> fields;
    int timeoutSeconds = 15;
};

class ServerTransport {
public:
    using AnswerCallback = std::function<void(const ServerAnswer&)>;

    virtual ~ServerTransport() = default;
    // Sends the request; `onAnswer` runs exactly once, later, on the main loop.
    virtual void send(const ServerRequest& request, AnswerCallback onAnswer) = 0;

    // The transport the game uses now: every request is answered "no answer" on the next frame.
    static std::unique_ptr<ServerTransport> createDefault();
};
