#pragma once
// A modal page: a dim background behind its content, a pop-in of the content and a close button. Every dialog
// wishes the banner shown. Each dialog's own start step calls ShowBg.
#include "platform/canvas/Selectable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "rewards/page/BasePage.h"

class BaseDialog : public BasePage {
public:
    engine::Ref<canvas::Button> closeBtn;
    // The content that pops in: the page's only child, found by ShowBg.
    engine::Ref<engine::Transform> aniTransform;

    // The content, when it is the page's only child, shrinks to 0.1 for the pop-in; the background
    // ("Prefab/Common/BaseDialog", when found) goes first among the children, behind the content; then the pop-in.
    void ShowBg();
    // 1.2 in 0.3 s, then 1 in 0.1 s, on real time; nothing without aniTransform.
    void PlayOpenAni();
    // Destroys the page.
    virtual void OnCloseBtnClick();

    void Awake() override;
};
