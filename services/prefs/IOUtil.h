#pragma once
#include <string>

class IOUtil {
public:
    // Deletes every file directly in the folder, then every subfolder with all its contents; the folder itself
    // stays. A missing folder or a file that cannot be deleted throws runtime::IOException. Links are removed,
    // never followed.
    static void DeleteTargetFolderTheAllFileAndFolder(const std::string& path);
};
