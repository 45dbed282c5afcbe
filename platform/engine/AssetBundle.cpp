/*
 * Opens a zip archive from a byte offset in a file and serves its entries as assets looked up by
 * name. Opening builds two tables: the archive's map from lower-case entry path to zip index, and
 * an index from the spellings of a name to a path stem. LoadAsset goes from spelling to stem,
 * hands the stem to ReadAsset, which calls back into the archive through Find and Read, and keeps
 * the result under stem and kind. Holding the archive is what counts as loaded, so name lookups
 * come back empty after Unload. The request classes run the same calls on a later poll.
 */
#include "platform/engine/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/engine/AssetReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file forms' extensions, the compound ones before the plain ones they end in.
constexpr const char* kFormExtensions[] = {".prefab.json",  ".sprite.json", ".audio.json",
                                           ".texture.json", ".mat.json",    ".shader.json",
                                           ".font.json",    ".video.json",  ".controller.json",
                                           ".asset.json",   ".txt",         ".json",
                                           ".bytes",        ".xml",         ".png",
                                           ".wav",          ".ogg",         ".mp3",
                                           ".ttf",          ".otf",         ".mp4"};

// The entry path without its form's extension (the whole path for an unknown one).
std::string StemOf(const std::string& entry) {
    // The match is made on a lower-case copy but the cut on the original, so the stem keeps its
    // letter case: "UI/Main.Prefab.json" gives "UI/Main". Trying ".json" before ".prefab.json"
    // would leave "UI/Main.Prefab". An entry that is nothing but an extension is kept whole, so a
    // stem is not empty.
    const std::string lower = Lower(entry);
    for (const char* extension : kFormExtensions) {
        const std::string ext = extension;
        if (lower.size() > ext.size() && lower.ends_with(ext))
            return entry.substr(0, entry.size() - ext.size());
    }
    return entry;
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void LogCannotOpen(const std::string& path, const std::string& why) {
    Debug::LogError("[AssetBundle]Cannot open " + path + ": " + why);
}

}  // namespace

struct AssetBundle::Archive : AssetFileSource {
    zip_t* zip = nullptr;
    // Lower-case entry path -> its index.
    std::unordered_map<std::string, zip_uint64_t> entries;

    ~Archive() override {
        if (zip)
            zip_discard(zip);
    }

    // The order of the extensions is the order of preference. The result is the lower-case key of
    // the entries map, which is the form Read expects.
    std::optional<std::string> Find(const std::string& path,
                                    const std::vector<const char*>& extensions) const override {
        for (const char* extension : extensions) {
            const std::string file = Lower(path + extension);
            if (entries.contains(file))
                return file;
        }
        return std::nullopt;
    }

    std::optional<std::string> Read(const std::string& file) const override {
        const auto it = entries.find(file);
        if (it == entries.end())
            return std::nullopt;
        zip_file_t* in = zip_fopen_index(zip, it->second, 0);
        if (!in)
            return std::nullopt;
        // Read in chunks: the size an archive declares is not trusted for one allocation.
        std::string contents;
        char chunk[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(in, chunk, sizeof chunk)) > 0)
            contents.append(chunk, static_cast<size_t>(n));
        zip_fclose(in);
        // A negative count is a read error; the part already collected is dropped, so that a
        // cut-off entry does not pass for a whole one.
        if (n < 0)
            return std::nullopt;
        return contents;
    }
};

// The archive must already hold an open zip. path_ is declared before name_, so it is initialised
// first and name_ can be cut from it.
AssetBundle::AssetBundle(std::string path, std::unique_ptr<Archive> archive)
    : path_(std::move(path)), name_(FileNameOf(path_)), archive_(std::move(archive)) {
    const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const std::string entry = raw;
        // A trailing slash marks a folder entry, which has no contents to load.
        if (entry.empty() || entry.back() == '/')
            continue;
        const std::string lower = Lower(entry);
        // Of entries whose paths differ only in letter case the first wins; the later ones are
        // neither listed nor indexed.
        if (!archive_->entries.try_emplace(lower, static_cast<zip_uint64_t>(i)).second)
            continue;
        assetNames_.push_back(lower);
        const std::string stem = StemOf(entry);
        // "Assets/UI/Main.prefab.json" is indexed as "assets/ui/main.prefab.json",
        // "assets/ui/main" and "main", all leading to the stem "Assets/UI/Main". try_emplace
        // leaves a key taken by an earlier entry as it is.
        for (const std::string& key : {lower, Lower(stem), Lower(FileNameOf(stem))})
            index_.try_emplace(key, stem);
    }
}

// Defined here because destroying the unique_ptr needs the complete Archive type, which the header
// only declares.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    zip_error_t error;
    zip_error_init(&error);
    // The length of -1 takes everything from the offset to the end of the file.
    zip_source_t* source = zip_source_file_create(path.c_str(), offset, -1, &error);
    if (!source) {
        LogCannotOpen(path, zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip) {
        // The zip takes over the source only when the open succeeds, so on failure it has to be
        // freed here.
        zip_source_free(source);
        LogCannotOpen(path, zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    auto archive = std::make_unique<Archive>();
    archive->zip = zip;
    // The constructor is private, so make_shared cannot call it.
    return std::shared_ptr<AssetBundle>(new AssetBundle(path, std::move(archive)));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint64_t offset) {
    return std::make_shared<AssetBundleCreateRequest>(path, offset);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return IsLoaded() ? assetNames_ : std::vector<std::string>{};
}

bool AssetBundle::Contains(const std::string& assetName) const {
    return IsLoaded() && index_.contains(Lower(assetName));
}

std::shared_ptr<const Asset> AssetBundle::LoadAsset(const std::string& assetName, AssetKind kind) {
    if (!IsLoaded())
        return nullptr;
    const auto found = index_.find(Lower(assetName));
    if (found == index_.end())
        return nullptr;
    const std::string& stem = found->second;
    // The key uses the stem, not the name asked for, so the different spellings of one asset share
    // one object.
    const auto key = std::make_pair(stem, kind);
    if (const auto it = loaded_.find(key); it != loaded_.end())
        return it->second;
    std::shared_ptr<const Asset> asset;
    if (kind != AssetKind::Any) {
        asset = ReadAsset(*archive_, stem, kind);
    } else {
        // Tries the kinds in enum order, which relies on Any coming after the kinds to be tried.
        // The inner call stores the asset under its own kind and the code below stores it again
        // under Any, so both requests return the same object.
        for (int32_t k = 0; k < static_cast<int32_t>(AssetKind::Any) && !asset; ++k)
            asset = LoadAsset(assetName, static_cast<AssetKind>(k));
    }
    // Failures are not remembered: asking again reads, and logs, again.
    if (asset)
        loaded_.emplace(key, asset);
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName, AssetKind kind) {
    return std::make_shared<AssetBundleRequest>(shared_from_this(), assetName, kind);
}

std::shared_ptr<const AssetBundleManifest> AssetBundle::LoadManifest() {
    // The kept manifest is tested first, so once parsed it is still returned after Unload.
    if (manifest_ || !IsLoaded())
        return manifest_;
    const auto text = std::dynamic_pointer_cast<const TextAsset>(LoadAsset("AssetBundleManifest", AssetKind::Text));
    if (!text) {
        Debug::LogError("[AssetBundle]No AssetBundleManifest in " + path_);
        return nullptr;
    }
    std::string error;
    manifest_ = AssetBundleManifest::Parse(text->text(), error);
    if (!manifest_)
        Debug::LogError("[AssetBundle]Malformed AssetBundleManifest in " + path_ + ": " + error);
    return manifest_;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!IsLoaded())
        return;
    if (unloadAllLoadedObjects) {
        for (const auto& entry : loaded_)
            entry.second->MarkUnloaded();
    }
    loaded_.clear();
    archive_.reset();
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, uint64_t offset)
    : path_(std::move(path)), offset_(offset), frame_(Time::FrameCount()) {}

bool AssetBundleCreateRequest::IsDone() const {
    // A request made in frame 10 stays pending for polls in frame 10; the first poll in frame 11
    // or later opens the file within that call. done_ is set whatever the outcome, so a failed
    // open is not tried again.
    if (!done_ && Time::FrameCount() > frame_) {
        done_ = true;
        bundle_ = AssetBundle::LoadFromFile(path_, offset_);
    }
    return done_;
}

const std::shared_ptr<AssetBundle>& AssetBundleCreateRequest::assetBundle() const {
    // Called for its effect: reading the result may itself carry out the pending open.
    IsDone();
    return bundle_;
}

// The request shares ownership of the bundle, so the bundle outlives a caller that drops its own
// pointer before the load has run.
AssetBundleRequest::AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetKind kind)
    : bundle_(std::move(bundle)), name_(std::move(name)), kind_(kind), frame_(Time::FrameCount()) {}

bool AssetBundleRequest::IsDone() const {
    if (!done_ && Time::FrameCount() > frame_) {
        done_ = true;
        asset_ = bundle_->LoadAsset(name_, kind_);
    }
    return done_;
}

const std::shared_ptr<const Asset>& AssetBundleRequest::asset() const {
    IsDone();
    return asset_;
}

}  // namespace engine
