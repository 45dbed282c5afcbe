#pragma once
// Screen captures into a PNG file at the end of the frame: the whole screen through the engine's capture, or a
// rectangle of pixels read, encoded and written into the data folder.
#include <cstdint>
#include <string>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Routine.h"
#include "services/camera/ScreenConst.h"

class ScreenshotMgr : public BaseMonoMgr<ScreenshotMgr> {
public:
    std::string fileName = "Screenshot.png";
    int32_t captureX = 0;
    int32_t captureY = 0;
    int32_t captureWidth = static_cast<int32_t>(ScreenConst::StandardResolution.x);
    int32_t captureHeight = static_cast<int32_t>(ScreenConst::StandardResolution.y);

    void CaptureScreenshot();
    void CustomCaptureScreenshot();
    // Where the custom capture is written: the data folder and fileName.
    std::string CustomCapturePath() const;

private:
    engine::Routine CaptureRoutine();
    engine::Routine CustomCaptureRoutine();
};
