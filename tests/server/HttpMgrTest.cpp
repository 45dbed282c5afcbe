/*
 * Sends real requests through HttpMgr to loopback servers and checks what a caller gets: the error
 * flag, the text or texture, and the logged error lines. Get starts a request and runs the engine
 * until the callback has filled an Outcome, so most tests read as plain calls; the POST and
 * texture tests pass their own callbacks and wait with Until. Each test has its own servers, so
 * their request lists start empty. Captured log lines pile up within a test and are cleared where
 * an earlier request could spoil a check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/net/WebRequest.h"
#include "server/http/HttpMgr.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace server_test {
namespace {

using support::HttpRoute;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

HttpRoute Answer(int status, std::string body) {
    HttpRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

// `done` tells a callback that has run from the default values, which would otherwise look like a
// success with empty text.
struct Outcome {
    bool done = false;
    bool isError = false;
    std::string text;
};

class HttpMgrTest : public NetTest {
protected:
    // The callback writes to a local by reference, so Get has to keep the engine running until it
    // has been called. The text is copied out, as the handler is only lent to the callback.
    Outcome Get(const std::string& url, int32_t timeout = HttpMgr::DefaultTimeout) {
        Outcome outcome;
        HttpMgr::Instance()->Send(
            url,
            [&](bool isError, const engine::DownloadHandler& handler) {
                outcome = {true, isError, handler.text()};
            },
            timeout, false);
        EXPECT_TRUE(Until([&] { return outcome.done; }));
        return outcome;
    }
};

TEST_F(HttpMgrTest, ResponsesAndTheirErrors) {
    support::LoopbackHttpServer server;
    server.Route("/ok", Answer(200, "fine"));
    server.Route("/refused", Answer(200, "error"));
    server.Route("/created", Answer(201, "made"));
    struct Case {
        std::string path;
        bool isError;
        std::string text;
        std::vector<std::string> errors;
    };
    // Success takes both status 200 and a body other than "error": the 201 fails although its body
    // arrived. The body is handed over on failure too. For the 201 the part after "Error:" stays
    // empty.
    const std::vector<Case> cases = {
        {"/ok", false, "fine", {}},
        {"/refused", true, "error", {"[HttpMgr]请求失败"}},
        {"/missing",
         true,
         "not found",
         {"[HttpMgr]" + server.Url("/missing") + " Error: HTTP/1.1 404 Not Found Code: 404 Text: not found"}},
        {"/created", true, "made", {"[HttpMgr]" + server.Url("/created") + " Error:  Code: 201 Text: made"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Debug::ClearCaptured();
        const Outcome outcome = Get(server.Url(c.path));
        EXPECT_EQ(outcome.isError, c.isError);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(support::ErrorLines(), c.errors);
    }
}

TEST_F(HttpMgrTest, SlowAnswerTimesOut) {
    support::LoopbackHttpServer server;
    HttpRoute slow = Answer(200, "late");
    slow.delaySeconds = 3;
    server.Route("/slow", slow);
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = Get(server.Url("/slow"), 1);
    EXPECT_TRUE(outcome.isError);
    // The server answers after 3 s, so ending before 2.9 s shows that the 1 s timeout ended the
    // request and not the late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));
    // No response had arrived, so the code is 0 and the text empty.
    EXPECT_THAT(support::ErrorLines(),
                ElementsAre("[HttpMgr]" + server.Url("/slow") + " Error: Request timeout Code: 0 Text: "));
}

TEST_F(HttpMgrTest, PostSendsOneFormFieldWithAnEmptyName) {
    support::LoopbackHttpServer server;
    server.Route("/post", Answer(200, "ok"));
    int done = 0;
    auto callback = [&](bool isError, const engine::DownloadHandler&) {
        EXPECT_FALSE(isError);
        ++done;
    };
    // The JSON becomes the value of a form field with no name, so the body starts with "=". In "a
    // b&c" the space turns into "+" and the "&" into "%26", which keeps it from being read as a
    // field separator.
    HttpMgr::Instance()->Send(server.Url("/post"), callback, 5, true, Json{{"uid", 7}, {"name", "a b&c"}});
    ASSERT_TRUE(Until([&] { return done == 1; }));
    HttpMgr::Instance()->Send(server.Url("/post"), callback, 5, true);
    ASSERT_TRUE(Until([&] { return done == 2; }));
    // With a null callback nothing is sent. The short run gives a request time to show up, and the
    // count below stays at 2.
    HttpMgr::Instance()->Send(server.Url("/post"), nullptr, 5, true);
    support::TickFor(*engine, 0.1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, "=%7B%22uid%22%3A7%2C%22name%22%3A%22a+b%26c%22%7D");
    // Without data the field is still sent, with an empty value.
    EXPECT_EQ(requests[1].body, "=");
}

TEST_F(HttpMgrTest, HttpsIsVerified) {
    // The three servers give the same answer and differ in their certificates alone, so a
    // different outcome comes from the certificate check.
    support::LoopbackHttpServer trusted(support::ServerTls::Trusted);
    support::LoopbackHttpServer wrongHost(support::ServerTls::WrongHost);
    support::LoopbackHttpServer untrusted(support::ServerTls::Untrusted);
    for (auto* server : {&trusted, &wrongHost, &untrusted})
        server->Route("/x", Answer(200, "secret"));
    EXPECT_EQ(Get(trusted.Url("/x")).text, "secret");
    for (auto* server : {&wrongHost, &untrusted}) {
        const Outcome outcome = Get(server->Url("/x"));
        EXPECT_TRUE(outcome.isError);
        EXPECT_EQ(outcome.text, "");
        // The connection is given up before the request goes out, so the server sees neither its
        // path nor its contents.
        EXPECT_TRUE(server->Requests().empty());
    }
}

TEST_F(HttpMgrTest, RedirectsAreFollowedUpToFive) {
    support::LoopbackHttpServer server;
    // Builds a chain from /hop0 to /hop6 that alternates 307 and 302, so both kinds of redirect
    // are followed.
    for (int i = 0; i < 6; ++i) {
        HttpRoute hop = Answer(i % 2 ? 302 : 307, "");
        hop.location = "/hop" + std::to_string(i + 1);
        server.Route("/hop" + std::to_string(i), hop);
    }
    server.Route("/hop6", Answer(200, "arrived"));
    // From /hop1 it takes five redirects to reach /hop6, which is just allowed; starting at /hop0
    // makes it six.
    const Outcome five = Get(server.Url("/hop1"));
    EXPECT_FALSE(five.isError);
    EXPECT_EQ(five.text, "arrived");
    engine::Debug::ClearCaptured();
    const Outcome six = Get(server.Url("/hop0"));
    EXPECT_TRUE(six.isError);
    EXPECT_TRUE(support::CapturedContains("Error: Redirect limit exceeded"));
}

TEST_F(HttpMgrTest, RedirectsNeverLeaveHttpsForHttp) {
    support::LoopbackHttpServer plain;
    plain.Route("/x", Answer(200, "plain"));
    support::LoopbackHttpServer secure(support::ServerTls::Trusted);
    HttpRoute down = Answer(302, "");
    down.location = plain.Url("/x");
    secure.Route("/down", down);
    const Outcome outcome = Get(secure.Url("/down"));
    EXPECT_TRUE(outcome.isError);
    EXPECT_TRUE(support::CapturedContains("Error: Redirect from https to http refused"));
    // The redirect is refused before the plain server is contacted, not after its answer has come
    // back.
    EXPECT_TRUE(plain.Requests().empty());
}

TEST_F(HttpMgrTest, BodiesOverTheLimitFail) {
    support::LoopbackHttpServer server;
    HttpRoute big = Answer(200, "");
    // The limit itself is allowed: 16777216 bytes pass and one more fails.
    big.bodySize = engine::WebRequest::DefaultMaxBodySize + 1;
    server.Route("/big", big);
    HttpRoute edge = Answer(200, "");
    edge.bodySize = engine::WebRequest::DefaultMaxBodySize;
    server.Route("/edge", edge);
    const Outcome tooBig = Get(server.Url("/big"));
    EXPECT_TRUE(tooBig.isError);
    EXPECT_TRUE(support::CapturedContains("The response is larger than 16777216 bytes"));
    EXPECT_EQ(Get(server.Url("/edge")).text.size(), engine::WebRequest::DefaultMaxBodySize);
}

TEST_F(HttpMgrTest, TexturesAreCachedWhenAsked) {
    support::LoopbackHttpServer server;
    // A PNG cut right after its size, 3 wide and 2 high. The length 24 is given because the
    // literal holds zero bytes.
    HttpRoute png = Answer(200, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02", 24));
    server.Route("/t.png", png);
    std::shared_ptr<engine::Texture2D> got;
    HttpMgr::Instance()->DownTexture(
        server.Url("/t.png"), [&](auto texture) { got = texture; }, true);
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    EXPECT_EQ(got->width(), 3);
    std::shared_ptr<engine::Texture2D> again;
    HttpMgr::Instance()->DownTexture(
        server.Url("/t.png"), [&](auto texture) { again = texture; }, true);
    // No frame has run since the call, so the texture came from the cache, and it is the same
    // object.
    EXPECT_EQ(again, got);
    bool failed = false;
    // Here a failure does call back, with a null texture, unlike DownloadUtil's downloads.
    HttpMgr::Instance()->DownTexture(
        server.Url("/none"), [&](auto texture) { failed = texture == nullptr; }, true);
    ASSERT_TRUE(Until([&] { return failed; }));
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[HttpMgr]HTTP/1.1 404 Not Found"));
    // One request for the picture and one for the missing address; the repeated picture added
    // none.
    EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
}  // namespace server_test
