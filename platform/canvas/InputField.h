#pragma once
// A one-line text entry. A tap on it selects and focuses it; while focused it takes the frame's typed text
// (engine::Input::inputString(): "\b" removes the last character, "\n" or the Return key ends the edit), up to
// `characterLimit` characters (UTF-16 code units; 0: no limit). onValueChanged hears every change of the text,
// onEndEdit the text when the field loses focus. `textComponent` shows the text, `placeholder` shows while it is
// empty.
#include <cstdint>
#include <string>

#include "platform/canvas/Event.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/EventHandlers.h"

namespace canvas {

class InputField : public Selectable,
                   public engine::IPointerClickHandler,
                   public engine::IUpdateSelectedHandler,
                   public engine::IDeselectHandler {
public:
    InputField() = default;
    InputField(const InputField& other)
        : Selectable(other),
          characterLimit(other.characterLimit),
          textComponent(other.textComponent),
          placeholder(other.placeholder),
          onValueChanged(other.onValueChanged),
          onEndEdit(other.onEndEdit),
          text_(other.text_) {}

    int32_t characterLimit = 0;
    engine::Ref<Text> textComponent;
    engine::Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; onValueChanged hears a change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit hears the text (when it was focused).
    void DeactivateInputField();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void Start() override;
    void OnDisable() override;

private:
    std::string Limited(const std::string& value) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace canvas
