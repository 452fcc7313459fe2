#include "flow/AutoPlayer.h"

#include "ai/AIController.h"
#include "engine/core/App.h"
#include "flow/GameController.h"
#include "flow/SavedGameCheck.h"
#include "flow/WaitForPlayerState.h"
#include "storage/JsonRecord.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab {

void AutoPlayer::Start() {
    _controller = GameController::Instance();
    if (_controller == nullptr) {
        Fail("the scene has no game controller");
        return;
    }
    _savedToken = _controller->GameSaved.Subscribe([this](StateNames state) { OnSaved(state); });
    _changedToken = _controller->OnStateChanged.Subscribe([this](StateNames state) { OnStateChanged(state); });
    _resumedToken = _controller->GameResumed.Subscribe([this](StateNames state) {
        _summary.Resumed = true;
        _summary.ResumedState = state;
    });
}

void AutoPlayer::OnDestroy() {
    if (_controller && GameController::Exists()) {
        _controller->GameSaved.Unsubscribe(_savedToken);
        _controller->OnStateChanged.Unsubscribe(_changedToken);
        _controller->GameResumed.Unsubscribe(_resumedToken);
    }
}

void AutoPlayer::Fail(std::string reason) {
    if (_summary.Failure.empty()) _summary.Failure = std::move(reason);
    Finish();
}

void AutoPlayer::Finish() {
    _done = true;
    if (QuitWhenDone) {
        if (Engine::App* app = Engine::App::Current()) app->Quit();
    }
}

void AutoPlayer::OnSaved(StateNames state) {
    if (_done) return;
    ++_summary.Saves;
    if (StorageHealth::Instance().IsFailing()) {
        std::string keys;
        for (const std::string& key : StorageHealth::Instance().FailedKeys()) keys += (keys.empty() ? "" : ", ") + key;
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
    if (_done || state != StateNames::GameResult) return;
    const GameSave* save = _controller->GameContext().GameSave();
    if (save == nullptr) return Fail("the game result has no game record");
    ++_summary.Games;
    if (save->GameResult.PlayerTotalScore() > save->GameResult.OpponentTotalScore()) ++_summary.PlayerWins;
    else ++_summary.OpponentWins;
    if (_summary.Games >= _games) Finish();
}

AutoPlayer::MoveKey AutoPlayer::CurrentMoveKey() const {
    const GameSave& save = *_controller->GameContext().GameSave();
    return {_entries,          save.RoundNumber, save.TurnNumber, static_cast<int>(save.Hands.at(0).CardInfos.size()),
            save.PassedTimes, save.Knocking,    save.WentGin};
}

void AutoPlayer::Update(float) {
    if (_done || _controller == nullptr) return;
    StateBase* state = _controller->CurrentState();
    if (state == nullptr) return;
    switch (state->Id()) {
    case StateNames::WaitForPlayer: PlayPlayerTurn(); break;
    case StateNames::RoundResult:
    case StateNames::GameResult:
        // What the continue button of the result view does, once per entry.
        if (_nextSentForEntry != _entries) {
            _nextSentForEntry = _entries;
            _controller->Trigger(StateTrigger::Next);
        }
        break;
    default: break;
    }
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
    std::optional<GameAction> action;
    if (AIController::Exists()) {
        if (AIController* ai = AIController::Instance()) {
            ai->ResetHint();
            action = ai->GetHint();
        }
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
