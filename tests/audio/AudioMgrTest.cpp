/*
 * Drives the audio manager inside a booted program and judges it by the engine's record of started
 * clips and by the state of its sources. Music and single effects have one source each, while
 * overlapping effects take sources from a growing pool. The on and off switches are kept in the
 * preferences and so outlast a restart. Vibration, which has its own switch and its own records,
 * is checked at the end.
 */
#include <gtest/gtest.h>

#include "framework/app/AppUtil.h"
#include "framework/app/GameMgr.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Time.h"
#include "platform/native/Haptics.h"
#include "platform/toolkit/GRoot.h"
#include "services/audio/AudioMgr.h"
#include "services/audio/VibrationHelper.h"
#include "services/prefs/PrefsUtil.h"
#include "tests/support/ProgramHarness.h"

namespace {

class AudioMgrTest : public ::testing::Test {
protected:
    // Start-up may play sounds of its own, so the log is cleared after two frames and each test
    // counts from zero.
    void SetUp() override {
        program.Boot();
        program.StepFrames(2);
        engine::AudioLog::Clear();
    }
    // Asks for the instance at each call instead of keeping a pointer, which matters in the test
    // that restarts the game.
    AudioMgr& Mgr() { return *AudioMgr::Instance(); }
    // Counts how often a clip was started since the last Clear, not whether it is still sounding.
    size_t PlaysOf(const std::string& clip) const {
        size_t n = 0;
        for (const auto& play : engine::AudioLog::Plays())
            n += play.clip == clip ? 1 : 0;
        return n;
    }
    support::ProgramHarness program;
};

TEST_F(AudioMgrTest, SetUpMakesListenerSourcesAndPool) {
    engine::GameObject* go = Mgr().gameObject();
    EXPECT_NE(go->GetComponent<engine::AudioListener>(), nullptr);
    ASSERT_NE(Mgr().BgmSource(), nullptr);
    EXPECT_TRUE(Mgr().BgmSource()->loop);
    EXPECT_FALSE(Mgr().EffectSource()->loop);
    EXPECT_FALSE(Mgr().BgmSource()->playOnAwake);
    EXPECT_NE(go->transform()->Find("DynamicAudioSource"), nullptr);
    EXPECT_TRUE(Mgr().IsOpenBGM());
    EXPECT_TRUE(Mgr().IsOpenEffect());
    EXPECT_FLOAT_EQ(toolkit::GRoot::inst()->soundVolume, 1.0f);
}

TEST_F(AudioMgrTest, EffectsOffPlayNothingAndMissedEffectsStaySilent) {
    Mgr().SetIsOpenEffect(false);
    Mgr().PlayOnceEffect("prize_popup", false);
    Mgr().PlayFullOnceEffect("prize_popup");
    Mgr().PlayDynamicEffect("prize_popup", 0);
    Mgr().PlayUIAudio();
    EXPECT_TRUE(engine::AudioLog::Plays().empty());
    EXPECT_TRUE(Mgr().DynamicEffectSources().empty());
    // Effects requested while the switch was off are dropped, not queued, so switching it on and
    // stepping a frame must bring no late play.
    Mgr().SetIsOpenEffect(true);
    program.StepFrames(1);
    EXPECT_TRUE(engine::AudioLog::Plays().empty());
}

TEST_F(AudioMgrTest, MusicOffThenOnStartsTheTuneAndTheSameTuneIsNotRestarted) {
    Mgr().SetIsOpenBGM(false);
    Mgr().PlayBGM("bgm_MainScene");
    EXPECT_EQ(PlaysOf("bgm_MainScene"), 0u);
    // The tune is remembered although nothing sounds, which is what lets the switch below start it
    // without another PlayBGM.
    ASSERT_NE(Mgr().BgmSource()->clip, nullptr);
    Mgr().SetIsOpenBGM(true);
    EXPECT_EQ(PlaysOf("bgm_MainScene"), 1u);
    EXPECT_TRUE(Mgr().BgmSource()->isPlaying());
    program.StepSeconds(1);
    const int32_t at = Mgr().BgmSource()->timeSamples();
    EXPECT_GT(at, 0);
    // Asking for the tune that is already playing must not add a second start.
    Mgr().PlayBGM("bgm_MainScene");
    EXPECT_EQ(PlaysOf("bgm_MainScene"), 1u);
    Mgr().SetIsOpenBGM(false);
    EXPECT_FALSE(Mgr().BgmSource()->isPlaying());
    Mgr().PlayBGM("bgm_MainScene");
    EXPECT_EQ(PlaysOf("bgm_MainScene"), 1u);
    Mgr().StopBGM();
    EXPECT_EQ(Mgr().BgmSource()->clip, nullptr);
    // An unknown tune leaves the source without a clip.
    Mgr().PlayBGM("no_such_tune");
    EXPECT_EQ(Mgr().BgmSource()->clip, nullptr);
}

TEST_F(AudioMgrTest, OverlappingEffectsGrowThePoolAndAnEndedSourceIsReused) {
    for (int i = 0; i < 3; ++i)
        Mgr().PlayDynamicEffect("prize_popup", 0);
    // A copy of the three sources, kept to recognise the reused one after later calls.
    auto pool = Mgr().DynamicEffectSources();
    ASSERT_EQ(pool.size(), 3u);
    program.StepSeconds(1.5);  // the clip is 1.2 s long
    Mgr().PlayDynamicEffect("prize_popup", 0.25f);
    ASSERT_EQ(Mgr().DynamicEffectSources().size(), 3u);
    const auto& last = engine::AudioLog::Plays().back();
    // All three have ended after 1.5 s, and the first one in the pool is taken again.
    EXPECT_EQ(last.sourceId, pool[0]->GetInstanceID());
    // The delay shows up as a start time 0.25 s ahead of now, measured on the unscaled clock.
    EXPECT_NEAR(last.at - engine::Time::UnscaledTimeAsDouble(), 0.25, 1e-6);
    // A missing clip still takes a new source when all are busy, which stays idle.
    Mgr().PlayDynamicEffect("prize_popup", 0);
    // Together with the reused first source, these two plays make all three busy, so the next
    // request must add a fourth.
    Mgr().PlayDynamicEffect("prize_popup", 0);
    Mgr().PlayDynamicEffect("missing_clip", 0);
    EXPECT_EQ(Mgr().DynamicEffectSources().size(), 4u);
    EXPECT_FALSE(Mgr().DynamicEffectSources()[3]->isPlaying());
}

TEST_F(AudioMgrTest, AdPauseSilencesOnlyMusicAndSingleEffects) {
    Mgr().PlayBGM("bgm_MainScene");
    Mgr().PlayDynamicEffect("prize_popup", 0);
    Mgr().SetBgmVolume(0.4f);
    Mgr().SetEffectVolume(0.7f);
    // The first argument is the time scale and the second the volume for music and single effects;
    // pooled sources keep their own volume of 1.
    AudioMgr::SetEngineTimeAndSoundVolume(0, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Mgr().BgmVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Mgr().EffectVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Mgr().DynamicEffectSources()[0]->volume, 1.0f);
    program.StepSeconds(0.5);
    EXPECT_TRUE(Mgr().DynamicEffectSources()[0]->isPlaying());  // sound runs on real time
    // Only 0.5 s of the 1.2 s clip has passed, so the first source is still busy and a second one
    // is needed.
    Mgr().PlayDynamicEffect("prize_popup", 0);
    EXPECT_EQ(Mgr().DynamicEffectSources().size(), 2u);
    AudioMgr::SetEngineTimeAndSoundVolume(1, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // Resuming sets the volume passed in; the earlier 0.4 and 0.7 do not come back.
    EXPECT_FLOAT_EQ(Mgr().BgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Mgr().EffectVolume(), 1.0f);
}

TEST_F(AudioMgrTest, SingleEffectsCutEachOtherButFullOnceWaits) {
    Mgr().PlayOnceEffect("prize_popup", true);
    EXPECT_TRUE(Mgr().EffectSource()->loop);
    // Gives way to the looping effect on the shared source, whereas PlayUIAudio below replaces the
    // clip and also clears the loop flag.
    Mgr().PlayFullOnceEffect("ui_ButtonDefault");
    EXPECT_EQ(Mgr().EffectSource()->clip->name(), "prize_popup");
    Mgr().PlayUIAudio();
    EXPECT_EQ(Mgr().EffectSource()->clip->name(), "ui_ButtonDefault");
    EXPECT_FALSE(Mgr().EffectSource()->loop);
    Mgr().PauseOnceEffect();
    EXPECT_FALSE(Mgr().EffectSource()->isPlaying());
    Mgr().ContinuousOnceEffect();
    EXPECT_TRUE(Mgr().EffectSource()->isPlaying());
    Mgr().StopOnceEffect();
    EXPECT_EQ(Mgr().EffectSource()->clip, nullptr);
    engine::AudioSource* extra = Mgr().NewAudioSource();
    // A source that has not been played yet is idle, so the second request hands out the same one
    // again.
    EXPECT_EQ(Mgr().NewAudioSource(), extra);
    Mgr().PlayOnceEffect(extra, "prize_popup", false);
    EXPECT_EQ(engine::AudioLog::Plays().back().sourceId, extra->GetInstanceID());
}

TEST_F(AudioMgrTest, DefaultButtonSoundFallsBackToTheDefaultName) {
    Mgr().InitDefaultButtonSound("");
    EXPECT_EQ(toolkit::UIConfig::buttonSound, "Audio/ui_ButtonDefault");
    Mgr().InitDefaultButtonSound("no_such_sound");
    EXPECT_EQ(toolkit::UIConfig::buttonSound, "Audio/ui_ButtonDefault");
}

TEST_F(AudioMgrTest, SwitchesSurviveARestartOfTheProgram) {
    Mgr().SetIsOpenBGM(false);
    Mgr().SetIsOpenEffect(false);
    // Off is stored as 2, which keeps it distinct from the 0 that this read returns when nothing
    // is stored.
    EXPECT_EQ(PrefsUtil::ReadInt("AudioMgr_isOpenBGM", 0), 2);
    GameMgr::Instance().RestartGame();
    program.StepFrames(3);
    ASSERT_NE(AudioMgr::Instance(), nullptr);
    EXPECT_FALSE(Mgr().IsOpenBGM());
    EXPECT_FALSE(Mgr().IsOpenEffect());
    // The toolkit's sound volume follows the effects switch: 1 when on, 0 when off.
    EXPECT_FLOAT_EQ(toolkit::GRoot::inst()->soundVolume, 0.0f);
}

TEST_F(AudioMgrTest, VibrationIsOffAtStartAndRecordsOnlyWhenOn) {
    EXPECT_FALSE(VibrationHelper::IsOpenVibration());
    VibrationHelper::Vibrate();
    VibrationHelper::Haptic(native::HapticTypes::Success);
    EXPECT_TRUE(native::Haptics::Played().empty());
    VibrationHelper::SetIsOpenVibration(true);
    EXPECT_EQ(PrefsUtil::ReadInt("Common_isOpenVibration", 0), 1);
    VibrationHelper::Vibrate();
    VibrationHelper::Haptic(native::HapticTypes::HeavyImpact);
    // Two entries mean that the calls made while vibration was off left no trace, not even after
    // it was switched on.
    ASSERT_EQ(native::Haptics::Played().size(), 2u);
    EXPECT_TRUE(native::Haptics::Played()[0].plain);
    EXPECT_FALSE(native::Haptics::Played()[1].plain);
    EXPECT_EQ(native::Haptics::Played()[1].kind, native::HapticTypes::HeavyImpact);
    AppUtil::Vibrate();
    AppUtil::Vibrate();
    // AppUtil counts on the engine's handheld counter, separate from the haptics record, so the
    // earlier helper calls add nothing here.
    EXPECT_EQ(engine::Handheld::vibrations, 2);
}

}  // namespace
