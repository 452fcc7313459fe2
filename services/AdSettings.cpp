/*
 * Decides whether an interstitial may appear at three moments, from the caller's snapshot of the
 * running game and limits read from a JSON asset. The public checks share two private tests, one
 * for elapsed time and one for tutorial progress, and each adds a switch of its own. Nothing is
 * cached, so a changed condition counts at the next question.
 */
#include "services/AdSettings.h"

#include "table/DataAssetReader.h"

namespace CorvaneLab {

bool AdSettings::ControllerReady(const AdConditions& c) const {
    // An uninitialized controller has no time and fails; with the default limit of 5 seconds, 4.9
    // fails and 5.0 passes.
    return c.SecondsSinceGameControllerInitialized &&
           *c.SecondsSinceGameControllerInitialized >= MinTimeToShowInterstitialSeconds;
}

bool AdSettings::TutorialReady(const AdConditions& c) const {
    // An unset query counts as a stage not shown, which blocks all three moments.
    return c.IsTutorialStageShown && c.IsTutorialStageShown(ShowInterstitialsFromThisTutorialStage);
}

bool AdSettings::CanShowOnResumingGame(const AdConditions& c) const {
    // The online flag counts only together with a game context, so having no game at all does not
    // block.
    return c.ScreenControllerExists && ShowInterstitialOnResumingGame && ControllerReady(c) && TutorialReady(c) &&
           !(c.HasGameContext && c.IsOnlineGame);
}

bool AdSettings::CanShowOnForceNewGame(const AdConditions& c) const {
    return c.ScreenControllerExists && ShowInterstitialOnForceNewGame && ControllerReady(c) && TutorialReady(c) &&
           !(c.HasGameContext && c.IsOnlineGame);
}

bool AdSettings::CanShowOnFinishedRound(const AdConditions& c) const {
    // Stricter than the other two about the game: without a context the answer is no. The screen
    // controller is not asked for.
    return ShowInterstitialOnFinishedRound && TutorialReady(c) && ControllerReady(c) && c.HasGameContext &&
           !c.IsOnlineGame;
}

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    AdSettings s;
    const std::optional<Json::Value> json = DataAssetReader::LoadFile(file, "AdSettings");
    // Without a loaded document the defaults stand for all settings.
    if (!json) return s;
    const DataAssetReader reader("AdSettings", *json);
    reader.Read("MinTimeToShowInterstitialSeconds", s.MinTimeToShowInterstitialSeconds, 0.0f);
    reader.Read("ShowInterstitialsFromThisTutorialStage", s.ShowInterstitialsFromThisTutorialStage);
    reader.Read("ShowInterstitialOnResumingGame", s.ShowInterstitialOnResumingGame);
    reader.Read("ShowInterstitialOnForceNewGame", s.ShowInterstitialOnForceNewGame);
    reader.Read("ShowInterstitialOnFinishedRound", s.ShowInterstitialOnFinishedRound);
    return s;
}

} // namespace CorvaneLab
