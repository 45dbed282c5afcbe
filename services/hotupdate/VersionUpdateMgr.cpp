/*
 * Runs the update as a chain of coroutines, most of which start the next step and end instead of
 * waiting for it. The install check runs first and may clear the data folder; the asset routine
 * then decides from the files on disk whether the package has to be unpacked before the server is
 * asked. The server's version and list are held in memory from their download until all changed
 * files are written, so an interrupted update is noticed at the next start. The running flag and
 * the affirm listener are switched on together at the start and off together when the chain ends.
 */
#include "services/hotupdate/VersionUpdateMgr.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "framework/app/App.h"
#include "framework/app/AppConst.h"
#include "framework/app/GameMgr.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Paths.h"
#include "platform/engine/net/WebRequest.h"
#include "server/NetConst.h"
#include "server/http/HttpMgr.h"
#include "services/codec/GZipHelper.h"
#include "services/hotupdate/DownloadCheck.h"
#include "services/hotupdate/WaitForThreadedTask.h"
#include "services/prefs/PathUtil.h"
#include "services/prefs/PrefsUtil.h"
#include "services/version/VersionMgr.h"

namespace fs = std::filesystem;

namespace {

const char* const FailedText = "下载失败，请检查网络状态。";
// The packaged archive and the files of an update may be larger than an ordinary response.
constexpr size_t PackageReadLimit = size_t{1} << 31;
constexpr size_t DownloadBodyFloor = 64 * 1024;

bool IsAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

// The error_code overload does not throw; a path that cannot be examined counts as missing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Removing a path that does not exist is no error for fs::remove, so only a real failure is
// logged.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        LogUtil::LogError("[VersionUpdateMgr]Cannot delete " + path + ": " + ec.message());
}

// No value means the file could not be opened or read, which keeps that case apart from an empty
// file.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return text;
}

// Binary mode leaves a "\r" at the end of each line of a file with Windows line ends. A file that
// cannot be opened gives no lines.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string TrimmedText(const std::string& text) {
    static constexpr const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The limits are set before SendWebRequest, so they hold from the start of the transfer. The
// request is already under way on return; the caller keeps the pointer and awaits it.
std::shared_ptr<engine::WebRequest> StartGet(const std::string& url, int32_t timeout, size_t maxBodySize) {
    auto request = engine::WebRequest::Get(url);
    HttpMgr::Configure(*request);
    request->timeout = timeout;
    request->maxBodySize = maxBodySize;
    request->SendWebRequest();
    return request;
}

// The status must be exactly 200, so a redirect or a partial answer counts as a failure. Reads of
// packaged files test the result alone.
bool Succeeded(const engine::WebRequest& request) {
    return request.result() == engine::WebRequest::Result::Success && request.responseCode() == 200;
}

}  // namespace

// The order matters: Init fills the paths that the install check may clear, and that check must
// finish before HandleAssetProcess looks at the disk, because a cleared folder is what makes it
// take the package again.
void VersionUpdateMgr::StartUpProcess(std::function<void()> onComplete) {
    Init(std::move(onComplete));
    // A chain started again on the same manager begins with nothing left over from the last one.
    updateDatas.clear();
    running = true;
    ListenAffirm(true);
    HandleInstallApkProcess();
    StartCoroutine(HandleAssetProcess());
}

// File names are appended without a separator, so each folder and base URL must already end with
// one. The "in" paths lie in the package, the "out" paths in the writable data folder.
void VersionUpdateMgr::Init(std::function<void()> onComplete) {
    streamingPath = PathUtil::StreamingAssetsPath();
    dataPath = PathUtil::DataPath();
    platformDataPath = PathUtil::PlatformDataPath();
    webAssetsUrl = NetConst::AssetsWebUrl;
    webPlatformAssetsUrl = webAssetsUrl + PathUtil::PlatformSubDataPath();
    inReadZipUrl = streamingPath + wwwZipName;
    outReadZipUrl = dataPath + wwwZipName;
    inVersionFileUrl = streamingPath + versionTxtName;
    outVersionFileUrl = dataPath + versionTxtName;
    servVersionFileUrl = webAssetsUrl + versionTxtName;
    localABFilesTxtUrl = platformDataPath + abFilesTxtName;
    servABFilesTxtUrl = webPlatformAssetsUrl + abFilesTxtName;
    onCompleteFunc = std::move(onComplete);
}

// Compares the stored build number with the current one: stored "7" and current 8 clears the old
// assets and stores 8, while stored "1" and current 8 only stores 8. An absent, malformed or
// out-of-range value counts as 0 and so clears too, unless the current number is 0.
void VersionUpdateMgr::HandleInstallApkProcess() {
    if (!AppConst::IsReleaseApp)
        return;
    int32_t before = 0;
    const std::string stored = TrimmedText(PrefsUtil::ReadString(BeforeInstallCodeKey));
    // stoll throws when there are no digits or the value overflows, and it stops quietly at the
    // first other character; comparing used with the length refuses a text such as "12a".
    try {
        size_t used = 0;
        const long long value = stored.empty() ? 0 : std::stoll(stored, &used);
        if (used == stored.size() && value >= INT32_MIN && value <= INT32_MAX)
            before = static_cast<int32_t>(value);
    } catch (const std::exception&) {
        before = 0;
    }
    const int64_t current = VersionMgr::Instance().BundleVersionCode();
    if (before == firstBundleVersionCode) {
        PrefsUtil::WriteString(BeforeInstallCodeKey, std::to_string(current));
        LogUtil::Log("[VersionUpdateMgr]首次安装包");
    } else if (before != current) {
        ClearEnviroment();
        PrefsUtil::WriteString(BeforeInstallCodeKey, std::to_string(current));
        LogUtil::Log("[VersionUpdateMgr]覆盖安装不同包");
    }
    LogUtil::Log("[VersionUpdateMgr]InstallApkInfo:BeforeCode:" + std::to_string(before) +
                 " CurrCode:" + std::to_string(current));
}

// All path checks come before anything is created or deleted, so a refusal leaves the disk as it
// was. Once they pass, the result is true even if single entries could not be removed; those are
// only logged.
bool VersionUpdateMgr::ClearEnviroment() {
    // Normalizing resolves ".." and doubled separators in the text alone, without touching the
    // disk. The prefix comparisons below need this, or a path could leave the root and still begin
    // with it.
    const fs::path data = fs::path(dataPath).lexically_normal();
    const fs::path platform = fs::path(platformDataPath).lexically_normal();
    // The added "/" keeps a sibling out: "/data/app2/" does not begin with "/data/app/".
    const fs::path root = fs::path(engine::Paths::PersistentDataPath() + "/").lexically_normal();
    auto inside = [&root](const fs::path& path) {
        const std::string text = path.string();
        const std::string base = root.string();
        return text.compare(0, base.size(), base) == 0;
    };
    // The length test refuses equal paths, since emptying the platform folder would then empty the
    // whole data folder.
    const bool platformBelow = platform.string().size() > data.string().size() &&
                               platform.string().compare(0, data.string().size(), data.string()) == 0;
    if (dataPath.empty() || !data.is_absolute() || !inside(data) || !platformBelow) {
        LogUtil::LogError("[VersionUpdateMgr]ClearEnviroment refused: the data folder \"" + dataPath +
                          "\" is not inside the application's data folder");
        return false;
    }
    std::error_code ec;
    fs::create_directories(data, ec);
    if (Exists(platformDataPath)) {
        // The entries are collected before any is deleted, because it is unspecified whether a
        // directory iterator notices changes made while it runs.
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(platform, ec))
            entries.push_back(entry.path());
        for (const fs::path& entry : entries) {
            // Each entry has its own error code, so one that cannot be deleted does not keep the
            // others from being removed.
            std::error_code removeError;
            fs::remove_all(entry, removeError);
            if (removeError)
                LogUtil::LogError("[VersionUpdateMgr]Cannot delete " + entry.string() + ": " + removeError.message());
        }
    }
    // Without this file HandleAssetProcess treats the assets as not installed, which is how
    // clearing leads to a new unpack.
    if (Exists(outVersionFileUrl))
        RemoveFile(outVersionFileUrl);
    return true;
}

// With the flag down, HandleAssetProcess skips ExtractAll and goes straight to HotUpdateAsset, so
// all assets have to come from the server.
void VersionUpdateMgr::SetNoHasAssetPackage() {
    AppConst::HasAssetPackage = false;
    LogUtil::Log("[VersionUpdateMgr]App Has Asset Package : False");
}

// Decides from the disk whether the assets were unpacked before. They count as present only if the
// data folder, the platform folder, "version.txt" and the local file list all exist; otherwise the
// remains are cleared and the package is fetched again.
engine::Routine VersionUpdateMgr::HandleAssetProcess() {
    bool extracted = false;
    if (!Exists(dataPath) || !Exists(outVersionFileUrl) || !Exists(platformDataPath)) {
        extracted = false;
        if (!ClearEnviroment()) {
            App::SetLoadingUIInfo(FailedText);
            StopChain();
            co_return;
        }
        co_await CopyAssetPackage();
    } else {
        extracted = Exists(localABFilesTxtUrl);
        if (!extracted) {
            if (!ClearEnviroment()) {
                App::SetLoadingUIInfo(FailedText);
                StopChain();
                co_return;
            }
            co_await CopyAssetPackage();
        }
    }
    // After a copy extracted is false, so the package flag, which CopyAssetPackage may just have
    // lowered, decides alone.
    if (!AppConst::HasAssetPackage || extracted)
        StartCoroutine(HotUpdateAsset());
    else
        StartCoroutine(ExtractAll());
}

// On Android the packaged files lie inside the APK and are read with a web request, then written
// to the data folder for unpacking. Elsewhere the archive is read in place, so a test for its
// existence is enough. A missing package is no failure: the chain goes on without it.
engine::Routine VersionUpdateMgr::CopyAssetPackage() {
    LogUtil::Log("[VersionUpdateMgr]Start Copy Asset Package");
    App::SetLoadingUI("载入资源包...", 5, false);
    if (IsAndroid()) {
        auto request = StartGet(inReadZipUrl, 0, PackageReadLimit);
        co_await request;
        if (request->result() != engine::WebRequest::Result::Success) {
            LogUtil::Log("[VersionUpdateMgr]Android Check Asset Package Error: " + request->error());
            SetNoHasAssetPackage();
        } else if (const std::string error =
                       DownloadCheck::WriteReplacing(outReadZipUrl, request->downloadHandler().data);
                   !error.empty()) {
            LogUtil::LogError("[VersionUpdateMgr]Cannot copy the asset package: " + error);
        }
    } else if (!Exists(inReadZipUrl)) {
        SetNoHasAssetPackage();
    }
}

// Unpacks on a worker thread, then puts the packaged "version.txt" in place and hands over to
// HotUpdateAsset. The version file comes last because its presence is what later starts take as a
// sign of a finished unpack.
engine::Routine VersionUpdateMgr::ExtractAll() {
    LogUtil::Log("[VersionUpdateMgr]Start Extract Asset");
    App::SetLoadingUI("解压资源包...", 10, false);
    const std::string archive = IsAndroid() ? outReadZipUrl : inReadZipUrl;
    // Shared with the worker, which may still be writing it if this routine is stopped while it waits.
    auto result = std::make_shared<std::atomic<bool>>(false);
    {
        // The worker gets copies of the paths and the shared result, not the manager itself. The
        // block ends the task's life here, which joins the thread before the result is read and
        // the archive deleted.
        WaitForThreadedTask task([result, archive, folder = dataPath](
                                     std::stop_token stop) { *result = GZipHelper::UnZip(archive, folder, stop); },
                                 engine::ThreadPriority::AboveNormal);
        co_await task;
    }
    LogUtil::Log("[VersionUpdateMgr]Extract " + wwwZipName +
                 " Inside Asset Complete Result : " + (*result ? "True" : "False"));
    co_await engine::WaitForEndOfFrame();
    if (!*result) {
        LogUtil::LogError("[VersionUpdateMgr]Extract Failed: " + archive);
        StopChain();
        co_return;
    }
    // Only Android made a copy of the archive in the data folder; elsewhere the archive belongs to
    // the package and must stay.
    if (IsAndroid()) {
        RemoveFile(outReadZipUrl);
        LogUtil::Log("[VersionUpdateMgr]Clear Android External AssetZip");
        co_await engine::WaitForEndOfFrame();
    }
    // Any version file that came with the archive is dropped first, so a failed copy below leaves
    // none behind and the next start unpacks again.
    if (Exists(outVersionFileUrl))
        RemoveFile(outVersionFileUrl);
    if (IsAndroid()) {
        auto request = StartGet(inVersionFileUrl, 0, engine::WebRequest::DefaultMaxBodySize);
        co_await request;
        if (request->result() != engine::WebRequest::Result::Success) {
            OnHotUpdateFailed(inVersionFileUrl, request->error(), request->downloadHandler().text());
            StopChain();
            co_return;
        }
        if (const std::string error = DownloadCheck::WriteReplacing(outVersionFileUrl, request->downloadHandler().data);
            !error.empty()) {
            OnHotUpdateFailed(inVersionFileUrl, error, "");
            StopChain();
            co_return;
        }
    } else {
        std::error_code ec;
        fs::copy_file(inVersionFileUrl, outVersionFileUrl, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            OnHotUpdateFailed(inVersionFileUrl, ec.message(), "");
            StopChain();
            co_return;
        }
    }
    LogUtil::Log("[VersionUpdateMgr]Extract Local " + versionTxtName + " Complete");
    co_await engine::WaitForEndOfFrame();
    LogUtil::Log("[VersionUpdateMgr]All Extract Complete");
    StartCoroutine(HotUpdateAsset());
}

// With the hot-update switch off the chain completes here without any request to the server.
engine::Routine VersionUpdateMgr::HotUpdateAsset() {
    if (!AppConst::IsHotUpdateMode) {
        OnHotUpdateComplete();
        co_return;
    }
    App::SetLoadingUIInfo("检测资源...");
    LogUtil::Log("[VersionUpdateMgr]HotUpdateAsset");
    std::error_code ec;
    // The folder may still be missing when there was no package to unpack; creating one that
    // exists does nothing.
    fs::create_directories(platformDataPath, ec);
    StartCoroutine(CheckAssetVersionUpdate());
}

// Only the numbers from GetSmallVersion decide: local 5 against server 5 or 4 completes the chain,
// local 4 against server 5 fetches the file list.
engine::Routine VersionUpdateMgr::CheckAssetVersionUpdate() {
    LogUtil::Log("[VersionUpdateMgr]Check AssetVersion");
    LogUtil::Log("[VersionUpdateMgr]Downing " + servVersionFileUrl);
    auto request = StartGet(servVersionFileUrl, RequestTimeout, engine::WebRequest::DefaultMaxBodySize);
    co_await request;
    if (!Succeeded(*request)) {
        OnHotUpdateFailed(servVersionFileUrl, request->error(), request->responseCode(),
                          request->downloadHandler().text());
        StopChain();
        co_return;
    }
    // The raw text is kept so that OnHotUpdateDown can write "version.txt" just as the server sent
    // it.
    servVerData = request->downloadHandler().data;
    AppConst::ServerAssetVersions = GetVersionData(servVerData);
    const int32_t server = VersionMgr::GetSmallVersion(AppConst::ServerAssetVersions);
    // Stays true when there is no local version file, so the lists are compared in that case too.
    bool need = true;
    if (Exists(outVersionFileUrl)) {
        AppConst::LocalAssetVersions = GetVersionData(ReadFile(outVersionFileUrl).value_or(""));
        need = !(VersionMgr::GetSmallVersion(AppConst::LocalAssetVersions) >= server);
        LogUtil::Log("[VersionUpdateMgr]AssetVersion Info:LocalVersion: " +
                     VersionMgr::GetVersionJoinText(AppConst::LocalAssetVersions) +
                     " | ServerVersion: " + VersionMgr::GetVersionJoinText(AppConst::ServerAssetVersions));
    } else {
        LogUtil::Log("[VersionUpdateMgr]Curr AssetVersion:No Have LocalVersion File");
    }
    co_await engine::WaitForEndOfFrame();
    if (!need) {
        OnHotUpdateComplete();
        co_return;
    }
    // A failed list leaves the update list as it was (empty in a fresh run), and the chain goes on with it.
    co_await GetUpdateFile();
    // The list download spans several frames, and the chain may have been stopped meanwhile; the
    // player must not be asked then.
    if (running)
        OpenHotUpdateView();
}

// Turns the server's list into entries of updateDatas. Unlike the other requests to the server, a
// failure here only reports and returns; the caller goes on without a call to StopChain.
engine::Routine VersionUpdateMgr::GetUpdateFile() {
    LogUtil::Log("[VersionUpdateMgr]Downing:" + servABFilesTxtUrl);
    auto request = StartGet(servABFilesTxtUrl, RequestTimeout, engine::WebRequest::DefaultMaxBodySize);
    co_await request;
    if (!Succeeded(*request)) {
        OnHotUpdateFailed(servABFilesTxtUrl, request->error(), request->responseCode(),
                          request->downloadHandler().text());
        co_return;
    }
    servCompleteABFilesTxtBytes = request->downloadHandler().data;
    std::vector<std::string> servLines;
    // Trimming drops the final line end, so it adds no empty last line. A "\r" left on an inner
    // line ends up in its last field; GetUpdateFileDatas trims it when that is the size.
    const std::string text = TrimmedText(servCompleteABFilesTxtBytes);
    for (size_t start = 0; start <= text.size();) {
        const size_t end = text.find('\n', start);
        servLines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Without a local list every acceptable name on the server's list is wanted.
    const std::vector<std::string> localLines =
        Exists(localABFilesTxtUrl) ? ReadLines(localABFilesTxtUrl) : std::vector<std::string>();
    std::string error;
    std::vector<FileUpdateData> wanted =
        GetUpdateFileDatas(webPlatformAssetsUrl, platformDataPath, servLines, localLines, &error);
    if (!error.empty()) {
        OnHotUpdateFailed(servABFilesTxtUrl, error, request->responseCode(), "");
        co_return;
    }
    // Appending does not double entries, because StartUpProcess empties the vector before the
    // chain begins.
    updateDatas.insert(updateDatas.end(), wanted.begin(), wanted.end());
    co_await engine::WaitForEndOfFrame();
}

void VersionUpdateMgr::OpenHotUpdateView() {
    // Summed in 64 bits, since the lengths of several files together can pass the range of
    // int32_t.
    int64_t total = 0;
    for (const FileUpdateData& data : updateDatas)
        total += data.length;
    if (total <= 0) {
        OnHotUpdateComplete();
        return;
    }
    // The dialog may be answered long after this method returns, so the callback holds a Ref
    // instead of a bare pointer and tests both the manager and the running flag before it starts
    // the download.
    engine::Ref<VersionUpdateMgr> self(this);
    App::ShowAffirmUI(
        "检测到有" + GetFileSizeInfo(total) + "资源更新，是否更新？", "更新", "退出",
        [self] {
            if (VersionUpdateMgr* mgr = self.Get(); mgr && mgr->running)
                mgr->StartCoroutine(mgr->OnHotUpdateDown());
        },
        [] { GameMgr::Instance().QuitGame(); });
}

// Downloads the files one after another and stops at the first failure. Files already replaced
// stay, but the local list is still the old one, so the next run fetches them again.
engine::Routine VersionUpdateMgr::OnHotUpdateDown() {
    LogUtil::Log("[VersionUpdateMgr]Start Hot Update Down");
    App::SetLoadingUIInfo("资源更新中...");
    const auto n = static_cast<int32_t>(updateDatas.size());
    for (int32_t i = 0; i < n; ++i) {
        // A copy, because the routine is suspended during the request and a reference would dangle
        // if the vector were emptied meanwhile.
        const FileUpdateData data = updateDatas[static_cast<size_t>(i)];
        App::SetLoadingUIInfo("更新资源" + data.abName + " " + GetFileSizeInfo(data.length));
        const std::string localFile = data.saveLoaclPath + data.abName;
        const std::string url = data.downServUrl + data.abName;
        LogUtil::Log("[VersionUpdateMgr]Hot Downing " + url);
        // A file of 10 MiB gets 15 + 160 = 175 seconds with the default RequestTimeout. The sum is
        // 64-bit and capped at INT32_MAX before it is narrowed.
        const int64_t timeout = RequestTimeout + data.length / MinDownloadBytesPerSecond;
        // One byte over the listed size is enough to know a file is wrong; an error page may be a little longer.
        auto request = StartGet(url, static_cast<int32_t>(std::min<int64_t>(timeout, INT32_MAX)),
                                std::max<size_t>(static_cast<size_t>(data.length) + 1, DownloadBodyFloor));
        co_await request;
        if (!Succeeded(*request)) {
            OnHotUpdateFailed(url, request->error(), request->responseCode(), request->downloadHandler().text());
            StopChain();
            co_return;
        }
        const std::string& bytes = request->downloadHandler().data;
        // Size and MD5 are checked before the write, so a damaged download does not replace the
        // local file.
        std::string error = DownloadCheck::Mismatch(bytes, data.length, data.md5);
        if (error.empty())
            error = DownloadCheck::WriteReplacing(localFile, bytes);
        if (!error.empty()) {
            OnHotUpdateFailed(url, error, request->responseCode(), "");
            StopChain();
            co_return;
        }
        App::SetLoadingUIProgress(DownloadProgress(i, n), false);
    }
    // Both files are written only after every download succeeded. Written earlier, they would make
    // a broken update look finished, and the next start would not fetch the rest. The pairs hold
    // pointers so the texts are not copied.
    for (const auto& [path, bytes] :
         {std::pair{outVersionFileUrl, &servVerData}, std::pair{localABFilesTxtUrl, &servCompleteABFilesTxtBytes}}) {
        if (const std::string error = DownloadCheck::WriteReplacing(path, *bytes); !error.empty()) {
            LogUtil::LogError("[VersionUpdateMgr]" + error);
            App::SetLoadingUIInfo(FailedText);
            StopChain();
            co_return;
        }
    }
    // Clearing alone would keep the buffers; the manager may live on long after the update.
    servVerData.clear();
    servVerData.shrink_to_fit();
    servCompleteABFilesTxtBytes.clear();
    servCompleteABFilesTxtBytes.shrink_to_fit();
    co_await engine::WaitForEndOfFrame();
    OnHotUpdateComplete();
}

void VersionUpdateMgr::OnHotUpdateFailed(const std::string& url, const std::string& error, int64_t code,
                                         const std::string& text) {
    App::SetLoadingUIInfo(FailedText);
    LogUtil::LogError("[VersionUpdateMgr]WebRequest Failed: " + url + " Error: " + error +
                      " Code: " + std::to_string(code) + " Text: " + text);
}

void VersionUpdateMgr::OnHotUpdateFailed(const std::string& url, const std::string& error, const std::string& text) {
    App::SetLoadingUIInfo(FailedText);
    LogUtil::LogError("[VersionUpdateMgr]WWW Failed: " + url + " Error: " + error + " Text: " + text);
}

// The chain is stopped before the callback runs, so the callback sees IsRunning as false and may
// start a new chain. It is called through a copy, because such a start replaces onCompleteFunc
// while it would still be executing.
void VersionUpdateMgr::OnHotUpdateComplete() {
    LogUtil::Log("[VersionUpdateMgr]Hot Update Complete");
    AppConst::LocalAssetVersions = AppConst::ServerAssetVersions;
    StopChain();
    if (std::function<void()> complete = onCompleteFunc)
        complete();
}

// Cancels no routine: it lowers the flag and removes the listener, so a routine that calls it
// after a failure must also return.
void VersionUpdateMgr::StopChain() {
    running = false;
    ListenAffirm(false);
}

// The listener is bound to this object and has to go before the manager does; ListenAffirm does
// nothing if the chain already removed it.
void VersionUpdateMgr::OnDestroy() {
    ListenAffirm(false);
    updateDatas.clear();
    updateDatas.shrink_to_fit();
    BaseMonoMgr<VersionUpdateMgr>::OnDestroy();
}
