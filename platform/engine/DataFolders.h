#pragma once
// The folders of one engine: the persistent (writable, private) data folder, the temporary cache folder and the
// packaged resources root. The writable folders are created, private to the user, the first time they are asked for.
#include <string>

namespace engine {

class DataFolders {
public:
    // An empty `temporary` puts the cache in "Cache" under the persistent folder.
    DataFolders(std::string persistent, std::string temporary, std::string assets);

    // Each path is given without a trailing separator. A folder that cannot be created is logged as an error
    // once per call and the path is still returned, so that the caller's own file access reports the failure.
    std::string PersistentDataPath() const;
    std::string TemporaryCachePath() const;
    // The packaged resources root, read-only; the data path and the streaming assets are the same tree here.
    const std::string& DataPath() const { return assets_; }
    const std::string& StreamingAssetsPath() const { return assets_; }

private:
    std::string persistent_;
    std::string temporary_;
    std::string assets_;
};

}  // namespace engine
