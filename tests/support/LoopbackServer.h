#pragma once
// The development server's answers (tools/dev-server) served over real HTTP on a free 127.0.0.1 port, on a
// thread of its own, for one test: start() in SetUp, stop() (or the destructor) in TearDown. It uses the game's
// checksum constant from the settings, so the game's envelopes are read as the real server would read them.
//
//     test_support::LoopbackServer server;
//     server.start();
//     ServerConnection::getInstance()->send(message, owner, 5, server.url("/game"), onAnswer);
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameSettings.h"
#include "tools/dev-server/DevServer.h"

namespace test_support {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // What the test may change about the server before start(): the update flag, the clock.
    dev_server::Options options;

    void start() {
        options.checksumConstant = platform::GameSettings::getInstance().checksumConstant();
        logic_ = std::make_unique<dev_server::DevServer>(options);
        for (const char* path : {"/game", "/analytics"}) {
            http_.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
                std::string line;
                response.set_content(logic_->answer(path, request.body, line), "application/octet-stream");
                std::lock_guard<std::mutex> lock(mutex_);
                log_.push_back(line);
            });
        }
        // One request per connection: stopping never waits for an idle connection to time out.
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Until the listening loop runs, stop() cannot end it: a test that stops the server at once would
        // otherwise wait on the thread for ever.
        for (int waited = 0; !http_.is_running() && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void stop() {
        if (!thread_.joinable()) return;
        http_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    dev_server::DevServer& logic() { return *logic_; }
    // The server's log lines so far.
    std::vector<std::string> log() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

    // The underlying server, for a test that adds a route of its own (a silent or a broken server).
    httplib::Server& http() { return http_; }

private:
    httplib::Server http_;
    std::unique_ptr<dev_server::DevServer> logic_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
};

}  // namespace test_support
