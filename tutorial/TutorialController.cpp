#include "tutorial/TutorialController.h"

#include <algorithm>
#include <array>

#include "common/CommonLogger.h"
#include "engine/platform/Log.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "storage/StoredCounter.h"
#include "ui/RoutineUtils.h"

namespace CorvaneLab {
namespace {

using S = TutorialStage;

} // namespace

TutorialController::TutorialController(TutorialSettings settings, DebugSettings debugSettings, IGameStorage* storage,
                                       ITutorialServices& services)
    : Settings(std::move(settings)),
      _debugSettings(debugSettings.Effective()),
      _ownStorage(storage ? nullptr : std::make_unique<PlayerPrefsGameStorage>()),
      _repository(storage ? *storage : *_ownStorage),
      _services(&services) {}

TutorialController::~TutorialController() = default;

void TutorialController::OnCreate() {
    SingletonComponent<TutorialController>::OnCreate();
    TutorialStage stage = _repository.GetCurrentTutorialStage();
    // A restart cannot resume in the middle of some stages; it resumes where the next thing happens.
    if (const TutorialStageRule* rule = Settings.Script.RuleOf(stage); rule && rule->ResumeAt) stage = *rule->ResumeAt;
    if (_debugSettings.SkipTutorial) stage = S::SkippedTutorial;
    SetStage(stage);
}

// With no context bound the tutorial counts as active, so a true result does not mean that Context
// can be dereferenced.
bool TutorialController::IsTutorialActive() const {
    return _bindings.Context == nullptr || !_bindings.Context->MultiplayerGame;
}

// Tips are shown by default: a missing table or a tip without an entry means yes. The
// StopShowingAt stage itself already stops the tip, because HasPassedTutorialStage compares with
// >=.
bool TutorialController::ShouldShowTip(TutorialTips tip) const {
    if (!Settings.TutorialTipInfos) return true;
    const auto& infos = *Settings.TutorialTipInfos;
    const auto it = std::find_if(infos.begin(), infos.end(), [tip](const TutorialTipInfo& i) { return i.TipId == tip; });
    if (it == infos.end()) return true;
    return it->Show && !(it->StopShowing && HasPassedTutorialStage(it->StopShowingAt));
}

// The result points into Settings, so it must not be kept across a change to the stage list.
const TutorialStageData* TutorialController::GetTutorialStageData(TutorialStage stage) const {
    if (!Settings.TutorialStages) return nullptr;
    for (const TutorialStageData& data : *Settings.TutorialStages)
        if (data.Stage == stage) return &data;
    return nullptr;
}

const TutorialRound* TutorialController::GetTutorialRound() const {
    const std::optional<std::size_t> index = TutorialRoundDealtAt(_currentStage);
    if (index && *index < Settings.TutorialRounds.size() && Settings.TutorialRounds[*index])
        return &*Settings.TutorialRounds[*index];
    if (_debugSettings.UseTestRound && _debugSettings.TestRound) return &*_debugSettings.TestRound;
    return nullptr;
}

bool TutorialController::TryApplyTutorialRound(GameManager& manager) {
    if (!IsTutorialActive()) return false;
    const TutorialRound* round = GetTutorialRound();
    if (round == nullptr) return false;
    return manager.TryApplyTutorialRound(round);
}

// One call yields one move, so a scripted turn takes two: while TakeDiscard is offered it is
// chosen, and once it no longer is, the given card is discarded. When neither is available the
// result is false and action is left untouched. The caller must have checked that Computer is
// bound.
bool TutorialController::ChooseTakeThenDiscard(Card card, GameAction& action) const {
    const std::vector<GameAction> actions = _bindings.Computer->GetAvailableActions();
    for (const GameAction& a : actions)
        if (a.Id == ActionNames::TakeDiscard) {
            action = a;
            return true;
        }
    for (const GameAction& a : actions)
        if (a.Id == ActionNames::Discard && a.Parameter == card) {
            action = a;
            return true;
        }
    return false;
}

bool TutorialController::TryChooseAction(GameAction& action) const {
    if (HasPassedTutorialRounds() || !IsTutorialActive() || IsRoundUnscripted() || _bindings.Computer == nullptr ||
        _bindings.Context == nullptr || _bindings.Context->GameSave() == nullptr)
        return false;
    const TutorialStageRule* rule = CurrentRule();
    if (rule == nullptr) return false;
    const std::int32_t turn = _bindings.Context->GameSave()->TurnNumber;
    for (const TutorialComputerMove& move : rule->ComputerMoves) {
        if (move.Turn && *move.Turn != turn) continue;
        if (move.Discard) return ChooseTakeThenDiscard(*move.Discard, action);
        for (const GameAction& a : _bindings.Computer->GetAvailableActions())
            if (a.Id == ActionNames::Pass) {
                action = a;
                return true;
            }
        return false;
    }
    return false;
}

std::optional<GameAction> TutorialController::PromptedMove() const {
    if (!IsTutorialActive()) return std::nullopt;
    const TutorialStageRule* rule = CurrentRule();
    if (rule == nullptr) return std::nullopt;
    for (const TutorialHookRule& hook : rule->On) {
        switch (hook.On) {
        case TutorialHook::TookFromDiscard:
            if (const std::optional<Card> top = TopDiscard()) return GameAction(ActionNames::TakeDiscard, *top);
            return std::nullopt;
        case TutorialHook::TookFromStock: return GameAction(ActionNames::TakeStock);
        case TutorialHook::Discarded:
            if (const std::optional<Card> card = rule->TargetCard()) return GameAction(ActionNames::Discard, *card);
            return std::nullopt;
        case TutorialHook::Knocked: return GameAction(ActionNames::Knock);
        case TutorialHook::Passed: return GameAction(ActionNames::Pass);
        default: break;
        }
    }
    return std::nullopt;
}

const TutorialStageRule* TutorialController::CurrentRule() const { return Settings.Script.RuleOf(_currentStage); }

bool TutorialController::IsRoundUnscripted() const {
    return TutorialRoundPlayedAt(_currentStage).has_value() && GetTutorialRound() == nullptr;
}

// Without a save this is false, which makes the permission queries below allow everything.
bool TutorialController::IsPlayersTurn() const {
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    return save != nullptr && save->CurrentPlayerIndex == GameContext::PlayerIndex;
}

bool TutorialController::Forbids(TutorialMove move) const {
    if (!IsTutorialActive() || !IsPlayersTurn() || IsRoundUnscripted()) return false;
    const TutorialStageRule* rule = CurrentRule();
    return rule != nullptr && rule->Forbids(move);
}

bool TutorialController::CanPass() const { return !Forbids(TutorialMove::Pass); }

bool TutorialController::CanTakeFromStock() const { return !Forbids(TutorialMove::TakeFromStock); }

bool TutorialController::CanTakeFromDiscard() const { return !Forbids(TutorialMove::TakeFromDiscard); }

bool TutorialController::CanDiscard(Card card) const {
    if (Forbids(TutorialMove::DiscardOtherThanTarget)) return card == CurrentRule()->TargetCard();
    return !Forbids(TutorialMove::Discard);
}

std::optional<FadeFocusLocation> TutorialController::ShouldOverrideMask() const {
    if (!IsTutorialActive() || IsRoundUnscripted()) return std::nullopt;
    const TutorialStageRule* rule = CurrentRule();
    return rule ? rule->Mask : std::nullopt;
}

// The member is updated first, so listeners of OnStageChanged that query the controller see the
// new stage. The shown flag is stored, so a stage is reported to analytics once, even when a
// restart enters it again.
void TutorialController::SetStage(TutorialStage stage) {
    _currentStage = stage;
    if (!_repository.IsTutorialStageShown(stage)) {
        _services->ReportTutorialStage(stage);
        _repository.SetTutorialStageShown(stage);
    }
    _repository.SetCurrentTutorialStage(stage);
    OnStageChanged.Invoke(stage);
    CommonLogger::Log("Entering new tutorial stage: {0}", std::string(TutorialStageName(stage)));
}

void TutorialController::SetAndProcess(TutorialStage stage) {
    SetStage(stage);
    ProcessCurrentTutorialStage();
}

// The back of the pile is its top card.
std::optional<Card> TutorialController::TopDiscard() const {
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr || save->DiscardPile.empty()) return std::nullopt;
    return save->DiscardPile.back();
}

// Returns copies, with the flag set when any meld of the hand contains the card. The list is empty
// without a save or before hands exist, so the loops over it simply do nothing.
std::vector<std::pair<Card, bool>> TutorialController::PlayerCards() const {
    std::vector<std::pair<Card, bool>> cards;
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr || save->Hands.empty()) return cards;
    const Hand& hand = save->Hands[GameContext::PlayerIndex];
    for (const CardInfo& info : hand.CardInfos) {
        const bool inMeld = std::any_of(hand.Melds.begin(), hand.Melds.end(),
                                        [&](const Meld& meld) { return meld.Contains(info.Card); });
        cards.emplace_back(info.Card, inMeld);
    }
    return cards;
}

// The back of the stock is drawn first. For a list of A then B, B is moved to the back and then A,
// so A is drawn first and B next. Running it again with the same list gives the same order, which
// matters because a prompt stage can be processed more than once.
void TutorialController::RearrangeStock(const std::vector<Card>& topFirst) {
    GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr) return;
    // The last moved ends on top, so the cards are moved in reverse of the order they are drawn in.
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        auto& stock = save->StockPile;
        const auto found = std::find(stock.begin(), stock.end(), *it);
        // A card no longer in the stock, because it is in a hand or was discarded, is skipped;
        // this never adds a duplicate to the deck.
        if (found == stock.end()) continue;
        stock.erase(found);
        stock.push_back(*it);
    }
    // The table must be laid out again after the record changes, or it would go on showing the old
    // order.
    _services->RelayStockPile();
}

void TutorialController::RunSteps(const std::vector<TutorialStep>& steps) {
    for (const TutorialStep& step : steps) RunStep(step);
}

void TutorialController::RunStep(const TutorialStep& step) {
    ITutorialServices& s = *_services;
    const TutorialStageRule* rule = CurrentRule();
    const std::optional<Card> target = rule ? rule->TargetCard() : std::nullopt;
    using K = TutorialStep::Kind;
    switch (step.What) {
    case K::HighlightByTopDiscard: {
        const std::optional<Card> top = TopDiscard();
        for (const auto& [card, inMeld] : PlayerCards()) {
            if (step.LooseOnly && inMeld) continue;
            const bool match = top && (step.MatchSuit ? card.CardSuit == top->CardSuit : card.CardType == top->CardType);
            if (match) s.RaiseCard(card);
            else s.DarkenCard(card);
        }
        break;
    }
    case K::DarkenLooseButTarget:
        for (const auto& [card, inMeld] : PlayerCards())
            if (card != target && !inMeld) s.DarkenCard(card);
        break;
    case K::RaiseTarget:
        if (target) s.RaiseCard(*target);
        break;
    case K::ResetLooseCards:
        for (const auto& [card, inMeld] : PlayerCards())
            if (!inMeld) s.ResetCardHighlight(card);
        break;
    case K::LiftHand: s.LiftPlayerHand(); break;
    case K::PointAtTarget:
        if (rule && rule->Target) s.PointAt(rule->Target->What, step.Over, step.Hand, rule->Target->TargetCard);
        break;
    case K::ShowStageTip: s.ShowStageTip(_currentStage); break;
    case K::HidePointing: s.HideAllPointingControls(); break;
    case K::HideTip: s.HideTip(true); break;
    case K::ShowTipOnce:
        if (!HasShownTutorialTip(step.Tip) && ShouldShowTip(step.Tip)) {
            SetTutorialTipAsShown(step.Tip);
            StartRoutine(ShowTip(step.Tip, step.Seconds, {}, step.RestorePrevious));
        } else if (step.OtherwiseHideTip) {
            s.HideTip(true);
        }
        break;
    case K::StackStock: {
        std::vector<Card> topFirst;
        const auto player = PlayerCards();
        const auto holds = [&player](Card c) {
            return std::any_of(player.begin(), player.end(), [c](const auto& entry) { return entry.first == c; });
        };
        for (const TutorialStockCard& card : step.TopFirst)
            if (std::all_of(card.IfPlayerHolds.begin(), card.IfPlayerHolds.end(), holds)) topFirst.push_back(card.StockCard);
        RearrangeStock(topFirst);
        break;
    }
    case K::Later:
        // The stage may have moved on by then.
        RoutineUtils::Schedule(
            this,
            [this, stage = _currentStage, steps = step.Steps, unlessBusy = step.UnlessBusy] {
                if (!IsStage(stage)) return;
                if (unlessBusy && _bindings.Context && _bindings.Context->Busy) return;
                RunSteps(steps);
            },
            step.Seconds);
        break;
    }
}

bool TutorialController::Holds(TutorialCondition condition, std::optional<Card> card) const {
    switch (condition) {
    case TutorialCondition::Always: return true;
    case TutorialCondition::TargetDiscarded: {
        const TutorialStageRule* rule = CurrentRule();
        return card && rule && card == rule->TargetCard();
    }
    case TutorialCondition::PlayersTurn: return IsPlayersTurn();
    case TutorialCondition::PlayerPassed: {
        const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
        return save != nullptr && save->PassedTimes >= 1;
    }
    case TutorialCondition::HowToPlayOnTop: return _services->IsHowToPlayPopupOnTop();
    }
    return false;
}

const TutorialHookRule* TutorialController::ApplyRule(TutorialHook hook, std::optional<Card> card) {
    if (IsRoundUnscripted()) return nullptr;
    const TutorialStageRule* rule = CurrentRule();
    if (rule == nullptr) return nullptr;
    const auto it = std::find_if(rule->On.begin(), rule->On.end(), [&](const TutorialHookRule& r) {
        return r.On == hook && Holds(r.If, card);
    });
    if (it == rule->On.end()) return nullptr;
    const TutorialHookRule& applied = *it;
    for (TutorialStage stage : applied.To) SetAndProcess(stage);
    if (applied.Then) SetStage(*applied.Then);
    if (applied.Reprocess) ProcessCurrentTutorialStage();
    RunSteps(applied.Steps);
    return &applied;
}

void TutorialController::ShowCardsPlayedIfDue() {
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr || !ShouldShowTip(TutorialTips::CardsPlayed)) return;
    if (!HasPassedTutorialStage(Settings.CardToolTipShowSinceTutorialStage)) return;
    if (save->TurnNumber < Settings.CardToolTipShowSinceTurn || HasShownTutorialTip(TutorialTips::CardsPlayed)) return;
    if (!IsPlayersTurn()) return;
    if (!_services->IsCardsTooltipOn()) {
        _services->ToggleCardsTooltip();
        _services->UpdateCardsTooltipVisibility();
    }
    // Never over another tip or a popup: a later turn shows it.
    if (!_services->CanShowCardsPlayedTip()) return;
    SetTutorialTipAsShown(TutorialTips::CardsPlayed);
    _services->ShowCardsPlayedTip();
}

void TutorialController::ProcessCurrentTutorialStage() {
    if (!IsTutorialActive()) return;
    if (!IsRoundUnscripted()) {
        if (const TutorialStageRule* rule = CurrentRule()) RunSteps(rule->Steps);
    }
    ShowCardsPlayedIfDue();
    _services->UpdateHintButtonVisibility();
}

void TutorialController::OnStateChanged(StateNames state) {
    if (!IsTutorialActive()) return;
    switch (state) {
    case StateNames::LaunchGame: {
        const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
        if (ApplyRule(TutorialHook::Launch) == nullptr && save && save->GameAbandoned && !HasPassedTutorialRounds()) {
            SetAndProcess(S::SkippedTutorial);
            _services->HideAllPointingControls();
            _services->HideTip(false);
        }
        _services->UpdateNewGameButtonVisibility();
        break;
    }
    case StateNames::WaitForPlayer: {
        _hintButtonBumped = false;
        // A turn that does not lead on shows the stage's prompt again.
        const TutorialHookRule* rule = ApplyRule(TutorialHook::PlayerTurn);
        if (rule == nullptr || !rule->ChangesStage()) ProcessCurrentTutorialStage();
        break;
    }
    case StateNames::WaitForOpponent: ApplyRule(TutorialHook::OpponentTurn); break;
    default: break;
    }
}

void TutorialController::OnCardDistribution() {
    if (!IsTutorialActive()) return;
    // A round that ended without its result popup (a draw when the stock ran out) is left first, so a
    // deal may move on more than once.
    for (std::size_t guard = 0; guard < AllTutorialStages().size(); ++guard) {
        const TutorialHookRule* rule = ApplyRule(TutorialHook::CardDistribution);
        if (rule == nullptr || !rule->ChangesStage()) break;
    }
}

void TutorialController::OnDiscardReveal() {
    if (IsTutorialActive()) ApplyRule(TutorialHook::DiscardReveal);
}

void TutorialController::OnTookFromDiscard() {
    if (!IsTutorialActive()) return;
    if (!IsRoundUnscripted()) {
        _services->HideTip(true);
        _hintButtonBumped = false;
        ApplyRule(TutorialHook::TookFromDiscard);
    }
    // The card just taken turns grey: why, once, before the stage's prompt comes back.
    ExplainOnce(TutorialTips::TakenCardLocked, Settings.ExplanationTipSeconds);
}

void TutorialController::ExplainOnce(TutorialTips tip, double seconds) {
    if (HasShownTutorialTip(tip) || !ShouldShowTip(tip)) return;
    SetTutorialTipAsShown(tip);
    StartRoutine(ShowTip(tip, seconds, {}, true));
}

void TutorialController::OnTookFromStock() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    _hintButtonBumped = false;
    ApplyRule(TutorialHook::TookFromStock);
}

void TutorialController::OnDiscarded(Card card) {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    ApplyRule(TutorialHook::Discarded, card);
}

void TutorialController::OnPassed() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    ApplyRule(TutorialHook::Passed);
}

void TutorialController::OnKnocked() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    ApplyRule(TutorialHook::Knocked);
}

// A gin only clears the tip, with no check that the tutorial is active; any change of stage is
// left to OnRoundFinished.
void TutorialController::OnGin() { _services->HideTip(true); }

void TutorialController::OnBigGin() { _services->HideTip(true); }

void TutorialController::OnRoundFinished() {
    if (!IsTutorialActive()) return;
    if (IsRoundUnscripted())
        return SetStage(TutorialRoundsStages()[*TutorialRoundPlayedAt(_currentStage)].AfterUnscripted);
    ApplyRule(TutorialHook::RoundFinished);
}

void TutorialController::OnRoundResultShown() {
    if (IsTutorialActive()) ApplyRule(TutorialHook::RoundResultShown);
}

void TutorialController::OnRoundResultContinue() {
    if (IsTutorialActive()) ApplyRule(TutorialHook::RoundResultContinue);
}

void TutorialController::OnDismissedHowToPlayPopup() {
    // Only the first how-to-play popup of the tutorial leads on; "I know how to play" has moved past it.
    if (IsTutorialActive()) ApplyRule(TutorialHook::HowToPlayDismissed);
}

void TutorialController::OnSkippedHowToPlayPopup() {
    if (!IsTutorialActive() || HasPassedTutorialRounds()) return;
    SetAndProcess(S::SkippedTutorial);
    _services->HideAllPointingControls();
    _services->HideTip(false);
    // The launch dealt the scripted round before showing the popup; nothing of it has been shown or
    // saved yet, so it is dealt again at random.
    GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    // An empty stock means there is no deal to replace, so the save is left as it is.
    if (save == nullptr || _bindings.Manager == nullptr || save->StockPile.empty()) return;
    // The old deal is cleared before shuffling, and the hands can be processed only once the cards
    // have been dealt.
    save->Reset();
    _bindings.Manager->ShuffleCards();
    _bindings.Manager->PickDealer();
    _bindings.Manager->DistributeCards();
    _bindings.Manager->ProcessHands();
}

// CurrentState may be empty, and calling an empty std::function throws, so it is tested first. The
// flag allows one bump until the next WaitForPlayer state or draw clears it, and the stored count
// caps the total: with a maximum of 3, a count of 2 allows one more.
bool TutorialController::CanShowBumpButton() const {
    const bool playerTurn = _bindings.CurrentState && _bindings.CurrentState() == StateNames::WaitForPlayer;
    return playerTurn && !_hintButtonBumped && _services->IsHintButtonVisible() &&
           _repository.GetHintButtonBumps() < Settings.HintButtonMaxBumps;
}

void TutorialController::OnInactive() {
    if (CanShowBumpButton()) {
        _services->BumpHintButton();
        if (IsTutorialActive()) _repository.SetHintButtonBumps(StoredCounter::Next(_repository.GetHintButtonBumps()));
        _hintButtonBumped = true;
    } else if (IsTutorialActive()) {
        ApplyRule(TutorialHook::Inactive);
    }
}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended. A tip the rules refuse ends the routine at once, and awaiting the services' routine
// makes this one last as long as the animation.
Engine::Routine TutorialController::ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                                            bool restorePreviousTip) {
    if (!ShouldShowTip(tip)) co_return;
    Engine::Routine shown = _services->ShowTip(tip, duration, std::move(parameter), restorePreviousTip);
    co_await std::move(shown);
}

void TutorialController::ShowHintTip(const GameAction& hintAction) {
    std::optional<TutorialTips> tip;
    std::string parameter;
    switch (hintAction.Id) {
    case ActionNames::Pass: tip = TutorialTips::Pass; break;
    case ActionNames::Knock: tip = TutorialTips::Knock; break;
    case ActionNames::Gin: tip = TutorialTips::Gin; break;
    case ActionNames::BigGin: tip = TutorialTips::BigGin; break;
    case ActionNames::TakeStock: tip = TutorialTips::TakeStock; break;
    case ActionNames::Discard: tip = TutorialTips::Discard; break;
    case ActionNames::TakeDiscard: tip = TutorialTips::TakeDiscard; break;
    // Leaving here for actions without a tip is what makes the dereference of tip below valid.
    default: return;
    }
    // An action without a card leaves the parameter empty.
    if (hintAction.Parameter) parameter = hintAction.Parameter->ToString();
    StartRoutine(ShowTip(*tip, 0.0, parameter, false));
}

} // namespace CorvaneLab
