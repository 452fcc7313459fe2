#pragma once
#include "engine/core/TextInputEvent.h"

namespace Engine {

class Object;

// A component that edits text while it holds the input system's text focus (one at a time).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const TextInputEvent& event) = 0;
    // Focus went elsewhere: a press outside `TextFocusObject`, or another field took it.
    virtual void OnTextFocusLost() = 0;
    // Presses on this object or below it keep the focus.
    virtual Object* TextFocusObject() const = 0;
};

} // namespace Engine
