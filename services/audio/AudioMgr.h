#pragma once
// The sound manager: one looping music source, one single-effect source, an extra source on request and a pool of
// sources for overlapping effects under "DynamicAudioSource", which grows to the most effects ever heard at once
// and never shrinks. The music and effects switches live in the key-value store. Clips are found by name under
// "Audio/": the permanent set first, else the current scene's loader; a source already holding a clip of that
// name reuses it. A clip that cannot be found makes the request silent.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"

class AudioMgr : public BaseMonoMgr<AudioMgr> {
public:
    static inline const std::string ResourceDir = "Audio/";

    // Hooks the permanent clips into the resource manager's start-up steps.
    void New() override;
    void Init() override;
    void InitAudioMode();
    // Takes the permanent set's clips from the resource manager's cache.
    void InitPermanentAudioClip();
    // Makes "Audio/" + btnSound (an empty name means "ui_ButtonDefault") the toolkit's default click sound.
    void InitDefaultButtonSound(const std::string& btnSound);

    bool IsOpenBGM() const { return isOpenBGM; }
    void SetIsOpenBGM(bool value);
    bool IsOpenEffect() const { return isOpenEffect; }
    void SetIsOpenEffect(bool value);
    float BgmVolume() const;
    void SetBgmVolume(float value);
    float EffectVolume() const;
    void SetEffectVolume(float value);
    // The engine's time scale and the volume of the music and single-effect sources (the pool keeps its own).
    static void SetEngineTimeAndSoundVolume(int32_t timeScale, float volume);

    void PlayBGM(const std::string& audioName);
    void StopBGM();

    void PlayOnceEffect(const std::string& audioName, bool isLoop);
    void PlayFullOnceEffect(const std::string& audioName);
    void StopOnceEffect();
    void PauseOnceEffect();
    void ContinuousOnceEffect();
    void PlayOnceEffect(engine::AudioSource* source, const std::string& audioName, bool isLoop);
    void PlayFullOnceEffect(engine::AudioSource* source, const std::string& audioName);
    void StopOnceEffect(engine::AudioSource* source);
    engine::AudioSource* NewAudioSource();
    void PlayUIAudio();

    void PlayDynamicEffect(const std::string& audioName, float delay);
    void PlayPlayGameAudio(const std::string& audioName, float delay);

    engine::AudioSource* BgmSource() const { return m_bgmSource.Get(); }
    engine::AudioSource* EffectSource() const { return m_effectSource.Get(); }
    std::vector<engine::AudioSource*> DynamicEffectSources() const;

private:
    // The clip of that name for `source`: its own when the names match, else looked up.
    std::shared_ptr<const engine::AudioClip> GetClip(const engine::AudioSource* source,
                                                     const std::string& audioName) const;
    std::shared_ptr<const engine::AudioClip> FindClip(const std::string& audioName) const;
    static engine::AudioSource* AddSource(engine::GameObject* go, bool loop);

    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> audioClipCacheDict;
    engine::Ref<engine::AudioSource> m_bgmSource;
    engine::Ref<engine::AudioSource> m_effectSource;
    engine::Ref<engine::AudioSource> newSource;
    engine::Ref<engine::GameObject> dynamicEffectSourcesGo;
    std::vector<engine::Ref<engine::AudioSource>> dynamicEffectSources;
    bool isOpenBGM = true;
    bool isOpenEffect = true;
};
