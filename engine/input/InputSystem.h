#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"

namespace Engine {

class Scene;
class Object;
class Canvas;
class ITextInputHandler;

// The UI's input: turns the App's pointer and key events into taps, drags with drops, pinches, wheel
// scrolls and the back key, delivered to the topmost element that takes input. Rays go from the last
// drawn element backwards; objects whose alpha groups do not block raycasts are passed through, masks
// clip rays like they clip drawing, and elements under a group that is not interactable swallow
// events without reacting.
class InputSystem : public IInputSink {
public:
    struct Hit {
        Object* Target = nullptr;
        Canvas* HitCanvas = nullptr;
        Vec2 WorldPosition;
    };

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The most recently created input system that is still alive.
    static InputSystem* Current();

    void OnPointer(Scene& scene, const PointerEvent& event) override;
    void OnKey(Scene& scene, const KeyEvent& event) override;
    void OnTextInput(Scene& scene, const TextInputEvent& event) override;
    bool WantsTextInput() const override { return _textFocus != nullptr; }

    // The field that receives typed text; taking it tells the one that held it. A press anywhere
    // outside the holder's object ends its editing. Release only clears the focus when `handler` holds it.
    void SetTextFocus(ITextInputHandler* handler);
    void ReleaseTextFocus(const ITextInputHandler* handler);
    ITextInputHandler* TextFocus() const { return _textFocus; }

    // Movement (window pixels) after which a press becomes a drag instead of a tap.
    float DragThreshold = 10.0f;
    // With multi-touch off only the first finger counts.
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // Pointers held down now (mouse and fingers), and their window positions in press order.
    int PointerCount() const { return static_cast<int>(_pointers.size()); }
    std::vector<Vec2> PointerPositions() const;
    // Fingers only (pointer ids from 1).
    int TouchCount() const;

    // The back key went down during the current frame.
    bool WasBackPressedThisFrame() const;
    Event<> BackPressed;
    // Every key press, the back key included.
    Event<const KeyEvent&> KeyPressed;

    // The topmost element that takes rays at a window point, skipping `exclude` and its subtree.
    static std::optional<Hit> Raycast(Scene& scene, Vec2 screen, const Object* exclude = nullptr);

private:
    struct PointerState {
        Vec2 PressScreen;
        Vec2 LastScreen;
        Object* Pressed = nullptr;   // owner of the down/up handler
        Object* ClickTarget = nullptr;
        Object* DragTarget = nullptr;
        Canvas* PressCanvas = nullptr;
        bool Dragging = false;
        bool EligibleForClick = true;
        std::int64_t Order = 0;
    };

    void Down(Scene& scene, const PointerEvent& event);
    void Move(Scene& scene, const PointerEvent& event);
    void Up(Scene& scene, const PointerEvent& event, bool cancelled);
    void Wheel(Scene& scene, const PointerEvent& event);
    void Pinch(Scene& scene);
    PointerEventData MakeData(const PointerEvent& event, const PointerState* state, Canvas* canvas) const;
    void Forget(Scene& scene);

    std::map<int, PointerState> _pointers;
    std::int64_t _order = 0;
    Scene* _scene = nullptr;
    bool _multiTouch = true;
    std::int64_t _backFrame = -1;
    std::optional<float> _pinchDistance;
    InputSystem* _previous = nullptr;
    ITextInputHandler* _textFocus = nullptr;
};

} // namespace Engine
