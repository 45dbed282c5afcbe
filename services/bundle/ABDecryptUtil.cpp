/*
 * Locates and reads the packed bundles and their name map under the streaming assets folder. The
 * map can come from a bundle that starts after a fixed byte prefix, or from the file read as plain
 * JSON in a coroutine; both ways end in ReadMap, which turns a parse failure into a logged null.
 * The manifest and the other offset bundles are opened straight from paths built on outputPath.
 */
#include "services/bundle/ABDecryptUtil.h"

#include <fstream>
#include <iterator>

#include "framework/log/LogUtil.h"
#include "platform/engine/Paths.h"
#include "services/serialize/SerializeUtil.h"

std::string ABDecryptUtil::outputPath() {
    // Ends in a slash because the callers append file names directly.
    return engine::Paths::StreamingAssetsPath() + "/Pak/";
}

std::string ABDecryptUtil::mapJsonPath() {
    return outputPath() + "ETextureMap.bytes";
}

std::string ABDecryptUtil::manifestPath() {
    return outputPath() + "Pak";
}

// The source text serves only the log line; a std::exception from parsing stops here, so callers
// need to check for null only.
std::shared_ptr<ABDecryptMap> ABDecryptUtil::ReadMap(const std::string& json, const std::string& source) {
    try {
        return std::make_shared<ABDecryptMap>(SerializeUtil::ToObject<ABDecryptMap>(json));
    } catch (const std::exception& e) {
        LogUtil::LogError("[ABDecryptUtil]Bad Map " + source + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<ABDecryptMap> ABDecryptUtil::GetABDecryptMap() {
    const std::string path = mapJsonPath();
    const auto bundle = engine::AssetBundle::LoadFromFile(path, MapOffset);
    if (!bundle)
        return nullptr;
    const auto text = std::dynamic_pointer_cast<const engine::TextAsset>(
        bundle->LoadAsset("assets/etexturemap.bytes", engine::AssetKind::Text));
    // Done before the null check so that the bundle is closed on both outcomes; false keeps the
    // text already loaded from it usable.
    bundle->Unload(false);
    if (!text) {
        LogUtil::LogError("[ABDecryptUtil]No Map In " + path);
        return nullptr;
    }
    return ReadMap(text->text(), path);
}

// The file is read once the routine resumes in the next frame, as a local load through the web loader would be.
engine::Routine ABDecryptUtil::m_GetABDecryptMap(std::function<void(std::shared_ptr<ABDecryptMap>)> callback) {
    const std::string path = mapJsonPath();
    co_await engine::WaitForNextFrame();
    std::shared_ptr<ABDecryptMap> map;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogUtil::LogError("[ABDecryptUtil]Cannot Read " + path);
    } else {
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        map = ReadMap(json, path);
    }
    // Runs on failure too, with a null map, so a waiting caller gets its answer.
    if (callback)
        callback(map);
}

std::shared_ptr<const engine::AssetBundleManifest> ABDecryptUtil::LoadAssetBundleManifest() {
    const auto bundle = engine::AssetBundle::LoadFromFile(manifestPath());
    return bundle ? bundle->LoadManifest() : nullptr;
}

std::shared_ptr<engine::AssetBundle> ABDecryptUtil::LoadOffsetAssetBundle(const std::string& abName,
                                                                          const std::string& hashcode) {
    // Only the length of hashcode matters, not its content: "abcd" opens the bundle 4 bytes into
    // the file.
    return engine::AssetBundle::LoadFromFile(outputPath() + abName, hashcode.size());
}
