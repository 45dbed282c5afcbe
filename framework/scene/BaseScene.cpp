/*
 * Asks for the loading window first, so OnEnter can already set its text.
 */
#include "framework/scene/BaseScene.h"

#include "framework/app/App.h"

void BaseScene::Enter() {
    App::DisplayLoadingUI();
    OnEnter();
}

void BaseScene::HideLoadingUI(bool isDelay) {
    App::HideLoadingUI(isDelay);
}
