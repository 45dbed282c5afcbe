#pragma once
// The hot update of the asset files: on the first start after an installation the packaged archive is copied
// and unpacked into the data folder; then, with the hot-update switch on, the asset server's version is compared
// with the local one, its file list with the local list, the player is asked, every changed file is downloaded
// and verified, and the new version and list are written last. The loading window shows each step. Nothing is
// retried: a failed request leaves the failure text in the loading window and the completion is never called,
// except a failed or unusable file list, after which the chain goes on with the update list it has. A failed
// unpack stops the chain with only its error line.
//
// While the chain runs, the manager answers the application's affirm request (App::ShowAffirmUI) with the
// common dialog on the System layer, above the loading bar.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Routine.h"
#include "services/hotupdate/FileUpdateData.h"

class VersionUpdateMgr : public BaseMonoMgr<VersionUpdateMgr> {
public:
    static inline const std::string wwwZipName = "www.zip";
    static inline const std::string abFilesTxtName = "abfiles.txt";
    static inline const std::string versionTxtName = "version.txt";
    static constexpr int32_t firstBundleVersionCode = 1;
    static inline const std::string BeforeInstallCodeKey = "VersionUpdateMgr_beforeInstallCode";

    // Seconds a request of the version or the list may take; a file download gets as much again for every
    // MinDownloadBytesPerSecond bytes listed. Past it the request fails as a network error.
    static inline int32_t RequestTimeout = 15;
    static constexpr int64_t MinDownloadBytesPerSecond = 64 * 1024;

    std::string streamingPath;
    std::string dataPath;
    std::string platformDataPath;
    std::string webAssetsUrl;
    std::string webPlatformAssetsUrl;
    std::string inReadZipUrl;
    std::string outReadZipUrl;
    std::string inVersionFileUrl;
    std::string outVersionFileUrl;
    std::string servVersionFileUrl;
    std::string localABFilesTxtUrl;
    std::string servABFilesTxtUrl;
    std::vector<FileUpdateData> updateDatas;
    std::function<void()> onCompleteFunc;
    std::string servVerData;
    std::string servCompleteABFilesTxtBytes;

    // Init, the install check, then the asset routine. onCompleteFunc is called once when the chain completes,
    // never after a failure.
    void StartUpProcess(std::function<void()> onCompleteFunc);
    void Init(std::function<void()> onCompleteFunc);
    // Only in a release build: a changed build number (other than after the first package) clears the
    // environment; the current one is stored.
    void HandleInstallApkProcess();
    // Empties the platform folder and removes the local "version.txt". Refuses (an error, false) when the data
    // folder is empty or relative, or either folder lies outside the engine's data folder.
    bool ClearEnviroment();
    void SetNoHasAssetPackage();

    // The parts of a "version.txt" text: trimmed, the text after the first "=" up to a further one, split at
    // every "."; none without "=".
    static std::vector<std::string> GetVersionData(const std::string& text);
    // The files of the server list to download: those the local list lacks or lists with another MD5 text
    // (exact comparison), in server order. Names that are absolute or hold a ".." part are never wanted. A line
    // of fewer than three fields, or whose size is not a non-negative integer, makes the list unusable: `error`
    // tells why and nothing is returned. Blank lines are skipped.
    static std::vector<FileUpdateData> GetUpdateFileDatas(const std::string& servUrl, const std::string& localPath,
                                                          const std::vector<std::string>& servFiles,
                                                          const std::vector<std::string>& localFiles,
                                                          std::string* error = nullptr);
    // "1023B", "1K" (sizes below 1 MiB, whole KiB), "1M" (whole MiB).
    static std::string GetFileSizeInfo(int64_t size);
    // The loading bar after file i of n: 10 + the integer part of (i + 1) / n * 79.
    static int32_t DownloadProgress(int32_t i, int32_t n);

    void OpenHotUpdateView();
    // The failure text in the loading window and the error line of a failed download; the caller decides whether
    // the chain stops.
    void OnHotUpdateFailed(const std::string& url, const std::string& error, int64_t code, const std::string& text);
    // The same for a failed read of a packaged file.
    void OnHotUpdateFailed(const std::string& url, const std::string& error, const std::string& text);
    void OnHotUpdateComplete();

    // Whether the chain started and has neither completed nor failed.
    bool IsRunning() const { return running; }

    void OnDestroy() override;

private:
    engine::Routine HandleAssetProcess();
    engine::Routine CopyAssetPackage();
    engine::Routine ExtractAll();
    engine::Routine HotUpdateAsset();
    engine::Routine CheckAssetVersionUpdate();
    engine::Routine GetUpdateFile();
    engine::Routine OnHotUpdateDown();

    void StopChain();
    void OnShowAffirmUI(const std::any& payload);
    void ListenAffirm(bool on);

    bool running = false;
    bool listening = false;
};
