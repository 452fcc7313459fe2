/*
 * Tracks each held pointer from press to release and turns its raw events into handler calls on
 * scene objects. Down casts a ray, walks up the parents for handlers and stores the owning objects
 * in _pointers; Move and Up then work from that record instead of choosing targets again. Pinch
 * and wheel events keep no target and cast a fresh ray each time. Because handlers may destroy
 * objects, stored ones are looked up in the scene tree again before use. Keys go to components
 * across the scene, typed text to the single focused handler.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/TextInputHandler.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

InputSystem* currentSystem = nullptr;

// First enabled component, from the object up through its parents, that implements H and accepts
// events; also gives its object.
template <typename H>
std::pair<H*, Object*> FindHandler(Object* start) {
    // The nearest object wins, and within one object the earlier component. The owner is returned
    // too, so a press can remember the object and look its handler up again later.
    for (Object* o = start; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
            if (H* handler = dynamic_cast<H*>(component.get()); handler && handler->AcceptsPointerEvents()) {
                return {handler, o};
            }
        }
    }
    return {nullptr, nullptr};
}

// The handler of an object itself (not its parents).
template <typename H>
H* OwnHandler(Object* object) {
    // Later stages of a press use this lookup, so an event cannot slip to a parent when the
    // remembered object has lost its handler or disabled it.
    if (!object) return nullptr;
    for (const auto& component : object->Components()) {
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        if (H* handler = dynamic_cast<H*>(component.get()); handler && handler->AcceptsPointerEvents()) return handler;
    }
    return nullptr;
}

// Compares addresses only and never dereferences target, which lets IsAlive ask about an object
// that may already be gone.
bool ContainsObject(const Object& root, const Object* target) {
    if (&root == target) return true;
    for (const auto& child : root.Children()) {
        if (ContainsObject(*child, target)) return true;
    }
    return false;
}

// Objects kept between events may have been destroyed since: only use those still in the scene.
bool IsAlive(const Scene& scene, const Object* object) {
    if (!object) return false;
    for (const auto& root : scene.Roots()) {
        // The object's own state is read only once its address has been found in the tree.
        if (ContainsObject(*root, object)) return !object->IsDestroyed() && object->ActiveInHierarchy();
    }
    return false;
}

// Depth-first search for the frontmost hit: children are tried before the object itself, and the
// last child first. Returning null early prunes the whole subtree, which is how inactive,
// destroyed or excluded objects hide their children from the ray as well.
Object* RaycastNode(Object& object, Vec2 world, const Object* exclude) {
    if (!object.ActiveSelf() || object.IsDestroyed() || &object == exclude) return nullptr;
    for (const AlphaGroup* group : object.GetComponents<AlphaGroup>()) {
        if (group->Enabled() && !group->BlocksRaycasts()) return nullptr;
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->Enabled() && rt && !rt->ContainsWorldPoint(world)) {
        return nullptr;
    }
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Object* hit = RaycastNode(**it, world, exclude)) return hit;
    }
    // An object without a RectTransform can still pass the ray to its children, but cannot be hit
    // itself.
    if (!rt) return nullptr;
    bool localKnown = false;
    Vec2 local;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled() || !graphic->RaycastTarget()) continue;
        // The matrix is inverted at most once per object, and only when some graphic actually
        // takes rays.
        if (!localKnown) {
            const Affine2D m = rt->WorldMatrix();
            if (!m.IsInvertible()) return nullptr;  // seen edge-on: nothing to hit
            m.Inverse().Apply(world.X, world.Y, local.X, local.Y);
            localKnown = true;
        }
        if (graphic->HitTest(local)) return &object;
    }
    return nullptr;
}

} // namespace

// Systems form a stack through _previous: a new one takes over as current, and destroying it while
// current hands the role back.
InputSystem::InputSystem() : _previous(currentSystem) { currentSystem = this; }

InputSystem::~InputSystem() {
    if (currentSystem == this) currentSystem = _previous;
}

InputSystem* InputSystem::Current() { return currentSystem; }

std::optional<InputSystem::Hit> InputSystem::Raycast(Scene& scene, Vec2 screen, const Object* exclude) {
    auto canvases = Canvas::RootCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Object* root = canvas->GetObject();
        if (!root->ActiveInHierarchy()) continue;
        // Layout is brought up to date before the ray is tested, since the hit test reads the
        // rectangles' matrices.
        UiLayout::Rebuild(root);
        const Vec2 world = canvas->ScreenToWorld(screen);
        if (Object* hit = RaycastNode(*root, world, exclude)) return Hit{hit, canvas, world};
    }
    return std::nullopt;
}

std::vector<Vec2> InputSystem::PointerPositions() const {
    // The map iterates by pointer id, so the press counter decides the order: if finger 2 went
    // down before finger 1, finger 2 is listed first.
    std::vector<std::pair<std::int64_t, Vec2>> ordered;
    for (const auto& [id, state] : _pointers) ordered.push_back({state.Order, state.LastScreen});
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> positions;
    for (const auto& entry : ordered) positions.push_back(entry.second);
    return positions;
}

int InputSystem::TouchCount() const {
    int count = 0;
    for (const auto& [id, state] : _pointers) count += id >= 1 ? 1 : 0;
    return count;
}

// Comparing frame numbers means nothing has to be reset at the end of a frame. The initial -1
// stands for never pressed.
bool InputSystem::WasBackPressedThisFrame() const { return _backFrame >= 0 && _backFrame == Time::FrameCount(); }

// Pointer records hold objects and canvases of one scene, so they are dropped when events arrive
// for another. The old handlers get no up or end-drag call.
void InputSystem::Forget(Scene& scene) {
    if (_scene != &scene) {
        _pointers.clear();
        _pinchDistance.reset();
        _scene = &scene;
    }
}

// Deltas are measured from state->LastScreen, so call this before storing the new position: last
// (100, 100) and now (104, 100) gives a ScreenDelta of (4, 0). Without a state, as for the wheel,
// the press fields and deltas keep their defaults.
PointerEventData InputSystem::MakeData(const PointerEvent& event, const PointerState* state, Canvas* canvas) const {
    PointerEventData data;
    data.PointerId = event.PointerId;
    data.ScreenPosition = event.Position;
    data.EventCanvas = canvas;
    if (canvas) data.WorldPosition = canvas->ScreenToWorld(event.Position);
    if (state) {
        data.PressScreenPosition = state->PressScreen;
        data.ScreenDelta = event.Position - state->LastScreen;
        if (canvas) {
            data.PressWorldPosition = canvas->ScreenToWorld(state->PressScreen);
            data.WorldDelta = data.WorldPosition - canvas->ScreenToWorld(state->LastScreen);
        }
        data.PointerPress = state->Pressed;
        data.PointerDrag = state->DragTarget;
        data.Dragging = state->Dragging;
    }
    return data;
}

void InputSystem::OnPointer(Scene& scene, const PointerEvent& event) {
    Forget(scene);
    switch (event.Type) {
        case PointerEventType::Down:
            Down(scene, event);
            break;
        case PointerEventType::Move:
            Move(scene, event);
            break;
        case PointerEventType::Up:
            Up(scene, event, false);
            break;
        case PointerEventType::Cancel:
            Up(scene, event, true);
            break;
        case PointerEventType::Wheel:
            Wheel(scene, event);
            break;
    }
}

void InputSystem::Down(Scene& scene, const PointerEvent& event) {
    // A second Down for an id still held first ends the old press as cancelled, so its handlers
    // get their end-drag and up calls but no drop or click.
    if (_pointers.count(event.PointerId)) Up(scene, event, true);
    // The ignored finger gets no record, so its later Move and Up events return early too. The
    // mouse is not affected.
    if (!_multiTouch && event.PointerId >= 1 && TouchCount() >= 1) return;
    PointerState state;
    state.PressScreen = event.Position;
    state.LastScreen = event.Position;
    state.Order = ++_order;
    const auto hit = Raycast(scene, event.Position);
    if (hit) state.PressCanvas = hit->HitCanvas;
    // A press that hits nothing still gets the last root canvas, so that MakeData can work out
    // world positions for it.
    if (!state.PressCanvas) {
        auto canvases = Canvas::RootCanvases(scene);
        if (!canvases.empty()) state.PressCanvas = canvases.back();
    }
    // Stored before any early return: a press on nothing, or on a disabled element, still counts
    // as a held pointer and can take part in a pinch.
    _pointers[event.PointerId] = state;
    // A new pair of fingers must measure its own starting distance, or the first pinch would jump.
    if (TouchCount() == 2) _pinchDistance.reset();
    if (_textFocus) {
        const Object* field = _textFocus->TextFocusObject();
        if (!hit || !field || !ContainsObject(*field, hit->Target)) {
            // The focus is cleared before the call, so the handler already sees itself without
            // focus and may set a new one.
            ITextInputHandler* lost = std::exchange(_textFocus, nullptr);
            lost->OnTextFocusLost();
        }
    }
    if (!hit || !AlphaGroup::IsInteractable(hit->Target)) return;

    PointerState& s = _pointers[event.PointerId];
    PointerEventData data = MakeData(event, &s, s.PressCanvas);
    data.PointerCurrentRaycast = hit->Target;
    auto [down, downObject] = FindHandler<IPointerDownHandler>(hit->Target);
    auto [click, clickObject] = FindHandler<IPointerClickHandler>(hit->Target);
    auto [drag, dragObject] = FindHandler<IDragHandler>(hit->Target);
    // An object that handles only the start of a drag can be a drag target as well.
    if (!dragObject) dragObject = FindHandler<IBeginDragHandler>(hit->Target).second;
    // Without a down handler the click owner counts as pressed, so it can still receive
    // OnPointerUp.
    s.Pressed = downObject ? downObject : clickObject;
    s.ClickTarget = clickObject;
    s.DragTarget = dragObject;
    data.PointerPress = s.Pressed;
    if (down) down->OnPointerDown(data);
}

void InputSystem::Move(Scene& scene, const PointerEvent& event) {
    auto it = _pointers.find(event.PointerId);
    if (it == _pointers.end()) return;
    PointerState& s = it->second;
    if (TouchCount() >= 2 && event.PointerId >= 1) {
        // Pinch reads the fingers' positions from LastScreen, so this one has to be stored first.
        s.LastScreen = event.Position;
        Pinch(scene);
        // A press that turns into a pinch is no tap.
        s.EligibleForClick = false;
        // A drag already under way continues with a second finger down, but no new one can start.
        if (!s.Dragging) return;
    }
    if (s.DragTarget && !IsAlive(scene, s.DragTarget)) s.DragTarget = nullptr;
    PointerEventData data = MakeData(event, &s, s.PressCanvas);
    // The dragged object is left out of the ray so that the data reports what lies beneath it.
    if (const auto hit = Raycast(scene, event.Position, s.Dragging ? s.DragTarget : nullptr)) {
        data.PointerCurrentRaycast = hit->Target;
    }
    // The distance is straight-line from the press point: with the default threshold of 10, moving
    // from (100, 100) to (106, 108) is exactly 10 and starts the drag. OnDrag follows OnBeginDrag
    // within the same event.
    if (!s.Dragging && s.DragTarget && (event.Position - s.PressScreen).Length() >= DragThreshold) {
        s.Dragging = true;
        s.EligibleForClick = false;
        data.Dragging = true;
        // The drag starts where the press was, then moves to here.
        PointerEventData begin = data;
        begin.ScreenPosition = s.PressScreen;
        begin.WorldPosition = data.PressWorldPosition;
        begin.ScreenDelta = {0, 0};
        begin.WorldDelta = {0, 0};
        if (auto* handler = OwnHandler<IBeginDragHandler>(s.DragTarget)) handler->OnBeginDrag(begin);
    }
    // Checked again because OnBeginDrag may have destroyed the target.
    if (s.Dragging && s.DragTarget && IsAlive(scene, s.DragTarget)) {
        if (auto* handler = OwnHandler<IDragHandler>(s.DragTarget)) handler->OnDrag(data);
    }
    s.LastScreen = event.Position;
}

// Ends a press in a fixed order: drop, end drag, pointer up, then click. Cancelling skips the drop
// and the click but still sends the other two, so handlers can undo their pressed or dragging
// state.
void InputSystem::Up(Scene& scene, const PointerEvent& event, bool cancelled) {
    auto it = _pointers.find(event.PointerId);
    if (it == _pointers.end()) return;
    // The record is copied and erased before any handler runs, so handlers see this pointer as
    // released and the code below does not depend on the map.
    PointerState s = it->second;
    _pointers.erase(it);
    if (TouchCount() < 2) _pinchDistance.reset();

    PointerEventData data = MakeData(event, &s, s.PressCanvas);
    const bool dragAlive = s.Dragging && IsAlive(scene, s.DragTarget);
    const auto hit = Raycast(scene, event.Position, dragAlive ? s.DragTarget : nullptr);
    if (hit) data.PointerCurrentRaycast = hit->Target;
    if (dragAlive) {
        if (!cancelled && hit && AlphaGroup::IsInteractable(hit->Target)) {
            if (auto [drop, dropObject] = FindHandler<IDropHandler>(hit->Target); drop) drop->OnDrop(data);
        }
        // OnDrop may have destroyed the dragged object, so the earlier check no longer holds.
        if (IsAlive(scene, s.DragTarget)) {
            if (auto* handler = OwnHandler<IEndDragHandler>(s.DragTarget)) handler->OnEndDrag(data);
        }
    }
    if (IsAlive(scene, s.Pressed)) {
        if (auto* handler = OwnHandler<IPointerUpHandler>(s.Pressed)) handler->OnPointerUp(data);
    }
    if (cancelled || !s.EligibleForClick || !s.ClickTarget || !IsAlive(scene, s.ClickTarget)) return;
    // A tap: released over the same element that was pressed.
    const auto upHit = Raycast(scene, event.Position);
    if (!upHit || !AlphaGroup::IsInteractable(upHit->Target)) return;
    auto [click, clickObject] = FindHandler<IPointerClickHandler>(upHit->Target);
    if (click && clickObject == s.ClickTarget) {
        data.PointerCurrentRaycast = upHit->Target;
        click->OnPointerClick(data);
    }
}

// Reports the change in finger distance since the previous call, not since the start: distances of
// 100, 150 and 150 give no event, then a factor of 1.5, then 1. Handlers should therefore multiply
// the factors together. Anything but exactly two fingers is ignored.
void InputSystem::Pinch(Scene& scene) {
    std::vector<Vec2> fingers;
    for (const auto& [id, state] : _pointers) {
        if (id >= 1) fingers.push_back(state.LastScreen);
    }
    if (fingers.size() != 2) return;
    const float distance = (fingers[0] - fingers[1]).Length();
    // A zero distance must not become the reference, as the next factor would divide by it.
    if (distance <= 0.0f) return;
    if (!_pinchDistance) {
        _pinchDistance = distance;
        return;
    }
    const float factor = distance / *_pinchDistance;
    _pinchDistance = distance;
    const Vec2 center = (fingers[0] + fingers[1]) * 0.5f;
    const auto hit = Raycast(scene, center);
    if (!hit || !AlphaGroup::IsInteractable(hit->Target)) return;
    PointerEventData data;
    data.PointerId = 1;
    data.ScreenPosition = center;
    data.WorldPosition = hit->WorldPosition;
    data.EventCanvas = hit->HitCanvas;
    data.PointerCurrentRaycast = hit->Target;
    data.PinchFactor = factor;
    data.PinchScreenCenter = center;
    data.PinchWorldCenter = hit->WorldPosition;
    if (auto [handler, owner] = FindHandler<IPinchHandler>(hit->Target); handler) handler->OnPinch(data);
}

void InputSystem::Wheel(Scene& scene, const PointerEvent& event) {
    const auto hit = Raycast(scene, event.Position);
    if (!hit || !AlphaGroup::IsInteractable(hit->Target)) return;
    PointerEventData data = MakeData(event, nullptr, hit->HitCanvas);
    data.PointerCurrentRaycast = hit->Target;
    if (event.Ctrl) {
        // Each wheel step scales by 1.1, so two steps give 1.21 and one step back about 0.91;
        // equal steps in opposite directions cancel out.
        data.PinchFactor = std::pow(1.1f, event.WheelDelta.Y);
        data.PinchScreenCenter = event.Position;
        data.PinchWorldCenter = hit->WorldPosition;
        if (auto [handler, owner] = FindHandler<IPinchHandler>(hit->Target); handler) handler->OnPinch(data);
        return;
    }
    data.ScrollDelta = event.WheelDelta;
    if (auto [handler, owner] = FindHandler<IScrollHandler>(hit->Target); handler) handler->OnScroll(data);
}

void InputSystem::OnKey(Scene& scene, const KeyEvent& event) {
    if (!event.Down) return;
    // A held Escape must not close one popup after another.
    if (event.Key == KeyCode::Back && !event.Repeat) {
        _backFrame = Time::FrameCount();
        BackPressed.Invoke();
        for (Component* component : scene.AllComponents(false)) {
            // Tested just before each call, since an earlier handler may have disabled this
            // component.
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<IBackKeyHandler*>(component)) handler->OnBackKey();
        }
    }
    // Runs for Back as well, including its repeats, after the back handlers. The component list is
    // fetched anew because those handlers may have changed the scene.
    KeyPressed.Invoke(event);
    for (Component* component : scene.AllComponents(false)) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<IKeyHandler*>(component)) handler->OnKeyPressed(event);
    }
}

void InputSystem::OnTextInput(Scene& /*scene*/, const TextInputEvent& event) {
    if (_textFocus) _textFocus->OnTextInput(event);
}

void InputSystem::SetTextFocus(ITextInputHandler* handler) {
    if (handler == _textFocus) return;
    // The new holder is in place before the old one is told, so TextFocus() already returns it
    // during OnTextFocusLost.
    ITextInputHandler* lost = std::exchange(_textFocus, handler);
    if (lost) lost->OnTextFocusLost();
}

// Gives the focus up silently: unlike SetTextFocus, it does not call OnTextFocusLost.
void InputSystem::ReleaseTextFocus(const ITextInputHandler* handler) {
    if (handler != nullptr && handler == _textFocus) _textFocus = nullptr;
}

} // namespace Engine
