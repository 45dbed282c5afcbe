/*
 * Gives a dialog its close button, background and pop-in. Awake wires the button and sets the
 * banner wish, which has to be in place before BasePage::Start pushes it. ShowBg later prepares
 * the content, adds the background and starts the animation.
 */
#include "rewards/page/BaseDialog.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "rewards/page/RwPrefabPathConst.h"
#include "services/engine/EngineUtil.h"

void BaseDialog::Awake() {
    if (canvas::Button* button = closeBtn.Get()) {
        button->onClick.AddListener([page = engine::Ref<BaseDialog>(this)] {
            if (BaseDialog* dialog = page.Get())
                dialog->OnCloseBtnClick();
        });
    }
    isShowBannerAd = true;
}

void BaseDialog::ShowBg() {
    engine::Transform* page = transform();
    // Counted before the background goes in: afterwards the page would have two children and the
    // content would not be recognised.
    if (page->childCount() == 1) {
        aniTransform = page->GetChild(0);
        aniTransform->SetLocalScale({0.1f, 0.1f, 0.1f});
    }
    if (const auto background = engine::Resources::LoadTemplate(RwPrefabPathConst::RwPrefabCommonBaseDialog)) {
        engine::GameObject* bg = engine::Instantiate(*background, page, false);
        bg->transform()->SetAsFirstSibling();
    }
    PlayOpenAni();
}

void BaseDialog::PlayOpenAni() {
    engine::Transform* content = aniTransform.Get();
    if (!content)
        return;
    tween::SequencePtr popIn = tween::Tweens::MakeSequence();
    // The two steps run one after the other, 0.4 s in all: from 0.1 past full size to 1.2, then
    // back to 1.
    popIn->Append(tween::DOScale(content, 1.2f, 0.3f));
    popIn->Append(tween::DOScale(content, 1.0f, 0.1f));
    popIn->SetUpdate(true);
    popIn->SetGuard(content);
}

void BaseDialog::OnCloseBtnClick() {
    EngineUtil::Destroy(gameObject());
}
