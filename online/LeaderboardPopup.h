#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "online/MultiplayerRecords.h"
#include "ui/RecyclableListHandler.h"
#include "ui/WatchAdPopupBase.h"

namespace Engine {
class Image;
class LayoutElement;
class Localization;
class LocalizationComponent;
class ScrollView;
class VerticalLayoutGroup;
}

namespace CorvaneLab {

class IGameFlowState;
class ITriggerSink;
class LeaderboardItem;
class MultiplayerController;

// The current tier's leaderboard: the tier's badge and name, the points that open the next tier, and
// every generated player with the player among them by points, scrolled to the player's row. The first
// showing, and the first after each change of tier, "loads" for a moment first.
class LeaderboardPopup : public WatchAdPopupBase {
public:
    Engine::Image* CurrentTierImage = nullptr;
    Engine::LocalizationComponent* CurrentTierTitle = nullptr;
    Engine::Object* NextTierPanel = nullptr;
    Engine::LocalizationComponent* NextTierText = nullptr;
    Engine::LayoutElement* LeaderboardLayout = nullptr;
    float LeaderboardCommonHeight = 520;
    float LeaderboardAloneHeight = 600;
    LeaderboardItem* RowTemplate = nullptr;
    Engine::RectTransform* RowContainer = nullptr;
    Engine::ScrollView* Scroll = nullptr;
    Engine::VerticalLayoutGroup* RowLayout = nullptr;
    Engine::Object* ButtonsPanel = nullptr;
    Engine::Object* LoadingImage = nullptr;
    Engine::Object* ListObject = nullptr;

    MultiplayerController* Controller = nullptr;
    ITriggerSink* Triggers = nullptr;
    const IGameFlowState* FlowState = nullptr;
    // The texts "You" is read from (without them the term shows), or a translation of one's own.
    const Engine::Localization* Texts = nullptr;
    std::function<std::string(const std::string&)> Translate;

    PopupNames Id() const override { return PopupNames::Leaderboard; }
    void Awake() override;
    void OnDestroy() override;
    void OnShowing(const PopupData& inData) override;
    void OnHiding() override;
    void OnBackgroundClicked() override { OnClose(); }
    void OnBackKey() override { OnClose(); }
    void OnAdWatched(const std::any& parameter) override;

    void OnClose();
    void OnOfflineGame();
    // Another online game; the new-game handling plays the rewarded advertisement first.
    void OnMultiplayerGame();
    void OnHelp();

    bool IsLoading() const { return _fakeLoading; }
    // The rows shown (after the last rendering) and the player's row among them.
    const std::vector<LeaderboardEntry>& Rows() const { return _rows; }
    int PlayerRowIndex() const { return _playerIndex; }
    RecyclableListHandler<LeaderboardEntry>* List() const { return _list.get(); }

private:
    static constexpr int LoadingAnimationId = 46471;

    Engine::Routine Render();
    // The loading picture pulses only while it shows: a pulse left running keeps the frame loop awake.
    void ShowLoading(bool on);
    void Listen();
    void BuildRows();
    void Leave();

    std::unique_ptr<RecyclableListHandler<LeaderboardEntry>> _list;
    std::vector<LeaderboardEntry> _rows;
    int _playerIndex = 0;
    bool _firstTimeLoaded = true;
    bool _fakeLoading = false;
    Engine::Subscription _tierChanged;
    bool _subscribed = false;
};

} // namespace CorvaneLab
