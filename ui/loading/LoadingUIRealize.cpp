#include "ui/loading/LoadingUIRealize.h"

#include "UI/CS608_loading.h"
#include "platform/toolkit/GTween.h"
#include "platform/toolkit/Transition.h"
#include "ui/loading/LoadingTrasitionConst.h"

void LoadingUIRealize::OnBind() {
    LoadingUI::OnBind();
    if (!ui)
        return;
    text_severStatus = ui->text_severStatus;
    pb_loading = ui->pb_loading;
    rotateImg = pb_loading ? pb_loading->img_rotateAni : nullptr;
}

void LoadingUIRealize::OnOpen(const std::any&) {
    SetSeverStatus();
}

void LoadingUIRealize::SetLoading(int32_t value) {
    if (value > 0 && waitTra)
        SetWaitTraStatus(false);
    SetLoadingValue(value, LoadingTrasitionConst::loadingTraTime, nullptr);
    SetMoveTra(value, LoadingTrasitionConst::loadingTraTime);
}

void LoadingUIRealize::SetMoveTra(int32_t value, float duration) {
    if (!rotateImg)
        return;
    const float angle = static_cast<float>(value) / 100.0f * static_cast<float>(LoadingTrasitionConst::RotateAngle);
    toolkit::GTween::TweenRotate(rotateImg, angle, duration);
}

void LoadingUIRealize::SetWaitTraStatus(bool play) {
    if (!waitTra)
        return;
    if (play)
        waitTra->Play(-1, 0, {});
    else
        waitTra->Stop();
}
