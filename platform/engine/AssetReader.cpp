/*
 * Finds the file behind an asset path and kind, checks it, and builds the matching asset object.
 * ReadAsset makes a short-lived Reader, whose Read picks a method by kind; that method asks the
 * source for the path plus its candidate extensions and then reads the file found. Where a JSON
 * description and a media file can both exist, the description decides. A file that is not there
 * gives null silently, while one that is there but malformed is logged and gives null as well.
 */
#include "platform/engine/AssetReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/ObjectTemplate.h"

namespace engine {
namespace {

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The caller must make sure four bytes exist at the position. Going through uint8_t first stops a
// byte of 0x80 or more from being sign-extended into the higher bits. The bytes 00 00 01 00 give
// 256.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// The lowest byte comes first here: 00 01 00 00 gives 256. The same four-byte precondition holds.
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
        // The order matters: operator[] on a const JSON object needs the key to exist, so contains
        // is tested before it, and the type before get.
        const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                        entry.contains("length") && entry["length"].is_number() && entry["length"].get<double>() >= 0;
        if (!ok) {
            LogUnreadable(file, "a clip needs a \"name\" and a \"length\" of 0 or more");
            // One bad clip rejects the whole list, and with it the controller.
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
    // An absent member gives the fallback, a wrong one gives nullopt. Callers that require a
    // member pass -1 as the fallback, so that their check for negative values also catches its
    // absence.
    const auto it = json.find(member);
    if (it == json.end())
        return fallback;
    if constexpr (std::is_integral_v<T>) {
        // A number written with a fraction, such as 64.0, is not an integer to the parser and is
        // refused.
        if (!it->is_number_integer())
            return std::nullopt;
        const auto wide = it->get<int64_t>();
        // Compared in 64 bits before narrowing: 3000000000 asked for as int32_t gives nullopt
        // instead of wrapping to a negative value.
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(wide);
    } else {
        if (!it->is_number())
            return std::nullopt;
        return it->get<T>();
    }
}

// More lenient than Number: a member of the wrong type is treated like an absent one and gives the
// fallback without a log line.
std::string Text(const nlohmann::json& json, const char* member, const std::string& fallback) {
    const auto it = json.find(member);
    return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Holds references to the source and the path, so both must outlive it; ReadAsset uses it only as
// a temporary within one call.
class Reader {
public:
    Reader(const AssetFileSource& source, const std::string& path)
        : source_(source), path_(path), name_(NameOf(path)) {}

    std::shared_ptr<const Asset> Read(AssetKind kind) const {
        switch (kind) {
            case AssetKind::Text:
                return ReadText();
            case AssetKind::Template:
                return ReadTemplate();
            case AssetKind::Sprite:
                return ReadSprite();
            case AssetKind::AudioClip:
                return ReadAudioClip();
            case AssetKind::Texture:
                return ReadTexture();
            // Kinds without a method of their own go to ReadOther, where one that is not handled,
            // Any included, ends as null.
            default:
                return ReadOther(kind);
        }
    }

private:
    std::optional<std::string> Find(const std::vector<const char*>& extensions) const {
        return source_.Find(path_, extensions);
    }

    std::optional<std::string> Contents(const std::string& file) const {
        // The callers pass a file that Find has just reported, so a failed read is an error worth
        // logging, unlike an asset that does not exist.
        auto contents = source_.Read(file);
        if (!contents)
            LogUnreadable(file, "cannot read");
        return contents;
    }

    std::optional<nlohmann::json> JsonObject(const std::string& file) const {
        const auto text = Contents(file);
        if (!text)
            return std::nullopt;
        // The false argument turns exceptions off; a syntax error comes back as a discarded value
        // and is handled together with JSON that is not an object.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            LogUnreadable(file, "not a JSON object");
            return std::nullopt;
        }
        return json;
    }

    // The size of a PNG picture from its header.
    std::optional<std::pair<int32_t, int32_t>> PngSize(const std::string& file) const {
        // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of
        // "IHDR", then the width at 16 and the height at 20. The picture data is not checked.
        const auto header = source_.ReadHead(file, 24);
        if (!header || header->size() < 24 || header->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
            header->compare(12, 4, "IHDR") != 0) {
            LogUnreadable(file, "not a PNG image");
            return std::nullopt;
        }
        const uint32_t width = BigEndian32(*header, 16);
        const uint32_t height = BigEndian32(*header, 20);
        // The header fields are unsigned, while the assets take int32_t; a larger value would turn
        // negative in the cast.
        if (width > INT32_MAX || height > INT32_MAX) {
            LogUnreadable(file, "image size out of range");
            return std::nullopt;
        }
        return std::make_pair(int32_t(width), int32_t(height));
    }

    std::shared_ptr<const Asset> ReadText() const {
        // The first extension that exists wins, so "a.txt" hides "a.json". Extensions are appended
        // directly to the path, so asking for "ui/main" does not pick up "ui/main.prefab.json" as
        // text.
        const auto file = Find({".txt", ".json", ".bytes", ".xml"});
        if (!file)
            return nullptr;
        auto contents = Contents(*file);
        return contents ? std::make_shared<TextAsset>(name_, std::move(*contents)) : nullptr;
    }

    std::shared_ptr<const Asset> ReadTemplate() const {
        const auto file = Find({".prefab.json"});
        if (!file)
            return nullptr;
        auto json = JsonObject(*file);
        if (!json)
            return nullptr;
        try {
            // Built before the JSON is moved into the asset on the next line. An exception from
            // the build is logged below and becomes null, so it does not reach the caller.
            auto built = BuildTemplate(*json);
            return std::make_shared<TemplateAsset>(name_, std::move(*json), std::move(built));
        } catch (const std::exception& e) {
            Debug::LogError("[Resources]Malformed template " + path_ + ": " + e.what());
            return nullptr;
        }
    }

    std::shared_ptr<const Asset> ReadSprite() const {
        // Once a description exists it is binding: if it is malformed the result is null, even
        // when a .png lies beside it.
        if (const auto sidecar = Find({".sprite.json"})) {
            const auto json = JsonObject(*sidecar);
            if (!json)
                return nullptr;
            const auto width = Number<int32_t>(*json, "width", -1);
            const auto height = Number<int32_t>(*json, "height", -1);
            const auto ppu = Number<float>(*json, "pixelsPerUnit", 100.0f);
            // The optionals are tested before they are dereferenced. An absent width or height
            // arrives as -1 and fails here; an absent "pixelsPerUnit" arrives as 100 and passes.
            if (!width || !height || !ppu || *width < 0 || *height < 0 || !(*ppu > 0.0f)) {
                LogUnreadable(
                    *sidecar,
                    "a sprite needs a non-negative \"width\" and \"height\" and a positive \"pixelsPerUnit\"");
                return nullptr;
            }
            std::string texture;
            // The texture is named relative to the description's folder: "a.png" in
            // "ui/icons/a.sprite.json" becomes "ui/icons/a.png". Whether that file exists is not
            // checked, and without a text member the path stays empty.
            if (const auto it = json->find("texture"); it != json->end() && it->is_string())
                texture = FolderOf(*sidecar) + "/" + it->get<std::string>();
            return std::make_shared<Sprite>(name_, *width, *height, *ppu, texture);
        }
        if (const auto png = Find({".png"})) {
            const auto size = PngSize(*png);
            // Without a description the size comes from the picture, with the same 100 pixels per
            // unit the description defaults to.
            return size ? std::make_shared<Sprite>(name_, size->first, size->second, 100.0f, *png) : nullptr;
        }
        return nullptr;
    }

    std::shared_ptr<const Asset> ReadAudioClip() const {
        // Looked up before the description because both forms use it. A description without a
        // sound file still makes a clip, with an empty file path.
        const auto audio = Find({".wav", ".ogg", ".mp3"});
        if (const auto sidecar = Find({".audio.json"})) {
            const auto json = JsonObject(*sidecar);
            if (!json)
                return nullptr;
            const auto length = Number<float>(*json, "length", -1.0f);
            const auto frequency = Number<int32_t>(*json, "frequency", 44100);
            const auto channels = Number<int32_t>(*json, "channels", 2);
            if (!length || !frequency || !channels || *length < 0.0f || *frequency <= 0 || *channels <= 0) {
                LogUnreadable(*sidecar,
                              "a clip needs a non-negative \"length\" and a positive \"frequency\" and \"channels\"");
                return nullptr;
            }
            return std::make_shared<AudioClip>(name_, *length, *frequency, *channels, audio.value_or(""));
        }
        if (!audio)
            return nullptr;
        if (audio->ends_with(".wav"))
            return ClipFromWav(*audio);
        // Compressed sound is not opened, so the length of 0, the 44100 and the 2 channels are
        // fixed values and not measured ones; a description is the way to give real ones.
        return std::make_shared<AudioClip>(name_, 0.0f, 44100, 2, *audio);
    }

    std::shared_ptr<const Asset> ClipFromWav(const std::string& file) const {
        const auto bytes = source_.Read(file);
        // The 12 bytes are "RIFF", a four-byte size, which is not used, and "WAVE".
        if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) {
            LogUnreadable(file, "not a WAV file");
            return nullptr;
        }
        uint16_t channels = 0;
        uint32_t rate = 0;
        uint32_t byteRate = 0;
        std::optional<uint32_t> dataSize;
        // Walks the chunks, each a four-byte id and a four-byte size followed by the body. With a
        // 16-byte "fmt " chunk at 12, its body starts at 20, the next chunk at 36, and if that is
        // "data" its body starts at 44.
        for (size_t at = 12; at + 8 <= bytes->size();) {
            const std::string id = bytes->substr(at, 4);
            const uint32_t size = LittleEndian32(*bytes, at + 4);
            const size_t body = at + 8;
            // The fields read lie within the first 16 bytes of the body. A format chunk that is
            // too short is passed over, which leaves the zeros that the check after the loop
            // refuses.
            if (id == "fmt " && size >= 16 && body + 16 <= bytes->size()) {
                channels = LittleEndian16(*bytes, body + 2);
                rate = LittleEndian32(*bytes, body + 4);
                byteRate = LittleEndian32(*bytes, body + 8);
            } else if (id == "data") {
                // A streamed file may leave the size unwritten or too large; count what is there.
                dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, bytes->size() - body));
                // The walk ends at the first data chunk, so the format chunk has to come before
                // it.
                break;
            }
            // Chunks are padded to an even length: a body of 5 bytes is followed by one filler
            // byte that its size does not count. Unknown chunks are skipped this way too.
            at = body + size + (size & 1);
        }
        // dataSize is optional so that a missing data chunk, which is refused, differs from one of
        // 0 bytes, which gives a clip of length 0. byteRate must not be zero because it is the
        // divisor below.
        if (!dataSize || channels == 0 || rate == 0 || byteRate == 0 || rate > INT32_MAX) {
            LogUnreadable(file, "missing or empty format or data chunk");
            return nullptr;
        }
        // Bytes of sound divided by bytes per second: 88200 bytes at 176400 per second (44100 Hz,
        // 2 channels, 2 bytes a sample) last 0.5 seconds.
        const float length = static_cast<float>(static_cast<double>(*dataSize) / byteRate);
        return std::make_shared<AudioClip>(name_, length, int32_t(rate), int32_t(channels), file);
    }

    std::shared_ptr<const Asset> ReadTexture() const {
        if (const auto sidecar = Find({".texture.json"})) {
            const auto json = JsonObject(*sidecar);
            if (!json)
                return nullptr;
            const auto width = Number<int32_t>(*json, "width", -1);
            const auto height = Number<int32_t>(*json, "height", -1);
            const std::string textureKind = Text(*json, "kind", "Texture2D");
            // Only a text with an unknown name fails the kind check; a "kind" that is absent or
            // not a text has already become "Texture2D".
            if (!width || !height || *width < 0 || *height < 0 ||
                (textureKind != "Texture2D" && textureKind != "RenderTexture")) {
                LogUnreadable(*sidecar, "a texture needs a non-negative \"width\" and \"height\" and a known \"kind\"");
                return nullptr;
            }
            if (textureKind == "RenderTexture")
                return std::make_shared<RenderTexture>(name_, *width, *height);
            return std::make_shared<Texture2D>(name_, *width, *height);
        }
        if (const auto png = Find({".png"})) {
            const auto size = PngSize(*png);
            // The same .png can also be loaded as a sprite; the kind asked for decides which asset
            // is made from it.
            return size ? std::make_shared<Texture2D>(name_, size->first, size->second) : nullptr;
        }
        return nullptr;
    }

    std::shared_ptr<const Asset> ReadOther(AssetKind kind) const {
        switch (kind) {
            case AssetKind::Material: {
                const auto file = Find({".mat.json"});
                // A missing file gives nullopt without a log line; JsonObject logs a file that is
                // there but malformed.
                const auto json = file ? JsonObject(*file) : std::nullopt;
                return json ? std::make_shared<Material>(name_, Text(*json, "shader", "")) : nullptr;
            }
            case AssetKind::Shader: {
                const auto file = Find({".shader.json"});
                const auto json = file ? JsonObject(*file) : std::nullopt;
                return json ? std::make_shared<Shader>(name_, Text(*json, "name", name_)) : nullptr;
            }
            case AssetKind::Font: {
                if (const auto file = Find({".font.json"})) {
                    const auto json = JsonObject(*file);
                    return json ? std::make_shared<Font>(name_, Text(*json, "family", name_)) : nullptr;
                }
                // The font file is only looked for, not opened, so the asset's name stands in for
                // the family.
                if (Find({".ttf", ".otf"}))
                    return std::make_shared<Font>(name_, name_);
                return nullptr;
            }
            case AssetKind::VideoClip: {
                if (const auto file = Find({".video.json"})) {
                    const auto json = JsonObject(*file);
                    if (!json)
                        return nullptr;
                    const auto length = Number<double>(*json, "length", -1.0);
                    if (!length || *length < 0) {
                        LogUnreadable(*file, "a video clip needs a non-negative \"length\"");
                        return nullptr;
                    }
                    return std::make_shared<VideoClip>(name_, *length);
                }
                // The video is not opened either; its length is set to 0.
                if (Find({".mp4"}))
                    return std::make_shared<VideoClip>(name_, 0.0);
                return nullptr;
            }
            case AssetKind::AnimatorController: {
                const auto file = Find({".controller.json"});
                const auto json = file ? JsonObject(*file) : std::nullopt;
                if (!json)
                    return nullptr;
                // ReadControllerClips logs its own failures, which is why the messages below are
                // written only when the clips were fine.
                auto clips = ReadControllerClips(*file, *json);
                const auto layers = json->find("layers");
                // The range is tested in 64 bits, so the later get<int32_t> cannot overflow. An
                // absent member is accepted and counts as 1 layer.
                const bool layersOk =
                    layers == json->end() ||
                    (layers->is_number_integer() && layers->get<int64_t>() >= 1 && layers->get<int64_t>() <= 32);
                const auto isOverride = json->find("override");
                if (!clips || !layersOk || (isOverride != json->end() && !isOverride->is_boolean())) {
                    // Only one fault is reported: when both members are wrong, the message is
                    // about "layers".
                    if (clips && !layersOk)
                        LogUnreadable(*file, "\"layers\" is not a count from 1 to 32");
                    else if (clips)
                        LogUnreadable(*file, "\"override\" is not a bool");
                    return nullptr;
                }
                const int32_t layerCount = layers == json->end() ? 1 : layers->get<int32_t>();
                if (isOverride != json->end() && isOverride->get<bool>())
                    return std::make_shared<AnimatorOverrideController>(name_, std::move(*clips), layerCount);
                return std::make_shared<RuntimeAnimatorController>(name_, std::move(*clips), layerCount);
            }
            case AssetKind::ScriptableObject: {
                const auto file = Find({".asset.json"});
                const auto json = file ? JsonObject(*file) : std::nullopt;
                if (!json)
                    return nullptr;
                // "data" is passed on as whatever JSON it is, without a check of its shape; when
                // absent it is an empty object.
                return std::make_shared<ScriptableObject>(name_, Text(*json, "type", "ScriptableObject"),
                                                          json->value("data", nlohmann::json::object()));
            }
            default:
                return nullptr;
        }
    }

    const AssetFileSource& source_;
    const std::string& path_;
    std::string name_;
};

}  // namespace

// Reads the whole file and then trims it, so it saves no reading. A shorter file comes back as it
// is, so callers must check the length, as PngSize does.
std::optional<std::string> AssetFileSource::ReadHead(const std::string& file, size_t size) const {
    auto contents = Read(file);
    if (contents && contents->size() > size)
        contents->resize(size);
    return contents;
}

// Null does not tell a missing asset from a malformed one; only the log does.
std::shared_ptr<const Asset> ReadAsset(const AssetFileSource& source, const std::string& path, AssetKind kind) {
    return Reader(source, path).Read(kind);
}

}  // namespace engine
