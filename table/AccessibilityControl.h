#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "preferences/SettingNames.h"
#include "table/AnimationData.h"
#include "table/TableLayout.h"

namespace Engine {
class Object;
class RectTransform;
}

namespace CorvaneLab {

class UIController;

// What the accessibility options change on the table, applied at once whenever one changes: the
// large cards (the player's hand scaled up and laid out looser, the controls beside it moved above
// it), the four-colour deck (the second face skin), high contrast (HighContrastTheme over the whole
// canvas), numbered and shaped meld frames, and reduced motion (every animation a third as long,
// no confetti, no bumps).
class AccessibilityControl : public Engine::Component {
public:
    // Every animation is this fraction of its normal length with reduced motion.
    static constexpr double ReducedMotionScale = 1.0 / 3.0;

    explicit AccessibilityControl(UIController& table) : _table(table) {}

    // Where high contrast applies (the canvas, with the popups and the card template).
    Engine::Object* ThemeRoot = nullptr;
    // The focus areas around the action buttons, which move with them.
    std::vector<Engine::RectTransform*> ActionMasks;

    // Takes the table as it was built as the normal layout, and the large one from the asset.
    void Setup(const TableLayout& layout);
    // The table was arranged anew (another window shape): the player's side takes its places there.
    void UseLayout(const TableLayout& layout);
    const TableLayout& Layout() const { return _normal; }
    // The options as stored, once every service and popup they touch exists.
    void Start() override;

    // Brings the table in line with one option, or with all of them (at start).
    void Apply(SettingNames name, bool on);
    void ApplyAll(const std::function<bool(SettingNames)>& isOn);

    // The current value of an option, false without settings (tests of single controls).
    static bool IsOn(SettingNames name);

    bool LargeCards() const { return _largeCards; }
    const LargeCardsLayout& LargeLayout() const { return _large; }
    // Raised when the large cards come or go, for the pieces built outside the table (the profiles).
    Engine::Event<bool> LargeCardsChanged;
    // A popup was set up to show: with high contrast, the look goes over what it just drew.
    void OnPopupShown(Engine::Object* popup);

private:
    void ApplyLargeCards(bool on, bool arrange = true);
    void ApplyFourColorDeck(bool on);
    void ApplyHighContrast(bool on);
    void ApplyMeldPatterns();
    void ApplyReducedMotion(bool on);
    // Redraws every card face from the current skin.
    void RefreshFaces();

    UIController& _table;
    LargeCardsLayout _large;
    TableLayout _normal;
    CorvaneLab::AnimationData _animation;
    float _normalSpacing[3] = {0, 0, 0};
    bool _largeCards = false;
    bool _highContrast = false;
    bool _setUp = false;
};

} // namespace CorvaneLab
