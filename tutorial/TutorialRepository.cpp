#include "tutorial/TutorialRepository.h"

#include <limits>
#include <string>

#include "common/CommonLogger.h"
#include "storage/GameRepository.h"
#include "storage/StatisticsRepository.h"
#include "storage/StoredCounter.h"

namespace CorvaneLab {

std::string TutorialRepository::StageShownKey(TutorialStage stage) {
    return "tutorial-stage-finished-" + std::to_string(ToValue(stage));
}

bool TutorialRepository::HasPlayedGames() const {
    if (_storage.HasKey(GameRepository::GameSaveKey)) return true;
    if (!_storage.HasKey(StatisticsRepository::StatisticsKey)) return false;
    return StatisticsRepository(_storage).GetStatistics().GamesStarted > 0;
}

TutorialStage TutorialRepository::GetCurrentTutorialStage() const {
    // The tutorial's prompts script its own deals; over any other game they ask for moves that game
    // does not have. So a stage that is lost or names nothing never restarts the tutorial over a game.
    if (!_storage.HasKey(CurrentTutorialStageKey)) {
        if (!HasPlayedGames()) return TutorialStage::Splash;  // a new player
        CommonLogger::LogWarn("No tutorial stage is stored, but games were played; the tutorial counts as finished");
        return TutorialStage::FourthStartRound;
    }
    // The lowest int marks "not a number" (the storage has kept such a value aside already).
    constexpr std::int32_t NotANumber = std::numeric_limits<std::int32_t>::min();
    const std::int32_t value = _storage.GetInt(CurrentTutorialStageKey, NotANumber);
    if (const auto stage = TutorialStageFromValue(value)) return *stage;
    _storage.KeepAside(CurrentTutorialStageKey);
    const std::string shown = value == NotANumber ? std::string("(not a number)") : std::to_string(value);
    if (HasPlayedGames()) {
        CommonLogger::LogWarn("Stored tutorial stage {0} is unknown; games were played, so the tutorial counts as finished",
                              shown);
        return TutorialStage::FourthStartRound;
    }
    CommonLogger::LogWarn("Stored tutorial stage {0} is unknown; no game was played, so the tutorial starts over", shown);
    return TutorialStage::Splash;
}

void TutorialRepository::SetCurrentTutorialStage(TutorialStage stage) {
    _storage.SetInt(CurrentTutorialStageKey, ToValue(stage));
}

bool TutorialRepository::IsTutorialStageShown(TutorialStage stage) const {
    return _storage.GetBool(StageShownKey(stage), false);
}

void TutorialRepository::SetTutorialStageShown(TutorialStage stage) { _storage.SetBool(StageShownKey(stage), true); }

bool TutorialRepository::HasShownTutorialTip(TutorialTips tip) const {
    return _storage.GetBool(std::string(TutorialTipsName(tip)), false);
}

void TutorialRepository::SetTutorialTipAsShown(TutorialTips tip) {
    _storage.SetBool(std::string(TutorialTipsName(tip)), true);
}

int TutorialRepository::GetHintButtonBumps() const { return StoredCounter::Read(_storage, HintButtonBumpsKey); }

void TutorialRepository::SetHintButtonBumps(int value) { _storage.SetInt(HintButtonBumpsKey, value); }

} // namespace CorvaneLab
