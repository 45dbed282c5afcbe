/*
 * Puts the back toolbar on a full-screen page and forwards the title and values to it. ShowToolbar
 * has to come first: while there is no toolbar, the setters drop their values and do not keep them
 * for later.
 */
#include "rewards/page/BasePrefab.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "rewards/page/RwPrefabPathConst.h"
#include "rewards/tools/RwFontTools.h"
#include "services/engine/GameObjectChainExtend.h"

void BasePrefab::ShowToolbar() {
    const auto toolbar = engine::Resources::LoadTemplate(RwPrefabPathConst::RwPrefabCommonBasePrefab);
    if (!toolbar)
        return;
    engine::GameObject* bar = engine::Instantiate(*toolbar, transform(), false);
    bar->transform()->SetAsFirstSibling();
    // An instance without a BackToolbar in it stays on the page, but it gets no back action and
    // the setters find nothing to write to.
    backToolbar = bar->GetComponentInChildren<BackToolbar>(true);
    if (BackToolbar* found = backToolbar.Get()) {
        // The action holds the page through a Ref instead of this, so running it after the page is
        // destroyed does nothing.
        found->SetBackAction([page = engine::Ref<BasePrefab>(this)] {
            if (BasePrefab* prefab = page.Get())
                prefab->Finish();
        });
    }
}

void BasePrefab::SetTitle(const std::string& text) {
    BackToolbar* toolbar = backToolbar.Get();
    if (!toolbar)
        return;
    RwFontTools::SetRwFont(toolbar->titleText.Get());
    toolbar->SetTitle(text);
}

void BasePrefab::SetCoins(int32_t coins) {
    if (BackToolbar* toolbar = backToolbar.Get())
        toolbar->SetCoins(coins);
}

void BasePrefab::SetPpCardValues(float value) {
    if (BackToolbar* toolbar = backToolbar.Get())
        toolbar->SetPpCardValues(value);
}

void BasePrefab::Finish() {
    GameObjectChainExtend::DestroySelf(gameObject(), 0);
}
