// The connection over real HTTP to the development server's answers on a loopback port: what each outcome of a
// request hands the sender, that the owner is held exactly while the request is out, and that nothing the
// request carries (a session, a ticket, a password) ever reaches the log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/testing/Harness.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/AnsweredSteps.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/LoopbackServer.h"
#include "support/RunningSceneTest.h"

namespace {

// Adds nothing to Ref: the tests need only its reference count, to see when the connection holds
// the owner and when it lets go.
class Owner : public engine::Ref {};

// What a request's callbacks got.
struct Outcome {
    // Counters and not flags, so a callback that runs twice for one request shows up as 2.
    int answers = 0;
    int failures = 0;
    // Stays -1 when no answer callback ran, which is what the cases with a failure callback
    // expect.
    int kind = -1;  // the answer's kind
    int code = -1;  // an error answer's code
    std::string text;
};

ServerConnection::AnswerCallback recordAnswer(Outcome& outcome) {
    // Holds the outcome by reference, so the outcome must live until the request has ended.
    return [&outcome](ServerMessage* message) {
        ++outcome.answers;
        outcome.kind = message->getMessageId();
        if (auto* error = dynamic_cast<ErrorMessage*>(message)) {
            outcome.code = error->getCode();
            outcome.text = error->getText();
        } else if (auto* version = dynamic_cast<CheckVersionResult*>(message)) {
            // A version answer has no error code, so its support type is kept in the same field.
            // That is the 1 expected for "an answer"; other kinds leave the code at -1.
            outcome.code = static_cast<int>(version->getSupportType());
        }
        return true;
    };
}

// A port nothing listens on: bound, then closed again.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The chosen port is known only after bind, so it is read back here, before the socket is
    // closed.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class ServerConnectionTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        // Comes before the base class sets up its scene, and TearDown ends it after the scene is
        // gone, so the scene lives wholly within the fresh singletons.
        ASSERT_TRUE(fresh_.begin("net-wire"));
        RunningSceneTest::SetUp();
        platform::GameSettings::getInstance().load();
        server_.start();
        // The routes of a server that misbehaves: a kind nobody knows, bytes that are no envelope, a crash,
        // silence, and an answer larger than any the game takes.
        server_.http().Post("/unknown", [](const httplib::Request&, httplib::Response& response) {
            // The envelope around this kind is well formed, so the request fails on the kind
            // itself and gives another text than a damaged envelope does.
            const uint8_t unknownKind = 224;
            DataBuffer plain(&unknownKind, 1);
            MessageEnvelope envelope;
            std::unique_ptr<DataBuffer> sealed = envelope.build(plain);
            // The length is given because the sealed bytes may contain zeros, at which a plain C
            // string would end.
            response.set_content(std::string(reinterpret_cast<char*>(sealed->data), sealed->length),
                                 "application/octet-stream");
        });
        server_.http().Post("/damaged", [](const httplib::Request&, httplib::Response& response) {
            // The length counts 1 version byte (0x1f is 31), 8 zero bytes and 15 characters of
            // text, 24 in all. Without it the string would end at the first zero.
            response.set_content(std::string("\x1f\x00\x00\x00\x00\x00\x00\x00\x00not an envelope", 24),
                                 "application/octet-stream");
        });
        server_.http().Post("/crash",
                            [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        // The silent route holds its answer until the test ends (the game's own time-out gives up first), so
        // the server's stop does not wait out a fixed while.
        server_.http().Post("/silent", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(silentMutex_);
            // The predicate covers a release that came before the wait began, and the 30 seconds
            // are only an upper limit.
            silentEnd_.wait_for(lock, std::chrono::seconds(30), [this] { return silentReleased_; });
            response.set_content("", "application/octet-stream");
        });
        server_.http().Post("/huge", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the limit, the smallest answer that must be refused.
            response.set_content(std::string(ServerConnection::kMaxAnswerBytes + 1, 'x'), "application/octet-stream");
        });
        // Short enough that the silent route times out well within the 10 seconds stepUntil
        // allows.
        ServerConnection::getInstance()->setReadTimeoutSeconds(1);
        // Started last, so the capture leaves out what the setup itself logs.
        log_.start();
    }
    void TearDown() override {
        log_.stop();
        {
            // The flag is set under the mutex the handler waits with, so the handler cannot miss
            // the change between testing it and going to sleep.
            std::lock_guard<std::mutex> lock(silentMutex_);
            silentReleased_ = true;
        }
        silentEnd_.notify_all();
        // Only after the release above: a silent handler still waiting would hold up the stop.
        server_.stop();
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    // Steps frames (which pump the HTTP client) until `done` holds; real time passes, the server runs on its own
    // thread.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The limit turns an answer that never comes into a failed check instead of a test that
        // hangs.
        return test_support::stepUntilAnswered(done, seconds, 1.0f / 60.0f);
    }

    test_support::FreshSingletons fresh_;
    test_support::LoopbackServer server_;
    test_support::CapturedLog log_;
    // The silent route uses these three from the server's thread, so the server must be stopped
    // before they are destroyed; TearDown does that. The flag is read and written only under the
    // mutex.
    std::mutex silentMutex_;
    std::condition_variable silentEnd_;
    bool silentReleased_ = false;
};

TEST_F(ServerConnectionTest, EachOutcomeReachesTheSenderOnceAndReleasesTheOwner) {
    // Code 3 stands for an answer that arrived but could not be read, and code 8 for no usable
    // answer at all. Without a failure callback both reach the answer callback as an error message
    // of kind 3; with one, the failure callback runs instead and the answer callback does not.
    const struct {
        const char* name;
        std::string path;  // on the loopback server; "gone" for a port nobody listens on
        bool withFailureCallback;
        int answers, failures, kind, code;
        const char* text;
    } cases[] = {
        {"an answer", "/game", false, 1, 0, 47, 1, ""},
        {"a kind nobody knows", "/unknown", false, 1, 0, 3, 3, "Invalid buffer received."},
        {"a damaged envelope", "/damaged", false, 1, 0, 3, 3, "Wrong message format or checksum"},
        {"a damaged envelope, failure callback", "/damaged", true, 0, 1, -1, -1, ""},
        {"HTTP 500", "/crash", false, 1, 0, 3, 8, "Server or internet error."},
        {"the server gone", "gone", false, 1, 0, 3, 8, "Server or internet error."},
        {"the server gone, failure callback", "gone", true, 0, 1, -1, -1, ""},
        {"a silent server", "/silent", false, 1, 0, 3, 8, "Server or internet error."},
        {"an oversized answer", "/huge", false, 1, 0, 3, 8, "Server or internet error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A closed port is looked up anew for each case that needs one, right before use, since
        // another program could take a port given up long ago.
        const std::string address =
            c.path == "gone" ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/game" : server_.url(c.path);
        Outcome outcome;
        Owner* owner = new Owner();
        const unsigned before = owner->getReferenceCount();
        ServerConnection* connection = ServerConnection::getInstance();
        // Stays empty unless the case asks for it, and an empty one must not be counted as
        // pending.
        ServerConnection::FailureCallback onFailure;
        if (c.withFailureCallback)
            onFailure = [&outcome](engine::network::HttpRequest*) { return ++outcome.failures > 0; };
        connection->send(CheckVersionMessage("win32", "1.0", "en"), owner, 1, address, recordAnswer(outcome),
                         onFailure);
        // The connection takes its own reference during send, before any frame runs, so the owner
        // cannot vanish while the request is out.
        EXPECT_EQ(owner->getReferenceCount(), before + 1);
        EXPECT_EQ(connection->getPendingAnswerCount(), 1u);
        EXPECT_EQ(connection->getPendingFailureCount(), c.withFailureCallback ? 1u : 0u);
        // Waits for either callback, so a case that ends in the wrong one fails on the counts
        // below instead of running into the time limit.
        ASSERT_TRUE(stepUntil([&] { return outcome.answers + outcome.failures > 0; }));
        EXPECT_EQ(outcome.answers, c.answers);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.text, c.text);
        // The connection has given back its reference by the time the callback has been seen, for
        // failures as well as answers.
        EXPECT_EQ(owner->getReferenceCount(), before);
        EXPECT_EQ(connection->getPendingAnswerCount(), 0u);
        EXPECT_EQ(connection->getPendingFailureCount(), 0u);
        // Gives up the test's own reference, the one from new, after the last look at the count.
        owner->release();
    }
}

TEST_F(ServerConnectionTest, WithoutAnOwnerNothingIsKeptAndNothingCalled) {
    ServerConnection* connection = ServerConnection::getInstance();
    Outcome outcome;
    connection->send(GetRemoteConfig(), nullptr, 2, server_.url("/game"), recordAnswer(outcome));
    EXPECT_EQ(connection->getPendingAnswerCount(), 0u);
    EXPECT_EQ(connection->getPendingFailureCount(), 0u);
    // The request is still sent: the server sees it once, although no callback was kept for it.
    ASSERT_TRUE(stepUntil([&] { return server_.logic().count(GetRemoteConfig::kMessageId) == 1; }));
    ASSERT_TRUE(stepUntil([] { return engine::network::HttpClient::getInstance()->getPendingCount() == 0; }));
    // The client has nothing pending by now. The extra frames give a late callback the chance to
    // run, so the zero below means more than that it was read too early.
    engine::testing::Harness::stepFrames(3);
    EXPECT_EQ(outcome.answers, 0);
}

TEST_F(ServerConnectionTest, TwoRequestsInFlightEachGetTheirOwnAnswer) {
    ServerConnection* connection = ServerConnection::getInstance();
    Owner* owner = new Owner();
    // One record for each request, so swapped answers show up as swapped kinds.
    Outcome version, config;
    connection->send(CheckVersionMessage("win32", "1.0", "en"), owner, 2, server_.url("/game"), recordAnswer(version));
    connection->send(GetRemoteConfig(), owner, 2, server_.url("/game"), recordAnswer(config));
    EXPECT_EQ(connection->getPendingAnswerCount(), 2u);
    // One reference from new and one for each of the two requests: 1 + 2 = 3. After both answers
    // it is back to 1.
    EXPECT_EQ(owner->getReferenceCount(), 3u);
    // The sum also reaches 2 if one callback ran twice, so the two counts are checked separately
    // below.
    ASSERT_TRUE(stepUntil([&] { return version.answers + config.answers == 2; }));
    EXPECT_EQ(version.kind, CheckVersionResult::kMessageId);
    EXPECT_EQ(config.kind, RemoteConfigData::kMessageId);
    EXPECT_EQ(version.answers, 1);
    EXPECT_EQ(config.answers, 1);
    EXPECT_EQ(owner->getReferenceCount(), 1u);
    owner->release();
}

TEST_F(ServerConnectionTest, OfflineNoSocketOpensAndTheAnswerIsNoAnswerNextFrame) {
    ServerConnection* connection = ServerConnection::getInstance();
    Owner* owner = new Owner();
    Outcome outcome;
    connection->send(GetRemoteConfig(), owner, 10, "", recordAnswer(outcome));
    EXPECT_EQ(engine::network::HttpClient::getInstance()->getPendingCount(), 0u);
    // The answer must not come from inside send, where the caller may not be ready for it. It
    // comes with the next frame.
    EXPECT_EQ(outcome.answers, 0);
    engine::testing::Harness::stepFrames(1);
    EXPECT_EQ(outcome.answers, 1);
    // The same code as for a server that cannot be reached, so a sender handles both alike.
    EXPECT_EQ(outcome.code, 8);
    EXPECT_EQ(owner->getReferenceCount(), 1u);
    EXPECT_TRUE(server_.logic().receivedKinds().empty());
    // An address the game never sends to (plain http to another machine) is refused the same way.
    EXPECT_FALSE(ServerConnection::isAllowedAddress("http://example.org/game"));
    // The host only begins with the loopback address and is another machine, so comparing the
    // start of the text is not enough to allow it.
    EXPECT_FALSE(ServerConnection::isAllowedAddress("http://127.0.0.1.example.org/game"));
    EXPECT_TRUE(ServerConnection::isAllowedAddress("https://example.org/game"));
    EXPECT_TRUE(ServerConnection::isAllowedAddress(server_.url("/game")));
    owner->release();
}

// Hex of a text, as a log might spell the bytes out.
std::string hexOf(const std::string& text) {
    std::string hex;
    // Room for two digits and the terminating zero, with one byte to spare.
    char pair[4];
    // Unsigned, because a negative char would be widened and print as more than two digits. The
    // letter S gives "53".
    for (unsigned char c : text) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

TEST_F(ServerConnectionTest, NoSecretReachesTheLogWhateverTheOutcome) {
    const std::string session = "SESSION-7f3a9c";
    const std::string ticket = "TICKET-0b1c2d3e";
    const std::string password = "PASSWORD-hunter2";
    // The outcomes run through different code, each of which may write its own log lines: a good
    // answer, an unreadable one, an HTTP error and no connection.
    for (const std::string path : {"/game", "/damaged", "/crash", "gone"}) {
        SCOPED_TRACE(path);
        const std::string address =
            path == "gone" ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/game" : server_.url(path);
        Owner* owner = new Owner();
        Outcome login, mail;
        ServerConnection* connection = ServerConnection::getInstance();
        connection->send(LoginWithSteamMessage("vexo", "765", ticket, session), owner, 2, address, recordAnswer(login));
        LoginWithEmailAndPasswordMessage byMail;
        // The password is the text at index 3; the other three are filled with "x".
        for (size_t i = 0; i < 4; ++i) byMail.setText(i, i == 3 ? password : "x");
        connection->send(byMail, owner, 2, address, recordAnswer(mail));
        // No failure callback is given, so even the failed requests end in the answer callback and
        // the sum reaches 2 on each path.
        ASSERT_TRUE(stepUntil([&] { return login.answers + mail.answers == 2; }));
        owner->release();
    }
    for (const std::string& secret : {session, ticket, password}) {
        EXPECT_FALSE(log_.contains(secret)) << secret;
        EXPECT_FALSE(log_.contains(hexOf(secret))) << secret;
        // The development server keeps a log of its own, which must not show the secrets either.
        for (const std::string& line : server_.log()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The address is a setting and stays out of the log too.
    EXPECT_FALSE(log_.contains("127.0.0.1"));
    // Shows that the capture was running and that the requests were logged by kind. Without this
    // line an empty log would pass all the checks above.
    EXPECT_TRUE(log_.contains("LoginWithSteamMessage (172)"));
}

}  // namespace
