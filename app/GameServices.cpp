#include "app/GameServices.h"

#include "engine/platform/DataFolder.h"

#include <string>
#include <utility>

#include "flow/GameController.h"
#include "common/CommonLogger.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "rules/NewGameOptions.h"
#include "ui/PopupController.h"
#include "ui/WatchAdPopupBase.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab {

GameServices::GameServices()
    : _deals(Engine::DataFolder::DealsFile(), StorageHealth::Instance()),
      _statistics(std::make_unique<StatisticsTracker>(_storage, std::vector<std::string>{})) {}

GameServices::~GameServices() = default;

// Destroys the previous tracker, so a reference taken earlier through Statistics() would dangle.
void GameServices::SetOnlineTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier) {
    _statistics = std::make_unique<StatisticsTracker>(_storage, std::move(tierIds), onlineTier);
}

// Saves on entering the pause only; resuming writes nothing.
void GameServices::OnApplicationPause(bool paused) {
    if (paused) _statistics->SaveStatistics();
}

void GameServices::OnDestroy() { _statistics->SaveStatistics(); }

FlowServices GameServices::FlowRoles() {
    return {.Startup = _platform,
            .Sound = *this,
            .Settings = *this,
            .Statistics = *this,
            .Tutorial = *this,
            .Tips = *this,
            .Popups = *this,
            .Advertising = _platform,
            .Analytics = _platform,
            .Online = _online,
            .Profiles = _online};
}

void GameServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

// Without the player's settings: the settings' defaults.
bool GameServices::ConfirmCardOn() const { return _settings ? _settings->ConfirmCardOn() : false; }

bool GameServices::CardsTooltipOn() const { return _settings ? _settings->CardsTooltipOn() : true; }

void GameServices::SetShowingRemainingCardsTooltip(bool showing) {
    if (_settings) _settings->SetShowingRemainingCardsTooltip(showing);
}

void GameServices::SetController(GameController& controller) {
    _controller = &controller;
    // A result popup belongs to its state; leaving the state (a new game, the next round) closes it.
    Keep(controller.OnStateChanged.Connect([](StateNames state) {
        if (!PopupController::Exists()) return;
        PopupController* popups = PopupController::Instance();
        if (popups == nullptr) return;
        for (const auto& [id, owner] : {std::pair{PopupNames::RoundResult, StateNames::RoundResult},
                                        std::pair{PopupNames::GameResult, StateNames::GameResult}})
            if (state != owner && popups->IsShowingPopup(id)) popups->Hide(id, false);
    }));
}

void GameServices::ShowPopup(PopupNames popup, std::any data) {
    PopupController* controller = PopupController::Exists() ? PopupController::Instance() : nullptr;
    if (controller && controller->FindPopup(popup)) {
        PopupData inData;
        // An empty any adds no entry, so the popup receives an empty list rather than a list
        // holding one empty value.
        if (data.has_value()) inData.push_back(std::move(data));
        controller->Show(popup, inData);
        return;
    }
    // Without the choice between the two modes, a new game is one against the computer: its
    // handling asks first when a game is in progress.
    if (popup == PopupNames::ChooseGame && _controller) {
        // Reached only when no ChooseGame popup is found; default options stand in for the
        // player's choice.
        _controller->Trigger(StateTrigger::NewGame, NewGameOptions{});
        return;
    }
    CommonLogger::LogWarn("Popup with id {0} is not defined!", PopupNamesName(popup));
}

void GameServices::HideAllPopups() {
    if (!PopupController::Exists()) return;
    if (PopupController* controller = PopupController::Instance()) controller->HideAll();
}

void GameServices::ShowNoAdsAvailable() {
    if (!PopupController::Exists()) return;
    // The cast gives null when no popup is on top or when the top one is of another kind, and then
    // nothing happens.
    if (PopupController* popups = PopupController::Instance())
        if (auto* offer = dynamic_cast<WatchAdPopupBase*>(popups->CurrentPopup())) offer->ShowNoAdsAvailable();
}

bool GameServices::IsAnyPopupShowing() const {
    if (!PopupController::Exists()) return false;
    const PopupController* controller = PopupController::Instance();
    return controller && controller->IsShowingPopups();
}

} // namespace CorvaneLab
