// The engine's web request on local files and on answers that end early or never end.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/net/WebRequest.h"
#include "tests/engine/TempFolder.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace server_test {
namespace {

using engine::WebRequest;

// Requests are started on the fixture's engine and make progress as it ticks, so a test ticks
// until the request is done and only then reads its result, code, error and body. Local files and
// a loopback server go through the same request type. One test counts the ticks itself to see how
// a file read is spread over frames.
class WebRequestTest : public NetTest {
protected:
    // A limit of 0 keeps the request's own maxBodySize, while the timeout is assigned even when it
    // is 0. The wait ends after ten seconds at the latest and its check is not fatal, so a request
    // that hangs is returned unfinished.
    std::shared_ptr<WebRequest> Run(const std::string& url, int32_t timeout = 0, size_t limit = 0) {
        auto request = WebRequest::Get(url);
        request->timeout = timeout;
        if (limit)
            request->maxBodySize = limit;
        request->SendWebRequest();
        EXPECT_TRUE(Until([&] { return request->IsDone(); }));
        return request;
    }
    engine_test::TempFolder folder;
};

TEST_F(WebRequestTest, LocalFilesAreReadByAddressOrPath) {
    // The length 3 keeps the zero byte, at which a plain C string would end. With 10 more bytes
    // than a slice the file is 13 over, so its content has to be joined from two slices.
    const std::string bytes = std::string("a\0b", 3) + std::string(WebRequest::FileSliceSize + 10, 'z');
    folder.Write("in/www.zip", bytes);
    struct Case {
        std::string url;
        WebRequest::Result result;
        int64_t code;
        std::string error;
    };
    const std::string path = folder / "in/www.zip";
    // A missing file and a folder fail alike: code 0, the path in the error and an empty body.
    const std::vector<Case> cases = {
        {"file://" + path, WebRequest::Result::Success, 200, ""},
        {"file:///" + path, WebRequest::Result::Success, 200, ""},
        {path, WebRequest::Result::Success, 200, ""},
        {folder / "in/none.zip", WebRequest::Result::ConnectionError, 0, "Cannot read file: " + folder / "in/none.zip"},
        {folder / "in", WebRequest::Result::ConnectionError, 0, "Cannot read file: " + folder / "in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = Run(c.url);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->downloadHandler().data, c.result == WebRequest::Result::Success ? bytes : "");
    }
}

TEST_F(WebRequestTest, ALargeFileIsReadOneSliceAFrameAndBoundedByTheLimit) {
    // Two full slices and one byte need a third read, which is why at least 3 frames are expected
    // below.
    folder.Write("big.bin", std::string(WebRequest::FileSliceSize * 2 + 1, 'b'));
    auto request = WebRequest::Get(folder / "big.bin");
    request->SendWebRequest();
    int frames = 0;
    // The cap of 20 ends the loop if the request never finishes; the result check then fails.
    while (!request->IsDone() && frames < 20) {
        engine->Tick(0.02f);
        ++frames;
    }
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_GE(frames, 3);
    EXPECT_EQ(request->downloadHandler().data.size(), WebRequest::FileSliceSize * 2 + 1);

    const auto limited = Run(folder / "big.bin", 0, 1024);
    EXPECT_EQ(limited->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(limited->error(), "The response is larger than 1024 bytes");
}

TEST_F(WebRequestTest, ShortAndStalledAnswersFailAsNetworkErrors) {
    support::LoopbackHttpServer server;
    support::HttpRoute shortAnswer;
    // The route has a body of 5000 bytes but sends 100, so the client must not take the part it
    // got for a whole answer.
    shortAnswer.body = std::string(5000, 's');
    shortAnswer.sendOnly = 100;
    server.Route("/short", shortAnswer);
    support::HttpRoute stalled = shortAnswer;
    stalled.stall = true;
    server.Route("/stalled", stalled);

    const auto cut = Run(server.Url("/short"), 5);
    EXPECT_TRUE(cut->isNetworkError());
    EXPECT_NE(cut->error(), "");

    // The request's own timeout of 1 has to end this one, well before the ten-second wait in Run
    // gives up.
    const auto stuck = Run(server.Url("/stalled"), 1);
    EXPECT_TRUE(stuck->isNetworkError());
    EXPECT_EQ(stuck->error(), "Request timeout");
}

TEST_F(WebRequestTest, AServedFolderAnswersWithItsFilesOnly) {
    folder.Write("www/android/ui/main.bytes", "main");
    support::LoopbackHttpServer server;
    server.ServeFolder("/assets/", folder.Path());
    const auto found = Run(server.Url("/assets/www/android/ui/main.bytes"));
    EXPECT_EQ(found->responseCode(), 200);
    EXPECT_EQ(found->downloadHandler().text(), "main");
    // A missing file, a path that climbs out of the folder and the bare folder all get the same
    // 404.
    for (const std::string path : {"/assets/www/android/none", "/assets/../etc/passwd", "/assets/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Run(server.Url(path))->responseCode(), 404);
    }
}

}  // namespace
}  // namespace server_test
