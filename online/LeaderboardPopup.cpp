#include "online/LeaderboardPopup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/tween/Tweens.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "online/LeaderboardItem.h"
#include "online/MultiplayerController.h"
#include "online/TierIconPainter.h"
#include "common/IGameFlowState.h"
#include "rules/NewGameOptions.h"
#include "table/ITriggerSink.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

void LeaderboardPopup::Awake() { WatchAdPopupBase::Awake(); }

void LeaderboardPopup::Listen() {
    // From the first showing on: a change before it is covered by the first showing's loading anyway.
    if (Controller == nullptr || _subscribed) return;
    _tierChanged = Controller->TierChanged.Connect([this] { _fakeLoading = true; });
    _subscribed = true;
}

void LeaderboardPopup::OnDestroy() {
    _tierChanged.Reset();
    _subscribed = false;
}

void LeaderboardPopup::OnShowing(const PopupData&) {
    Listen();
    const bool inResult = FlowState && FlowState->CurrentStateId() == StateNames::GameResult;
    if (ButtonsPanel) ButtonsPanel->SetActive(inResult);
    const bool fake = Controller && Controller->MultiplayerSettings().FakeLeaderboardLoading;
    // With the setting on, the first showing gives true, the next gives false, and one after a
    // change of tier gives true again. With it off the result is false and a pending change is
    // dropped. This has to be settled before Render starts, which reads the flag.
    _fakeLoading = (_firstTimeLoaded || _fakeLoading) && fake;
    ShowLoading(_fakeLoading);
    if (ListObject) ListObject->SetActive(!_fakeLoading);
    _firstTimeLoaded = false;
    StartRoutine(Render());
}

void LeaderboardPopup::OnHiding() {
    Engine::Tweens::KillById(LoadingAnimationId);
    WatchAdPopupBase::OnHiding();
}

void LeaderboardPopup::ShowLoading(bool on) {
    if (LoadingImage == nullptr) return;
    LoadingImage->SetActive(on);
    // Killed on both paths: it stops the pulse when loading ends and keeps a second one from
    // starting on top of the first.
    Engine::Tweens::KillById(LoadingAnimationId);
    if (!on) return;
    if (auto* rect = Engine::RectTransform::Of(LoadingImage)) {
        rect->SetLocalScale(0.8f);
        rect->DoScale(1.1f, 0.6)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::Detail::TweenCore::LoopType::Yoyo)
            .SetId(LoadingAnimationId);
    }
}

void LeaderboardPopup::BuildRows() {
    _rows = Controller->CurrentTier() ? Controller->CurrentTier()->Players() : std::vector<LeaderboardEntry>{};
    LeaderboardEntry player;
    player.Points = Controller->PlayerPoints();
    player.IsPlayer = true;
    const bool you = !Controller->HasChangedPlayerName() && Controller->MultiplayerSettings().ShowYouInsteadOfPlayerNickname;
    player.PlayerName = you ? (Translate ? Translate("multiplayer/you")
                                      : Texts  ? Texts->Translate("multiplayer/you")
                                               : std::string("multiplayer/you"))
                            : Controller->PlayerProfile().Name;
    _rows.push_back(player);
    std::stable_sort(_rows.begin(), _rows.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Points > b.Points; });
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        _rows[i].Position = static_cast<int>(i) + 1;
        if (_rows[i].IsPlayer) _playerIndex = static_cast<int>(i);
    }
}

Engine::Routine LeaderboardPopup::Render() {
    if (Controller == nullptr) co_return;
    const Tier* tier = Controller->CurrentTier();
    if (tier) {
        if (CurrentTierImage) CurrentTierImage->SetSprite(TierIconPainter::MakeSprite(tier->Icon()));
        if (CurrentTierTitle) CurrentTierTitle->SetTerm(tier->Term());
    }
    const Tier* next = Controller->NextTier();
    if (NextTierPanel) NextTierPanel->SetActive(next != nullptr);
    if (next && NextTierText) NextTierText->SetNumber("value", next->UnlocksAt());
    if (LeaderboardLayout) LeaderboardLayout->PreferredHeight = next ? LeaderboardCommonHeight : LeaderboardAloneHeight;

    if (_fakeLoading) {
        _fakeLoading = false;
        const FloatRange range = Controller->MultiplayerSettings().FakeLoadLeaderboardDuration;
        co_await Engine::WaitSeconds(Engine::Random::Shared().Range(range.X, range.Y));
        ShowLoading(false);
        if (ListObject) ListObject->SetActive(true);
    }

    BuildRows();
    if (RowTemplate == nullptr || RowContainer == nullptr || Scroll == nullptr) co_return;
    if (!_list) {
        _list = std::make_unique<RecyclableListHandler<LeaderboardEntry>>(ListHandlerOrientation::Vertical, _rows,
                                                                          RowTemplate, RowContainer, Scroll, true, false);
        _list->Setup();
    } else {
        _list->UpdateDataObjects(_rows);
    }

    // Bring the player's row to the bottom of the view.
    Scroll->Vertical = false;
    co_await Engine::WaitFrame();
    const float spacing = RowLayout ? RowLayout->Spacing : 0.0f;
    const float top = RowLayout ? RowLayout->GroupPadding.Top : 0.0f;
    const float row = _list->ListItemSize().Y;
    const float view = Scroll->Viewport() ? Scroll->Viewport()->Height() : 0.0f;
    const float offset = spacing / 2 + row + (row + spacing) * static_cast<float>(_playerIndex) + top - view;
    RowContainer->SetAnchoredPosition({RowContainer->AnchoredPosition().X, std::max(offset, 0.0f)});
    _list->RemoveNotVisibleItems();
    _list->RecalculateIndices(_playerIndex);
    _list->UpdateList(false);
    co_await Engine::WaitFrame();
    Scroll->Vertical = true;
}

// Besides hiding, the trigger tells the game flow that the leaderboard is closed; both ways out
// without an online game go through here.
void LeaderboardPopup::Leave() {
    Hide();
    if (Triggers) Triggers->Trigger(StateTrigger::HideLeaderboard);
}

void LeaderboardPopup::OnClose() {
    PlaySound(Sfx::CommonTap);
    Leave();
}

void LeaderboardPopup::OnOfflineGame() {
    PlaySound(Sfx::CommonTap);
    Leave();
}

void LeaderboardPopup::OnMultiplayerGame() {
    PlaySound(Sfx::CommonTap);
    NewGameOptions options;
    options.Multiplayer = true;
    options.ForceStart = true;
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, options);
}

// Starts the same forced online game as OnMultiplayerGame, but hides the popup first.
void LeaderboardPopup::OnAdWatched(const std::any&) {
    Hide();
    NewGameOptions options;
    options.Multiplayer = true;
    options.ForceStart = true;
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, options);
}

void LeaderboardPopup::OnHelp() {
    PlaySound(Sfx::CommonTap);
    if (PopupController* popups = ShownBy()) popups->Show(PopupNames::MultiplayerHelp);
}

} // namespace CorvaneLab
