#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "app/PlatformFlowServices.h"
#include "flow/FlowServices.h"
#include "flow/IFlowTable.h"
#include "flow/TutorialFlowServices.h"
#include "app/OnlineFlowServices.h"
#include "storage/DealJournal.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"
#include "table/ITableServices.h"
#include "tutorial/TutorialTablePresenter.h"

namespace CorvaneLab {

class GameController;
class SettingsController;

// The services of the table scene that the game states use, by role: the settings, sound, the
// statistics (games started; each completed round is counted by the rules engine), the tutorial and
// the table's popups answered here; the platform's and online play's roles by their own services.
class GameServices : public Engine::Component,
                     public TutorialFlowServices,
                     public IFlowSound,
                     public IFlowSettings,
                     public IFlowStatistics,
                     public IFlowPopups {
public:
    GameServices();
    ~GameServices() override;

    StatisticsTracker& Statistics() { return *_statistics; }
    DealJournal& Deals() { return _deals; }
    // Keeps the game states' view of the table for as long as the scene lives.
    IFlowTable& AdoptTable(std::unique_ptr<IFlowTable> table) {
        _table = std::move(table);
        return *_table;
    }

    // The player's settings, read by the flow (and handed to the rules and the table by the root).
    void SetSettings(SettingsController& settings) { _settings = &settings; }
    // Keeps the table's services for as long as the scene lives.
    ITableServices& AdoptTableServices(std::unique_ptr<ITableServices> services) {
        _tableServices = std::move(services);
        return *_tableServices;
    }

    // Every role the game states use; lives as long as this component.
    FlowServices FlowRoles();

    void PlaySound(Sfx sfx) override;
    bool ConfirmCardOn() const override;
    bool CardsTooltipOn() const override;
    void SetShowingRemainingCardsTooltip(bool showing) override;

    // The controller the popups' choices go to; the result popups close when their state ends.
    void SetController(GameController& controller);

    void ShowPopup(PopupNames popup, std::any data = {}) override;
    void HideAllPopups() override;
    bool IsAnyPopupShowing() const override;
    // The popup on top, when it offers an advertisement, says none is available.
    void ShowNoAdsAvailable() override;

    // Online play: the tiers counted by the statistics (call before the statistics are handed out),
    // and what the game states ask of it.
    void SetOnlineTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier);
    OnlineFlowServices& Online() { return _online; }

    void OnNewGameStarted(bool multiplayer) override { _statistics->OnNewGameStarted(multiplayer); }
    std::int32_t GamesStarted() const override { return _statistics->Statistics().GamesStarted; }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Native bridge and advertising.
    PlatformFlowServices& Platform() { return _platform; }
    // What the tutorial asks of the table; lives as long as the scene.
    TutorialTablePresenter& TutorialPresenter() { return _tutorialPresenter; }

private:
    SettingsController* _settings = nullptr;
    std::unique_ptr<ITableServices> _tableServices;
    GameController* _controller = nullptr;
    PlayerPrefsGameStorage _storage;
    DealJournal _deals;
    std::unique_ptr<StatisticsTracker> _statistics;
    std::unique_ptr<IFlowTable> _table;
    PlatformFlowServices _platform;
    OnlineFlowServices _online;
    TutorialTablePresenter _tutorialPresenter;
};

} // namespace CorvaneLab
