#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/LibraryOnUse.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"

namespace engine::network {

struct HttpClient::Transfer {
    engine::RefPtr<HttpRequest> request;
    engine::RefPtr<HttpResponse> response;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    size_t maxBody = 0;
    bool bodyTooLarge = false;
};

namespace httpclient_detail {

constexpr const char* kPumpKey = "engine.HttpClient.pump";

// libcurl is opened by the first client, that is when a request is first sent: a game with no server
// configured never maps it, nor the two dozen libraries it brings. It stays open for the rest of the run.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

using engine::library_on_use::lookUp;

// The library with every function the client calls, or null when it cannot be opened or started.
const Curl* curl() {
    static const Curl* const opened = []() -> const Curl* {
        static Curl functions;
        void* library = engine::library_on_use::open("libcurl.so.4", "HttpClient", "libcurl");
        if (!library) return nullptr;
        Curl& c = functions;
        const bool found =
            lookUp(library, "curl_global_init", c.global_init) && lookUp(library, "curl_multi_init", c.multi_init) &&
            lookUp(library, "curl_multi_cleanup", c.multi_cleanup) &&
            lookUp(library, "curl_multi_add_handle", c.multi_add_handle) &&
            lookUp(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
            lookUp(library, "curl_multi_perform", c.multi_perform) &&
            lookUp(library, "curl_multi_poll", c.multi_poll) &&
            lookUp(library, "curl_multi_info_read", c.multi_info_read) &&
            lookUp(library, "curl_easy_init", c.easy_init) && lookUp(library, "curl_easy_cleanup", c.easy_cleanup) &&
            lookUp(library, "curl_easy_setopt", c.easy_setopt) &&
            lookUp(library, "curl_easy_getinfo", c.easy_getinfo) &&
            lookUp(library, "curl_easy_strerror", c.easy_strerror) &&
            lookUp(library, "curl_slist_append", c.slist_append) &&
            lookUp(library, "curl_slist_free_all", c.slist_free_all);
        if (!found) {
            log("HttpClient: libcurl lacks a function the client needs");
            return nullptr;
        }
        if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            log("HttpClient: libcurl failed to start");
            return nullptr;
        }
        return &functions;
    }();
    return opened;
}

// Appends to the response body; returning less than was given makes libcurl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<HttpClient::Transfer*>(userData);
    std::vector<char>* body = transfer->response->getResponseData();
    const size_t length = size * count;
    if (length > transfer->maxBody - std::min(body->size(), transfer->maxBody)) {
        transfer->bodyTooLarge = true;
        return 0;
    }
    body->insert(body->end(), data, data + length);
    return length;
}

bool g_awaitsAnswers = false;
}  // namespace httpclient_detail

void HttpClient::setAwaitsAnswers(bool await) { httpclient_detail::g_awaitsAnswers = await; }

HttpClient::HttpClient() {
    if (const httpclient_detail::Curl* c = httpclient_detail::curl()) {
        curl_ = c;
        multi_ = c->multi_init();
    }
}

HttpClient::~HttpClient() {
    if (Director* director = Director::getInstance(); director && director->getScheduler())
        director->getScheduler()->unschedule(httpclient_detail::kPumpKey, this);
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (auto& [easy, transfer] : transfers_) {
        curl_->multi_remove_handle(multi, static_cast<CURL*>(easy));
        curl_->easy_cleanup(static_cast<CURL*>(easy));
        curl_->slist_free_all(transfer->headers);
    }
    transfers_.clear();
    if (multi) curl_->multi_cleanup(multi);
}

void HttpClient::schedulePump() {
    Director* director = Director::getInstance();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (!scheduler || scheduler->isScheduled(httpclient_detail::kPumpKey, this)) return;
    scheduler->schedule([this](float) { pump(); }, this, 0.0f, false, httpclient_detail::kPumpKey);
}

void HttpClient::failLater(HttpRequest* request, const char* why) {
    engine::RefPtr<HttpResponse> response(HttpResponse::create(request));
    response->setErrorBuffer(why);
    unsent_.push_back(response);
    schedulePump();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // A request that cannot start still gets its answer, a failed one, from the next pump().
    if (!multi_) return failLater(request, "the network library is not available");
    const httpclient_detail::Curl& curl = *curl_;
    CURL* easy = curl.easy_init();
    if (!easy) return failLater(request, "the transfer could not be made");
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->response = HttpResponse::create(request);

    curl.easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
    // Addresses come from settings and the server's own answers: never let one reach a local file or
    // another protocol, not even through a redirect.
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutForConnect_));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutForConnect_) + timeoutForRead_);
    // The body is held in memory: a server (or anything posing as one) must not make it grow without end.
    // An announced length over the limit is refused before anything arrives; the rest is counted.
    transfer->maxBody = request->getMaxResponseSize();
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &httpclient_detail::appendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());

    for (const std::string& line : request->getHeaders())
        transfer->headers = curl.slist_append(transfer->headers, line.c_str());
    if (request->getRequestType() == HttpRequest::Type::POST) {
        // No "Expect: 100-continue" round trip before larger bodies.
        transfer->headers = curl.slist_append(transfer->headers, "Expect:");
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->getRequestDataSize()));
        curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request->getRequestDataSize() ? request->getRequestData() : "");
    } else {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (transfer->headers) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl.multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl.slist_free_all(transfer->headers);
        curl.easy_cleanup(easy);
        return failLater(request, "the transfer could not be started");
    }
    transfers_[easy] = std::move(transfer);
    int running = 0;
    curl.multi_perform(static_cast<CURLM*>(multi_), &running);
    schedulePump();
}

void HttpClient::waitForActivity(int maxMilliseconds) {
    if (!multi_ || transfers_.empty() || maxMilliseconds <= 0) return;
    // libcurl shortens the wait to its own next time-out, so a transfer's time limit is never overslept.
    curl_->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

void HttpClient::pump() {
    // Collect every finished transfer before calling back: a callback may send or cancel requests.
    std::vector<engine::RefPtr<HttpResponse>> done;
    done.swap(unsent_);
    if (multi_ && !transfers_.empty()) {
        const httpclient_detail::Curl& curl = *curl_;
        CURLM* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl.multi_perform(multi, &running);
        while (httpclient_detail::g_awaitsAnswers && running > 0) {
            waitForActivity(100);
            curl.multi_perform(multi, &running);
        }

        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            transfers_.erase(it);

            long code = 0;
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            HttpResponse* response = transfer->response.get();
            response->setResponseCode(code);
            bool succeed = result == CURLE_OK && code >= 200 && code < 300;
            response->setSucceed(succeed);
            if (transfer->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                std::vector<char>().swap(*response->getResponseData());  // the cut-off part is of no use
                response->setErrorBuffer(
                    engine::stringFormat("response body larger than %zu bytes; not taken", transfer->maxBody));
            } else if (result != CURLE_OK)
                response->setErrorBuffer(transfer->errorBuffer[0] ? transfer->errorBuffer : curl.easy_strerror(result));
            else if (!succeed) response->setErrorBuffer(engine::stringFormat("HTTP status %ld", code));

            curl.multi_remove_handle(multi, easy);
            curl.easy_cleanup(easy);
            curl.slist_free_all(transfer->headers);
            done.push_back(transfer->response);
        }
    }

    for (const auto& response : done) {
        // A callback that destroyed the client ends the delivery: nothing is called after that.
        if (getExistingInstance() != this) return;
        HttpRequest::ResponseCallback callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(this, response.get());
    }
}

}  // namespace engine::network
