#pragma once
// A fake server that answers the remote-configuration request at once with the values given.
#include <initializer_list>
#include <memory>
#include <string>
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

// Starts the remote configuration afresh and has it answered at once with `values`, as if the server had just
// sent them.
inline void answerRemoteConfigWith(engine::ValueMap values) {
    RemoteConfig::destroyInstance();
    RemoteConfig* config = RemoteConfig::getInstance();
    config->setTransport(std::make_unique<FakeConfigServer>(std::move(values)));
    config->request([](bool) {});
}

// Answers the remote configuration with each season named by its key prefix switched on from 10 to 20 June, the
// window the scene fixtures' calendar (15 June 2023) stands in.
inline void answerSeasonsOnInMidJune(std::initializer_list<const char*> prefixes) {
    engine::ValueMap values;
    for (const char* prefix : prefixes) {
        values[std::string(prefix) + "_ENABLED"] = engine::Value(true);
        values[std::string(prefix) + "_START_DATE"] = engine::Value("6/10");
        values[std::string(prefix) + "_END_DATE"] = engine::Value("6/20");
    }
    answerRemoteConfigWith(values);
}
