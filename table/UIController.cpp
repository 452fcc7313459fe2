#include "table/UIController.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DeadwoodDifferenceControl.h"
#include "table/DiscardPileHighlight.h"
#include "table/DrawTipControl.h"
#include "table/FadeFocusControl.h"
#include "table/GinShowcaseControl.h"
#include "table/HintButton.h"
#include "table/RemainingCardsControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/UndercutShowcaseControl.h"

namespace CorvaneLab {

namespace {
template <typename T>
void HideControl(T& control) {
    control.GetObject()->SetActive(false);
}
} // namespace

UIController::UIController(const UIControllerData& data, const CorvaneLab::AnimationData& animation,
                           Engine::Localization& texts)
    : _data(data), _animation(animation), _parts{_data, _animation, _game, _widgets, _pool, _actions, _hints, texts} {}

UIController::~UIController() = default;

void UIController::OnDestroy() { _pool.Close(); }

void UIController::InitializeTable() {
    if (_initialized) return;
    _initialized = true;
    _pool.Open(*GetObject());
    const TableWidgets& w = _widgets;
    HideControl(w.PlayerCallControl());
    HideControl(w.OpponentCallControl());
    HideControl(w.PlayerDeadwood());
    HideControl(w.OpponentDeadwood());
    w.FadeFocusControl().HideAll();
    if (w.StockPile().CardCounter) w.StockPile().CardCounter->GetObject()->SetActive(false);
    w.NewGameButton().SetActive(false);
    HideControl(w.DiscardPileHighlight());
    HideControl(w.DrawTipControl());
    HideControl(w.RemainingCardsControl());
    w.RemainingCardsTooltipButton().SetActive(false);
    HideControl(w.HintButton());
    HideControl(w.CardsPlayedTipControl());
    HideControl(w.BottomTipControl());
    HideControl(w.DeadwoodDecreaseIndicatorControl());
    HideControl(w.DeadwoodDifferenceControl());
    w.DeadwoodLabelText().GetObject()->SetActive(false);
    HideControl(w.GinShowcaseControl());
    HideControl(w.UndercutShowcaseControl());
    _actions.HideAll(false);
    _actions.SetupAll();
    HintButton& hint = w.HintButton();
    if (hint.Gradient && _data.HintButtonGradient)
        hint.Gradient->SetGradientColors(_data.HintButtonGradient->StartColor, _data.HintButtonGradient->EndColor);
    if (hint.Icon) hint.Icon->SetColor(_data.HintIconColor);
}

Engine::Tween UIController::UpdateFadeFocus() {
    FadeFocusLocation location = FadeFocusLocation::HandNoActions;
    if (const auto forced = _game.Tutorial().ShouldOverrideMask()) {
        location = *forced;
    } else if (const GameComputer* computer = _game.Computer()) {
        const bool anyActions = computer->AreAnyActionsAvailable();
        const bool stock = computer->CanTakeFromStock();
        const bool discard = computer->CanTakeFromDiscard();
        // Only what may be taken is lit: the upcard while it is offered, the stock alone once both
        // players have passed it.
        if (stock && discard)
            location = anyActions ? FadeFocusLocation::PileActions : FadeFocusLocation::Piles;
        else if (stock)
            location = anyActions ? FadeFocusLocation::StockPileActions : FadeFocusLocation::StockPile;
        else if (discard)
            location = anyActions ? FadeFocusLocation::DiscardPileActions : FadeFocusLocation::DiscardPile;
        else
            location = anyActions ? FadeFocusLocation::HandActions : FadeFocusLocation::HandNoActions;
    }
    return _widgets.FadeFocusControl().Show(location);
}

Engine::Vec2 UIController::GetWinnerScorePosition() const {
    const GameContext* context = _game.Context();
    if (context == nullptr || context->GameSave() == nullptr) return {};
    const bool playerLower = context->PlayerHand().GetDeadwoodValue() < context->OpponentHand().GetDeadwoodValue();
    const ScoreControl& score = _widgets.ScoreControl();
    Engine::Text* text = playerLower ? score.PlayerScoreText : score.OpponentScoreText;
    if (text == nullptr) return {};
    return text->GetRectTransform()->Position();
}

void UIController::UpdateNewGameButtonVisibility() {
    const ITableTutorial& tutorial = _game.Tutorial();
    _widgets.NewGameButton().SetActive(tutorial.CurrentTutorialStage() >= tutorial.ShowNewGameButtonSince());
}

void UIController::UpdateHintButtonVisibility() {
    const ITableTutorial& tutorial = _game.Tutorial();
    const GameContext* context = _game.Context();
    const bool onlineAllows = context == nullptr || !context->MultiplayerGame || _game.Online().CanShowHintButtonInMultiplayer();
    const auto state = _game.FlowState().CurrentStateId();
    const bool stateAllows = !(state == StateNames::HandDisclosure || state == StateNames::RoundResult ||
                               state == StateNames::GameResult);
    const bool show = onlineAllows && _game.PlayerSettings().IsHintsOn() && stateAllows &&
                      tutorial.CurrentTutorialStage() >= tutorial.ShowHintButtonSince();
    if (show) _widgets.HintButton().Show();
    else _widgets.HintButton().Hide(true);
}

void UIController::UpdateCardsTooltipVisibility() {
    const ITableSettings& settings = _game.PlayerSettings();
    const bool on = settings.IsCardsTooltipOn();
    _widgets.RemainingCardsTooltipButton().SetActive(on);
    if (!on) _widgets.RemainingCardsControl().Hide(true);
    else if (settings.IsShowingRemainingCardsTooltip()) _widgets.RemainingCardsControl().Show();
}

} // namespace CorvaneLab
