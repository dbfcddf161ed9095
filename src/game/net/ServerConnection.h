#pragma once
// How every message reaches the game server or the analytics server: send() writes the message into its
// envelope and posts it over HTTP; the answer comes back on the main loop, is unwrapped and read by the message
// factory, and goes to the sender's callback, which the message outlives only for the call. One instance
// (engine::Singleton), kept until exit.
//
// A request with an owner keeps it retained until its answer is handled; one without an owner is sent and
// forgotten, its callbacks never run. Nothing is retried or queued. Answers are untrusted: at most 16 MiB, ended
// after the connect time-out plus the read time-out, redirects never followed, only https or http to this
// machine. With no address (the game offline by choice) nothing is sent and no socket opens: the sender hears
// "no answer" (error 8) on the next frame.
//
// A failure is logged with the message's kind, its size and which server; never the address (a setting), the
// body or a field, which can hold the session or a store ticket.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

namespace engine::network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine::network

class ServerMessage;

class ServerConnection : public engine::Singleton<ServerConnection> {
public:
    using AnswerCallback = std::function<bool(ServerMessage*)>;
    using FailureCallback = std::function<bool(engine::network::HttpRequest*)>;

    // The envelope's version for everything written.
    static constexpr uint8_t kWrittenVersion = 31;
    // Once connected, how long the rest of an exchange may take.
    static constexpr int kDefaultReadTimeoutSeconds = 30;
    // The largest answer taken.
    static constexpr size_t kMaxAnswerBytes = 16u * 1024 * 1024;

    // Sends `message` (still the caller's) to `address` with a connect time-out of `timeoutSeconds`.
    void send(const ServerMessage& message, engine::Ref* owner, int timeoutSeconds, const std::string& address,
              AnswerCallback onAnswer, FailureCallback onFailure = nullptr);

    // The answer handler each request is sent with.
    void onHttpResponse(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // Requests in flight with an owner, and those of them with a failure callback.
    size_t getPendingAnswerCount() const { return pendingAnswers_.size(); }
    size_t getPendingFailureCount() const { return pendingFailures_.size(); }
    // Shortens the read time-out (tests of a silent server).
    void setReadTimeoutSeconds(int seconds) { readTimeoutSeconds_ = seconds; }

    // Whether the connection sends to this address: https, or plain http to this machine.
    static bool isAllowedAddress(const std::string& address);

    // Answers requests in place of HTTP (the tests' in-process exchange): it gets the address and the request's
    // envelope and calls `deliver` once, later, on the main loop, with the answer's envelope or none for "no
    // answer". Empty: requests go over HTTP again.
    using Deliver = std::function<void(std::optional<std::string> answer)>;
    using Exchange = std::function<void(const std::string& address, const std::string& body, Deliver deliver)>;
    void setExchange(Exchange exchange) { exchange_ = std::move(exchange); }

private:
    friend class engine::Singleton<ServerConnection>;
    ServerConnection() = default;
    ~ServerConnection();

    struct PendingAnswer {
        engine::Ref* owner = nullptr;
        AnswerCallback onAnswer;
        std::string what;  // kind, size and server, for the failure log
    };
    struct PendingFailure {
        engine::Ref* owner = nullptr;
        FailureCallback onFailure;
    };
    void answerLater(engine::Ref* owner, AnswerCallback onAnswer, FailureCallback onFailure, const std::string& what);
    // The text of the error answer a sender hears when no answer came.
    static const char* const kNoAnswerText;
    // Tells a sender its request failed: the failure callback when it gave one, else an error answer of `code`.
    static void fail(const AnswerCallback& onAnswer, const FailureCallback& onFailure,
                     engine::network::HttpRequest* request, int code, const std::string& text);
    // Unwraps an answer (none: no answer came) and calls the right callback; `request` may be none.
    static void deliver(const PendingAnswer& pending, const FailureCallback& onFailure,
                        engine::network::HttpRequest* request, const std::optional<std::string>& body);

    std::map<engine::network::HttpRequest*, PendingAnswer> pendingAnswers_;
    std::map<engine::network::HttpRequest*, PendingFailure> pendingFailures_;
    int readTimeoutSeconds_ = kDefaultReadTimeoutSeconds;
    Exchange exchange_;
};
