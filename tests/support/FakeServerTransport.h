#pragma once
// A server for tests: it stands in for the ServerAPI's transport, writes down every request and answers
// each with what the test set for that message identifier (no answer, error 8, when nothing is set). An
// answer comes on the next frame, as the real transport's would, or waits until the test releases it when
// `hold` is on. The test keeps the shared state; the ServerAPI owns the transport.
//
//     auto server = test_support::FakeServerTransport::install();
//     server->answers[ServerAPI::kLoginWithSessionMessageId] = [](const ServerRequest&) {
//         return ServerAnswer::error(7);
//     };
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerTransport.h"

namespace test_support {

class FakeServerTransport : public ServerTransport {
public:
    struct State {
        std::vector<ServerRequest> sent;
        std::map<uint8_t, std::function<ServerAnswer(const ServerRequest&)>> answers;
        bool hold = false;
        std::vector<std::pair<ServerAnswer, AnswerCallback>> held;

        // How many requests with this identifier were sent.
        size_t count(uint8_t messageId) const {
            size_t n = 0;
            for (const ServerRequest& request : sent) n += request.messageId == messageId;
            return n;
        }
        // Delivers the held answers now, in order.
        void release() {
            auto due = std::move(held);
            held.clear();
            for (auto& [answer, callback] : due) callback(answer);
        }
    };

    // Puts a fake transport into the ServerAPI and returns its state.
    static std::shared_ptr<State> install() {
        auto state = std::make_shared<State>();
        ServerAPI::getInstance()->setTransport(std::make_unique<FakeServerTransport>(state));
        return state;
    }

    explicit FakeServerTransport(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void send(const ServerRequest& request, AnswerCallback onAnswer) override {
        state_->sent.push_back(request);
        auto it = state_->answers.find(request.messageId);
        ServerAnswer answer = it != state_->answers.end() ? it->second(request) : ServerAnswer::noAnswer();
        if (state_->hold) {
            state_->held.emplace_back(std::move(answer), std::move(onAnswer));
            return;
        }
        engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
            [answer = std::move(answer), onAnswer = std::move(onAnswer)] { onAnswer(answer); });
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace test_support
