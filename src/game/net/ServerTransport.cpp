/*
 * Answers a request without reading it: the callback moves into a task queued on the engine's
 * scheduler, so it runs after send() has returned, and a request with an empty callback queues
 * nothing.
 */
#include "game/net/ServerTransport.h"

#include <utility>

#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"

namespace server_transport_detail {

class OfflineTransport : public ServerTransport {
public:
    void send(const ServerRequest&, AnswerCallback onAnswer) override {
        if (!onAnswer) return;
        engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
            [onAnswer = std::move(onAnswer)] { onAnswer(ServerAnswer::noAnswer()); });
    }
};

}  // namespace server_transport_detail

std::unique_ptr<ServerTransport> ServerTransport::createDefault() {
    return std::make_unique<server_transport_detail::OfflineTransport>();
}
