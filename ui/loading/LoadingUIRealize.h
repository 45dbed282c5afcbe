#pragma once
// The loading window as it is created: caches the marker text, the bar and the bar's spinner after binding, and
// turns the spinner in step with the bar (p percent is p / 100 x 1080 degrees).
#include <cstdint>

#include "ui/loading/LoadingUI.h"

namespace toolkit {
class GImage;
class Transition;
}  // namespace toolkit

class LoadingUIRealize : public LoadingUI {
public:
    toolkit::GImage* rotateImg = nullptr;
    // An optional waiting animation; nothing binds it, so the steps that use it do nothing.
    toolkit::Transition* waitTra = nullptr;

    void SetLoading(int32_t value);
    void SetMoveTra(int32_t value, float duration);
    void SetWaitTraStatus(bool play);

protected:
    void OnBind() override;
    void OnOpen(const std::any& args) override;
};
