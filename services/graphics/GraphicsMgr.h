#pragma once
// The permanent shaders, materials and fonts by path, taken from the resource manager's cache once the
// permanent asset set has loaded; then every shader is warmed up.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/Asset.h"

class GraphicsMgr : public BaseMgr<GraphicsMgr> {
public:
    std::unordered_map<std::string, std::shared_ptr<const engine::Shader>> shaderCacheDict;
    std::unordered_map<std::string, std::shared_ptr<const engine::Material>> materialCacheDict;
    std::unordered_map<std::string, std::shared_ptr<const engine::Font>> fontCacheDict;

    // Hooks the permanent set's completion of the resource manager.
    void New() override;
    void InitPermanentGraphics();
    // The cached object of a permanent path of that kind; a path that is not one is logged and gives null.
    std::shared_ptr<const engine::Shader> GetShader(const std::string& path) const;
    std::shared_ptr<const engine::Material> GetMaterial(const std::string& path) const;
    std::shared_ptr<const engine::Font> GetFont(const std::string& path) const;
    void Dispose() override;
};
