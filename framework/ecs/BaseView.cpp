/*
 * Makes the view's loader at Init, and lets Dispose do nothing when that loader is missing or
 * already disposed.
 */
#include "framework/ecs/BaseView.h"

void BaseView::Init() {
    modelDispatcher = &ModelDispatcher::Instance();
    loader = std::make_shared<DynamicAssetLoader>();
}

void BaseView::Dispose() {
    if (loader && !loader->IsDisposed()) {
        loader->Release();
        loader->Dispose();
    }
}
