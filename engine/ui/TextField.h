#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/TextInputHandler.h"

namespace Engine {

class Graphic;
class Text;

// A one-line text box the player types into. A tap starts editing (or moves the caret), taking the
// input system's text focus; Enter or a press elsewhere ends it and raises EditEnded with the text,
// Escape ends it and puts back the text it had. Typed text is kept as valid UTF-8 without control
// characters, up to MaxLength code points; the caret moves by whole code points.
class TextField : public Component, public IPointerClickHandler, public ITextInputHandler {
public:
    // The text shown (its markup is turned off: a name is shown as typed) and the caret, a thin
    // graphic the field places and blinks while editing. Both set by whoever builds the field.
    Text* Label = nullptr;
    Graphic* Caret = nullptr;
    // Shown, dimmed, while the field is empty: a suggestion that typing replaces, never part of Value.
    Text* Placeholder = nullptr;
    std::size_t MaxLength = 0; // code points; 0: no limit
    double CaretBlinkPeriod = 1.0;

    Event<const std::string&> EditEnded;

    const std::string& Value() const { return _value; }
    // Cleaned and shortened like typed text; the caret goes to the end.
    void SetValue(const std::string& value);
    bool IsEditing() const { return _editing; }
    std::size_t CaretOffset() const { return _caret; } // bytes
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void BeginEdit();
    // Ends editing: kept (EditEnded raised) or cancelled (the text from before editing is back).
    void EndEdit(bool keep);

    // The text as it may be stored: valid UTF-8 code points only, no control characters, at most
    // maxLength of them (0: any number).
    static std::string Clean(const std::string& text, std::size_t maxLength);

    void Start() override;
    void Update(float deltaTime) override;
    std::optional<double> NextUpdateDue() const override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;
    bool AcceptsPointerEvents() const override { return _interactable; }
    void OnTextInput(const TextInputEvent& event) override;
    void OnTextFocusLost() override;
    Object* TextFocusObject() const override { return GetObject(); }

private:
    void Insert(const std::string& text);
    void Show();
    void PlaceCaret();
    void ShowCaret(bool visible);
    std::size_t OffsetNearest(float localX);

    std::string _value;
    std::string _before; // the text when editing began, for Escape
    std::size_t _caret = 0;
    bool _editing = false;
    bool _interactable = true;
    double _blinkFrom = 0.0;
    bool _caretShown = false;
};

} // namespace Engine
