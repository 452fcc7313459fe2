#include "flow/AutoPlayer.h"

#include <algorithm>

#include "ai/AIController.h"
#include "engine/core/App.h"
#include "flow/GameController.h"
#include "flow/FlowServices.h"
#include "rules/SavedGameCheck.h"
#include "flow/WaitForPlayerState.h"
#include "engine/core/Time.h"
#include "online/MultiplayerController.h"
#include "rules/NewGameOptions.h"
#include "online/MultiplayerHelpPopup.h"
#include "online/TierUnlockedPopup.h"
#include "services/CorvaneManager.h"
#include "common/JsonRecord.h"
#include "storage/StorageHealth.h"
#include "table/HowToPlayPopup.h"
#include "table/RoundResultPopup.h"
#include "tutorial/TutorialController.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

void AutoPlayer::Start() {
    _controller = _with.Controller;
    if (_controller == nullptr) return Fail("the scene has no game controller");
    if (_with.Health == nullptr) return Fail("the autoplay was not told where the storage reports");
    _saved = _controller->GameSaved.Connect([this](StateNames state) { OnSaved(state); });
    _changed = _controller->OnStateChanged.Connect([this](StateNames state) { OnStateChanged(state); });
    _resumed = _controller->GameResumed.Connect([this](StateNames state) {
        _summary.Resumed = true;
        _summary.ResumedState = state;
    });
    _stageSince = Engine::Time::Now();
    if (_with.Tutorial)
        _stage = _with.Tutorial->OnStageChanged.Connect(
            [this](TutorialStage) { _stageSince = Engine::Time::Now(); });
}

void AutoPlayer::OnDestroy() {
    _saved.Reset();
    _changed.Reset();
    _resumed.Reset();
    _stage.Reset();
}

void AutoPlayer::Fail(std::string reason) {
    // The first reason is kept, as later failures often follow from it.
    if (_summary.Failure.empty()) _summary.Failure = std::move(reason);
    Finish();
}

void AutoPlayer::Finish() {
    // Several paths lead here, so the report and the quit happen just once. Setting _done also
    // stops Update and the save checks.
    if (_done) return;
    _done = true;
    if (_online) ReportOnline();
    if (QuitWhenDone) {
        if (Engine::App* app = Engine::App::Current()) app->Quit();
    }
}

void AutoPlayer::OnSaved(StateNames state) {
    if (_done) return;
    ++_summary.Saves;
    const StorageHealth& health = *_with.Health;
    if (const std::optional<std::string> journal = health.DealJournalFailure()) {
        _summary.SaveFailure = "the deal journal " + *journal + "; the deal of round " +
                               std::to_string(_controller->GameContext().GameSave() ? _controller->GameContext().GameSave()->RoundNumber : 0) +
                               " cannot be checked later";
        return Finish();
    }
    if (health.IsFailing()) {
        std::string keys;
        for (const std::string& key : health.FailedKeys()) keys += (keys.empty() ? "" : ", ") + key;
        _summary.SaveFailure = "the save at " + std::string(StateNamesName(state)) + " could not be written (" + keys + ")";
        return Finish();
    }
    GameRepository& repository = _controller->Repository();
    const std::optional<GameSave> stored = repository.GetGameSave();
    const std::optional<StateNames> storedState = repository.GetLastState();
    if (!stored) return Fail("the save at " + std::string(StateNamesName(state)) + " left no readable record");
    if (storedState != state)
        return Fail("the save at " + std::string(StateNamesName(state)) + " stored another state to resume in");
    const std::string problem = SavedGameCheck::Check(*stored, _controller->GameSettings);
    if (!problem.empty()) return Fail("saved at " + std::string(StateNamesName(state)) + ": " + problem);
    const GameSave* current = _controller->GameContext().LocalGameProgress.get();
    if (current == nullptr || Json::Value(*stored) != Json::Value(*current))
        return Fail("the record read back at " + std::string(StateNamesName(state)) + " differs from the game");
    if (state == StateNames::RoundResult) ++_summary.Rounds;
}

void AutoPlayer::OnStateChanged(StateNames state) {
    ++_entries;
    _lastKey.reset();
    _resends = 0;
    if (_done) return;
    const GameContext& context = _controller->GameContext();
    if (_online && state == StateNames::RoundResult && context.MultiplayerGame) ++_summary.Rounds;
    if (_online && state == StateNames::LaunchGame && context.MultiplayerGame) _onlineRequestedAtFrame = -1;
    if (state != StateNames::GameResult) return;
    _gameResultEntry = _entries;
    const GameSave* save = context.GameSave();
    if (save == nullptr) return Fail("the game result has no game record");
    if (_summary.ResumedState == StateNames::GameResult && !_resumedResultClosed) {
        // A game that ended before this run: its result is closed and a new game played; it is not one
        // of the games this run played.
        _resumedResultClosed = true;
        return;
    }
    if (_online) {
        if (!context.MultiplayerGame) return Fail("a game against the computer ended during online autoplay");
        CheckOnlineResult();
        if (_done) return;
    }
    ++_summary.Games;
    if (save->GameResult.PlayerTotalScore() > save->GameResult.OpponentTotalScore()) ++_summary.PlayerWins;
    else ++_summary.OpponentWins;
    if (_summary.Games >= _games) Finish();
}

// A fingerprint of the situation a move is made in. If it is unchanged some frames later, the move
// had no effect. The caller must make sure there is a game record.
AutoPlayer::MoveKey AutoPlayer::CurrentMoveKey() const {
    const GameSave& save = *_controller->GameContext().GameSave();
    return {_entries,          save.RoundNumber, save.TurnNumber, static_cast<int>(save.Hands.at(0).CardInfos.size()),
            save.PassedTimes, save.Knocking,    save.WentGin};
}

void AutoPlayer::CloseOnlinePopups() {
    PopupController* popups = _with.Popups;
    if (popups == nullptr || popups->IsBusy()) return;
    // What the player taps to get past the tiers help and the promotion, once they have been seen.
    if (popups->IsShowingPopup(PopupNames::MultiplayerHelp) || popups->IsShowingPopup(PopupNames::TierUnlocked)) {
        if (++_framesPopupShown < LeaderboardFrames) return;
        if (auto* help = popups->GetPopup<MultiplayerHelpPopup>(); help && help->IsShowing) help->OnClose();
        if (auto* unlocked = popups->GetPopup<TierUnlockedPopup>(); unlocked && unlocked->IsShowing) unlocked->OnClose();
        return;
    }
    _framesPopupShown = 0;
}

void AutoPlayer::Update(float) {
    if (_done || _controller == nullptr) return;
    ++_frames;
    if (HoldWhile && HoldWhile()) return;
    if (_online) CloseOnlinePopups();
    StateBase* state = _controller->CurrentState();
    if (state == nullptr) return;
    switch (state->Id()) {
    case StateNames::WaitForPlayer:
        // The first online game is chosen from the game against the computer, as the player would.
        if (_online && !_controller->GameContext().MultiplayerGame) StartOnlineGame(false);
        else PlayPlayerTurn();
        break;
    case StateNames::GameResult:
        // Online games go on through the leaderboard; a resumed game against the computer is closed.
        if (_online && _controller->GameContext().MultiplayerGame) {
            // Continue once the state has been entered; then the leaderboard offers another online game.
            if (_gameResultEntry != _entries) break;
            if (_nextSentForEntry != _entries) {
                _nextSentForEntry = _entries;
                _framesSinceNext = 0;
                // As the result's continue button does: the popup closes as it sends Next.
                if (PopupController* popups = _with.Popups; popups && popups->IsShowingPopup(PopupNames::GameResult))
                    popups->Hide(PopupNames::GameResult);
                _controller->Trigger(StateTrigger::Next);
            } else if (++_framesSinceNext > LeaderboardFrames && IsLeaderboardUp()) {
                StartOnlineGame(true);
            }
            break;
        }
        [[fallthrough]];
    case StateNames::RoundResult: ContinueResult(state->Id()); break;
    case StateNames::LaunchGame: {
        // The how-to-play popup that opens the tutorial: its play button.
        if (_with.Popups == nullptr || IsPromptFresh()) break;
        auto* popup = dynamic_cast<HowToPlayPopup*>(_with.Popups->CurrentPopup());
        if (popup && popup->IsShowing) popup->OnClose();
        break;
    }
    default: break;
    }
}

void AutoPlayer::ContinueResult(StateNames state) {
    if (_nextSentForEntry == _entries) return;
    // What the continue button of the result view does, once per entry.
    if (state == StateNames::RoundResult && _with.Popups) {
        auto* popup = dynamic_cast<RoundResultPopup*>(_with.Popups->FindPopup(PopupNames::RoundResult));
        if (popup) {
            // The popup opens and reveals its lines first; its button is pressed when it offers it.
            if (!popup->IsShowing || !popup->CanGoNext() || IsPromptFresh()) return;
            _nextSentForEntry = _entries;
            popup->OnContinue();
            return;
        }
    }
    _nextSentForEntry = _entries;
    // The view closes first (the round result then waits for any rating prompt to close).
    _controller->Services().Popups.HideAllPopups();
    // Without the popup, the tutorial is told what the popup would have told it.
    if (TutorialController* tutorial = _with.Tutorial; state == StateNames::RoundResult && tutorial) {
        tutorial->OnRoundResultShown();
        tutorial->OnRoundResultContinue();
    }
    _controller->Trigger(StateTrigger::Next);
}

std::optional<double> AutoPlayer::NextUpdateDue() const {
    if (_done || !LookSeconds) return std::nullopt;
    return Engine::Time::Now() + *LookSeconds;
}

bool AutoPlayer::IsPromptFresh() const {
    // With a delay of 2 seconds and a stage change at 10.0, prompts count as fresh until 12.0. A
    // delay of 0 or less turns the waiting off.
    return PromptDelaySeconds > 0 && Engine::Time::Now() - _stageSince < PromptDelaySeconds;
}

std::optional<GameAction> AutoPlayer::TutorialMove() const {
    if (_with.Tutorial == nullptr || !_with.Tutorial->IsTutorialActive()) return std::nullopt;
    const std::optional<GameAction> move = _with.Tutorial->PromptedMove();
    const std::vector<GameAction> allowed = _controller->Computer().GetAvailableActions();
    if (!move || std::find(allowed.begin(), allowed.end(), *move) == allowed.end()) return std::nullopt;
    return move;
}

void AutoPlayer::StartOnlineGame(bool force) {
    // One request at a time: a second one while the first advertisement plays would replace it.
    if (_onlineRequestedAtFrame >= 0 && (_frames - _onlineRequestedAtFrame < RetryOnlineAfterFrames || CorvaneManager::RewardedPlaying()))
        return;
    // An online game takes a rewarded advertisement: wait until one has loaded, as a person would.
    if (!_controller->Services().Advertising.RewardedAvailable()) return;
    _onlineRequestedAtFrame = _frames;
    MultiplayerController* multiplayer = _with.Multiplayer;
    if (multiplayer == nullptr) return Fail("online autoplay needs online play, and the scene has none");
    if (!_startPoints) _startPoints = multiplayer->PlayerPoints();
    NewGameOptions options;
    options.Multiplayer = true;
    options.ForceStart = force;
    _controller->Trigger(StateTrigger::NewGame, options);
}

bool AutoPlayer::IsLeaderboardUp() const {
    const PopupController* popups = _with.Popups;
    // Without the table's leaderboard popup there is nothing to wait for.
    return popups == nullptr || popups->FindPopup(PopupNames::Leaderboard) == nullptr ||
           popups->IsShowingPopup(PopupNames::Leaderboard);
}

void AutoPlayer::CheckOnlineResult() {
    const GameContext& context = _controller->GameContext();
    const GameSave& save = *context.GameSave();
    const MultiplayerController* multiplayer = _with.Multiplayer;
    const Tier* tier = multiplayer ? multiplayer->TierById(context.CurrentGameTierId) : nullptr;
    if (tier == nullptr) return Fail("an online game ended without its tier");
    if (save.RoundScores.empty()) return Fail("an online game ended without a round");
    const bool win = save.RoundScores.back().GetRoundResultType(_controller->GameSettings) == RoundResultTypes::PlayerWon;
    const int reward = tier->GetReward(win);
    if (context.MultiplayerPointsDifference != reward)
        return Fail("an online game booked " + std::to_string(context.MultiplayerPointsDifference) + " points, its tier " +
                    tier->Id() + " gives " + std::to_string(reward));
    _summary.PointsBooked += reward;
}

void AutoPlayer::ReportOnline() {
    const MultiplayerController* multiplayer = _with.Multiplayer;
    if (multiplayer == nullptr) return;
    _summary.Points = multiplayer->PlayerPoints();
    _summary.Tier = multiplayer->CurrentTier() ? multiplayer->CurrentTier()->Id() : std::string();
    if (_startPoints && *_summary.Points - *_startPoints != _summary.PointsBooked && _summary.Failure.empty())
        _summary.Failure = "the points moved by " + std::to_string(*_summary.Points - *_startPoints) +
                           " while the games booked " + std::to_string(_summary.PointsBooked);
}

void AutoPlayer::PlayPlayerTurn() {
    GameContext& context = _controller->GameContext();
    if (context.Busy || context.GameSave() == nullptr) return;
    const MoveKey key = CurrentMoveKey();
    if (_lastKey == key) {
        if (++_framesSinceMove < ResendAfterFrames) return;
        if (++_resends > MaxResends) return Fail("the player's move was refused " + std::to_string(MaxResends) + " times");
    } else {
        _resends = 0;
    }
    if (IsPromptFresh()) return;
    if (ThinkSeconds > 0) {
        if (_seenKey != key) {
            _seenKey = key;
            _seenSince = Engine::Time::Now();
        }
        if (Engine::Time::Now() - _seenSince < ThinkSeconds) return;
    }
    std::optional<GameAction> action = TutorialMove();
    if (AIController* ai = _with.Computer; !action && ai) {
        ai->ResetHint();
        action = ai->GetHint();
    }
    if (!action) {
        const std::vector<GameAction> actions = _controller->Computer().GetAvailableActions();
        if (!actions.empty()) action = actions.front();
    }
    if (!action) return Fail("the player has no move on turn " + std::to_string(context.GameSave()->TurnNumber));
    auto* playerTurn = static_cast<WaitForPlayerState*>(_controller->GetState(StateNames::WaitForPlayer));
    playerTurn->PerformAction(*action);
    _lastKey = key;
    _framesSinceMove = 0;
}

} // namespace CorvaneLab
