/*
 * Starts a coroutine for each capture request and returns before the picture is taken. Both
 * routines wait for the end of the frame and read fileName and the capture rectangle only then, so
 * changes made in the meantime apply.
 */
#include "services/graphics/ScreenshotMgr.h"

#include <fstream>

#include "framework/log/LogUtil.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Paths.h"

void ScreenshotMgr::CaptureScreenshot() {
    StartCoroutine(CaptureRoutine());
}

void ScreenshotMgr::CustomCaptureScreenshot() {
    StartCoroutine(CustomCaptureRoutine());
}

std::string ScreenshotMgr::CustomCapturePath() const {
    return engine::Paths::PersistentDataPath() + "/" + fileName;
}

engine::Routine ScreenshotMgr::CaptureRoutine() {
    co_await engine::WaitForEndOfFrame();
    engine::ScreenCapture::CaptureScreenshot(fileName);
}

engine::Routine ScreenshotMgr::CustomCaptureRoutine() {
    co_await engine::WaitForEndOfFrame();
    const engine::PixelImage image = engine::ScreenCapture::ReadPixels(captureX, captureY, captureWidth, captureHeight);
    const std::vector<uint8_t> bytes = engine::ScreenCapture::EncodeToPNG(image);
    // Checked before the file is opened, because opening with trunc would empty an existing
    // picture. A '/' would lead out of the data folder itself.
    if (fileName.empty() || fileName.find('/') != std::string::npos || bytes.empty()) {
        LogUtil::LogErrorFormat("[ScreenshotMgr]Nothing written for {0}", fileName);
        co_return;
    }
    const std::string path = CustomCapturePath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A failed open is caught here too, since writing to a stream in a failed state fails.
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        LogUtil::LogErrorFormat("[ScreenshotMgr]Could not write {0}", path);
}
