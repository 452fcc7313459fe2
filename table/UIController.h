#pragma once
#include "common/SingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "table/ActionBar.h"
#include "table/AnimationData.h"
#include "table/CardPool.h"
#include "table/HintDisplay.h"
#include "table/RoundStartAnimator.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIControllerData.h"

namespace Engine {
class Localization;
}

namespace CorvaneLab {

// The table of the scene: owns its parts (look and timing, the bound game, the widgets, the card
// pool, the call buttons, the hint on show, the round-start deal) and hands them to the controls as
// one TableContext. What it does itself spans several widgets: the start-up state, the focus
// overlay and which optional buttons show.
// Still a singleton for the game's popups (GamePopupContext) and the tutorial's presenter, which
// are built apart from the table.
class UIController : public SingletonComponent<UIController> {
public:
    UIController(const UIControllerData& data, const CorvaneLab::AnimationData& animation, Engine::Localization& texts);
    ~UIController() override;

    // The pool lets go of its items while they still exist.
    void OnDestroy() override;

    const TableContext& Parts() const { return _parts; }
    const UIControllerData& Data() const { return _data; }
    // The accessibility options change the player's card spacing.
    UIControllerData& MutableData() { return _data; }
    const CorvaneLab::AnimationData& Animation() const { return _animation; }
    // Reduced motion shortens the deal's pace.
    CorvaneLab::AnimationData& MutableAnimation() { return _animation; }
    TableGame& Game() { return _game; }
    const TableGame& Game() const { return _game; }
    TableWidgets& Widgets() { return _widgets; }
    const TableWidgets& Widgets() const { return _widgets; }
    CardPool& Pool() { return _pool; }
    const CardPool& Pool() const { return _pool; }
    ActionBar& Actions() { return _actions; }
    const ActionBar& Actions() const { return _actions; }
    HintDisplay& Hints() { return _hints; }
    const HintDisplay& Hints() const { return _hints; }

    void Bind(const TableBindings& bindings) { _game.Bind(bindings); }

    // Hides what the table starts without, sets the call buttons up and makes the card pool. Called
    // once the widgets are filled in.
    void InitializeTable();

    Engine::Sequence AnimateRoundStart() const { return _roundStart.Animate(); }
    Engine::Tween UpdateFadeFocus();
    Engine::Vec2 GetWinnerScorePosition() const;
    void UpdateNewGameButtonVisibility();
    void UpdateHintButtonVisibility();
    void UpdateCardsTooltipVisibility();

private:
    UIControllerData _data;
    CorvaneLab::AnimationData _animation;
    TableGame _game;
    TableWidgets _widgets;
    CardPool _pool;
    ActionBar _actions;
    HintDisplay _hints{_widgets, _actions};
    TableContext _parts;
    RoundStartAnimator _roundStart{_parts};
    bool _initialized = false;
};

} // namespace CorvaneLab
