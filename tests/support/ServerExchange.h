#pragma once
// The server of the rule and scene tests, in-process: it takes the place of HTTP in the ServerConnection, so every
// request still goes out as its message in its envelope and every answer comes back through the envelope and the
// message factory, only without a socket. It writes down every request it reads and answers each kind with what
// the test set for it; a kind with no answer set gets "no answer" (error 8), or, with `devServerAnswers` on, the
// development server's own answer. Answers come on the next frame, or wait until release() while `hold` is on.
//
//     auto server = test_support::ServerExchange::install();
//     server->answers[LoginWithSessionMessage::kMessageId] = [](const ServerMessage&) {
//         return std::make_unique<ErrorMessage>(7, "");
//     };
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "tools/dev-server/DevServer.h"

namespace test_support {

class ServerExchange {
public:
    using Answer = std::function<std::unique_ptr<ServerMessage>(const ServerMessage& request)>;

    struct State {
        std::vector<std::unique_ptr<ServerMessage>> sent;  // every request, as the server read it
        std::map<uint8_t, Answer> answers;                 // an answer returning none means "no answer"
        bool devServerAnswers = false;
        bool hold = false;
        std::vector<std::function<void()>> held;
        std::unique_ptr<dev_server::DevServer> devServer;

        // How many requests of this kind were sent.
        size_t count(uint8_t messageId) const {
            size_t n = 0;
            for (const auto& request : sent) n += request->getMessageId() == messageId;
            return n;
        }
        // The last request of this kind; none when none was sent.
        const ServerMessage* last(uint8_t messageId) const {
            for (auto it = sent.rbegin(); it != sent.rend(); ++it)
                if ((*it)->getMessageId() == messageId) return it->get();
            return nullptr;
        }
        // Delivers the held answers now, in order.
        void release() {
            auto due = std::move(held);
            held.clear();
            for (auto& deliver : due) deliver();
        }
    };

    // Puts the exchange into the server connection and returns its state.
    static std::shared_ptr<State> install() {
        auto state = std::make_shared<State>();
        ServerConnection::getInstance()->setExchange(
            [state](const std::string& address, const std::string& body, ServerConnection::Deliver deliver) {
                std::optional<std::string> answer = answerTo(*state, address, body);
                auto due = [deliver = std::move(deliver), answer = std::move(answer)] { deliver(answer); };
                if (state->hold) state->held.push_back(std::move(due));
                else engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread(std::move(due));
            });
        return state;
    }

private:
    static std::string seal(const ServerMessage& message) {
        std::unique_ptr<DataBuffer> plain = message.serialize();
        MessageEnvelope envelope;
        std::unique_ptr<DataBuffer> sealed = envelope.build(*plain);
        return std::string(reinterpret_cast<const char*>(sealed->data), sealed->length);
    }

    static std::optional<std::string> answerTo(State& state, const std::string& address, const std::string& body) {
        DataBuffer received(body.data(), static_cast<unsigned>(body.size()));
        MessageEnvelope envelope;
        envelope.parse(&received);
        if (envelope.failed || !envelope.payload) return std::nullopt;
        std::unique_ptr<ServerMessage> request = ServerMessage::createFromBuffer(*envelope.payload, envelope.version);
        if (!request) return std::nullopt;
        const uint8_t kind = request->getMessageId();
        state.sent.push_back(std::move(request));
        if (auto it = state.answers.find(kind); it != state.answers.end()) {
            std::unique_ptr<ServerMessage> answer = it->second(*state.sent.back());
            if (!answer) return std::nullopt;
            return seal(*answer);
        }
        if (!state.devServerAnswers) return std::nullopt;
        if (!state.devServer) {
            dev_server::Options options;
            options.checksumConstant = platform::GameSettings::getInstance().checksumConstant();
            state.devServer = std::make_unique<dev_server::DevServer>(options);
        }
        std::string line;
        const bool analytics = address == platform::GameSettings::getInstance().secondaryServerUrl();
        return state.devServer->answer(analytics ? "/analytics" : "/game", body, line);
    }
};

}  // namespace test_support
