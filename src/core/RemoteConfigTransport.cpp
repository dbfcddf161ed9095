#include "core/RemoteConfigTransport.h"

namespace remote_config_transport_detail {

// No server connection yet: every request is answered with "no answer".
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
