/*
 * Checks that picture sizes are read from the leading bytes of a file and that DownloadUtil
 * shares, caches and reports image downloads. Small hand-built PNG and JPEG headers are served by
 * a loopback HTTP server, and Until runs the engine until a callback or an emptied downLoadingDic
 * shows that a download has ended. The server's request count then tells a shared or cached answer
 * from a fresh download. DownloadUtil is one instance for the whole process, so the fixture
 * disposes it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Texture2D.h"
#include "server/http/DownloadUtil.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace server_test {
namespace {

using ::testing::ElementsAre;

// Builds just the start of a PNG, 29 bytes with no pixel data or checksum, which is enough for
// reading the size. The literals hold zero bytes, so their lengths are given; without them the
// string would end at the first zero.
std::string Png(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height}) {
        // The highest byte goes first: 640 is written as 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// Puts a short segment before the frame header, so the reader has to step over it by its length to
// find the size. Height comes before width: 300 by 200 is written as 00 C8 01 2C.
std::string Jpeg(uint16_t width, uint16_t height) {
    std::string bytes("\xFF\xD8\xFF\xE0\0\x04\0\0\xFF\xC0\0\x11\x08", 13);
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    return bytes + std::string(12, '\0');
}

TEST(Texture2DTest, SizeComesFromThePictureHeader) {
    struct Case {
        std::string name;
        std::string bytes;
        int32_t width;  // 0: no texture
        int32_t height;
    };
    // Cut to 20 bytes, the PNG keeps its width but loses the height; cut to 14, the JPEG keeps one
    // byte of its height. Both must give no texture rather than a wrong size or a read past the
    // end.
    const std::vector<Case> cases = {
        {"png", Png(640, 480), 640, 480},
        {"jpeg", Jpeg(300, 200), 300, 200},
        {"png of no size", Png(0, 5), 0, 0},
        {"cut png", Png(640, 480).substr(0, 20), 0, 0},
        {"cut jpeg", Jpeg(300, 200).substr(0, 14), 0, 0},
        {"text", "<html>not found</html>", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = engine::Texture2D::FromImageBytes(c.bytes);
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        // The texture keeps the file's bytes as they came, not a decoded picture.
        EXPECT_EQ(texture->bytes(), c.bytes);
    }
}

class DownloadUtilTest : public NetTest {
protected:
    DownloadUtilTest() {
        server.Route("/a.png", Picture(Png(64, 32)));
        server.Route("/b.jpg", Picture(Jpeg(10, 20)));
        HttpRouteText("/text", "hello");
    }
    // This body runs before the `server` member is destroyed, so DownloadUtil is disposed while
    // the server is still up.
    ~DownloadUtilTest() override { DownloadUtil::Instance().Dispose(); }

    static support::HttpRoute Picture(std::string bytes) {
        support::HttpRoute route;
        route.body = std::move(bytes);
        // /b.jpg is sent under this type too and still loads, so the bytes decide what the picture
        // is, not the header.
        route.contentType = "image/png";
        return route;
    }
    void HttpRouteText(const std::string& path, const std::string& text) {
        support::HttpRoute route;
        route.body = text;
        server.Route(path, route);
    }
    size_t RequestsFor(const std::string& path) const {
        size_t count = 0;
        // The comparison adds 0 or 1, and the target has to match in full.
        for (const auto& r : server.Requests())
            count += r.target == path;
        return count;
    }

    support::LoopbackHttpServer server;
};

TEST_F(DownloadUtilTest, ConcurrentRequestsShareOneDownloadAndTheCacheAnswersInsideTheCall) {
    std::vector<std::shared_ptr<engine::Sprite>> got;
    auto keep = [&](std::shared_ptr<engine::Sprite> sprite) { got.push_back(sprite); };
    // No frame runs between these two calls, so the second finds the first still under way and
    // joins it.
    DownloadUtil::Instance().DownloadImage(server.Url("/a.png"), keep, true);
    DownloadUtil::Instance().DownloadImage(server.Url("/a.png"), keep, true);
    ASSERT_TRUE(Until([&] { return got.size() == 2; }));
    // Both waiters get the same sprite object, not two made from one download.
    EXPECT_EQ(got[0], got[1]);
    auto sprite = std::dynamic_pointer_cast<engine::TextureSprite>(got[0]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 64);
    EXPECT_EQ(sprite->height(), 32);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->rect().width, 64.0f);
    EXPECT_TRUE(DownloadUtil::Instance().downLoadingDic.empty());

    DownloadUtil::Instance().DownloadImage(server.Url("/a.png"), keep, true);
    // Checked without running the engine: a cached picture is handed over before DownloadImage
    // returns.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_EQ(RequestsFor("/a.png"), 1u);
}

TEST_F(DownloadUtilTest, WithoutCachingEachRequestDownloadsAgain) {
    int calls = 0;
    for (int round = 1; round <= 2; ++round) {
        DownloadUtil::Instance().DownloadImage(
            server.Url("/b.jpg"), [&](auto) { ++calls; }, false);
        // Each round must end before the next begins. Requests that overlap share one download
        // even without caching, and the count would then be 1.
        ASSERT_TRUE(Until([&] { return calls == round; }));
    }
    EXPECT_EQ(RequestsFor("/b.jpg"), 2u);
}

TEST_F(DownloadUtilTest, FailuresCallNoOneAndLeaveNoWaitingEntry) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/gone.png", "[HttpMgr] DownloadSprite() 下载图片失败， WWW.Error:HTTP/1.1 404 Not Found"},
        {"/text",
         "[HttpMgr] DownloadSprite() 下载图片失败， WWW.Error:The downloaded data is not a PNG or JPEG picture"},
    };
    for (const auto& [path, line] : cases) {
        SCOPED_TRACE(path);
        // The expected error list is compared whole, so lines from the case before have to go
        // first.
        engine::Debug::ClearCaptured();
        int calls = 0;
        DownloadUtil::Instance().DownloadImage(
            server.Url(path), [&](auto) { ++calls; }, true);
        // A failed download calls nobody, so the emptied waiting list is the one sign that it has
        // ended.
        ASSERT_TRUE(Until([&] { return DownloadUtil::Instance().downLoadingDic.empty(); }));
        EXPECT_EQ(calls, 0);
        EXPECT_THAT(support::ErrorLines(), ElementsAre(line));
        // Asks again for the failed address. A second request on the server shows that the failure
        // was neither cached nor left as an entry that later callers would join for nothing.
        DownloadUtil::Instance().DownloadImage(
            server.Url(path), [&](auto) { ++calls; }, true);
        ASSERT_TRUE(Until([&] { return DownloadUtil::Instance().downLoadingDic.empty(); }));
        EXPECT_EQ(RequestsFor(path), 2u);
        EXPECT_EQ(calls, 0);
    }
    engine::Debug::ClearCaptured();
    DownloadUtil::Instance().DownloadImage(
        "no address", [](auto) { ADD_FAILURE(); }, true);
    // A malformed address is refused inside the call, so the log and the waiting list can be
    // checked without running the engine.
    EXPECT_THAT(support::ErrorLines(),
                ElementsAre("[HttpMgr] DownloadSprite() error : UriFormatException: Invalid URI: no address"));
    EXPECT_TRUE(DownloadUtil::Instance().downLoadingDic.empty());
}

TEST_F(DownloadUtilTest, ANullFirstCallbackStillServesTheOthersAndEnds) {
    std::shared_ptr<engine::Sprite> got;
    // The null callback starts the download and the next call joins it, so serving the waiters has
    // to skip the null and go on.
    DownloadUtil::Instance().DownloadImage(server.Url("/a.png"), nullptr, false);
    DownloadUtil::Instance().DownloadImage(
        server.Url("/a.png"), [&](auto sprite) { got = sprite; }, false);
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    EXPECT_TRUE(DownloadUtil::Instance().downLoadingDic.empty());
    DownloadUtil::Instance().DownloadImage(server.Url("/a.png"), nullptr, false);
    ASSERT_TRUE(Until([&] { return DownloadUtil::Instance().downLoadingDic.empty(); }));
    // One request was shared by the first two calls; the third came after they had ended and, with
    // caching off, made its own.
    EXPECT_EQ(RequestsFor("/a.png"), 2u);
}

// A waiter that asks again for its address from inside its callback is answered from the cache at once.
TEST_F(DownloadUtilTest, AWaiterAskingAgainInsideItsCallbackIsServedFromTheCache) {
    int inner = 0;
    DownloadUtil::Instance().DownloadImage(
        server.Url("/a.png"),
        [&](auto) {
            // This runs while the waiters are being served. The sprite must be in the cache by
            // then, or the inner call would start a second download or join an entry that is about
            // to be removed.
            DownloadUtil::Instance().DownloadImage(
                server.Url("/a.png"), [&](auto) { ++inner; }, true);
        },
        true);
    ASSERT_TRUE(Until([&] { return inner == 1; }));
    EXPECT_EQ(RequestsFor("/a.png"), 1u);
}

}  // namespace
}  // namespace server_test
