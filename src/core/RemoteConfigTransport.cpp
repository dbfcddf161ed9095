#include "core/RemoteConfigTransport.h"

namespace remote_config_transport_detail {

// Every request is answered with "no answer".
// stand-in: the server-communication work's transport (the remote-configuration request over the server
// connection) replaces this.
class OfflineTransport : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        if (onAnswer) onAnswer(Answer{});
    }
};

}  // namespace remote_config_transport_detail

std::unique_ptr<RemoteConfigTransport> RemoteConfigTransport::createDefault() {
    return std::make_unique<remote_config_transport_detail::OfflineTransport>();
}
