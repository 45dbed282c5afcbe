/*
 * Turns the help pictures by comparing where a drag ends with where it began.
 */
#include "rewards/page/HelpPrefab.h"

#include "services/engine/GameObjectChainExtend.h"

void HelpPrefab::Start() {
    if (canvas::Button* ok = okBtn.Get()) {
        ok->onClick.AddListener([page = engine::Ref<HelpPrefab>(this)] {
            if (HelpPrefab* help = page.Get())
                GameObjectChainExtend::DestroySelf(help->gameObject(), 0);
        });
    }
}

void HelpPrefab::OnBeginDrag(engine::PointerEventData& eventData) {
    starX = eventData.position.x;
}

void HelpPrefab::OnEndDrag(engine::PointerEventData& eventData) {
    // With no pictures the index below would come out as -1 or 0, both outside the list.
    const auto count = static_cast<int32_t>(spritesList.size());
    if (count == 0)
        return;
    const float dx = eventData.position.x - starX;
    isMoveRight = dx >= 0;
    // With 5 pictures, a right drag at 0 goes to 4 and a left drag at 4 goes to 0.
    curPos = isMoveRight ? (curPos <= 0 ? count - 1 : curPos - 1) : (curPos >= count - 1 ? 0 : curPos + 1);
    if (canvas::Image* image = helpImg.Get())
        image->SetSprite(spritesList[static_cast<size_t>(curPos)]);
}
