#pragma once
// Ties a DynamicAssetLoader to an engine object: when the object is destroyed the loader is released. Once the
// application quits the loader is forgotten first, so the destruction at quit releases nothing.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "services/res/DynamicAssetLoader.h"

class DynamicAssetLoaderComponent : public engine::Behaviour {
public:
    void Set(std::shared_ptr<DynamicAssetLoader> value) { loader = std::move(value); }
    const std::shared_ptr<DynamicAssetLoader>& Loader() const { return loader; }

    void OnDestroy() override;
    void OnApplicationQuit() override { loader.reset(); }

private:
    std::shared_ptr<DynamicAssetLoader> loader;
};
