#pragma once
// Steps the game's frames until a condition holds while a loopback server answers from its own thread. Between
// frames it waits on the HTTP client's sockets (an answer's bytes, a connection, a transfer's own time-out), not
// for a guessed while: a loaded machine makes the loop slower, never wrong. The wall-clock limit only ends a test
// that would otherwise hang.
//
//     ASSERT_TRUE(test_support::stepUntilAnswered([&] { return outcome.calls > 0; }));
#include <chrono>
#include <functional>

#include "engine/network/HttpClient.h"
#include "engine/testing/Harness.h"

namespace test_support {

// Waits until the HTTP client has something to pump, at most `maxMilliseconds`; at once when nothing is out.
inline void waitForTheNetwork(int maxMilliseconds = 50) {
    if (auto* client = engine::network::HttpClient::getExistingInstance()) client->waitForActivity(maxMilliseconds);
}

// Steps frames of `frameSeconds` until `done`; false when `seconds` of real time pass first.
inline bool stepUntilAnswered(const std::function<bool()>& done, double seconds = 10.0,
                              float frameSeconds = 1.0f / 30.0f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::testing::Harness::step(frameSeconds);
        if (!done()) waitForTheNetwork();
    }
    return true;
}

}  // namespace test_support
