#include "app/GameServices.h"

#include <string>
#include <utility>

#include "app/PlainPopups.h"
#include "flow/GameController.h"
#include "preferences/SettingsController.h"
#include "rules/NewGameOptions.h"
#include "ui/PopupController.h"
#include "ui/WatchAdPopupBase.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

GameServices::GameServices() : _statistics(std::make_unique<StatisticsTracker>(_storage, std::vector<std::string>{})) {}

GameServices::~GameServices() = default;

void GameServices::SetOnlineTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier) {
    _statistics = std::make_unique<StatisticsTracker>(_storage, std::move(tierIds), onlineTier);
}

void GameServices::OnApplicationPause(bool paused) {
    if (paused) _statistics->SaveStatistics();
}

void GameServices::OnDestroy() { _statistics->SaveStatistics(); }

bool GameServices::ConfirmCardOn() const { return _settings ? _settings->ConfirmCardOn() : IGameFlowServices::ConfirmCardOn(); }

bool GameServices::CardsTooltipOn() const {
    return _settings ? _settings->CardsTooltipOn() : IGameFlowServices::CardsTooltipOn();
}

void GameServices::SetShowingRemainingCardsTooltip(bool showing) {
    if (_settings) _settings->SetShowingRemainingCardsTooltip(showing);
}

void GameServices::SetPopups(PlainPopups& popups, GameController& controller) {
    _popups = &popups;
    _controller = &controller;
    // A result dialog belongs to its state; leaving the state (a new game, the next round) closes it.
    controller.OnStateChanged.Subscribe([this](StateNames state) {
        if (state != StateNames::RoundResult && state != StateNames::GameResult && _popups) _popups->Hide();
        if (!PopupController::Exists()) return;
        PopupController* popups = PopupController::Instance();
        if (popups == nullptr) return;
        for (const auto& [id, owner] : {std::pair{PopupNames::RoundResult, StateNames::RoundResult},
                                        std::pair{PopupNames::GameResult, StateNames::GameResult}})
            if (state != owner && popups->IsShowingPopup(id)) popups->Hide(id, false);
    });
}

void GameServices::ShowGameScreen() {
    if (!ScreenController::Exists()) return;
    if (ScreenController* screens = ScreenController::Instance()) {
        screens->Initialize();
        screens->Show(ScreenNames::Game, false, true, false);
    }
}

void GameServices::ShowPopup(PopupNames popup, std::any data) {
    // The table's own popup when the scene has it; a plain dialog stands in for the rest.
    if (PopupController::Exists()) {
        PopupController* controller = PopupController::Instance();
        if (controller && controller->FindPopup(popup)) {
            PopupData inData;
            if (data.has_value()) inData.push_back(std::move(data));
            controller->Show(popup, inData);
            return;
        }
    }
    if (_popups == nullptr || _controller == nullptr) return;
    GameController* controller = _controller;
    switch (popup) {
    case PopupNames::RoundResult:
        _popups->Show("Round over", RoundResultText(), "Continue", [controller] { controller->Trigger(StateTrigger::Next); });
        break;
    case PopupNames::GameResult:
        _popups->Show("Game over", GameResultText(), "New game", [controller] { controller->Trigger(StateTrigger::Next); });
        break;
    case PopupNames::ChooseGame:
        _popups->Show("New game", "Start a new game against the computer?", "Play",
                      [controller] { controller->Trigger(StateTrigger::NewGame, NewGameOptions{}); }, "Cancel");
        break;
    case PopupNames::NewGame: {
        NewGameOptions options;
        options.ForceStart = true;
        if (const bool* multiplayer = std::any_cast<bool>(&data)) options.Multiplayer = *multiplayer;
        _popups->Show("New game", "Leave the game in progress and start a new one?", "New game",
                      [controller, options] { controller->Trigger(StateTrigger::NewGame, options); }, "Cancel");
        break;
    }
    case PopupNames::Scoreboard: _popups->Show("Score", ScoreboardText(), "Close", nullptr); break;
    default: break; // the other popups come with their subsystems
    }
}

void GameServices::HideAllPopups() {
    if (_popups) _popups->Hide();
    if (PopupController::Exists()) {
        if (PopupController* controller = PopupController::Instance()) controller->HideAll();
    }
}

void GameServices::ShowNoAdsAvailable() {
    if (!PopupController::Exists()) return;
    if (PopupController* popups = PopupController::Instance())
        if (auto* offer = dynamic_cast<WatchAdPopupBase*>(popups->CurrentPopup())) offer->ShowNoAdsAvailable();
}

bool GameServices::IsAnyPopupShowing() const {
    if (_popups && _popups->IsShowing()) return true;
    if (!PopupController::Exists()) return false;
    const PopupController* controller = PopupController::Instance();
    return controller && controller->IsShowingPopups();
}

std::string GameServices::RoundResultText() const {
    const GameSave* save = _controller->GameContext().GameSave();
    if (save == nullptr || save->RoundScores.empty()) return {};
    const GameSettings& settings = _controller->GameSettings;
    const RoundScore& score = save->RoundScores.back();
    std::string text;
    switch (score.GetRoundResultType(settings)) {
    case RoundResultTypes::PlayerWon: text = "You won the round: +" + std::to_string(score.GetPlayerScore(settings)); break;
    case RoundResultTypes::PlayerLost:
        text = "The computer won the round: +" + std::to_string(score.GetOpponentScore(settings));
        break;
    case RoundResultTypes::Draw: text = "The round is a draw"; break;
    }
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on literal + string chains at -O3.
    if (score.BonusType != RoundBonusTypes::None) {
        text += " (";
        text += RoundBonusTypesName(score.BonusType);
        text += ")";
    }
    text += "\nDeadwood: you ";
    text += std::to_string(score.PlayerDeadwood);
    text += ", computer ";
    text += std::to_string(score.OpponentDeadwood);
    text += '\n';
    text += ScoreboardText();
    return text;
}

std::string GameServices::GameResultText() const {
    const GameSave* save = _controller->GameContext().GameSave();
    if (save == nullptr) return {};
    const GameResult& r = save->GameResult;
    const bool won = r.PlayerTotalScore() > r.OpponentTotalScore();
    std::string text = won ? "You won the game!" : "The computer won the game.";
    text += "\nYou: " + std::to_string(r.PlayerGameScore) + " + boxes " + std::to_string(r.PlayerBoxBonus) +
            " + game " + std::to_string(r.PlayerGameBonus) + " = " + std::to_string(r.PlayerTotalScore());
    text += "\nComputer: " + std::to_string(r.OpponentGameScore) + " + boxes " + std::to_string(r.OpponentBoxBonus) +
            " + game " + std::to_string(r.OpponentGameBonus) + " = " + std::to_string(r.OpponentTotalScore());
    if (r.BestScore) text += "\nA new best score!";
    return text;
}

std::string GameServices::ScoreboardText() const {
    const GameSave* save = _controller->GameContext().GameSave();
    if (save == nullptr) return "No game in progress";
    const GameSettings& settings = _controller->GameSettings;
    return "Score: you " + std::to_string(save->PlayerScore(settings)) + ", computer " +
           std::to_string(save->OpponentScore(settings)) + " (game to " + std::to_string(save->WinningScore) + ")";
}

} // namespace CorvaneLab
