// The development server's login over both transports: new and known players, counts, caches by hash, inline and
// downloaded settings, scripted answers.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>
#include <filesystem>

#include "services/codec/ZlibHelper.h"
#include "tests/devserver/DevClient.h"

namespace {

using devserver::DevServer;
using devserver::Transport;
using devtest::DevClient;
using devtest::LoginRequest;

// Drives a development server through logins sent by a DevClient and compares the JSON replies
// with what the server's own accessors report. The tests build their own servers, each with its
// client after it, so the client is destroyed first. Settings arrive either packed inside the
// reply or from an address, which the small HTTP helper here fetches. Scripted answers are queued
// before the requests that use them up, and once a queue is empty the normal answer returns.
std::string HttpGet(const std::string& host, const std::string& target, int* status) {
    namespace http = boost::beast::http;
    // Every network call below is the blocking form, so the context is never run. No error code is
    // passed, so a failed connect, write or read throws and fails the test.
    boost::asio::io_context context;
    boost::beast::tcp_stream stream(context);
    boost::asio::ip::tcp::resolver resolver(context);
    stream.connect(resolver.resolve("127.0.0.1", host.substr(host.find(':') + 1)));
    // The 11 is Beast's notation for HTTP/1.1, a version that requires the Host field set next.
    http::request<http::string_body> request(http::verb::get, target, 11);
    request.set(http::field::host, host);
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    *status = response.result_int();
    return response.body();
}

TEST(DevServerLogin, NewPlayerThenKnownPlayerOverWss) {
    DevServer server({.transport = Transport::Wss});
    // A fixed clock lets the reply's time be compared exactly and the day step below be computed.
    server.SetNow(1'700'000'000);
    DevClient client(server);
    const Json first = client.Ask("C2S_reg_login", LoginRequest());
    ASSERT_EQ(first["type"], "S2C_reg_login");
    EXPECT_FALSE(first.contains("err"));
    // A reference into first, which has to stay alive because the second login still reads its
    // hashes.
    const Json& data = first["data"];
    const std::string uid = data["uid"];
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(data["login_cnt"], 1);
    EXPECT_EQ(data["login_days"], 1);
    EXPECT_EQ(data["now"], 1'700'000'000);
    EXPECT_TRUE(data["basic"].is_object());
    EXPECT_TRUE(data["personal"].is_object());
    // Null until the player has stored preferences for the first time.
    EXPECT_TRUE(data["preferences"].is_null());
    EXPECT_TRUE(data["conf"]["ads"].is_object());
    EXPECT_TRUE(data["conf"]["client"]["ad_limit"].is_object());
    // Only the parts asked for, so that presence tests on the text read true.
    EXPECT_TRUE(data["extra_fields"].contains("invite"));
    EXPECT_TRUE(data["extra_fields"].contains("invite_wakeup"));
    EXPECT_FALSE(data["extra_fields"].contains("basic"));
    EXPECT_EQ(data["extra_fields"]["invite"]["code"], data["invite_code"]);
    const Json& settings = data["game_settings_info"];
    EXPECT_EQ(settings["hash"], server.Settings().Hash());
    // The text is compared after unpacking, so the test covers the content and not just the hash.
    EXPECT_EQ(ZlibHelper::DecompressString(settings["zip"].get<std::string>()), server.Settings().Json());
    // Settings sent inline must not come with an address as well; a null and an empty text both
    // count as none.
    EXPECT_TRUE(data["game_settings_url"].is_null() || data["game_settings_url"] == "");

    // A known player with current caches: same uid, counted again, no conf and no settings text.
    server.SetNow(1'700'000'000 + 86400);
    // Sending back both hashes tells the server that the caches are current. The clock has moved
    // 86400 seconds, one day, so login_days rises to 2 along with login_cnt.
    const Json second = client.Ask("C2S_reg_login", LoginRequest(uid, data["conf_hash"], settings["hash"]))["data"];
    EXPECT_EQ(second["uid"], uid);
    EXPECT_EQ(second["login_cnt"], 2);
    EXPECT_EQ(second["login_days"], 2);
    EXPECT_TRUE(second["conf"].is_null());
    // The hash is still sent although conf itself is left out.
    EXPECT_EQ(second["conf_hash"], data["conf_hash"]);
    EXPECT_EQ(second["game_settings_info"]["zip"], "");

    // An unknown uid is a new player.
    EXPECT_NE(client.Ask("C2S_reg_login", LoginRequest("nobody"))["data"]["uid"], uid);
}

TEST(DevServerLogin, PlainLinkGetsAnAddressServingThePackedDocument) {
    DevServer server({.transport = Transport::Ws});
    DevClient client(server);
    const Json reply = client.Ask("C2S_reg_login", LoginRequest("", Json(), Json(), false));
    ASSERT_EQ(reply["type"], "S2C_reg_login");
    const std::string url = reply["data"]["game_settings_url"];
    EXPECT_EQ(url, server.SettingsUrl());
    EXPECT_TRUE(reply["data"]["game_settings_info"].is_null());
    const std::string target = url.substr(url.find('/', std::string("http://").size()));

    // Each download uses up one scripted answer in order: the first gets a 503, the second a 200
    // whose body is "error", the third the real document. The second case shows that the status
    // alone doesn't prove a good download.
    server.ScriptDownload(devserver::DownloadAnswer::Fail);
    server.ScriptDownload(devserver::DownloadAnswer::ErrorPage);
    int status = 0;
    HttpGet(server.HttpHost(), target, &status);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(HttpGet(server.HttpHost(), target, &status), "error");
    EXPECT_EQ(status, 200);
    // The body is compared with the packed form, since the download isn't unpacked on the way.
    EXPECT_EQ(HttpGet(server.HttpHost(), target, &status), server.Settings().Packed());
    EXPECT_EQ(status, 200);
}

TEST(DevServerLogin, ScriptedAnswersComeOnePerLoginInOrder) {
    DevServer server({.transport = Transport::Wss});
    server.ScriptLogin({.err = "RELOGIN MUST DELAY", .must_delay = 2.1});
    server.ScriptLogin({.err = "MUST UPDATE"});
    server.ScriptLogin({.err = "BANNED"});
    // No err is set here, so this login succeeds and merely carries an update offer.
    server.ScriptLogin({.update = Json{{"must", false}, {"ver", "2.0"}, {"url", "market://x"}}});
    DevClient client(server);

    const Json delay = client.Ask("C2S_reg_login", LoginRequest());
    EXPECT_EQ(delay["err"], "RELOGIN MUST DELAY");
    EXPECT_DOUBLE_EQ(delay["data"]["must_delay"].get<double>(), 2.1);
    // A delayed login hands out no uid.
    EXPECT_FALSE(delay["data"].contains("uid"));

    const Json update = client.Ask("C2S_reg_login", LoginRequest());
    EXPECT_EQ(update["err"], "MUST UPDATE");
    // The script gave only the err text, so the update object with must set to true is added by
    // the server.
    EXPECT_EQ(update["data"]["update"]["must"], true);

    const Json refused = client.Ask("C2S_reg_login", LoginRequest());
    EXPECT_EQ(refused["err"], "BANNED");
    // Unlike the two refusals before it, this one has no data member at all.
    EXPECT_FALSE(refused.contains("data"));

    const Json offered = client.Ask("C2S_reg_login", LoginRequest());
    EXPECT_FALSE(offered.contains("err"));
    EXPECT_EQ(offered["data"]["update"]["must"], false);
    EXPECT_EQ(offered["data"]["update"]["ver"], "2.0");
    EXPECT_FALSE(offered["data"]["uid"].get<std::string>().empty());

    EXPECT_TRUE(client.Ask("C2S_reg_login", LoginRequest())["data"]["update"].is_null());
    // Four scripted logins and one normal one; refused logins are recorded too, and the link stays
    // usable after them.
    EXPECT_EQ(server.Received("C2S_reg_login").size(), 5u);
}

TEST(DevServerLogin, PlayersOutliveTheServerInItsDatabase) {
    // The process id keeps test programs running at the same time from sharing one database.
    const std::string dir = std::filesystem::temp_directory_path() / ("devserver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string database = dir + "/devserver.sqlite";
    std::string uid;
    {
        // The braces end the first server before the second opens the same file, so what the
        // second knows can only come from the database.
        DevServer server({.transport = Transport::Ws, .databasePath = database});
        DevClient client(server);
        uid = client.Ask("C2S_reg_login", LoginRequest("", Json(), Json(), false))["data"]["uid"];
        client.Ask("C2S_preferences", Json{{"isOpenBGM", false}, {"data_ver", 3}});
        client.Ask("C2S_update_credit", Json{{"change", 40}, {"from", "test"}});
    }
    {
        DevServer server({.transport = Transport::Ws, .databasePath = database});
        DevClient client(server);
        const Json data = client.Ask("C2S_reg_login", LoginRequest(uid, Json(), Json(), false))["data"];
        EXPECT_EQ(data["uid"], uid);
        // Counting continues from the stored 1 instead of starting again.
        EXPECT_EQ(data["login_cnt"], 2);
        EXPECT_EQ(data["preferences"]["isOpenBGM"], false);
        EXPECT_EQ(data["preferences"]["data_ver"], 3);
        EXPECT_EQ(data["basic"]["credit"], 40);
    }
    // Runs after both scopes have closed, so neither server is alive when its database is deleted.
    std::filesystem::remove_all(dir);
}

}  // namespace
