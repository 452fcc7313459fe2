#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/Button.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

// The button every tap of the interface goes through: optional protection against taps that come too
// soon after the last accepted one, an optional delay before the action, and a dimmed target graphic
// while disabled. Taps are ignored while a screen transition runs.
class UIButton : public Engine::Button {
public:
    UIButton() = default;
    UIButton(const UIButton& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIButton>(*this); }

    bool SpamClickingProtection = false;
    float SpamClickingThreshold = 0.3f;
    float InvokeDelay = 0.0f;
    float DisabledAlpha = 0.5f;

    // The button's rectangle.
    Engine::RectTransform* Area() const;
    // Engine time of the last accepted tap, none before the first.
    std::optional<double> LastClickedAt() const { return _lastClickedAt; }

    // How the button learns that a screen transition runs (the screen controller registers itself here).
    using BusyQuery = std::function<bool()>;
    static void SetScreenTransitionQuery(BusyQuery query) { ScreenTransitionQuery() = std::move(query); }
    static bool IsScreenTransitionRunning();

protected:
    void Press(Engine::PointerEventData& data) override;
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

private:
    static BusyQuery& ScreenTransitionQuery();
    std::optional<double> _lastClickedAt;
};

} // namespace CorvaneLab
