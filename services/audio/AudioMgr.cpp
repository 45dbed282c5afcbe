/*
 * Plays music and effects through engine audio sources that Init creates on the manager's own
 * object. A play request passes the effects or music switch, resolves its name to a clip and puts
 * that clip on a source. Music and single effects each reuse one source, so a new sound replaces
 * the old one there, whereas dynamic effects take an idle pooled source and can overlap. The two
 * switches are read from the preferences in Init and written back whenever they are set.
 */
#include "services/audio/AudioMgr.h"

#include "framework/scene/SceneMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/GRoot.h"
#include "services/prefs/PrefsUtil.h"
#include "services/res/AssetLoader.h"
#include "services/res/ResMgr.h"

namespace {

constexpr const char* kBgmKey = "AudioMgr_isOpenBGM";
constexpr const char* kEffectKey = "AudioMgr_isOpenEffect";
constexpr const char* kDefaultButtonSound = "ui_ButtonDefault";

}  // namespace

// playOnAwake is off so that a new source stays silent until a method here plays it.
engine::AudioSource* AudioMgr::AddSource(engine::GameObject* go, bool loop) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

void AudioMgr::New() {
    // The hook looks up the instance when it runs and captures no pointer, so it does nothing if
    // there is no manager by then.
    ResMgr::InitPermanentAudioClip = [] {
        if (AudioMgr* mgr = Instance())
            mgr->InitPermanentAudioClip();
    };
}

void AudioMgr::Init() {
    BaseMonoMgr<AudioMgr>::Init();
    engine::GameObject* go = gameObject();
    go->AddComponent<engine::AudioListener>();
    m_bgmSource = AddSource(go, true);
    m_effectSource = AddSource(go, false);
    dynamicEffectSourcesGo = engine::GameObject::Create("DynamicAudioSource", go);
    InitAudioMode();
}

void AudioMgr::InitAudioMode() {
    isOpenBGM = PrefsUtil::ReadBool(kBgmKey, true);
    isOpenEffect = PrefsUtil::ReadBool(kEffectKey, true);
    // The toolkit plays its own click sounds, so the effects switch reaches them through this
    // volume.
    toolkit::GRoot::inst()->soundVolume = isOpenEffect ? 1.0f : 0.0f;
}

void AudioMgr::InitPermanentAudioClip() {
    const ResMgr& res = ResMgr::Instance();
    for (const auto& [path, type] : res.GetPermanentAssets()) {
        // Keys are the full resource paths, the same form that FindClip builds from ResourceDir
        // and a name.
        if (type == UAssetType::AudioClip)
            audioClipCacheDict[path] = res.GetInCache<engine::AudioClip>(path);
    }
}

void AudioMgr::InitDefaultButtonSound(const std::string& btnSound) {
    const std::string path = ResourceDir + (btnSound.empty() ? kDefaultButtonSound : btnSound);
    // The toolkit's sound is replaced only if the clip loads; otherwise the former button sound
    // stays.
    if (ResMgr::Loader()->SyncLoadAudioClip(path))
        toolkit::UIConfig::buttonSound = path;
}

void AudioMgr::SetIsOpenBGM(bool value) {
    isOpenBGM = value;
    // Saved before the source is checked, so the choice is kept even when there is no source to
    // apply it to.
    PrefsUtil::WriteBool(kBgmKey, value);
    engine::AudioSource* source = m_bgmSource.Get();
    if (!source)
        return;
    source->SetEnabled(value);
    if (!value) {
        // Pause, unlike Stop, keeps the position, so switching music on again resumes the track. A
        // clip chosen while music was off starts here for the first time.
        source->Pause();
    } else if (source->clip && !source->isPlaying()) {
        source->Play();
    }
}

// Effects already sounding play on; the switch is tested when the next one is requested.
void AudioMgr::SetIsOpenEffect(bool value) {
    isOpenEffect = value;
    PrefsUtil::WriteBool(kEffectKey, value);
}

float AudioMgr::BgmVolume() const {
    return m_bgmSource ? m_bgmSource->volume : 0.0f;
}

void AudioMgr::SetBgmVolume(float value) {
    if (m_bgmSource)
        m_bgmSource->volume = value;
}

float AudioMgr::EffectVolume() const {
    return m_effectSource ? m_effectSource->volume : 0.0f;
}

void AudioMgr::SetEffectVolume(float value) {
    if (m_effectSource)
        m_effectSource->volume = value;
}

void AudioMgr::SetEngineTimeAndSoundVolume(int32_t timeScale, float volume) {
    // The time scale is set even when no manager exists; only the volumes need one.
    engine::Time::SetTimeScale(static_cast<float>(timeScale));
    if (AudioMgr* mgr = Instance()) {
        mgr->SetBgmVolume(volume);
        mgr->SetEffectVolume(volume);
    }
}

std::shared_ptr<const engine::AudioClip> AudioMgr::FindClip(const std::string& audioName) const {
    const std::string path = ResourceDir + audioName;
    // A null cache entry counts as a miss, so the scene's loader still gets its turn.
    if (const auto it = audioClipCacheDict.find(path); it != audioClipCacheDict.end() && it->second)
        return it->second;
    const std::shared_ptr<AssetLoader> loader = SceneMgr::Instance().GetCurrLoader();
    if (!loader)
        return nullptr;
    return loader->GetCache<engine::AudioClip>(path, UAssetType::AudioClip);
}

std::shared_ptr<const engine::AudioClip> AudioMgr::GetClip(const engine::AudioSource* source,
                                                           const std::string& audioName) const {
    // The clip's own name is compared with the bare audioName, without the "Audio/" prefix used
    // for lookups.
    if (source && source->clip && source->clip->name() == audioName)
        return source->clip;
    return FindClip(audioName);
}

void AudioMgr::PlayBGM(const std::string& audioName) {
    engine::AudioSource* source = m_bgmSource.Get();
    if (audioName.empty() || !source)
        return;
    // Asking for the current track again does not restart it, so scenes may request their music
    // freely.
    if (source->clip && source->clip->name() == audioName)
        return;
    const auto clip = FindClip(audioName);
    if (!clip)
        return;
    // The clip is set even while music is off, so that SetIsOpenBGM(true) has a track to start.
    source->clip = clip;
    if (isOpenBGM)
        source->Play();
}

void AudioMgr::StopBGM() {
    if (engine::AudioSource* source = m_bgmSource.Get()) {
        source->Stop();
        // Without this, PlayBGM would take the same name for the current track and return without
        // playing it.
        source->clip.reset();
    }
}

void AudioMgr::PlayOnceEffect(const std::string& audioName, bool isLoop) {
    PlayOnceEffect(m_effectSource.Get(), audioName, isLoop);
}

void AudioMgr::PlayFullOnceEffect(const std::string& audioName) {
    PlayFullOnceEffect(m_effectSource.Get(), audioName);
}

void AudioMgr::StopOnceEffect() {
    StopOnceEffect(m_effectSource.Get());
}

void AudioMgr::PauseOnceEffect() {
    if (engine::AudioSource* source = m_effectSource.Get())
        source->Pause();
}

void AudioMgr::ContinuousOnceEffect() {
    if (engine::AudioSource* source = m_effectSource.Get())
        source->Play();
}

void AudioMgr::PlayOnceEffect(engine::AudioSource* source, const std::string& audioName, bool isLoop) {
    if (!isOpenEffect || audioName.empty() || !source)
        return;
    // The clip is found before the source is touched, so an unknown name leaves the current sound
    // running.
    const auto clip = GetClip(source, audioName);
    if (!clip)
        return;
    if (source->loop != isLoop)
        source->loop = isLoop;
    source->clip = clip;
    source->Play();
}

void AudioMgr::PlayFullOnceEffect(engine::AudioSource* source, const std::string& audioName) {
    // A request made while the source is sounding is dropped, not queued, so the running effect
    // plays to its end.
    if (source && !source->isPlaying())
        PlayOnceEffect(source, audioName, false);
}

void AudioMgr::StopOnceEffect(engine::AudioSource* source) {
    if (!source)
        return;
    source->Stop();
    source->clip.reset();
}

engine::AudioSource* AudioMgr::NewAudioSource() {
    // Created on the first request and shared by later callers; a new one is made if the old
    // source is gone.
    if (!newSource)
        newSource = AddSource(gameObject(), false);
    return newSource.Get();
}

void AudioMgr::PlayUIAudio() {
    PlayOnceEffect(kDefaultButtonSound, false);
}

void AudioMgr::PlayDynamicEffect(const std::string& audioName, float delay) {
    if (!isOpenEffect || audioName.empty() || !dynamicEffectSourcesGo)
        return;
    engine::AudioSource* source = nullptr;
    // Takes the first idle source and skips entries whose source no longer exists. With three
    // sources, two of them busy, the third is reused; with all three busy, a fourth is added.
    for (const auto& pooled : dynamicEffectSources) {
        if (pooled && !pooled->isPlaying()) {
            source = pooled.Get();
            break;
        }
    }
    if (!source) {
        source = AddSource(dynamicEffectSourcesGo.Get(), false);
        // Joins the pool before the clip is looked up, so a failed lookup still leaves an idle
        // source for the next request.
        dynamicEffectSources.emplace_back(source);
    }
    const auto clip = GetClip(source, audioName);
    if (!clip)
        return;
    source->clip = clip;
    if (delay != 0)
        source->PlayDelayed(delay);
    else
        source->Play();
}

void AudioMgr::PlayPlayGameAudio(const std::string& audioName, float delay) {
    PlayDynamicEffect(audioName, delay);
}

std::vector<engine::AudioSource*> AudioMgr::DynamicEffectSources() const {
    std::vector<engine::AudioSource*> sources;
    for (const auto& pooled : dynamicEffectSources)
        sources.push_back(pooled.Get());
    return sources;
}
