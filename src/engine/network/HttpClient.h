#pragma once
// The engine's HTTP client: sends HttpRequests over libcurl's multi interface on the main thread, with no
// thread of its own. pump() moves the transfers on and calls each request's callback with its HttpResponse;
// the client schedules pump() on the Director's scheduler when a request is sent, so the main loop drives
// it once a frame (tests may call pump() directly). One instance; destroyInstance() drops every pending
// request without calling its callback. Only http:// and https:// addresses are fetched. libcurl is opened
// when the first instance is made; a request that cannot start (no libcurl) is answered as failed.
#include <map>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine::network {

namespace httpclient_detail {
struct Curl;
}

class HttpClient : public Singleton<HttpClient> {
public:
    // Starts the request at once; its callback runs from a later pump(). The client keeps the request
    // alive until then.
    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request) { send(request); }

    // Seconds allowed to connect, taken by each request when it is sent.
    void setTimeoutForConnect(int seconds) { timeoutForConnect_ = seconds; }
    int getTimeoutForConnect() const { return timeoutForConnect_; }
    // Seconds allowed, once connected, for the rest of the exchange.
    void setTimeoutForRead(int seconds) { timeoutForRead_ = seconds; }
    int getTimeoutForRead() const { return timeoutForRead_; }

    // Moves the transfers on and delivers the answers that are complete. Main loop only.
    void pump();
    // Requests sent and not yet answered.
    size_t getPendingCount() const { return transfers_.size() + unsent_.size(); }
    // For tests against a server of their own: pump() first waits until every request in flight is answered
    // (or has failed by its own time limits), so each answer arrives on a known frame however busy the machine.
    static void setAwaitsAnswers(bool await);
    // Blocks until a transfer has something for pump() to do (bytes or a connection on its socket, or a time-out
    // of its own that falls due), at most `maxMilliseconds`; returns at once when no request is pending. For a
    // loop that pumps with no frame to pace it, so it waits for the network instead of a guessed while.
    void waitForActivity(int maxMilliseconds);

    struct Transfer;

private:
    friend class Singleton<HttpClient>;
    HttpClient();
    ~HttpClient();
    void schedulePump();
    void failLater(HttpRequest* request, const char* why);

    const httpclient_detail::Curl* curl_ = nullptr;         // the library's functions, when it opened
    void* multi_ = nullptr;                                 // CURLM*
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* easy handle
    std::vector<engine::RefPtr<HttpResponse>> unsent_;      // failed to start, answered by the next pump()
    int timeoutForConnect_ = 30;
    int timeoutForRead_ = 60;
};

}  // namespace engine::network
