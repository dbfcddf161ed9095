/*
 * HttpClient talks to a real server on the loopback address, and the tests check what reaches the
 * request's callback: success, status code, body, error text and tag. The server answers on
 * threads of its own, while callbacks run on the test's thread when the client is pumped, by
 * pumpUntil, by the Director's frames or directly. Each request writes into an Outcome that the
 * test owns. What the server's handlers share with the test is guarded by mutex_, and the
 * singletons are reset around each test so that no request crosses from one to the next.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "engine/services/Director.h"
#include "support/FreshSingletons.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Pumps the client until `done` holds, waiting between pumps for its sockets (the server answers from its own
// thread); the wall-clock limit only ends a test that would otherwise hang.
bool pumpUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient* client = HttpClient::getInstance();
        client->pump();
        // The condition is asked again after the pump, so that an answer just delivered does not
        // cost another wait.
        if (!done()) client->waitForActivity(50);
    }
    return true;
}

// What the test sees of one answer; the response itself only lives during the callback.
struct Outcome {
    // A count rather than a flag, so that an answer delivered twice is noticed too.
    int calls = 0;
    bool succeed = false;
    // Starts at -1 because 0 is a real result here: it is what a request without any HTTP answer
    // reports.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
};

// The callback keeps a reference to the outcome, so the outcome has to stay in place until the
// callback has run or the client has dropped the request.
HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url, Outcome& outcome) {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
        ++outcome.calls;
        outcome.succeed = response->isSucceed();
        outcome.code = response->getResponseCode();
        // Copied by range and not as a C string, so NUL bytes in the body survive.
        outcome.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        outcome.error = response->getErrorBuffer();
        outcome.tag = response->getHttpRequest()->getTag();
    });
    return request;
}

// A loopback server on a free port, run on its own thread for one test.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handlers are registered before the server's thread starts. They run on the server's
        // threads, hence the lock around everything the test reads later.
        server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                receivedBody_ = request.body;
                receivedType_ = request.get_header_value("Content-Type");
                receivedCustom_ = request.get_header_value("X-Fornalia-Test");
            }
            // The body goes back reversed, so a right answer shows that the server received all of
            // it and that the client is not handing back its own data.
            std::string reversed(request.body.rbegin(), request.body.rend());
            response.set_content(reversed, "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The wait lets go of the mutex, so the test can take it to set the flag. The flag is
            // checked before waiting as well, so a release that came earlier is not missed. The
            // ten seconds only keep a forgotten release from blocking the server for good.
            releaseSlow_.wait_for(lock, std::chrono::seconds(10), [this] { return slowReleased_; });
            response.set_content("late", "text/plain");
        });
        // "/bytes?n=N" answers N bytes; with "&chunked=1" without announcing the length first.
        server_.Get("/bytes", [](const httplib::Request& request, httplib::Response& response) {
            const size_t size = std::stoul(request.get_param_value("n"));
            if (request.get_param_value("chunked") != "1") {
                response.set_content(std::string(size, 'b'), "application/octet-stream");
                return;
            }
            // The provider is called again and again with the number of bytes sent so far. For
            // 200000 bytes it writes three pieces of 65536 and a last one of 3392, and the call
            // after that ends the body.
            response.set_chunked_content_provider(
                "application/octet-stream", [size](size_t offset, httplib::DataSink& sink) {
                    if (offset >= size) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<size_t>(size - offset, 65536), 'b');
                    // A failed write returns false, which ends the sending when the client has cut
                    // the connection.
                    return sink.write(piece.data(), piece.size());
                });
        });
        // The socket listens from here on, so requests queue up even before the accept loop runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // Listening blocks until the server is stopped, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        test_support::resetSingletons();
    }
    // The order matters. The client goes first, so no callback can reach the finished test's
    // locals. Then the slow handler is let go, because the server's thread cannot end while a
    // handler still waits, and only then is the server stopped and its thread joined.
    void TearDown() override {
        test_support::resetSingletons();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, so that a handler just between checking the flag and going to
            // sleep cannot miss the wake-up.
            slowReleased_ = true;
        }
        releaseSlow_.notify_all();
        server_.stop();
        // There is no thread to join when SetUp gave up before starting it.
        if (thread_.joinable()) thread_.join();
        engine::AutoreleasePool::current().drain();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards slowReleased_ and the received texts, which the server's threads and the test both
    // use.
    std::mutex mutex_;
    std::condition_variable releaseSlow_;
    bool slowReleased_ = false;
    std::string receivedBody_, receivedType_, receivedCustom_;
};

TEST_F(HttpClientTest, PostCarriesABinaryBodyAndHeadersAndTheAnswerArrivesInPump) {
    std::string body;
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats, so 3000 bytes hold
    // each of them several times.
    for (int i = 0; i < 3000; ++i) body.push_back(static_cast<char>(i * 7));  // NULs and high bytes included
    Outcome outcome;
    HttpRequest* request = makeRequest(HttpRequest::Type::POST, url("/echo"), outcome);
    // The length is passed along because the body begins with a NUL byte and could not be measured
    // as a C string.
    request->setRequestData(body.data(), body.size());
    request->setHeaders({"Content-Type: application/octet-stream", "X-Fornalia-Test: 1"});
    request->setTag("save");
    HttpClient::getInstance()->send(request);
    EXPECT_EQ(outcome.calls, 0);  // never from inside send

    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }, 5.0));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, std::string(body.rbegin(), body.rend()));
    EXPECT_EQ(outcome.tag, "save");
    // The handler wrote these on another thread, so they are read under the same lock.
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(receivedBody_, body);
    EXPECT_EQ(receivedType_, "application/octet-stream");
    EXPECT_EQ(receivedCustom_, "1");
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsNotSucceeded) {
    // A port that is bound but not listening refuses connections, and stays ours for the test.
    int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(blocker, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then tells which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    Outcome missing, refused, local, nonsense;
    HttpClient* client = HttpClient::getInstance();
    client->send(makeRequest(HttpRequest::Type::GET, url("/missing"), missing));
    client->send(makeRequest(HttpRequest::Type::GET, refusedUrl, refused));
    client->send(makeRequest(HttpRequest::Type::GET, "file:///etc/hostname", local));
    client->send(makeRequest(HttpRequest::Type::GET, "not a url", nonsense));
    // All four requests are under way together, so this also shows that one failure does not hold
    // up or end the others.
    ASSERT_TRUE(pumpUntil([&] { return missing.calls && refused.calls && local.calls && nonsense.calls; }, 5.0));
    ::close(blocker);

    // A 404 is a complete HTTP answer: its code and body are passed on although it does not count
    // as success. The other three never got an answer and report code 0 with an error text.
    EXPECT_FALSE(missing.succeed);
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.body, "not here");
    EXPECT_FALSE(missing.error.empty());
    for (const Outcome* outcome : {&refused, &local, &nonsense}) {
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->succeed);
        EXPECT_EQ(outcome->code, 0);
        EXPECT_FALSE(outcome->error.empty());
    }
    EXPECT_TRUE(local.body.empty());  // the local file was never read
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    HttpClient* client = HttpClient::getInstance();
    // With one second for each limit and a handler that holds back for up to ten, an end within
    // four seconds can only come from the client's own timeout.
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    Outcome outcome;
    auto started = std::chrono::steady_clock::now();
    client->send(makeRequest(HttpRequest::Type::GET, url("/slow"), outcome));
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }, 6.0));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(outcome.succeed);
    EXPECT_EQ(outcome.code, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(outcome.error.find("imed out"), std::string::npos) << outcome.error;
    EXPECT_LT(waited, 4.0);
}

// An answer body larger than the request allows is cut off and refused, whether or not the server
// announced its length; up to the limit it arrives whole.
TEST_F(HttpClientTest, AnswersBeyondTheBodyLimitAreRefused) {
    struct Case {
        size_t limit;  // 0: the default
        size_t size;
        bool chunked;
        bool taken;
    };
    const size_t kDefault = HttpRequest::kDefaultMaxResponseSize;
    // The limit is inclusive: 1000 bytes pass a limit of 1000, while 1001 are refused. The chunked
    // cases announce no length, so the client has to count as it receives; with 200000 bytes the
    // first piece of 65536 is already too much.
    const Case cases[] = {
        {1000, 1000, false, true},       {1000, 1001, false, false}, {1000, 1000, true, true},
        {1000, 200000, true, false},     {0, kDefault, true, true},  {0, kDefault + 1, true, false},
        {0, kDefault + 1, false, false},
    };
    // Sized before the first request, because the callbacks hold references to the elements and a
    // growing vector would move them.
    std::vector<Outcome> outcomes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        HttpRequest* request =
            makeRequest(HttpRequest::Type::GET,
                        url("/bytes?n=" + std::to_string(c.size) + "&chunked=" + (c.chunked ? "1" : "0")), outcomes[i]);
        // With 0 the setter is not called at all, so the request keeps its default limit.
        if (c.limit) request->setMaxResponseSize(c.limit);
        HttpClient::getInstance()->send(request);
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; }); },
        20.0));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", size " << c.size << ", chunked " << c.chunked);
        EXPECT_EQ(outcomes[i].calls, 1);
        EXPECT_EQ(outcomes[i].succeed, c.taken);
        if (c.taken) {
            EXPECT_EQ(outcomes[i].body.size(), c.size);
        } else {
            // A refused answer arrives with no body, not with the part that was received before
            // the cut.
            EXPECT_TRUE(outcomes[i].body.empty());
            EXPECT_NE(outcomes[i].error.find("larger than"), std::string::npos) << outcomes[i].error;
        }
    }
}

TEST_F(HttpClientTest, TheDirectorsFramesDeliverAnswersWithoutAnyOtherPump) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    Outcome outcome;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::GET, url("/missing"), outcome));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Only the Director's frames run here, so an answer that arrives shows that they pump the
    // client. waitForActivity just keeps the loop from spinning.
    while (outcome.calls == 0 && std::chrono::steady_clock::now() < deadline) {
        director->stepFrame(1.0f / 60.0f);
        if (outcome.calls == 0) HttpClient::getInstance()->waitForActivity(50);
    }
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.code, 404);
    HttpClient::destroyInstance();  // leaves nothing scheduled behind
    director->stepFrame(1.0f / 60.0f);
    director->reset();
}

// Tests against a server of their own ask for every answer on the next pump, however late the server's thread.
TEST_F(HttpClientTest, AwaitingAnswersDeliversALateAnswerOnTheNextPump) {
    // The switch belongs to the class and not to one client, so it is turned off again right after
    // the pump, before it can change how other tests wait.
    HttpClient::setAwaitsAnswers(true);
    Outcome outcome;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::GET, url("/slow"), outcome));
    // The answer is held back until well after the pump has begun.
    std::thread release([this] {
        // The pause makes it likely that the pump is already waiting when the answer is set free.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard<std::mutex> lock(mutex_);
        slowReleased_ = true;
        releaseSlow_.notify_all();
    });
    // A single pump instead of pumpUntil: it has to wait for the answer by itself, or the checks
    // below find no call.
    HttpClient::getInstance()->pump();
    HttpClient::setAwaitsAnswers(false);
    // The thread has to be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program.
    release.join();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.body, "late");
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

// One request is still held back by the server and the other may already be answered, so both
// kinds of pending request are dropped together.
TEST_F(HttpClientTest, DestroyingTheClientDropsPendingRequestsWithoutCallbacks) {
    Outcome slow, quick;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::GET, url("/slow"), slow));
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::GET, url("/missing"), quick));
    // No pump before the client goes: the quick answer may already be in, and only a pump would hand it over.
    HttpClient::destroyInstance();
    {
        // Lets the slow handler finish, so that the server is not held up by a request nobody is
        // waiting for.
        std::lock_guard<std::mutex> lock(mutex_);
        slowReleased_ = true;
    }
    releaseSlow_.notify_all();

    // A fresh client does its own work and never answers for the old one's requests.
    Outcome after;
    HttpClient::getInstance()->send(makeRequest(HttpRequest::Type::GET, url("/missing"), after));
    ASSERT_TRUE(pumpUntil([&] { return after.calls > 0; }, 5.0));
    // Checked only after the new client has pumped, since that is when a leftover answer would
    // have come through.
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(quick.calls, 0);
}

}  // namespace
