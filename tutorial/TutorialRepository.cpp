#include "tutorial/TutorialRepository.h"

#include <string>

#include "common/CommonLogger.h"

namespace CorvaneLab {

std::string TutorialRepository::StageShownKey(TutorialStage stage) {
    return "tutorial-stage-finished-" + std::to_string(ToValue(stage));
}

std::int32_t TutorialRepository::GetCurrentTutorialStageValue() const {
    return _storage.GetInt(CurrentTutorialStageKey, 0);
}

TutorialStage TutorialRepository::GetCurrentTutorialStage() const {
    const std::int32_t value = GetCurrentTutorialStageValue();
    if (const auto stage = TutorialStageFromValue(value)) return *stage;
    CommonLogger::LogWarn("Stored tutorial stage {0} is unknown; the tutorial starts over", value);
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

int TutorialRepository::GetHintButtonBumps() const { return _storage.GetInt(HintButtonBumpsKey, 0); }

void TutorialRepository::SetHintButtonBumps(int value) { _storage.SetInt(HintButtonBumpsKey, value); }

} // namespace CorvaneLab
