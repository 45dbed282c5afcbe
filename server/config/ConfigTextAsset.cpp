/*
 * Fetches a text resource from the engine and logs a missing one, leaving the caller to handle the
 * empty result.
 */
#include "server/config/ConfigTextAsset.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/Resources.h"

std::optional<std::string> ConfigTextAsset::Load(const std::string& assetPath) {
    std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text)
        LogUtil::LogErrorFormat("[ResourcesLoader]Load Asset Is Null:{0}", assetPath);
    return text;
}

void ConfigTextAsset::Unload(const std::string&) {}
