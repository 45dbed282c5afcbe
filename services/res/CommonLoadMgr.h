#pragma once
// Item addresses of the common UI pictures (country flags, the default head) and head pictures by web
// address. Made on first use; not one of the registered managers.
#include <functional>
#include <memory>
#include <string>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/Asset.h"

class CommonLoadMgr : public BaseMgr<CommonLoadMgr> {
public:
    using TextureFunc = std::function<void(const std::shared_ptr<const engine::Sprite>&)>;
    using UrlFunc = std::function<void(const std::string&)>;

    // The item address of `name` in "A001_commonModule", else in "A000_common"; empty when neither has it.
    std::string LoadGameFguiUrl(const std::string& name) const;
    // The address of "nation_" + the lower-case code in "A001_commonRW", else of "nation_default" there.
    std::string GetFlag(const std::string& flag) const;
    // Asks for the picture at `icon`, cached. A picture already cached reaches textureCallback inside the call;
    // otherwise urlCallback gets the default head's address at once, as a placeholder until the download
    // delivers.
    void GetHeadNTextureOrUrl(const std::string& icon, TextureFunc textureCallback, UrlFunc urlCallback);
};
