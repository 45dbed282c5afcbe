#pragma once
// Bundles that sit behind a byte prefix in the folder "Pak" of the packed files, and the name map that goes with
// them. The folders are computed from the running engine on each use.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Routine.h"
#include "services/bundle/ABDecryptMap.h"

class ABDecryptUtil {
public:
    // The map file's prefix, in bytes.
    static constexpr uint64_t MapOffset = 111;

    // The packed-files folder + "/Pak/".
    static std::string outputPath();
    // outputPath + "ETextureMap.bytes".
    static std::string mapJsonPath();
    // outputPath + "Pak".
    static std::string manifestPath();

    // The map from the offset bundle at mapJsonPath (its text asset "assets/etexturemap.bytes"); the bundle is
    // unloaded, what was read kept. Null, logged, when the bundle, the asset or the JSON is missing or bad.
    static std::shared_ptr<ABDecryptMap> GetABDecryptMap();
    // Reads mapJsonPath as plain JSON in a later frame and calls back with the map (null, logged, when the file
    // is missing or bad).
    static engine::Routine m_GetABDecryptMap(std::function<void(std::shared_ptr<ABDecryptMap>)> callback);
    // The manifest of the bundle at manifestPath; null when it cannot be read.
    static std::shared_ptr<const engine::AssetBundleManifest> LoadAssetBundleManifest();
    // The bundle outputPath + abName read from the offset of hashcode's UTF-8 length.
    static std::shared_ptr<engine::AssetBundle> LoadOffsetAssetBundle(const std::string& abName,
                                                                      const std::string& hashcode);

private:
    static std::shared_ptr<ABDecryptMap> ReadMap(const std::string& json, const std::string& source);
};
