/*
 * Drives a video component from start to end inside a booted program and counts how often its end
 * action runs. The fixture creates the object, adds the component and hands Init a lambda that
 * raises a counter; each test then calls Play or inspects the player. The end action must run once
 * and the object must go with it, whether the video finishes or an error stops it.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "services/audio/VideoPlayerComponent.h"
#include "services/camera/CameraMgr.h"
#include "tests/support/ProgramHarness.h"

namespace {

support::ProgramOptions WithVideo() {
    support::ProgramOptions options;
    // The content is never a real video: the length comes from the JSON file beside it, named
    // after the video plus ".video.json".
    options.assetFiles["video/intro.mp4"] = "not really a video";
    options.assetFiles["video/intro.mp4.video.json"] = R"({"length": 1.6})";
    return options;
}

class VideoPlayerComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is booted and stepped before Init, because Init is given the main camera
        // held by CameraMgr.
        program.Boot();
        program.StepFrames(2);
        go = engine::GameObject::Create("Video");
        video = go->AddComponent<VideoPlayerComponent>();
        video->Init(CameraMgr::Instance().mainCamera.Get(), [this] { ++ends; });
    }
    support::ProgramHarness program{WithVideo()};
    engine::Ref<engine::GameObject> go;
    // A raw pointer, usable only while the object lives. After the end action the tests look at
    // go, which turns false on destruction, and at the counter.
    VideoPlayerComponent* video = nullptr;
    int ends = 0;
};

TEST_F(VideoPlayerComponentTest, InitRecordsTheSettingsOfAFarPlaneVideo) {
    engine::VideoPlayer* player = video->videoPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->source, engine::VideoSource::Url);
    EXPECT_FALSE(player->playOnAwake);
    EXPECT_FALSE(player->waitForFirstFrame);
    EXPECT_FALSE(player->isLooping);
    EXPECT_FLOAT_EQ(player->playbackSpeed, 1.6f);
    EXPECT_EQ(player->renderMode, engine::VideoRenderMode::CameraFarPlane);
    EXPECT_EQ(player->targetCamera.Get(), CameraMgr::Instance().mainCamera.Get());
    EXPECT_EQ(player->aspectRatio, engine::VideoAspectRatio::FitInside);
    EXPECT_EQ(player->audioOutputMode, engine::VideoAudioOutputMode::None);
}

TEST_F(VideoPlayerComponentTest, EndsAfterItsLengthAndDestroysItsObject) {
    video->Play("intro.mp4");
    EXPECT_TRUE(video->videoPlayer->url.ends_with("/video/intro.mp4"));
    program.StepSeconds(0.7);  // 1.6 s of video at 1.6 times speed lasts one second
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(go);
    EXPECT_TRUE(video->videoPlayer->isPlaying());
    // 0.7 s plus 0.5 s passes the one-second mark, so the end falls inside this step.
    program.StepSeconds(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(go);
    program.StepSeconds(0.5);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerComponentTest, AnErrorIsLoggedAndStillRunsTheEndAction) {
    // No asset has this name. The error is reported within Play itself, since the checks follow
    // without a frame in between.
    video->Play("missing.mp4");
    EXPECT_TRUE(program.Logged("[VideoPlayerComponent]Error:"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(go);
    program.StepFrames(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerComponentTest, AnErrorRaisedWhilePlayingEndsItOnce) {
    video->Play("intro.mp4");
    program.StepFrames(3);
    ASSERT_TRUE(video->videoPlayer->isPlaying());
    video->videoPlayer->RaiseError("decoder lost");
    EXPECT_TRUE(program.Logged("[VideoPlayerComponent]Error:decoder lost"));
    EXPECT_EQ(ends, 1);
    program.StepSeconds(2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
