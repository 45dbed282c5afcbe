/*
 * Releases the held loader on destruction, unless it is missing or already disposed.
 */
#include "services/res/DynamicAssetLoaderComponent.h"

void DynamicAssetLoaderComponent::OnDestroy() {
    if (loader && !loader->IsDisposed())
        loader->Release();
}
