#include "table/GameResultPopup.h"

#include <string>

#include "engine/text/Localization.h"
#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "rules/GameResult.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/NewGameOptions.h"
#include "rules/RoundScore.h"
#include "table/GamePopupContext.h"
#include "table/GamePopupStyle.h"
#include "table/GameResultWinVfx.h"
#include "table/RoundResultTerms.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void GameResultPopup::OnShowing(const PopupData& /*inData*/) {
    _continued = false;
    _revealed = false;
    const bool offerOnline = GamePopupContext::ShouldOfferMultiplayerAtGameResult();
    if (PopupContent)
        PopupContent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                                offerOnline ? OfflineGameHeight : MultiplayerGameHeight);
    if (MultiplayerButton) MultiplayerButton->SetActive(offerOnline);
    StopRoutine(_reveal);
    Engine::Tweens::KillById(RevealAnimationId);
    ShowWinVfx(false);
    _reveal = StartRoutine(Reveal());
}

void GameResultPopup::OnHiding() {
    Popup::OnHiding();
    ShowWinVfx(false);
}

void GameResultPopup::OnClosed() {
    StopRoutine(_reveal);
    Engine::Tweens::KillById(RevealAnimationId);
}

// Objects with a GameResultWinVfx component are played and stopped through it; others are just
// switched on or off.
void GameResultPopup::ShowWinVfx(bool show) {
    if (WinVfx == nullptr) return;
    if (auto* vfx = WinVfx->GetComponent<GameResultWinVfx>()) {
        if (show) vfx->Play();
        else vfx->Stop();
    } else {
        WinVfx->SetActive(show);
    }
}

void GameResultPopup::OnContinue() {
    // One Next per showing, however often the button is tapped while the popup shrinks away.
    if (_continued) return;
    // Set before the trigger goes out, so a call made while it is being handled also returns
    // early. OnShowing clears it.
    _continued = true;
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
    GamePopupContext::SendTrigger(StateTrigger::Next);
}

// Hides without sending a trigger, so closing alone does not advance the game state.
void GameResultPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

void GameResultPopup::OnMultiplayer() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    NewGameOptions options;
    options.Multiplayer = true;
    GamePopupContext::SendTrigger(StateTrigger::NewGame, options);
}

Engine::Routine GameResultPopup::Reveal() {
    for (Engine::AlphaGroup* group : {RoundScoreCg, BoxBonusCg, GameBonusCg, TotalScoreCg, BestScoreCg, MultiplayerPointsCg})
        if (group) group->SetAlpha(0.0f);
    for (Engine::Text* text : {PlayerGameScore, OpponentGameScore, PlayerBoxBonus, OpponentBoxBonus, PlayerGameBonus,
                               OpponentGameBonus, PlayerTotalScore, OpponentTotalScore})
        if (text) text->SetText("");
    if (BestScoreCg) BestScoreCg->GetObject()->SetActive(false);
    if (MultiplayerPointsCg) MultiplayerPointsCg->GetObject()->SetActive(false);

    const GameContext* context = GamePopupContext::Context();
    const GameSave* save = GamePopupContext::Save();
    const GameSettings& settings = GamePopupContext::Settings();
    const UIControllerData& data = GamePopupContext::TableData();
    const GameResult result = save ? save->GameResult : GameResult{};
    const RoundScore* last = GamePopupContext::GetLastRoundScore();
    const RoundResultTypes outcome = last ? last->GetRoundResultType(settings) : RoundResultTypes::Draw;
    const bool multiplayer = context && context->MultiplayerGame;
    const int pointsDifference = context ? context->MultiplayerPointsDifference : 0;
    if (RoundResult) RoundResult->SetTerm(RoundResultTerms::GameResultTerm(outcome));

    if (outcome != RoundResultTypes::PlayerWon) {
        GamePopupContext::PlaySound(Sfx::GameLose);
    } else {
        // The celebration starts once the popup has grown to full size.
        co_await Engine::WaitSeconds(static_cast<float>(AnimationDuration));
        GamePopupContext::PlaySound(Sfx::Poof);
        ShowWinVfx(true);
        co_await Engine::WaitSeconds(0.1f);
        GamePopupContext::PlaySound(Sfx::GameWin);
        co_await Engine::WaitSeconds(0.9f);
    }

    const double write = TextAnimationDuration;
    const double fade = PanelShowAnimationDuration;
    const int id = RevealAnimationId;
    const int player = result.PlayerGameScore;
    const int opponent = result.OpponentGameScore;

    if (PlayerGameScore) PlayerGameScore->SetColor(data.GetScoreboardTextColor(player, opponent));
    if (OpponentGameScore) OpponentGameScore->SetColor(data.GetScoreboardTextColor(opponent, player));
    GamePopupStyle::WriteIn(PlayerGameScore, Texts->FormatNumber(player), write, id);
    GamePopupStyle::WriteIn(OpponentGameScore, Texts->FormatNumber(opponent), write, id);
    Engine::Tween scores = GamePopupStyle::FadeIn(RoundScoreCg, fade, id);
    co_await scores;

    GamePopupStyle::WriteIn(PlayerBoxBonus, data.GetFormattedScore(result.PlayerBoxBonus, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentBoxBonus, data.GetFormattedScore(result.OpponentBoxBonus, *Texts), write, id);
    Engine::Tween box = GamePopupStyle::FadeIn(BoxBonusCg, fade, id);
    co_await box;

    GamePopupStyle::WriteIn(PlayerGameBonus, data.GetFormattedScore(result.PlayerGameBonus, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentGameBonus, data.GetFormattedScore(result.OpponentGameBonus, *Texts), write, id);
    Engine::Tween bonus = GamePopupStyle::FadeIn(GameBonusCg, fade, id);
    co_await bonus;

    GamePopupStyle::WriteIn(PlayerTotalScore, Texts->FormatNumber(result.PlayerTotalScore()), write, id);
    GamePopupStyle::WriteIn(OpponentTotalScore, Texts->FormatNumber(result.OpponentTotalScore()), write, id);
    Engine::Tween total = GamePopupStyle::FadeIn(TotalScoreCg, fade, id);
    co_await total;

    if (multiplayer) {
        if (MultiplayerPointsCg) MultiplayerPointsCg->GetObject()->SetActive(true);
        // Signed in place: "+" + std::to_string(...) trips g++ 12's -Wrestrict at -O3.
        std::string points = std::to_string(pointsDifference);
        if (pointsDifference > 0) points.insert(points.begin(), '+');
        GamePopupStyle::WriteIn(MultiplayerPointsDifference, points, write, id);
        Engine::Tween line = GamePopupStyle::FadeIn(MultiplayerPointsCg, fade, id);
        co_await line;
    } else if (result.BestScore) {
        if (BestScoreCg) BestScoreCg->GetObject()->SetActive(true);
        Engine::Tween line = GamePopupStyle::FadeIn(BestScoreCg, fade, id);
        co_await line;
    }
    _revealed = true;
}

} // namespace CorvaneLab
