#pragma once
#include <filesystem>

#include "common/JsonRecord.h"

namespace CorvaneLab {

// Durations of the card animations, in seconds (assets/animation_data.json). The initialisers are the
// defaults; a missing, malformed or negative entry is logged and keeps its default.
struct AnimationData {
    float CardReceiveInterval = 0.05f;
    float CardReceiveAnimationDuration = 0.1f;
    float DiscardAnimationDuration = 0.1f;
    float DiscloseCardAnimationDuration = 0.2f;
    float CardRevealAnimationDuration = 0.3f;
    float CardHideAnimationDuration = 0.2f;
    float TutorialTipShowHideAnimationDuration = 0.2f;
    float TutorialTipShowDuration = 2.0f;
    float NoMoreCardsDrawTipShowDuration = 2.0f;
    float TutorialFingerSpriteChangeInterval = 0.25f;
    float ShowUndercutBonusSeconds = 1.5f;

    static constexpr const char* AssetFileName = "animation_data.json";

    static AnimationData Load(const std::filesystem::path& file);
    static AnimationData FromJson(const Json::Value& json);
};

} // namespace CorvaneLab
