/*
 * Checks that the version manager takes its app facts from shared static values, splits the
 * version text into parts and reads single parts as numbers. The parser fills those static values
 * from JSON, and Init or InitVersion copies them, so they must be set before either is called. The
 * values outlive a test, so each test sets the ones it checks.
 */
#include <gtest/gtest.h>

#include "services/version/AppInfoConst.h"
#include "services/version/AppInfoParser.h"
#include "services/version/VersionMgr.h"

namespace {

using Parts = std::vector<std::string>;

TEST(VersionMgr, InitCopiesTheFactsAndSplitsTheVersion) {
    AppInfoParser::ParseAppInfo(R"({"AppName":"glimwick","ChannelType":1,"ChannelName":"gp","IsRelease":true,
                                    "AppVersion":"1.2.3","BundleVersionCode":7})");
    // The channel's set-up replaces the resource's channel type before the managers start.
    AppInfoConst::ChannelType = ChannelType::NetRelease;

    VersionMgr mgr;
    // Init runs after the channel type was replaced, and the manager reports the replacement, so
    // it reads the shared values and not the JSON.
    mgr.Init();
    EXPECT_EQ(mgr.AppName(), "glimwick");
    EXPECT_EQ(mgr.ChannelType(), ChannelType::NetRelease);
    EXPECT_EQ(mgr.ChannelName(), "gp");
    EXPECT_TRUE(mgr.IsRelease());
    EXPECT_EQ(mgr.AppVersion(), "1.2.3");
    EXPECT_EQ(mgr.BundleVersionCode(), 7);
    EXPECT_EQ(mgr.AppVersions(), (Parts{"1", "2", "3"}));
    EXPECT_EQ(VersionMgr::GetSmallVersion(mgr.AppVersions()), 3);
    EXPECT_EQ(VersionMgr::GetVersionJoinText(mgr.AppVersions()), "1.2.3");
}

TEST(VersionMgr, PartFunctions) {
    const Parts parts{"10", "0", "3b"};
    EXPECT_EQ(VersionMgr::GetMainVersion(parts), 10);
    EXPECT_EQ(VersionMgr::GetSubVersion(parts), 0);
    EXPECT_EQ(VersionMgr::GetSmallVersion(parts), 0);  // not an integer
    const Parts lenient{" 1", "+2", "-3"};             // the standard integer forms
    EXPECT_EQ(VersionMgr::GetMainVersion(lenient), 1);
    EXPECT_EQ(VersionMgr::GetSubVersion(lenient), 2);
    EXPECT_EQ(VersionMgr::GetSmallVersion(lenient), -3);
    // A part has to be an integer as a whole: "1.5" gives 0, not 1.
    EXPECT_EQ(VersionMgr::GetMainVersion(Parts{"x", "1.5", ""}), 0);
    EXPECT_EQ(VersionMgr::GetSubVersion(Parts{"x", "1.5", ""}), 0);
    EXPECT_EQ(VersionMgr::GetSmallVersion(Parts{"x", "1.5", ""}), 0);
    // Fewer than three parts: the missing ones read as 0.
    EXPECT_EQ(VersionMgr::GetSmallVersion(Parts{"1", "2"}), 0);
    EXPECT_EQ(VersionMgr::GetMainVersion(Parts{}), 0);
    EXPECT_EQ(VersionMgr::GetVersionJoinText(Parts{}), "");
    // An empty part keeps its place between the dots.
    EXPECT_EQ(VersionMgr::GetVersionJoinText(Parts{"1", "", "3"}), "1..3");
}

TEST(VersionMgr, AnEmptyVersionIsOneEmptyPart) {
    AppInfoConst::AppVersion = "";
    VersionMgr mgr;
    // Only the version is set up here. The list still has one entry, so callers cannot take an
    // empty list as the sign of a missing version.
    mgr.InitVersion();
    EXPECT_EQ(mgr.AppVersions(), (Parts{""}));
}

}  // namespace
