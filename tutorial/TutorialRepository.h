#pragma once
#include "common/TutorialStage.h"
#include "storage/IGameStorage.h"
#include "tutorial/TutorialTips.h"

namespace CorvaneLab {

// The tutorial's stored progress: the current stage, a flag per stage reached, a flag per one-time tip
// shown, and the count of hint-button bumps. Every write goes to the store at once.
class TutorialRepository {
public:
    static constexpr const char* CurrentTutorialStageKey = "CurrentTutorialStageKey";
    static constexpr const char* HintButtonBumpsKey = "HintButtonBumpsKey";

    explicit TutorialRepository(IGameStorage& storage) : _storage(storage) {}

    // The stored stage. A number that names no stage is kept aside and read as the nearest sound
    // stage: the tutorial is finished when a game was played or is saved, else it starts over with its
    // own deal. No stage stored where games were played also reads as finished.
    TutorialStage GetCurrentTutorialStage() const;
    // Whether a game was ever started here (a saved game, or games counted by the statistics).
    bool HasPlayedGames() const;
    void SetCurrentTutorialStage(TutorialStage stage);
    bool IsTutorialStageShown(TutorialStage stage) const;
    void SetTutorialStageShown(TutorialStage stage);
    bool HasShownTutorialTip(TutorialTips tip) const;
    void SetTutorialTipAsShown(TutorialTips tip);
    int GetHintButtonBumps() const;
    void SetHintButtonBumps(int value);

    // "tutorial-stage-finished-110" for FirstTakeFirstCardPrompt.
    static std::string StageShownKey(TutorialStage stage);

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab
