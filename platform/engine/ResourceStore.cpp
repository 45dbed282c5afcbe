/*
 * Finds resource files under one or two roots, turns them into assets and shares them through a
 * cache. The typed loaders go through Load, which checks the path and passes it to LoadSafe; that
 * looks in the cache first and otherwise has ReadAsset read through a FolderSource. ReadFile
 * checks the path too but bypasses the cache. Asynchronous loads and unloads sit in paired queues
 * that Poll advances by one stage per call. The cache holds strong references, so an asset stays
 * loaded until one of the unload calls drops it.
 */
#include "platform/engine/ResourceStore.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/engine/AssetReader.h"
#include "platform/engine/Debug.h"

namespace engine {
namespace {

// A directory or other special file with a matching name does not count as a resource.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The files of the resources roots: the first root holding a file of the path with one of the extensions wins.
class FolderSource : public AssetFileSource {
public:
    // Keeps pointers to the store's root strings, so a source must not outlive the store; here it
    // is only ever a temporary or a local.
    explicit FolderSource(std::vector<const std::string*> roots) : roots_(std::move(roots)) {}

    std::optional<std::string> Find(const std::string& path,
                                    const std::vector<const char*>& extensions) const override {
        // The root outranks the extension: with .txt tried before .json, a .json under the first
        // root still beats a .txt under the second.
        for (const std::string* root : roots_) {
            for (const char* extension : extensions) {
                std::string file = *root + "/" + path + extension;
                if (IsFile(file))
                    return file;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> Read(const std::string& file) const override {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return std::nullopt;
        return contents;
    }

    std::optional<std::string> ReadHead(const std::string& file, size_t size) const override {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::string head(size, '\0');
        in.read(head.data(), static_cast<std::streamsize>(size));
        // A file shorter than `size` is no failure: the buffer is cut to the bytes read, so
        // callers must check the length they get.
        head.resize(static_cast<size_t>(in.gcount()));
        return head;
    }

private:
    std::vector<const std::string*> roots_;
};

// The kind is part of the key because one path can name several assets: a single .png may serve as
// both a sprite and a texture.
std::string CacheKey(const std::string& path, AssetKind kind) {
    return std::to_string(static_cast<int32_t>(kind)) + ":" + path;
}

}  // namespace

ResourceStore::ResourceStore(std::string assetsRoot, std::string generatedRoot)
    : root_(std::move(assetsRoot)), generatedRoot_(std::move(generatedRoot)) {
    // Trailing slashes go because Find adds its own: "data//" becomes "data". A lone "/" is kept,
    // and an empty second root stays empty, which means there is none.
    for (std::string* root : {&root_, &generatedRoot_}) {
        while (root->size() > 1 && root->back() == '/')
            root->pop_back();
    }
}

bool ResourceStore::IsSafePath(const std::string& path) {
    // The NUL test matters because stat takes a C string and would stop at the first NUL, checking
    // a different name from the one given.
    bool safe = !path.empty() && path.front() != '/' && path.find('\0') == std::string::npos;
    // Compares whole parts between slashes, so "a/../b" is refused at its second part while "a..b"
    // passes. `start` may equal the size after a trailing slash, which yields an empty last part.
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
    std::vector<const std::string*> roots{&root_};
    if (!generatedRoot_.empty())
        roots.push_back(&generatedRoot_);
    auto asset = ReadAsset(FolderSource(std::move(roots)), path, kind);
    // Only successes are cached. A missing resource is looked for on disk again at each load, so a
    // file added later is found.
    if (asset)
        cache_.emplace(key, asset);
    return asset;
}

std::optional<std::string> ResourceStore::ReadFile(const std::string& path, const char* extension) {
    if (!IsSafePath(path))
        return std::nullopt;
    std::vector<const std::string*> roots{&root_};
    if (!generatedRoot_.empty())
        roots.push_back(&generatedRoot_);
    const FolderSource source(std::move(roots));
    // The choice of root is made by existence alone: if the file found first cannot be read, the
    // second root is not tried.
    const std::optional<std::string> file = source.Find(path, {extension});
    return file ? source.Read(*file) : std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& path) {
    const auto asset = LoadTextAsset(path);
    if (!asset)
        return std::nullopt;
    return asset->text();
}

std::shared_ptr<const TextAsset> ResourceStore::LoadTextAsset(const std::string& path) {
    // This cast is unchecked, here and in the other typed loaders: ReadAsset must return the class
    // that belongs to the requested kind.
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

// Nothing is checked or read yet. The path is tested when Poll loads it, so a refused or missing
// one still ends as done, with a null asset.
std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(const std::string& path, AssetKind kind) {
    auto request = std::make_shared<ResourceRequest>(path, kind);
    queued_.push_back(request);
    return request;
}

// Requests and unloads wait through one Poll and are carried out at the next, so none completes in the frame
// that made it.
void ResourceStore::Poll() {
    // The order is what delays the work: the due batch is taken out before the queue moves up. A
    // request made before Poll 1 becomes due in Poll 1 and is loaded in Poll 2. The clear() puts
    // the moved-from vector back into a known empty state.
    auto due = std::move(due_);
    due_ = std::move(queued_);
    queued_.clear();
    auto dueUnloads = std::move(dueUnloads_);
    dueUnloads_ = std::move(queuedUnloads_);
    queuedUnloads_.clear();
    for (const auto& request : due) {
        // The asset is stored before the request is marked done, so a finished request already has
        // its result.
        request->asset_ = Load(request->path_, request->kind_);
        request->done_ = true;
    }
    // Unloading follows the loads, and `due` still holds its requests, so assets delivered in this
    // Poll have a second owner and survive. One sweep serves all the operations due.
    if (!dueUnloads.empty())
        UnloadUnusedAssets();
    for (const auto& operation : dueUnloads)
        operation->done_ = true;
}

size_t ResourceStore::UnloadUnusedAssets() {
    // A count of 1 means the cache is the sole owner. Any holder elsewhere raises it and keeps the
    // entry.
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
    // Matches by object identity, not by path, so the caller needs only the asset itself. An asset
    // that is not cached changes nothing.
    std::erase_if(cache_, [&asset](const auto& entry) { return entry.second == asset; });
}

}  // namespace engine
