#include "platform/engine/ResourceStore.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/ObjectTemplate.h"

namespace engine {
namespace {

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return contents;
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint32_t LittleEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16) |
           (uint32_t(uint8_t(b[at + 3])) << 24);
}

uint16_t LittleEndian16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

void LogUnreadable(const std::string& file, const std::string& why) {
    Debug::LogError("[Resources]Unreadable resource file " + file + ": " + why);
}

std::optional<nlohmann::json> ReadJsonObject(const std::string& file) {
    const auto text = ReadFile(file);
    if (!text) {
        LogUnreadable(file, "cannot read");
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        LogUnreadable(file, "not a JSON object");
        return std::nullopt;
    }
    return json;
}

// The "clips" of a controller description: [{"name": text, "length": seconds >= 0}]; absent: none. Anything else
// is logged and gives nullopt.
std::optional<std::vector<std::shared_ptr<const AnimationClip>>> ReadControllerClips(const std::string& file,
                                                                                     const nlohmann::json& json) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    const auto member = json.find("clips");
    if (member == json.end())
        return clips;
    if (!member->is_array()) {
        LogUnreadable(file, "\"clips\" is not a list");
        return std::nullopt;
    }
    for (const auto& entry : *member) {
        const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                        entry.contains("length") && entry["length"].is_number() && entry["length"].get<double>() >= 0;
        if (!ok) {
            LogUnreadable(file, "a clip needs a \"name\" and a \"length\" of 0 or more");
            return std::nullopt;
        }
        auto clip = std::make_shared<AnimationClip>();
        clip->name = entry["name"].get<std::string>();
        clip->length = entry["length"].get<float>();
        clips.push_back(std::move(clip));
    }
    return clips;
}

// A JSON member that must be a number when present; nullopt when present with another kind.
template <typename T>
std::optional<T> Number(const nlohmann::json& json, const char* member, T fallback) {
    const auto it = json.find(member);
    if (it == json.end())
        return fallback;
    if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer())
            return std::nullopt;
        const auto wide = it->get<int64_t>();
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(wide);
    } else {
        if (!it->is_number())
            return std::nullopt;
        return it->get<T>();
    }
}

std::shared_ptr<const Sprite> SpriteFromSidecar(const std::string& name, const std::string& file,
                                                const std::string& folder) {
    const auto json = ReadJsonObject(file);
    if (!json)
        return nullptr;
    const auto width = Number<int32_t>(*json, "width", -1);
    const auto height = Number<int32_t>(*json, "height", -1);
    const auto ppu = Number<float>(*json, "pixelsPerUnit", 100.0f);
    if (!width || !height || !ppu || *width < 0 || *height < 0 || !(*ppu > 0.0f)) {
        LogUnreadable(file, "a sprite needs a non-negative \"width\" and \"height\" and a positive \"pixelsPerUnit\"");
        return nullptr;
    }
    std::string texture;
    if (const auto it = json->find("texture"); it != json->end() && it->is_string()) {
        texture = folder + "/" + it->get<std::string>();
    }
    return std::make_shared<Sprite>(name, *width, *height, *ppu, texture);
}

std::shared_ptr<const Sprite> SpriteFromPng(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header(24, '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) ||
        header.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || header.compare(12, 4, "IHDR") != 0) {
        LogUnreadable(file, "not a PNG image");
        return nullptr;
    }
    const uint32_t width = BigEndian32(header, 16);
    const uint32_t height = BigEndian32(header, 20);
    if (width > INT32_MAX || height > INT32_MAX) {
        LogUnreadable(file, "image size out of range");
        return nullptr;
    }
    return std::make_shared<Sprite>(name, int32_t(width), int32_t(height), 100.0f, file);
}

std::shared_ptr<const AudioClip> ClipFromSidecar(const std::string& name, const std::string& file,
                                                 const std::string& audioFile) {
    const auto json = ReadJsonObject(file);
    if (!json)
        return nullptr;
    const auto length = Number<float>(*json, "length", -1.0f);
    const auto frequency = Number<int32_t>(*json, "frequency", 44100);
    const auto channels = Number<int32_t>(*json, "channels", 2);
    if (!length || !frequency || !channels || *length < 0.0f || *frequency <= 0 || *channels <= 0) {
        LogUnreadable(file, "a clip needs a non-negative \"length\" and a positive \"frequency\" and \"channels\"");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, *length, *frequency, *channels, audioFile);
}

std::shared_ptr<const AudioClip> ClipFromWav(const std::string& name, const std::string& file) {
    const auto bytes = ReadFile(file);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) {
        LogUnreadable(file, "not a WAV file");
        return nullptr;
    }
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byteRate = 0;
    std::optional<uint32_t> dataSize;
    for (size_t at = 12; at + 8 <= bytes->size();) {
        const std::string id = bytes->substr(at, 4);
        const uint32_t size = LittleEndian32(*bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes->size()) {
            channels = LittleEndian16(*bytes, body + 2);
            rate = LittleEndian32(*bytes, body + 4);
            byteRate = LittleEndian32(*bytes, body + 8);
        } else if (id == "data") {
            // A streamed file may leave the size unwritten or too large; count what is there.
            dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, bytes->size() - body));
            break;
        }
        at = body + size + (size & 1);
    }
    if (!dataSize || channels == 0 || rate == 0 || byteRate == 0 || rate > INT32_MAX) {
        LogUnreadable(file, "missing or empty format or data chunk");
        return nullptr;
    }
    const float length = static_cast<float>(static_cast<double>(*dataSize) / byteRate);
    return std::make_shared<AudioClip>(name, length, int32_t(rate), int32_t(channels), file);
}

std::string CacheKey(const std::string& path, AssetKind kind) {
    return std::to_string(static_cast<int32_t>(kind)) + ":" + path;
}

}  // namespace

ResourceStore::ResourceStore(std::string assetsRoot, std::string generatedRoot)
    : root_(std::move(assetsRoot)), generatedRoot_(std::move(generatedRoot)) {
    for (std::string* root : {&root_, &generatedRoot_}) {
        while (root->size() > 1 && root->back() == '/')
            root->pop_back();
    }
}

bool ResourceStore::IsSafePath(const std::string& path) {
    bool safe = !path.empty() && path.front() != '/' && path.find('\0') == std::string::npos;
    for (size_t start = 0; safe && start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            safe = false;
        start = end + 1;
    }
    if (!safe)
        Debug::LogError("[Resources]Refused a resource path outside the resources root: " + path);
    return safe;
}

std::optional<std::string> ResourceStore::FindFile(const std::string& path,
                                                   const std::vector<const char*>& extensions) const {
    for (const std::string* root : {&root_, &generatedRoot_}) {
        if (root == &generatedRoot_ && root->empty())
            continue;
        for (const char* extension : extensions) {
            std::string file = *root + "/" + path + extension;
            if (IsFile(file))
                return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const Asset> ResourceStore::Read(const std::string& path, AssetKind kind) const {
    const std::string name = NameOf(path);
    switch (kind) {
        case AssetKind::Text: {
            const auto file = FindFile(path, {".txt", ".json", ".bytes", ".xml"});
            if (!file)
                return nullptr;
            auto contents = ReadFile(*file);
            if (!contents) {
                LogUnreadable(*file, "cannot read");
                return nullptr;
            }
            return std::make_shared<TextAsset>(name, std::move(*contents));
        }
        case AssetKind::Template: {
            const auto file = FindFile(path, {".prefab.json"});
            if (!file)
                return nullptr;
            auto json = ReadJsonObject(*file);
            if (!json)
                return nullptr;
            try {
                auto built = BuildTemplate(*json);
                return std::make_shared<TemplateAsset>(name, std::move(*json), std::move(built));
            } catch (const std::exception& e) {
                Debug::LogError("[Resources]Malformed template " + path + ": " + e.what());
                return nullptr;
            }
        }
        case AssetKind::Sprite: {
            if (const auto sidecar = FindFile(path, {".sprite.json"})) {
                const std::string folder = sidecar->substr(0, sidecar->rfind('/'));
                return SpriteFromSidecar(name, *sidecar, folder);
            }
            if (const auto png = FindFile(path, {".png"}))
                return SpriteFromPng(name, *png);
            return nullptr;
        }
        case AssetKind::AudioClip: {
            const auto audio = FindFile(path, {".wav", ".ogg", ".mp3"});
            if (const auto sidecar = FindFile(path, {".audio.json"})) {
                return ClipFromSidecar(name, *sidecar, audio.value_or(""));
            }
            if (!audio)
                return nullptr;
            if (audio->ends_with(".wav"))
                return ClipFromWav(name, *audio);
            return std::make_shared<AudioClip>(name, 0.0f, 44100, 2, *audio);
        }
        default:
            return ReadOther(path, kind);
    }
}

std::shared_ptr<const Asset> ResourceStore::ReadOther(const std::string& path, AssetKind kind) const {
    const std::string name = NameOf(path);
    const auto text = [](const nlohmann::json& json, const char* member, const std::string& fallback) {
        const auto it = json.find(member);
        return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    switch (kind) {
        case AssetKind::Texture: {
            if (const auto sidecar = FindFile(path, {".texture.json"})) {
                const auto json = ReadJsonObject(*sidecar);
                if (!json)
                    return nullptr;
                const auto width = Number<int32_t>(*json, "width", -1);
                const auto height = Number<int32_t>(*json, "height", -1);
                const std::string textureKind = text(*json, "kind", "Texture2D");
                if (!width || !height || *width < 0 || *height < 0 ||
                    (textureKind != "Texture2D" && textureKind != "RenderTexture")) {
                    LogUnreadable(*sidecar,
                                  "a texture needs a non-negative \"width\" and \"height\" and a known \"kind\"");
                    return nullptr;
                }
                if (textureKind == "RenderTexture")
                    return std::make_shared<RenderTexture>(name, *width, *height);
                return std::make_shared<Texture2D>(name, *width, *height);
            }
            if (const auto png = FindFile(path, {".png"})) {
                const auto sprite = SpriteFromPng(name, *png);
                if (!sprite)
                    return nullptr;
                return std::make_shared<Texture2D>(name, sprite->width(), sprite->height());
            }
            return nullptr;
        }
        case AssetKind::Material: {
            const auto file = FindFile(path, {".mat.json"});
            const auto json = file ? ReadJsonObject(*file) : std::nullopt;
            return json ? std::make_shared<Material>(name, text(*json, "shader", "")) : nullptr;
        }
        case AssetKind::Shader: {
            const auto file = FindFile(path, {".shader.json"});
            const auto json = file ? ReadJsonObject(*file) : std::nullopt;
            return json ? std::make_shared<Shader>(name, text(*json, "name", name)) : nullptr;
        }
        case AssetKind::Font: {
            if (const auto file = FindFile(path, {".font.json"})) {
                const auto json = ReadJsonObject(*file);
                return json ? std::make_shared<Font>(name, text(*json, "family", name)) : nullptr;
            }
            if (FindFile(path, {".ttf", ".otf"}))
                return std::make_shared<Font>(name, name);
            return nullptr;
        }
        case AssetKind::VideoClip: {
            if (const auto file = FindFile(path, {".video.json"})) {
                const auto json = ReadJsonObject(*file);
                if (!json)
                    return nullptr;
                const auto length = Number<double>(*json, "length", -1.0);
                if (!length || *length < 0) {
                    LogUnreadable(*file, "a video clip needs a non-negative \"length\"");
                    return nullptr;
                }
                return std::make_shared<VideoClip>(name, *length);
            }
            if (FindFile(path, {".mp4"}))
                return std::make_shared<VideoClip>(name, 0.0);
            return nullptr;
        }
        case AssetKind::AnimatorController: {
            const auto file = FindFile(path, {".controller.json"});
            const auto json = file ? ReadJsonObject(*file) : std::nullopt;
            if (!json)
                return nullptr;
            auto clips = ReadControllerClips(*file, *json);
            const auto layers = json->find("layers");
            const bool layersOk =
                layers == json->end() ||
                (layers->is_number_integer() && layers->get<int64_t>() >= 1 && layers->get<int64_t>() <= 32);
            const auto isOverride = json->find("override");
            if (!clips || !layersOk || (isOverride != json->end() && !isOverride->is_boolean())) {
                if (clips && !layersOk)
                    LogUnreadable(*file, "\"layers\" is not a count from 1 to 32");
                else if (clips)
                    LogUnreadable(*file, "\"override\" is not a bool");
                return nullptr;
            }
            const int32_t layerCount = layers == json->end() ? 1 : layers->get<int32_t>();
            if (isOverride != json->end() && isOverride->get<bool>())
                return std::make_shared<AnimatorOverrideController>(name, std::move(*clips), layerCount);
            return std::make_shared<RuntimeAnimatorController>(name, std::move(*clips), layerCount);
        }
        case AssetKind::ScriptableObject: {
            const auto file = FindFile(path, {".asset.json"});
            const auto json = file ? ReadJsonObject(*file) : std::nullopt;
            if (!json)
                return nullptr;
            return std::make_shared<ScriptableObject>(name, text(*json, "type", "ScriptableObject"),
                                                      json->value("data", nlohmann::json::object()));
        }
        default:
            return nullptr;
    }
}

std::shared_ptr<const Asset> ResourceStore::Load(const std::string& path, AssetKind kind) {
    if (!IsSafePath(path))
        return nullptr;
    if (kind != AssetKind::Any)
        return LoadSafe(path, kind);
    // The asset of the first kind found, the same object a load of that kind gives.
    for (int32_t k = 0; k < static_cast<int32_t>(AssetKind::Any); ++k) {
        if (auto asset = LoadSafe(path, static_cast<AssetKind>(k)))
            return asset;
    }
    return nullptr;
}

std::shared_ptr<const Asset> ResourceStore::LoadSafe(const std::string& path, AssetKind kind) {
    const std::string key = CacheKey(path, kind);
    if (const auto it = cache_.find(key); it != cache_.end())
        return it->second;
    auto asset = Read(path, kind);
    if (asset)
        cache_.emplace(key, asset);
    return asset;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& path) {
    const auto asset = LoadTextAsset(path);
    if (!asset)
        return std::nullopt;
    return asset->text();
}

std::shared_ptr<const TextAsset> ResourceStore::LoadTextAsset(const std::string& path) {
    return std::static_pointer_cast<const TextAsset>(Load(path, AssetKind::Text));
}

std::shared_ptr<const TemplateAsset> ResourceStore::LoadTemplate(const std::string& path) {
    return std::static_pointer_cast<const TemplateAsset>(Load(path, AssetKind::Template));
}

std::shared_ptr<const ObjectTemplate> ResourceStore::LoadObjectTemplate(const std::string& path) {
    const auto asset = LoadTemplate(path);
    return asset ? asset->Template() : nullptr;
}

std::shared_ptr<const Sprite> ResourceStore::LoadSprite(const std::string& path) {
    return std::static_pointer_cast<const Sprite>(Load(path, AssetKind::Sprite));
}

std::shared_ptr<const AudioClip> ResourceStore::LoadAudioClip(const std::string& path) {
    return std::static_pointer_cast<const AudioClip>(Load(path, AssetKind::AudioClip));
}

std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(const std::string& path, AssetKind kind) {
    auto request = std::make_shared<ResourceRequest>(path, kind);
    queued_.push_back(request);
    return request;
}

// Requests and unloads wait through one Poll and are carried out at the next, so none completes in the frame
// that made it.
void ResourceStore::Poll() {
    auto due = std::move(due_);
    due_ = std::move(queued_);
    queued_.clear();
    auto dueUnloads = std::move(dueUnloads_);
    dueUnloads_ = std::move(queuedUnloads_);
    queuedUnloads_.clear();
    for (const auto& request : due) {
        request->asset_ = Load(request->path_, request->kind_);
        request->done_ = true;
    }
    if (!dueUnloads.empty())
        UnloadUnusedAssets();
    for (const auto& operation : dueUnloads)
        operation->done_ = true;
}

size_t ResourceStore::UnloadUnusedAssets() {
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    return std::erase_if(cache_, unused);
}

std::shared_ptr<AsyncOperation> ResourceStore::UnloadUnusedAssetsAsync() {
    auto operation = std::make_shared<AsyncOperation>();
    queuedUnloads_.push_back(operation);
    return operation;
}

void ResourceStore::UnloadAsset(const std::shared_ptr<const Asset>& asset) {
    if (!asset)
        return;
    std::erase_if(cache_, [&asset](const auto& entry) { return entry.second == asset; });
}

}  // namespace engine
