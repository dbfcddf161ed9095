#pragma once
// A fake server that answers the remote-configuration request at once with the values given.
#include <utility>

#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/base/Value.h"

class FakeConfigServer : public RemoteConfigTransport {
public:
    explicit FakeConfigServer(engine::ValueMap values) : values_(std::move(values)) {}
    void requestConfig(int, AnswerCallback onAnswer) override {
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values = values_;
        answer.serverTime = getServerTime();
        onAnswer(answer);
    }

private:
    engine::ValueMap values_;
};
