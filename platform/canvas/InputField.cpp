/*
 * Edits a string from the frame's typed characters and reports the changes through events. A click
 * selects the field and then focuses it, after which OnUpdateSelected feeds the characters one by
 * one through SetText. Return, deselection and disabling all end in DeactivateInputField, where
 * the focus flag keeps onEndEdit to one call per edit. Listeners run in the middle of these steps
 * and may end the edit or destroy the field, so the state is checked again after them.
 */
#include "platform/canvas/InputField.h"

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/runtime/Utf16.h"

namespace canvas {

namespace {

// The byte length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray continuation byte counts as one, so the caller's loop still moves forward.
    return 1;
}

void EraseLastCharacter(std::string& text) {
    if (text.empty())
        return;
    size_t at = text.size() - 1;
    // Continuation bytes have the form 10xxxxxx; stepping back over them removes a two-byte
    // character such as C3 A9 whole.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
}

}  // namespace

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0 || runtime::Utf16Length(value) <= static_cast<size_t>(characterLimit))
        return value;
    return runtime::Utf16Substring(value, 0, static_cast<size_t>(characterLimit));
}

void InputField::SetText(const std::string& value) {
    const std::string next = Limited(value);
    if (next == text_)
        return;
    // Stored and shown before the event, so a listener reads the new text, and one that sets the
    // same value again stops at the comparison above.
    text_ = next;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Limited(value);
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get())
        shown->SetText(text_);
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text_.empty());
}

void InputField::Start() {
    Show();
}

void InputField::ActivateInputField() {
    if (CanAct())
        focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that disables the field does not raise onEndEdit
    // again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(engine::PointerEventData& eventData) {
    if (!CanAct())
        return;
    eventData.Use();
    if (engine::InputEventSystem* system = eventData.currentEventSystem())
        system->SetSelectedGameObject(gameObject(), eventData);
    ActivateInputField();
}

void InputField::OnUpdateSelected(engine::BaseEventData& eventData) {
    if (!focused_)
        return;
    const std::string& typed = engine::Input::inputString();
    bool ended = false;
    for (size_t at = 0; at < typed.size() && !ended;) {
        const size_t length = SequenceLength(static_cast<unsigned char>(typed[at]));
        const std::string character = typed.substr(at, length);
        at += length;
        if (character == "\b") {
            // Edited in a copy, because SetText compares with text_ and would miss a change made
            // there directly.
            std::string shorter = text_;
            EraseLastCharacter(shorter);
            SetText(shorter);
        } else if (character == "\n" || character == "\r") {
            ended = true;
        } else if (characterLimit <= 0 ||
                   runtime::Utf16Length(text_ + character) <= static_cast<size_t>(characterLimit)) {
            // A character that would pass the limit is skipped whole, and the loop goes on, so a
            // later backspace still works.
            SetText(text_ + character);
        }
        if (!focused_ || IsDestroyed())
            return;
    }
    // The Return key of the frame ends the edit after the frame's text.
    if (!ended && !engine::Input::GetKeyDown(engine::KeyCode::Return))
        return;
    eventData.Use();
    DeactivateInputField();
    engine::InputEventSystem* system = eventData.currentEventSystem();
    // An onEndEdit listener may have selected something else, which must not be cleared here.
    if (!IsDestroyed() && system && system->currentSelectedGameObject() == gameObject())
        system->SetSelectedGameObject(nullptr, eventData);
}

void InputField::OnDeselect(engine::BaseEventData&) {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace canvas
