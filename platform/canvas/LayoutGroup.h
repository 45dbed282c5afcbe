#pragma once
// Layout groups: the active children with rect transforms are placed one after another from the top (vertical)
// or from the left (horizontal), inside the padding and `spacing` apart, each anchored at the group's top left;
// with childControlWidth (childControlHeight) each child is also stretched across the group. The layout is done
// when the group is enabled, in every late step and by Relayout.
#include "platform/engine/Behaviour.h"

namespace canvas {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public engine::Behaviour {
public:
    Padding padding;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Relayout();
    // The extent of the placed children along the group's axis, the padding included.
    float contentLength() const { return contentLength_; }

    void OnEnable() override;
    void LateUpdate() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    LayoutGroup(const LayoutGroup&) = default;

private:
    bool vertical_;
    float contentLength_ = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace canvas
