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

// A restart cannot resume in the middle of these; it resumes where the next thing happens.
std::optional<TutorialStage> ResumeStageOf(TutorialStage stage) {
    switch (stage) {
    case S::ObjectiveClose: return S::FirstStartRound;
    case S::FirstContinueTap: return S::SecondStartRound;
    case S::SecondContinueTap: return S::ThirdStartRound;
    case S::ThirdPassTap: return S::ThirdPassPrompt;
    default: return std::nullopt;
    }
}

bool Contains(std::initializer_list<TutorialStage> stages, TutorialStage stage) {
    return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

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
    if (const auto resume = ResumeStageOf(stage)) stage = *resume;
    if (_debugSettings.SkipTutorial) stage = S::SkippedTutorial;
    SetStage(stage);
}

bool TutorialController::IsTutorialActive() const {
    return _bindings.Context == nullptr || !_bindings.Context->MultiplayerGame;
}

bool TutorialController::ShouldShowTip(TutorialTips tip) const {
    if (!Settings.TutorialTipInfos) return true;
    const auto& infos = *Settings.TutorialTipInfos;
    const auto it = std::find_if(infos.begin(), infos.end(), [tip](const TutorialTipInfo& i) { return i.TipId == tip; });
    if (it == infos.end()) return true;
    return it->Show && !(it->StopShowing && HasPassedTutorialStage(it->StopShowingAt));
}

const TutorialStageData* TutorialController::GetTutorialStageData(TutorialStage stage) const {
    if (!Settings.TutorialStages) return nullptr;
    for (const TutorialStageData& data : *Settings.TutorialStages)
        if (data.Stage == stage) return &data;
    return nullptr;
}

const TutorialRound* TutorialController::GetTutorialRound() const {
    const std::int32_t stage = ToValue(_currentStage);
    std::optional<std::size_t> index;
    if (stage >= 0 && stage < 150) index = 0;
    else if (stage >= 150 && stage < 280) index = 1;
    else if (stage >= 280 && stage <= 380) index = 2;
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
    switch (_currentStage) {
    case S::FirstOpponentTurn: return ChooseTakeThenDiscard(Settings.FirstRoundOpponentCardToDiscard, action);
    case S::SecondOpponentTurn1:
    case S::ThirdOpponentPass:
        for (const GameAction& a : _bindings.Computer->GetAvailableActions())
            if (a.Id == ActionNames::Pass) {
                action = a;
                return true;
            }
        return false;
    case S::SecondOpponentTurn2: return ChooseTakeThenDiscard(Settings.SecondRoundOpponentCardToDiscard, action);
    case S::SecondTakeFromStockTap: {
        const std::int32_t turn = _bindings.Context->GameSave()->TurnNumber;
        if (turn == 5) return ChooseTakeThenDiscard(Settings.SecondRoundOpponentCardToDiscard2, action);
        if (turn == 7) return ChooseTakeThenDiscard(Settings.SecondRoundOpponentCardToDiscard3, action);
        return false;
    }
    default: return false;
    }
}

bool TutorialController::IsRoundUnscripted() const {
    const std::int32_t stage = ToValue(_currentStage);
    const bool playing = (stage >= 100 && stage < 150) || (stage >= 200 && stage < 280) || (stage >= 300 && stage < 380);
    return playing && GetTutorialRound() == nullptr;
}

bool TutorialController::IsPlayersTurn() const {
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    return save != nullptr && save->CurrentPlayerIndex == GameContext::PlayerIndex;
}

bool TutorialController::CanPass() const {
    if (!IsTutorialActive() || !IsPlayersTurn() || IsRoundUnscripted()) return true;
    return !Contains({S::FirstTakeFirstCardPrompt, S::SecondTakeFirstCardPrompt}, _currentStage);
}

bool TutorialController::CanTakeFromStock() const {
    if (!IsTutorialActive() || !IsPlayersTurn() || IsRoundUnscripted()) return true;
    return !Contains({S::FirstTakeSecondCardPrompt, S::FirstKnockPrompt, S::ThirdPassPrompt}, _currentStage);
}

bool TutorialController::CanTakeFromDiscard() const {
    if (!IsTutorialActive() || !IsPlayersTurn() || IsRoundUnscripted()) return true;
    return !Contains({S::SecondTakeFromStockPrompt, S::ThirdPassPrompt, S::ThirdTakeFromStockPrompt}, _currentStage);
}

bool TutorialController::CanDiscard(Card card) const {
    if (!IsTutorialActive() || !IsPlayersTurn() || IsRoundUnscripted()) return true;
    if (IsStage(S::FirstDiscardFirstCardPrompt)) return card == Settings.FirstRoundFirstCardToDiscard;
    return !Contains({S::FirstKnockPrompt, S::SecondTakeFromStockPrompt}, _currentStage);
}

std::optional<FadeFocusLocation> TutorialController::ShouldOverrideMask() const {
    if (!IsTutorialActive() || IsRoundUnscripted()) return std::nullopt;
    if (Contains({S::FirstTakeFirstCardPrompt, S::FirstTakeSecondCardPrompt, S::SecondTakeFirstCardPrompt},
                 _currentStage))
        return FadeFocusLocation::DiscardPile;
    if (Contains({S::SecondTakeFromStockPrompt, S::ThirdTakeFromStockPrompt}, _currentStage))
        return FadeFocusLocation::StockPile;
    return std::nullopt;
}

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

std::optional<Card> TutorialController::TopDiscard() const {
    const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr || save->DiscardPile.empty()) return std::nullopt;
    return save->DiscardPile.back();
}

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

void TutorialController::RearrangeStock(const std::vector<Card>& topFirst) {
    GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr) return;
    // The last moved ends on top, so the cards are moved in reverse of the order they are drawn in.
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        auto& stock = save->StockPile;
        const auto found = std::find(stock.begin(), stock.end(), *it);
        if (found == stock.end()) continue;
        stock.erase(found);
        stock.push_back(*it);
    }
    _services->RelayStockPile();
}

void TutorialController::ProcessStageSpecific() {
    ITutorialServices& s = *_services;
    const auto pointAt = [&s](TutorialTarget target) {
        s.PointAt(target, PointingControlLocation::OverScreen, PointingTypes::Alternative);
    };
    const auto resetLooseCards = [this, &s] {
        for (const auto& [card, inMeld] : PlayerCards())
            if (!inMeld) s.ResetCardHighlight(card);
    };
    switch (_currentStage) {
    case S::FirstTakeFirstCardPrompt:
    case S::SecondTakeFirstCardPrompt: {
        const std::optional<Card> top = TopDiscard();
        for (const auto& [card, inMeld] : PlayerCards()) {
            if (top && card.CardType == top->CardType) s.RaiseCard(card);
            else s.DarkenCard(card);
        }
        s.LiftPlayerHand();
        pointAt(TutorialTarget::DiscardPile);
        s.ShowStageTip(_currentStage);
        break;
    }
    case S::FirstTakeFirstCardTap:
        resetLooseCards();
        s.HideAllPointingControls();
        break;
    case S::ObjectiveClose:
    case S::FirstTakeSecondCardTap:
    case S::FirstContinueTap:
    case S::SecondTakeFirstCardTap:
    case S::SecondContinueTap: s.HideAllPointingControls(); break;
    case S::FirstDiscardFirstCardPrompt: {
        const Card toThrow = Settings.FirstRoundFirstCardToDiscard;
        for (const auto& [card, inMeld] : PlayerCards())
            if (card != toThrow && !inMeld) s.DarkenCard(card);
        s.RaiseCard(toThrow);
        s.LiftPlayerHand();
        s.PointAt(TutorialTarget::Card, PointingControlLocation::OverScreen, PointingTypes::FromTop, toThrow);
        s.ShowStageTip(_currentStage);
        break;
    }
    case S::FirstDiscardFirstCardTap:
    case S::FirstKnockTap:
    case S::SecondDiscardFirstCardTap:
    case S::ThirdPassTap:
        s.HideAllPointingControls();
        s.HideTip(true);
        break;
    case S::FirstTakeSecondCardPrompt: {
        const std::optional<Card> top = TopDiscard();
        for (const auto& [card, inMeld] : PlayerCards()) {
            if (inMeld) continue;
            if (top && card.CardSuit == top->CardSuit) s.RaiseCard(card);
            else s.DarkenCard(card);
        }
        s.LiftPlayerHand();
        pointAt(TutorialTarget::DiscardPile);
        s.ShowStageTip(_currentStage);
        break;
    }
    case S::FirstKnockPrompt:
        pointAt(TutorialTarget::KnockButton);
        s.ShowStageTip(_currentStage);
        break;
    case S::FirstContinuePrompt:
    case S::SecondContinuePrompt:
        s.PointAt(TutorialTarget::RoundResultContinueButton, PointingControlLocation::OverPopups,
                  PointingTypes::Alternative);
        break;
    case S::SecondDiscardFirstCardPrompt:
        resetLooseCards();
        s.ShowStageTip(_currentStage);
        // The card is pointed at only if the player hesitates; the stage may have moved on by then.
        RoutineUtils::Schedule(
            this,
            [this] {
                if (!IsStage(S::SecondDiscardFirstCardPrompt)) return;
                if (_bindings.Context && _bindings.Context->Busy) return;
                const Card card = Settings.SecondRoundFirstCardToDiscard;
                _services->RaiseCard(card);
                _services->PointAt(TutorialTarget::Card, PointingControlLocation::OverScreen, PointingTypes::FromTop,
                                   card);
            },
            Settings.SecondRoundTapToDiscardTipShowDelaySeconds);
        break;
    case S::SecondTakeFromStockPrompt: {
        pointAt(TutorialTarget::StockPile);
        s.ShowStageTip(_currentStage);
        std::vector<Card> topFirst;
        const auto player = PlayerCards();
        const auto holds = [&player](Card c) {
            return std::any_of(player.begin(), player.end(), [c](const auto& entry) { return entry.first == c; });
        };
        if (holds({CardSuit::Spades, CardType::Seven}) && holds({CardSuit::Spades, CardType::Eight}))
            topFirst.emplace_back(CardSuit::Spades, CardType::Nine);
        topFirst.insert(topFirst.end(), {Card(CardSuit::Hearts, CardType::Four), Card(CardSuit::Hearts, CardType::Six),
                                         Card(CardSuit::Spades, CardType::Six)});
        RearrangeStock(topFirst);
        break;
    }
    case S::SecondTakeFromStockTap:
        s.HideAllPointingControls();
        if (!HasShownTutorialTip(TutorialTips::Deadwood) && ShouldShowTip(TutorialTips::Deadwood)) {
            SetTutorialTipAsShown(TutorialTips::Deadwood);
            StartRoutine(s.ShowTip(TutorialTips::Deadwood, 0.0, {}, false));
        } else {
            s.HideTip(true);
        }
        break;
    case S::ThirdPassPrompt:
        pointAt(TutorialTarget::PassButton);
        s.ShowStageTip(_currentStage);
        break;
    case S::ThirdTakeFromStockPrompt:
        RearrangeStock({Card(CardSuit::Spades, CardType::Six)});
        pointAt(TutorialTarget::StockPile);
        s.ShowStageTip(_currentStage);
        break;
    default: break;
    }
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
    if (!IsRoundUnscripted()) ProcessStageSpecific();
    ShowCardsPlayedIfDue();
    _services->UpdateHintButtonVisibility();
}

void TutorialController::OnStateChanged(StateNames state) {
    if (!IsTutorialActive()) return;
    switch (state) {
    case StateNames::LaunchGame: {
        const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
        if (IsStage(S::Splash)) {
            SetAndProcess(S::ObjectiveDisplay);
        } else if (IsStage(S::ThirdRoundEnd)) {
            SetAndProcess(S::FourthStartRound);
        } else if (save && save->GameAbandoned && !HasPassedTutorialRounds()) {
            SetAndProcess(S::SkippedTutorial);
            _services->HideAllPointingControls();
            _services->HideTip(false);
        }
        _services->UpdateNewGameButtonVisibility();
        break;
    }
    case StateNames::WaitForPlayer: {
        _hintButtonBumped = false;
        // The first turn after the tutorial's rounds, once the new deal lies on the table.
        if (IsStage(S::FourthStartRound)) ExplainOnce(TutorialTips::WellDone, Settings.WellDoneTipSeconds);
        if (IsRoundUnscripted()) return ProcessCurrentTutorialStage();
        static const std::pair<TutorialStage, TutorialStage> steps[] = {
            {S::FirstDiscardReveal, S::FirstTakeFirstCardPrompt},  {S::FirstOpponentTurn, S::FirstTakeSecondCardPrompt},
            {S::SecondOpponentTurn1, S::SecondTakeFirstCardPrompt}, {S::SecondOpponentTurn2, S::SecondTakeFromStockPrompt},
            {S::ThirdDiscardReveal, S::ThirdPassPrompt},           {S::ThirdOpponentPass, S::ThirdTakeFromStockPrompt}};
        for (const auto& [from, to] : steps)
            if (IsStage(from)) return SetAndProcess(to);
        ProcessCurrentTutorialStage();
        break;
    }
    case StateNames::WaitForOpponent: {
        if (IsRoundUnscripted()) return;
        static const std::pair<TutorialStage, TutorialStage> steps[] = {
            {S::FirstDiscardFirstCardTap, S::FirstOpponentTurn},
            {S::SecondDiscardReveal, S::SecondOpponentTurn1},
            {S::SecondDiscardFirstCardTap, S::SecondOpponentTurn2},
            {S::ThirdPassTap, S::ThirdOpponentPass}};
        for (const auto& [from, to] : steps)
            if (IsStage(from)) return SetStage(to);
        // A restart after the player's pass of the third round resumes at the pass prompt (the tap is
        // not resumable) while the saved game resumes the computer's turn: the pass was made.
        const GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
        if (IsStage(S::ThirdPassPrompt) && save && save->PassedTimes >= 1) SetStage(S::ThirdOpponentPass);
        break;
    }
    default: break;
    }
}

void TutorialController::OnCardDistribution() {
    if (!IsTutorialActive()) return;
    // A round that ended without its result popup (a draw when the stock ran out) left the stage at
    // the round's end: the next round starts now.
    if (IsStage(S::FirstRoundEnd) || IsStage(S::FirstContinuePrompt)) SetStage(S::SecondStartRound);
    if (IsStage(S::SecondRoundEnd) || IsStage(S::SecondContinuePrompt)) SetStage(S::ThirdStartRound);
    if (IsRoundUnscripted()) return;
    if (IsStage(S::FirstStartRound)) SetAndProcess(S::FirstDistribution);
    else if (IsStage(S::SecondStartRound)) SetAndProcess(S::SecondDistribution);
    else if (IsStage(S::ThirdStartRound)) SetAndProcess(S::ThirdDistribution);
}

void TutorialController::OnDiscardReveal() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    if (IsStage(S::FirstDistribution)) SetAndProcess(S::FirstDiscardReveal);
    else if (IsStage(S::SecondDistribution)) SetAndProcess(S::SecondDiscardReveal);
    else if (IsStage(S::ThirdDistribution)) SetAndProcess(S::ThirdDiscardReveal);
}

void TutorialController::OnTookFromDiscard() {
    if (!IsTutorialActive()) return;
    if (!IsRoundUnscripted()) {
        _services->HideTip(true);
        _hintButtonBumped = false;
        static const std::array<TutorialStage, 3> chains[] = {
            {S::FirstTakeFirstCardPrompt, S::FirstTakeFirstCardTap, S::FirstDiscardFirstCardPrompt},
            {S::FirstTakeSecondCardPrompt, S::FirstTakeSecondCardTap, S::FirstKnockPrompt},
            {S::SecondTakeFirstCardPrompt, S::SecondTakeFirstCardTap, S::SecondDiscardFirstCardPrompt}};
        for (const auto& chain : chains)
            if (IsStage(chain[0])) {
                SetAndProcess(chain[1]);
                SetAndProcess(chain[2]);
                break;
            }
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
    if (IsStage(S::ThirdTakeFromStockPrompt)) {
        SetAndProcess(S::ThirdTakeFromStockTap);
        _services->HideAllPointingControls();
        _services->HideTip(true);
    } else if (IsStage(S::SecondTakeFromStockPrompt)) {
        SetAndProcess(S::SecondTakeFromStockTap);
    }
}

void TutorialController::OnDiscarded(Card card) {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    if (IsStage(S::FirstDiscardFirstCardPrompt) && card == Settings.FirstRoundFirstCardToDiscard)
        SetAndProcess(S::FirstDiscardFirstCardTap);
    else if (IsStage(S::SecondDiscardFirstCardPrompt))
        SetAndProcess(S::SecondDiscardFirstCardTap);
}

void TutorialController::OnPassed() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    if (IsPlayersTurn() && IsStage(S::ThirdPassPrompt)) SetAndProcess(S::ThirdPassTap);
}

void TutorialController::OnKnocked() {
    if (!IsTutorialActive() || IsRoundUnscripted()) return;
    _services->HideTip(true);
    if (IsStage(S::FirstKnockPrompt)) SetAndProcess(S::FirstKnockTap);
}

void TutorialController::OnGin() { _services->HideTip(true); }

void TutorialController::OnBigGin() { _services->HideTip(true); }

void TutorialController::OnRoundFinished() {
    if (!IsTutorialActive()) return;
    if (IsRoundUnscripted()) {
        const std::int32_t stage = ToValue(_currentStage);
        return SetStage(stage < 200 ? S::SecondStartRound : stage < 300 ? S::ThirdStartRound : S::ThirdRoundEnd);
    }
    if (IsStage(S::FirstKnockTap)) SetAndProcess(S::FirstRoundEnd);
    else if (IsStage(S::SecondTakeFromStockTap)) SetAndProcess(S::SecondRoundEnd);
    else if (IsStage(S::ThirdTakeFromStockTap)) SetAndProcess(S::ThirdRoundEnd);
}

void TutorialController::OnRoundResultShown() {
    if (!IsTutorialActive()) return;
    if (IsStage(S::FirstRoundEnd)) SetAndProcess(S::FirstContinuePrompt);
    else if (IsStage(S::SecondRoundEnd)) SetAndProcess(S::SecondContinuePrompt);
    // The popup shown again after a restart: its continue button is pointed at again.
    else if (IsStage(S::FirstContinuePrompt) || IsStage(S::SecondContinuePrompt)) ProcessCurrentTutorialStage();
}

void TutorialController::OnRoundResultContinue() {
    if (!IsTutorialActive()) return;
    if (IsStage(S::FirstContinuePrompt)) {
        SetAndProcess(S::FirstContinueTap);
        SetStage(S::SecondStartRound);
    } else if (IsStage(S::SecondContinuePrompt)) {
        SetAndProcess(S::SecondContinueTap);
        SetStage(S::ThirdStartRound);
    }
}

void TutorialController::OnDismissedHowToPlayPopup() {
    // Only the first how-to-play popup of the tutorial leads on; "I know how to play" has moved past it.
    if (!IsTutorialActive() || !IsStage(S::ObjectiveDisplay)) return;
    SetAndProcess(S::ObjectiveClose);
    SetStage(S::FirstStartRound);
}

void TutorialController::OnSkippedHowToPlayPopup() {
    if (!IsTutorialActive() || HasPassedTutorialRounds()) return;
    SetAndProcess(S::SkippedTutorial);
    _services->HideAllPointingControls();
    _services->HideTip(false);
    // The launch dealt the scripted round before showing the popup; nothing of it has been shown or
    // saved yet, so it is dealt again at random.
    GameSave* save = _bindings.Context ? _bindings.Context->GameSave() : nullptr;
    if (save == nullptr || _bindings.Manager == nullptr || save->StockPile.empty()) return;
    save->Reset();
    _bindings.Manager->ShuffleCards();
    _bindings.Manager->PickDealer();
    _bindings.Manager->DistributeCards();
    _bindings.Manager->ProcessHands();
}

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
    } else if (IsStage(S::ObjectiveDisplay) && IsTutorialActive() && _services->IsHowToPlayPopupOnTop()) {
        _services->PointAt(TutorialTarget::HowToPlayPlayButton, PointingControlLocation::OverPopups,
                           PointingTypes::Alternative);
    }
}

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
    default: return;
    }
    if (hintAction.Parameter) parameter = hintAction.Parameter->ToString();
    StartRoutine(ShowTip(*tip, 0.0, parameter, false));
}

} // namespace CorvaneLab
