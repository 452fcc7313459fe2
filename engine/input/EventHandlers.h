#pragma once
#include "engine/core/KeyEvent.h"
#include "engine/input/PointerEventData.h"

namespace Engine {

// Components implement these to receive pointer input. An event goes to the first component, from the
// object under the pointer up through its parents, that implements the interface and accepts events.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    // A handler may decline events (e.g. a text without links lets taps reach its button).
    virtual bool AcceptsPointerEvents() const { return true; }
};

class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same handler without a drag in between: a tap.
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// A drop area: told when a drag ends over it (before the dragged object's OnEndDrag).
class IDropHandler : public virtual IEventHandler {
public:
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Two-finger pinch, or Ctrl+wheel on the desktop.
class IPinchHandler : public virtual IEventHandler {
public:
    virtual void OnPinch(PointerEventData& data) = 0;
};
// The back key (Escape, Android back), sent to every active component that implements it.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};
// Every key press (after the back key's handlers), sent to every active component that implements it.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual void OnKeyPressed(const KeyEvent& key) = 0;
};

} // namespace Engine
