#include "framework/app/AppRegister.h"

const std::vector<AppRegister::RegisterStep>& AppRegister::CustomRegisterSteps() {
    static const std::vector<RegisterStep> steps = {
        {"RegisterPermanentAssets", nullptr},
        {"RegisterStaticAssetBundle", nullptr},
        {"RegisterFont", nullptr},
        {"RegisterProtoLogIgnore", nullptr},
    };
    return steps;
}

void AppRegister::Register() {
    CustomRegister();
}

void AppRegister::RegisterCustomCommonPackage() {}

void AppRegister::CustomRegister() {
    for (const RegisterStep& step : CustomRegisterSteps()) {
        if (step.run)
            step.run();
    }
}
