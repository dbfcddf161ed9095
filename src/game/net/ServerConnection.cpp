#include "game/net/ServerConnection.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/DataBuffer.h"
#include "core/I18nUtils.h"
#include "core/MessageEnvelope.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_connection_detail {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Which server an address is, by the settings that name them; never the address itself.
const char* serverName(const std::string& address) {
    const platform::GameSettings& settings = platform::GameSettings::getInstance();
    if (!address.empty() && address == settings.serverUrl()) return "game";
    if (!address.empty() && address == settings.secondaryServerUrl()) return "statistics";
    return "other";
}

std::string describe(const ServerMessage& message, size_t bytes, const std::string& address) {
    const char* name = message.getClassName();
    return engine::stringFormat("%s (%u), %zu bytes, %s server", name ? name : "unknown",
                                unsigned(message.getMessageId()), bytes, serverName(address));
}

// Keeps a request's owner retained for as long as the handle (or a copy of it) lives.
std::shared_ptr<engine::Ref> hold(engine::Ref* owner) {
    owner->retain();
    return std::shared_ptr<engine::Ref>(owner, [](engine::Ref* held) { held->release(); });
}

}  // namespace server_connection_detail

const char* const ServerConnection::kNoAnswerText = "Server or internet error.";

bool ServerConnection::isAllowedAddress(const std::string& address) {
    namespace d = server_connection_detail;
    if (d::startsWith(address, "https://")) return address.size() > 8;
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!d::startsWith(address, local)) continue;
        const size_t end = std::string(local).size();
        return address.size() == end || address[end] == ':' || address[end] == '/';
    }
    return false;
}

ServerConnection::~ServerConnection() {
    // At exit the answers still out are never delivered: their owners are let go, nothing is called.
    for (auto& [request, pending] : pendingAnswers_) {
        if (pending.owner) pending.owner->release();
        request->release();
    }
    pendingAnswers_.clear();
    pendingFailures_.clear();
}

void ServerConnection::send(const ServerMessage& message, engine::Ref* owner, int timeoutSeconds,
                            const std::string& address, AnswerCallback onAnswer, FailureCallback onFailure) {
    namespace d = server_connection_detail;
    std::unique_ptr<DataBuffer> plain = message.serialize();
    if (!plain) return;
    MessageEnvelope envelope;
    std::unique_ptr<DataBuffer> sealed = envelope.build(*plain);
    const std::string what = d::describe(message, sealed->length, address);

    if (exchange_) {
        // In-process: the same envelope both ways, only no socket. The owner is held by the answer's callback
        // itself, so an exchange that gives the request up (drops the callback uncalled) lets it go too.
        if (!owner) {
            exchange_(address, std::string(reinterpret_cast<const char*>(sealed->data), sealed->length),
                      [](std::optional<std::string>) {});
            return;
        }
        std::shared_ptr<engine::Ref> held = d::hold(owner);
        PendingAnswer pending{owner, std::move(onAnswer), what};
        exchange_(address, std::string(reinterpret_cast<const char*>(sealed->data), sealed->length),
                  [pending = std::move(pending), onFailure = std::move(onFailure),
                   held = std::move(held)](std::optional<std::string> body) mutable {
                      if (!held) return;  // answered once only
                      deliver(pending, onFailure, nullptr, body);
                      held.reset();
                  });
        return;
    }

    if (!isAllowedAddress(address)) {
        // Offline by choice (no address) or an address the game never sends to: no socket, "no answer".
        if (!address.empty()) engine::log("!!! Request Error: refused to send %s", what.c_str());
        if (owner) answerLater(owner, std::move(onAnswer), std::move(onFailure), what);
        return;
    }

    auto* request = engine::network::HttpRequest::create();
    request->setRequestType(engine::network::HttpRequest::Type::POST);
    request->setUrl(address);
    request->setHeaders({"Content-Type: application/octet-stream"});
    request->setRequestData(reinterpret_cast<const char*>(sealed->data), sealed->length);
    request->setMaxResponseSize(kMaxAnswerBytes);
    request->setResponseCallback([](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
        if (ServerConnection* connection = ServerConnection::getExistingInstance())
            connection->onHttpResponse(client, response);
    });
    if (owner) {
        owner->retain();
        request->retain();  // the key of the maps stays valid until the answer is handled
        pendingAnswers_[request] = PendingAnswer{owner, std::move(onAnswer), what};
        if (onFailure) pendingFailures_[request] = PendingFailure{owner, std::move(onFailure)};
    }
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    client->setTimeoutForConnect(timeoutSeconds);
    client->setTimeoutForRead(readTimeoutSeconds_);
    client->send(request);
}

void ServerConnection::answerLater(engine::Ref* owner, AnswerCallback onAnswer, FailureCallback onFailure,
                                   const std::string& what) {
    // Held by the call itself: a scheduler that is reset before the next frame drops the call and lets the
    // owner go with it.
    engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [held = server_connection_detail::hold(owner), onAnswer = std::move(onAnswer),
         onFailure = std::move(onFailure)]() mutable {
            fail(onAnswer, onFailure, nullptr, ErrorMessage::kNoAnswerCode, kNoAnswerText);
            held.reset();
        });
}

void ServerConnection::onHttpResponse(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    engine::network::HttpRequest* request = response->getHttpRequest();
    auto answerIt = pendingAnswers_.find(request);
    if (answerIt == pendingAnswers_.end()) return;
    PendingAnswer pending = std::move(answerIt->second);
    FailureCallback onFailure;
    if (auto failureIt = pendingFailures_.find(request); failureIt != pendingFailures_.end())
        onFailure = std::move(failureIt->second.onFailure);
    // The entries go before any callback runs: a callback may send again, or end the game.
    pendingAnswers_.erase(answerIt);
    pendingFailures_.erase(request);
    std::optional<std::string> body;
    if (response->isSucceed()) body.emplace(response->getResponseData()->begin(), response->getResponseData()->end());
    deliver(pending, onFailure, request, body);
    if (pending.owner) pending.owner->release();
    request->release();
}

void ServerConnection::fail(const AnswerCallback& onAnswer, const FailureCallback& onFailure,
                            engine::network::HttpRequest* request, int code, const std::string& text) {
    // A sender that gave a failure callback hears of the request; any other hears an error answer.
    if (onFailure) {
        onFailure(request);
    } else if (onAnswer) {
        ErrorMessage error(code, text);
        onAnswer(&error);
    }
}

void ServerConnection::deliver(const PendingAnswer& pending, const FailureCallback& onFailure,
                               engine::network::HttpRequest* request, const std::optional<std::string>& body) {
    // No exception crosses the main loop's frame; a callback that throws loses only its own answer.
    try {
        if (!body) {
            engine::log("!!! Request Error: no answer to %s", pending.what.c_str());
            fail(pending.onAnswer, onFailure, request, ErrorMessage::kNoAnswerCode, kNoAnswerText);
            return;
        }
        DataBuffer received(body->data(), static_cast<unsigned>(body->size()));
        MessageEnvelope envelope;
        envelope.parse(&received);
        if (envelope.failed || !envelope.payload) {
            engine::log("!!! Request Error: damaged answer to %s", pending.what.c_str());
            fail(pending.onAnswer, onFailure, request, ErrorMessage::kWrongFormatCode,
                 "Wrong message format or checksum");
            return;
        }
        std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(*envelope.payload, envelope.version);
        if (!message) {
            // An answer of a kind the game does not know is an error answer even for a sender with a failure
            // callback: the server did answer.
            fail(pending.onAnswer, nullptr, request, ErrorMessage::kWrongFormatCode,
                 I18N::translate("Invalid buffer received.", "Message shown when game receives invalid data package."));
        } else if (pending.onAnswer) {
            pending.onAnswer(message.get());
        }
    } catch (const std::exception& error) {
        engine::log("!!! Request Error: an answer's handler failed: %s", error.what());
    }
}
