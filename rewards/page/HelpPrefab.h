#pragma once
// The help pages: one picture at a time, changed by a sideways drag: a drag to the right (or of no length) shows
// the one before, a drag to the left the one after, wrapping at either end. The OK button closes the page at the
// end of the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

class HelpPrefab : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    engine::Ref<canvas::Image> helpImg;
    engine::Ref<canvas::Button> okBtn;
    std::vector<std::shared_ptr<const engine::Sprite>> spritesList;
    float starX = 0;
    bool isMoveRight = false;
    int32_t curPos = 0;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Drags reach only an object that follows them; the page follows only their ends.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& eventData) override;
};
